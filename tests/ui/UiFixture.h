#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/HSettings.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/Scene.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/TimelineManager.h"
#include "ui/MyLabelTTFLoader.h"

// A running scene stepped frame by frame, touches injected through the real dispatcher,
// a fixed wall clock and the sounds recorded instead of played.
class UiFixture : public testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 30;
  static inline const std::string kSoundFolder = std::string(TAVLO_TEST_DATA_DIR) + "/../assets/snd/";

  void SetUp() override {
    engine::clock::setFixedMillis(1'700'000'000'000);
    engine::FileUtils::instance().setSearchPaths({kSoundFolder});
    engine::setAudioEngine(audio);
    H::changeSoundSetting(true);
    director->runWithScene(scene);
    frame();
  }

  void frame(double dt = kFrame) { director->mainLoop(dt); }
  void frames(int count) {
    for (int i = 0; i < count; ++i) frame();
  }
  // Steps frames and the wall clock together.
  void wait(double seconds) {
    const int count = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < count; ++i) {
      engine::clock::advanceMillis(static_cast<int64_t>(kFrame * 1000));
      frame();
    }
  }
  void advanceClock(double seconds) { engine::clock::advanceMillis(static_cast<int64_t>(seconds * 1000)); }

  void press(engine::Vec2 at, int id = 1) { dispatcher->dispatch(engine::TouchBegan{id, at}); }
  void move(engine::Vec2 to, int id = 1) { dispatcher->dispatch(engine::TouchMoved{id, to}); }
  void lift(engine::Vec2 at, int id = 1) { dispatcher->dispatch(engine::TouchEnded{id, at}); }
  void tap(engine::Vec2 at) {
    press(at);
    lift(at);
  }

  // File names of the effects played since the last call.
  std::vector<std::string> takeEffects() {
    std::vector<std::string> names;
    for (const std::string& path : audio->effectPaths()) names.push_back(path.substr(path.rfind('/') + 1));
    audio->clear();
    return names;
  }

  engine::Director* director = engine::Director::getInstance();
  engine::EventDispatcher* dispatcher = director->getEventDispatcher();
  engine::RefPtr<engine::Scene> scene = engine::Scene::create();
  std::shared_ptr<engine::RecordingAudioEngine> audio = std::make_shared<engine::RecordingAudioEngine>();
};

// UiFixture with the test layouts on the search paths and the game's label loader.
class LayoutFixture : public UiFixture {
 protected:
  static inline const std::string kLayoutFolder = std::string(TAVLO_TEST_DATA_DIR) + "/ui/layouts/";
  static inline const std::string kAssetLayouts = std::string(TAVLO_TEST_DATA_DIR) + "/../assets/layouts/";

  void SetUp() override {
    UiFixture::SetUp();
    engine::FileUtils::instance().setSearchPaths({kLayoutFolder, kAssetLayouts, kSoundFolder});
    MyLabelTTFLoader::install();
  }

  // A loaded layout root; fails the test when the file does not read.
  engine::RefPtr<engine::Node> load(const std::string& name) {
    engine::layout::LayoutResult result = engine::layout::LayoutReader().readFile(name);
    EXPECT_TRUE(result.ok()) << result.error;
    return result.root;
  }
  static engine::layout::TimelineManager* managerOf(const engine::Node* root) {
    return engine::layout::TimelineManager::of(root);
  }
  static std::string runningOn(const engine::Node* root) {
    auto* manager = managerOf(root);
    return manager ? manager->getRunningTimelineName() : "(no manager)";
  }
};
