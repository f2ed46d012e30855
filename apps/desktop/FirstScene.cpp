/*
 * Picks the program's first scene from the options and builds it when the AppDelegate's callback
 * asks, keeping the reason if there is none.
 */
#include "FirstScene.h"

#include "ui/ScreenRegistry.h"

FirstScene::FirstScene(const DesktopOptions& options)
    : screen_(options.screen), layout_(options.layout, options.timeline) {
  tavlo2::registerGameScreens();
  // The screens are registered first because find looks in that registry; otherwise the start-up
  // screen would not be found.
  if (screen_.empty() && !options.layoutChosen && tavlo2::ScreenRegistry::find(kStartScreen)) {
    screen_ = kStartScreen;
  }
}

engine::RefPtr<engine::Scene> FirstScene::build() {
  if (screen_.empty()) {
    engine::RefPtr<engine::Scene> scene = layout_.build();
    built_ = layout_.ok();
    return scene;
  }
  engine::RefPtr<engine::Scene> scene = tavlo2::ScreenRegistry::makeScene(screen_);
  if (!scene) {
    error_ = "no screen named " + screen_ + "; the registered screens are:";
    for (const std::string& name : tavlo2::ScreenRegistry::names()) error_ += " " + name;
  }
  built_ = scene != nullptr;
  return scene;
}
