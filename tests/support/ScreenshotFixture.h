#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/HLayout.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "tests/support/Screenshot.h"
#include "tests/support/ScreenshotMetrics.h"
#include "ui/MyLabelTTFLoader.h"

// A running scene showing the game's layouts as the desktop shows them (the game's label
// class, real text and picture measures, the assets on the search paths), for tests of
// screenshots and of what states show.
class ScreenshotFixture : public testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 30;
  static inline const std::string kAssets = std::string(TAVLO_TEST_DATA_DIR) + "/../assets/";

  void SetUp() override {
    engine::FileUtils::instance().setSearchPaths({kAssets});
    MyLabelTTFLoader::install();
    director->runWithScene(scene);
    director->mainLoop(0);
  }

  // The layout added to the scene as the game adds it (root tag 1982).
  engine::Node* show(const std::string& layout) { return H::readFile(layout, scene.get()).get(); }
  void play(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) director->mainLoop(kFrame);
  }
  testing_support::Shot shoot(const std::string& state, const testing_support::ShotOptions& options = {}) {
    return testing_support::screenshot(testing_support::currentScreen(), state, options);
  }

  testing_support::ScreenshotMetrics metrics;
  engine::Director* director = engine::Director::getInstance();
  engine::RefPtr<engine::Scene> scene = engine::Scene::create();
};
