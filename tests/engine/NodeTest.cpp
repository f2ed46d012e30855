/*
 * Checks the scene graph's nodes in four areas: child order and ownership, transforms, lifecycle
 * calls, and drawing. The tests build small trees, act on them through the public calls, and
 * compare child names, reference counts, points, log entries or recorded draws with values worked
 * out by hand. Transform cases come from a table, while lifecycle order is read from a log that a
 * Node subclass writes around the base calls. Drawing is observed through NamedBox and
 * RecordingRenderer, so no real output is needed. The two job tests go through the director's
 * shared scheduler, so state left there would be seen by later tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingRenderer.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "tests/engine/CaseName.h"

using engine::AffineTransform;
using engine::Node;
using engine::Rect;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;
using engine_test::NamedBox;
using engine_test::RecordingRenderer;

namespace {

// Compares with an absolute tolerance, since rotations and scales leave small float errors that
// exact equality would reject. The text in what names the table case when a check fails.
void expectNear(Vec2 actual, Vec2 expected, const std::string& what = "") {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}
// Hands the corner to the point overload, then checks the size separately, so a failure shows
// whether a box was misplaced or wrongly sized.
void expectNear(const Rect& actual, const Rect& expected, const std::string& what = "") {
  expectNear(actual.origin, expected.origin, what);
  EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3) << what;
  EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3) << what;
}

// Reads the names in the order getChildren() gives them, so one vector comparison checks both
// membership and order.
std::vector<std::string> childNames(const Node& node) {
  std::vector<std::string> names;
  for (const Node* child : node.getChildren()) names.push_back(child->getName());
  return names;
}

// Children ----------------------------------------------------------------------

TEST(Node, ChildrenAreOrderedByZAndThenByArrival) {
  auto parent = Node::create();
  for (auto [name, z] :
       std::vector<std::pair<std::string, int>>{{"a", 0}, {"b", -1}, {"c", 0}, {"d", 2}, {"e", -1}}) {
    // The RefPtr from create() dies at the end of this statement, so from then on the parent's
    // reference alone keeps the child alive.
    parent->addChild(NamedBox::create(name).get(), z);
  }
  // Sorted by z, the groups are -1 (b, e), 0 (a, c) and 2 (d); within a group the order of the
  // addChild calls holds.
  EXPECT_EQ(childNames(*parent), (std::vector<std::string>{"b", "e", "a", "c", "d"}));

  // A new z-order puts the node after its new equals, as if just added.
  parent->getChildByName("a")->setLocalZOrder(2);
  EXPECT_EQ(childNames(*parent), (std::vector<std::string>{"b", "e", "c", "d", "a"}));
  // d already has z 2, yet setting it again moves it behind a. An early return for an unchanged
  // value would break this.
  parent->getChildByName("d")->setLocalZOrder(2);
  EXPECT_EQ(childNames(*parent), (std::vector<std::string>{"b", "e", "c", "a", "d"}));
}

TEST(Node, ChildrenByTagAndRemoval) {
  auto parent = Node::create();
  auto first = Node::create();
  auto second = Node::create();
  // The second argument is the z-order and the third the tag, so both children share z 0 and
  // differ by tag alone.
  parent->addChild(first.get(), 0, 7);
  parent->addChild(second.get(), 0, 8);
  EXPECT_EQ(parent->getChildByTag(7), first.get());
  EXPECT_EQ(parent->getChildByTag(8), second.get());
  EXPECT_EQ(parent->getChildByTag(9), nullptr);
  EXPECT_EQ(first->getParent(), parent.get());
  // One reference belongs to the local RefPtr and one to the parent.
  EXPECT_EQ(first->getReferenceCount(), 2u);

  // Removal has to undo both sides of the link: the parent drops its reference, and the child's
  // parent pointer is cleared. The local RefPtr then holds the one reference left.
  parent->removeChildByTag(7);
  EXPECT_EQ(parent->getChildByTag(7), nullptr);
  EXPECT_EQ(first->getParent(), nullptr);
  EXPECT_EQ(first->getReferenceCount(), 1u);

  second->removeFromParent();
  EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST(Node, InvalidAdditionsAreIgnored) {
  auto root = Node::create();
  auto child = Node::create();
  auto other = Node::create();
  root->addChild(child.get());
  root->addChild(nullptr);
  other->addChild(child.get());  // already has a parent
  child->addChild(root.get());   // an ancestor: would make a cycle
  child->addChild(child.get());  // itself
  // The one valid link must survive the four refused calls unchanged: root still has a single
  // child, and neither other nor child has gained one.
  EXPECT_EQ(root->getChildrenCount(), 1u);
  EXPECT_EQ(other->getChildrenCount(), 0u);
  EXPECT_EQ(child->getChildrenCount(), 0u);
  EXPECT_EQ(child->getParent(), root.get());
}

TEST(Node, ADestroyedParentReleasesItsChildren) {
  // Declared outside the block so that it outlives its parent. Without the parent clearing the
  // back pointer on destruction, getParent() would return a dangling address.
  auto child = Node::create();
  {
    auto parent = Node::create();
    parent->addChild(child.get());
  }
  EXPECT_EQ(child->getParent(), nullptr);
  EXPECT_EQ(child->getReferenceCount(), 1u);
}

TEST(Node, UserObjectIsRetainedWhileSet) {
  auto node = Node::create();
  // A plain Node serves as the user object because it is reference counted, which lets the count
  // show the retain and the release.
  auto object = Node::create();
  node->setUserObject(object.get());
  EXPECT_EQ(object->getReferenceCount(), 2u);
  EXPECT_EQ(node->getUserObject(), object.get());
  node->setUserObject(nullptr);
  EXPECT_EQ(object->getReferenceCount(), 1u);
}

// Transforms --------------------------------------------------------------------

struct TransformCase {
  const char* name;
  Vec2 position;
  // A fraction of the content size: {0.5, 0.5} is the centre. Scale and rotation work about this
  // point.
  Vec2 anchor;
  // When true, position places the node's bottom left corner instead of its anchor point.
  bool ignoreAnchor;
  Size size;
  // Rotation is in degrees, and positive values turn clockwise.
  float scaleX, scaleY, rotation;
  Rect expectedBounds;  // in the parent
  Vec2 localOrigin;     // where the node's (0,0) lands in the parent
};

class NodeTransforms : public testing::TestWithParam<TransformCase> {};

// For the quarter turn about the centre, the (0,0) corner starts at (-50,-25) from the anchor.
// Turning clockwise maps (x,y) to (y,-x), giving (-25,50), and adding the position (100,100) gives
// (75,150). The 100 by 50 box becomes 50 by 100 around the same centre, so its bounds start at
// (75,50).
TEST_P(NodeTransforms, BoundingBoxAndOrigin) {
  const TransformCase& c = GetParam();
  auto node = Node::create();
  node->setContentSize(c.size);
  node->setAnchorPoint(c.anchor);
  node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
  node->setPosition(c.position);
  node->setScale(c.scaleX, c.scaleY);
  node->setRotation(c.rotation);
  expectNear(node->getBoundingBox(), c.expectedBounds, c.name);
  expectNear(node->getNodeToParentTransform().apply({0, 0}), c.localOrigin, c.name);
  // The inverse takes the point back.
  expectNear(node->getParentToNodeTransform().apply(c.localOrigin), {0, 0}, c.name);
}

// The bounds keep a positive size even where the node is mirrored or turned: a scale of -1 on a
// width of 10 gives x from -10 to 0, written as origin -10 and width 10. With the centre anchor at
// (100,100), scales 2 and 0.5 give 200 by 25, starting at (0,87.5).
INSTANTIATE_TEST_SUITE_P(
    Table, NodeTransforms,
    testing::Values(
        TransformCase{"plain", {10, 20}, {0, 0}, false, {100, 50}, 1, 1, 0, {10, 20, 100, 50}, {10, 20}},
        TransformCase{"centred anchor",
                      {100, 100},
                      {0.5f, 0.5f},
                      false,
                      {100, 50},
                      1,
                      1,
                      0,
                      {50, 75, 100, 50},
                      {50, 75}},
        TransformCase{"anchor ignored for position",
                      {100, 100},
                      {0.5f, 0.5f},
                      true,
                      {100, 50},
                      1,
                      1,
                      0,
                      {100, 100, 100, 50},
                      {100, 100}},
        TransformCase{"scaled about the anchor",
                      {100, 100},
                      {0.5f, 0.5f},
                      false,
                      {100, 50},
                      2,
                      0.5f,
                      0,
                      {0, 87.5f, 200, 25},
                      {0, 87.5f}},
        TransformCase{
            "a negative scale mirrors", {0, 0}, {0, 0}, false, {10, 10}, -1, 1, 0, {-10, 0, 10, 10}, {0, 0}},
        TransformCase{"quarter turn clockwise about the bottom left",
                      {0, 0},
                      {0, 0},
                      false,
                      {100, 50},
                      1,
                      1,
                      90,
                      {0, -100, 50, 100},
                      {0, 0}},
        TransformCase{"quarter turn about the centre",
                      {100, 100},
                      {0.5f, 0.5f},
                      false,
                      {100, 50},
                      1,
                      1,
                      90,
                      {75, 50, 50, 100},
                      {75, 150}},
        TransformCase{
            "half turn", {0, 0}, {0, 0}, false, {100, 50}, 1, 1, 180, {-100, -50, 100, 50}, {0, 0}}),
    [](const testing::TestParamInfo<TransformCase>& info) {
      // gtest accepts just letters, digits and underscores in a case's name, and the table's names
      // contain spaces, so they go through caseName first.
      return engine_testing::caseName(info.param.name);
    });

TEST(Node, WorldTransformsChainThroughParents) {
  auto root = Node::create();
  root->setPosition(100, 200);
  root->setScale(2);
  auto child = Node::create();
  child->setPosition(10, 10);
  child->setRotation(90);
  root->addChild(child.get());
  auto grandchild = Node::create();
  grandchild->setPosition(5, 0);
  child->addChild(grandchild.get());

  // grandchild (0,0) → child (5,0) → turned clockwise: (0,-5) → + (10,10) = (10,5) → ×2 + (100,200).
  const Vec2 world = grandchild->convertToWorldSpace({0, 0});
  expectNear(world, {120, 210});
  expectNear(grandchild->convertToNodeSpace(world), {0, 0});
  // Runs the chain backwards from a point two units higher: minus (100,200) and halved is (10,6),
  // minus (10,10) is (0,-4), turned back it is (4,0), and minus the grandchild's (5,0) it is
  // (-1,0).
  expectNear(grandchild->convertToNodeSpace({120, 212}), {-1, 0});
}

// A scale of 0 gives the matrix a zero determinant, and dividing by it would spread infinities and
// NaN into later arithmetic. The test fixes no particular result point, just that neither
// coordinate is NaN.
TEST(Node, ADegenerateScaleHasAUsableInverse) {
  auto node = Node::create();
  node->setScale(0);
  const AffineTransform inverse = node->getWorldToNodeTransform();
  const Vec2 point = inverse.apply({3, 4});
  EXPECT_FALSE(std::isnan(point.x));
  EXPECT_FALSE(std::isnan(point.y));
}

// Lifecycle ---------------------------------------------------------------------

class LoggingNode : public Node {
 public:
  // The node keeps a reference to the log rather than a copy, so the vector must outlive it. The
  // tests declare the log before the nodes for this reason.
  static RefPtr<LoggingNode> create(std::string name, std::vector<std::string>& log) {
    return RefPtr<LoggingNode>::adopt(new LoggingNode(std::move(name), log));
  }
  // Logging after the base call means the children, which the base enters, have already logged.
  void onEnter() override {
    Node::onEnter();
    log_.push_back("enter " + getName());
  }
  // Logging before the base call puts a node ahead of its children here, the reverse of onEnter.
  void onExit() override {
    log_.push_back("exit " + getName());
    Node::onExit();
  }
  void cleanup() override {
    log_.push_back("cleanup " + getName());
    Node::cleanup();
  }

 private:
  LoggingNode(std::string name, std::vector<std::string>& log) : log_(log) { setName(std::move(name)); }
  std::vector<std::string>& log_;
};

TEST(Node, EnterExitAndCleanupReachTheWholeSubtree) {
  std::vector<std::string> log;
  auto root = LoggingNode::create("root", log);
  auto child = LoggingNode::create("child", log);
  auto grandchild = LoggingNode::create("grandchild", log);
  child->addChild(grandchild.get());
  root->addChild(child.get());
  // Linking nodes under a parent that is not running must not enter them.
  EXPECT_TRUE(log.empty());

  root->onEnter();
  EXPECT_TRUE(grandchild->isRunning());
  // The base marks a node running before its children enter; these overrides log after
  // the base, so the deepest node logs first.
  EXPECT_EQ(log, (std::vector<std::string>{"enter grandchild", "enter child", "enter root"}));
  log.clear();

  auto late = LoggingNode::create("late", log);
  // The parent is already running, so addChild itself has to enter the newcomer.
  root->addChild(late.get());
  EXPECT_TRUE(late->isRunning());
  EXPECT_EQ(log, std::vector<std::string>{"enter late"});
  log.clear();

  // The flag asks for cleanup too. The whole subtree exits before any of it is cleaned up, so the
  // log holds two exits and then two cleanups.
  root->removeChild(child.get(), true);
  EXPECT_FALSE(child->isRunning());
  EXPECT_FALSE(grandchild->isRunning());
  EXPECT_EQ(log, (std::vector<std::string>{"exit child", "exit grandchild", "cleanup child",
                                           "cleanup grandchild"}));
  log.clear();

  // With the flag false the node exits but is not cleaned up, which leaves its jobs in place for a
  // later return to a tree.
  root->removeChild(late.get(), false);
  EXPECT_EQ(log, std::vector<std::string>{"exit late"});
}

TEST(Node, JobsWaitWhileTheNodeIsNotRunningAndStopWithCleanup) {
  auto* director = engine::Director::getInstance();
  auto node = Node::create();
  int runs = 0;
  // Interval 0 asks for a run on each frame, so the count rises by one per update whenever the
  // node is running.
  node->schedule([&](float) { ++runs; }, 0, "tick");
  director->getScheduler()->update(0.1f);
  EXPECT_EQ(runs, 0);
  node->onEnter();
  director->getScheduler()->update(0.1f);
  EXPECT_EQ(runs, 1);
  // Leaving holds the job back without removing it.
  node->onExit();
  director->getScheduler()->update(0.1f);
  EXPECT_EQ(runs, 1);
  // The node is entered again before cleanup so that it is running during the next update. A count
  // still at 1 then proves that cleanup removed the job, not that a pause held it.
  node->onEnter();
  node->cleanup();
  director->getScheduler()->update(0.1f);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(node->isScheduled("tick"));
}

TEST(Node, ADestroyedNodeLeavesNoJobBehind) {
  auto* scheduler = engine::Director::getInstance()->getScheduler();
  // The scheduler is shared through the director and may already hold jobs, so the test compares
  // against this starting count rather than zero.
  const std::size_t before = scheduler->jobCount();
  {
    auto node = Node::create();
    node->onEnter();
    node->scheduleUpdate();
    node->schedule([](float) {}, 0.5f, "tick");
    EXPECT_EQ(scheduler->jobCount(), before + 2);
    // Exits without cleanup, so both jobs are still scheduled when the block ends and the node's
    // destruction has to remove them.
    node->onExit();
  }
  EXPECT_EQ(scheduler->jobCount(), before);
  scheduler->update(1.0f);  // would touch the freed node under ASan
}

// Drawing -----------------------------------------------------------------------

TEST(Node, VisitDrawsNegativeChildrenFirstThenItselfThenTheRest) {
  auto root = NamedBox::create("root");
  root->addChild(NamedBox::create("front").get(), 1);
  root->addChild(NamedBox::create("back").get(), -1);
  root->addChild(NamedBox::create("level").get(), 0);
  auto hidden = NamedBox::create("hidden");
  hidden->addChild(NamedBox::create("under hidden").get());
  hidden->setVisible(false);
  root->addChild(hidden.get(), 0);
  root->getChildByName("back")->addChild(NamedBox::create("back child").get(), -5);

  RecordingRenderer renderer;
  root->visit(renderer, AffineTransform::identity());
  // Negative children come before their parent at each level, so back's own child at -5 precedes
  // back, and back precedes root. An invisible node takes its subtree with it: neither hidden nor
  // the box under it appears, although hidden shares z 0 with level.
  EXPECT_EQ(renderer.names(), (std::vector<std::string>{"back child", "back", "root", "level", "front"}));
}

TEST(Node, VisitHandsEachNodeItsWorldTransform) {
  auto root = NamedBox::create("root", {100, 100});
  root->setPosition(50, 50);
  auto child = NamedBox::create("child", {10, 20});
  child->setPosition(5, 5);
  child->setScale(2);
  child->setOpacity(128);
  root->addChild(child.get());
  RecordingRenderer renderer;
  root->visit(renderer, AffineTransform::identity());
  // Asserts rather than expects, because the lines below index the second record.
  ASSERT_EQ(renderer.drawn.size(), 2u);
  // The root draws first, so index 1 is the child. Its origin is (50,50) + (5,5) = (55,55), and
  // its 10 by 20 size doubles to 20 by 40.
  expectNear(renderer.drawn[1].worldBounds, {55, 55, 20, 40});
  EXPECT_EQ(renderer.drawn[1].opacity, 128);
}

}  // namespace
