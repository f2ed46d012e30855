/*
 * Loads one layout into a new scene and starts the requested timeline, if any, then lets later
 * calls step through the layout's timelines.
 */
#include "LayoutScene.h"

#include "app/HLayout.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/TimelineManager.h"

engine::RefPtr<engine::Scene> LayoutScene::build() {
  // The game's loader hides what is wrong with a layout; ask the reader first, to say it.
  const engine::layout::LayoutResult checked = engine::layout::LayoutReader().readFile(layout_);
  if (!checked.ok()) {
    error_ = checked.error;
    return nullptr;
  }
  engine::RefPtr<engine::Scene> scene = engine::Scene::create();
  root_ = H::readFile(layout_, scene.get());
  engine::layout::TimelineManager* manager = engine::layout::TimelineManager::of(root_.get());
  if (!timeline_.empty()) {
    if (!manager || !manager->runTimeline(timeline_)) {
      error_ = "layout " + layout_ + " has no timeline \"" + timeline_ + "\"; it has:";
      if (manager) {
        for (const auto& info : manager->getTimelines()) error_ += " \"" + info.name + "\"";
      }
      // Dropped so that ok() is false and no later call works on a layout that was rejected.
      root_ = nullptr;
      return nullptr;
    }
  }
  return scene;
}

std::string LayoutScene::playNextTimeline() {
  engine::layout::TimelineManager* manager = engine::layout::TimelineManager::of(root_.get());
  if (!manager) return {};
  const auto timelines = manager->getTimelines();
  if (timelines.empty()) return {};
  // The counter wraps by remainder: with three timelines the calls play 0, 1, 2, then 0 again,
  // whichever one build() started.
  const auto& next = timelines[nextTimeline_++ % timelines.size()];
  manager->runTimeline(next.id);
  return next.name;
}
