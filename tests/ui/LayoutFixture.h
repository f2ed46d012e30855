#pragma once

#include <string>

#include "UiFixture.h"
#include "engine/FileUtils.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/TimelineManager.h"
#include "ui/MyLabelTTFLoader.h"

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
