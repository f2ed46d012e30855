/*
 * Thin, stateless calls that look up the timeline manager of the given root afresh each time and
 * forward to it when there is one. Nothing is cached between calls, and a root without a manager
 * yields false, null, an empty string or an empty list.
 */
#include "ui/TimelineAccess.h"

#include "engine/Node.h"
#include "engine/layout/TimelineManager.h"

using engine::layout::TimelineManager;

namespace tavlo2::timeline {

bool hasManager(const engine::Node* root) { return TimelineManager::of(root) != nullptr; }

engine::Node* managingAncestor(engine::Node* node) {
  // The test starts with node itself, so a node that carries a manager is its own answer; a null
  // node skips the loop.
  for (; node; node = node->getParent()) {
    if (hasManager(node)) return node;
  }
  return nullptr;
}

bool run(engine::Node* root, const std::string& name) {
  TimelineManager* manager = TimelineManager::of(root);
  return manager && manager->runTimeline(name);
}

void setCompletion(engine::Node* root, std::function<void()> completion) {
  if (TimelineManager* manager = TimelineManager::of(root))
    manager->setCompletionCallback(std::move(completion));
}

std::string lastCompleted(const engine::Node* root) {
  TimelineManager* manager = TimelineManager::of(root);
  return manager ? manager->getLastCompletedTimelineName() : std::string();
}

std::string running(const engine::Node* root) {
  TimelineManager* manager = TimelineManager::of(root);
  return manager ? manager->getRunningTimelineName() : std::string();
}

std::vector<std::pair<int, std::string>> list(const engine::Node* root) {
  std::vector<std::pair<int, std::string>> timelines;
  if (TimelineManager* manager = TimelineManager::of(root)) {
    // Ids and names are copied into a vector the caller owns.
    for (const auto& info : manager->getTimelines()) timelines.emplace_back(info.id, info.name);
  }
  return timelines;
}

void moveAnimations(engine::Node* root, engine::Node* from, engine::Node* to) {
  // Only root's manager is asked; from and to are not searched for managers of their own.
  if (TimelineManager* manager = TimelineManager::of(root)) manager->moveAnimations(from, to);
}

}  // namespace tavlo2::timeline
