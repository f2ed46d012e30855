/*
 * Gives each test a running scene and helpers that load layouts and step time by hand. The search
 * paths are set before anything is read, and a zero-length frame follows runWithScene, so tests
 * begin with a scene that has already been through the main loop. A layout goes from read, which
 * records a failure but still returns the root, through show into the scene, where frame drives
 * it. A derived SetUp has to call this one before it uses show or scene_.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/TimelineManager.h"

namespace layout_test {

// Layouts come from tests/engine/layout/layouts and the game's assets; a running scene takes the
// loaded trees, and frames are stepped by hand.
class ReaderFixture : public testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils::instance().setSearchPaths({std::string(TAVLO_TEST_DATA_DIR) + "/engine/layout",
                                                  std::string(TAVLO_TEST_DATA_DIR) + "/../assets"});
    scene_ = engine::Scene::create();
    director()->runWithScene(scene_);
    frame(0);
  }

  static engine::Director* director() { return engine::Director::getInstance(); }
  static void frame(double dt) { director()->mainLoop(dt); }
  static void frames(int count, double dt) {
    for (int i = 0; i < count; ++i) frame(dt);
  }

  // Reads name, which must load, and puts it into the running scene.
  engine::RefPtr<engine::Node> show(const std::string& name) {
    auto root = read(name);
    if (root) scene_->addChild(root.get());
    return root;
  }
  static engine::RefPtr<engine::Node> read(const std::string& name) {
    auto result = engine::layout::LayoutReader().readFile(name);
    EXPECT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.error, "");
    return result.root;
  }
  static engine::layout::TimelineManager& timelines(const engine::Node* root) {
    auto* manager = engine::layout::TimelineManager::of(root);
    if (!manager) throw std::runtime_error("no timeline manager");
    return *manager;
  }
  // Throws instead of returning null, so a wrong tag ends the test with a message and callers can
  // use the result unchecked. A null node counts as having no such child.
  static engine::Node* child(const engine::Node* node, int tag) {
    engine::Node* found = node ? node->getChildByTag(tag) : nullptr;
    if (!found) throw std::runtime_error("no child tagged " + std::to_string(tag));
    return found;
  }

  engine::RefPtr<engine::Scene> scene_;
};

}  // namespace layout_test
