// H::readFile: the game's defaults over the reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HLayout.h"
#include "app/HLog.h"
#include "app/HostBridge.h"
#include "engine/Scale9Sprite.h"
#include "tests/engine/layout/ReaderFixture.h"
#include "tests/support/RecordingHost.h"

namespace layout_test {
namespace {

using engine::Node;
using engine::Rect;

// Walks the tree depth first and includes the starting node itself, so a root that is a nine-slice
// is found as well.
void collectNineSlices(Node* node, std::vector<engine::Scale9Sprite*>& found) {
  if (auto* sprite = dynamic_cast<engine::Scale9Sprite*>(node)) found.push_back(sprite);
  for (Node* child : node->getChildren()) collectNineSlices(child, found);
}

using HLayoutTest = ReaderFixture;

TEST_F(HLayoutTest, ReadFileGivesEveryNineSliceTheDefaultInsets) {
  auto root = H::readFile("insets");
  ASSERT_TRUE(root);
  std::vector<engine::Scale9Sprite*> sprites;
  collectNineSlices(root.get(), sprites);
  ASSERT_EQ(sprites.size(), 3u) << "two of the file, one of the embedded panel";
  // The same insets are expected on all three, including the one from the embedded panel, so the
  // default is applied after the whole tree has been built.
  for (auto* sprite : sprites) EXPECT_EQ(sprite->getCapInsets(), (Rect{4, 4, 2, 2})) << sprite->getName();
  EXPECT_EQ(root->getTag(), 5) << "without a parent the root keeps its tag";
  EXPECT_NE(engine::layout::TimelineManager::of(root.get()), nullptr);
}

TEST_F(HLayoutTest, ReadFileIntoAParentTagsTheRootAndNumbersItsChildren) {
  auto parent = Node::create();
  // Created with other insets and added before the read, so that the last check can show nodes
  // already under the parent being changed too.
  auto other = engine::Scale9Sprite::create("panel.png", {0, 0, 1, 1});
  parent->addChild(other.get());
  auto root = H::readFile("insets", parent.get());
  ASSERT_TRUE(root);
  EXPECT_EQ(root->getParent(), parent.get());
  EXPECT_EQ(root->getTag(), 1982);
  EXPECT_EQ(parent->getChildByTag(1982), root.get());
  // The file's z-orders (-3, 7, 7) sort the children; AssignZOrder numbers them in that order.
  std::vector<std::string> order;
  for (Node* child : root->getChildren())
    order.push_back(child->getName() + "@" + std::to_string(child->getLocalZOrder()));
  // Each entry is name@z-order. The two children at 7 keep their relative order, a before c, and
  // the numbering then turns -3, 7, 7 into 0, 1, 2.
  EXPECT_EQ(order, (std::vector<std::string>{"b@0", "a@1", "c@2"}));
  EXPECT_EQ(other->getCapInsets(), (Rect{4, 4, 2, 2})) << "the whole tree under the parent gets the insets";
}

TEST_F(HLayoutTest, ResetLocalZOrderSetsMinusOneAndNullIsIgnored) {
  auto root = H::readFile("insets");
  H::ResetLocalZOrder(root.get());
  for (Node* child : root->getChildren()) EXPECT_EQ(child->getLocalZOrder(), -1);
  // The three helpers must accept null and return quietly; the test passes if nothing crashes.
  H::AssignZOrder(nullptr);
  H::ResetLocalZOrder(nullptr);
  H::applyDefaultS9SpriteInset(nullptr);
}

TEST_F(HLayoutTest, ABrokenLayoutIsLoggedAndGivesAnEmptyRoot) {
  // The recording host has to be in place before the read, since the analytics call is made while
  // the failure is handled.
  auto host = std::make_shared<testing_support::RecordingHost>();
  host->answer("analyticsLog", std::monostate{});
  setHostActivity(host);
  std::vector<std::string> logged;
  H::setLogSink([&](const std::string& text) { logged.push_back(text); });

  auto parent = Node::create();
  auto root = H::readFile("broken/unknown_type", parent.get());
  // A failed read still returns a node that callers can use: it has the usual tag and parent, no
  // children, and a manager whose runTimeline returns false instead of finding "intro".
  ASSERT_TRUE(root);
  EXPECT_EQ(root->getChildrenCount(), 0u);
  EXPECT_EQ(root->getTag(), 1982);
  EXPECT_EQ(root->getParent(), parent.get());
  ASSERT_NE(engine::layout::TimelineManager::of(root.get()), nullptr);
  EXPECT_FALSE(engine::layout::TimelineManager::of(root.get())->runTimeline("intro"));

  // One failure gives one log entry, which must name both the layout and the unknown type that
  // stopped it.
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("broken/unknown_type"), std::string::npos) << logged[0];
  EXPECT_NE(logged[0].find("spriteish"), std::string::npos) << logged[0];
  bool analytics = false;
  for (const auto& call : host->callsOf("analyticsLog")) {
    for (const auto& argument : call.arguments) {
      if (testing_support::textOf(argument).find("broken/unknown_type") != std::string::npos)
        analytics = true;
    }
  }
  EXPECT_TRUE(analytics);
  // The sink refers to the local vector logged, so it must be removed before the test returns.
  H::setLogSink(nullptr);
}

}  // namespace
}  // namespace layout_test
