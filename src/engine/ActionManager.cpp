/*
 * Keeps running actions grouped by node in a list, with a map from node to list entry for lookup.
 * Adding an action starts it, a frame steps the actions of unpaused nodes and removes those that
 * are done, and removing an action stops it. Since a stepped action can call back into this
 * manager, no list entry is erased while a frame runs: emptied ones stay until its end, when
 * dropEmptyTargets() sweeps them out.
 */
#include "engine/ActionManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/Node.h"

namespace engine {

ActionManager::Target* ActionManager::find(Node* target) const {
  auto found = index_.find(target);
  return found == index_.end() ? nullptr : &*found->second;
}

void ActionManager::addAction(const RefPtr<Action>& action, Node* target, bool paused) {
  if (!action || !target || action->getTarget()) return;
  Target* record = find(target);
  if (!record) {
    targets_.push_back(Target{target, {}, paused});
    // List iterators stay valid while other records come and go, so the map can keep one.
    index_[target] = std::prev(targets_.end());
    record = &targets_.back();
  }
  // While a frame runs, frame_ is that frame's number: the new action waits for the next.
  record->actions.push_back({action, updating_ ? frame_ : 0});
  action->startWithTarget(target);
}

void ActionManager::stopAndErase(Target& target, std::size_t index) {
  // Taken out of the vector before stopping: the local reference keeps the action alive through
  // stop(), and code run by stop() no longer finds the entry. Neither target nor index is used
  // afterwards.
  RefPtr<Action> action = std::move(target.actions[index].action);
  target.actions.erase(target.actions.begin() + static_cast<std::ptrdiff_t>(index));
  action->stop();
}

void ActionManager::removeAction(Action* action) {
  if (!action || !action->getTarget()) return;
  Target* record = find(action->getTarget());
  if (!record) return;
  for (std::size_t i = 0; i < record->actions.size(); ++i) {
    if (record->actions[i].action.get() == action) {
      stopAndErase(*record, i);
      break;
    }
  }
  dropEmptyTargets();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Target* record = find(target);
  if (!record) return;
  for (std::size_t i = 0; i < record->actions.size(); ++i) {
    if (record->actions[i].action->getTag() == tag) {
      stopAndErase(*record, i);
      break;
    }
  }
  dropEmptyTargets();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  auto found = index_.find(target);
  if (found == index_.end()) return;
  Target& record = *found->second;
  // Stopping may run code that touches this manager; detach the record first.
  index_.erase(found);
  // The null node tells a running update() to leave this record. If the node gets a new action in
  // the same frame, that goes into a fresh record.
  record.node = nullptr;
  std::vector<Running> actions;
  actions.swap(record.actions);
  for (auto& running : actions) running.action->stop();
  dropEmptyTargets();
}

void ActionManager::removeAllActions() {
  // Copied first, because outside a frame each removal erases its record from targets_, which
  // would break a loop over the list itself.
  std::vector<Node*> nodes;
  for (const auto& record : targets_) {
    if (record.node) nodes.push_back(record.node);
  }
  for (Node* node : nodes) removeAllActionsFromTarget(node);
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
  const Target* record = find(target);
  if (!record) return nullptr;
  for (const auto& running : record->actions) {
    if (running.action->getTag() == tag) return running.action.get();
  }
  return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(Node* target) const {
  const Target* record = find(target);
  return record ? record->actions.size() : 0;
}

void ActionManager::pauseTarget(Node* target) {
  if (Target* record = find(target)) record->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Target* record = find(target)) record->paused = false;
}

void ActionManager::update(float dt) {
  if (updating_) return;
  // An endless step would run endless cycles of a repeated action in one frame.
  if (!std::isfinite(dt) || dt < 0) dt = 0;
  updating_ = true;
  // The first frame is number 1, so the 0 given to actions added between frames never matches and
  // they step in the next update().
  ++frame_;
  for (auto& record : targets_) {
    if (!record.node || record.paused || record.actions.empty()) continue;
    // Keep the node alive while its actions run: a called function may remove it from
    // its parent. Actions are copied because they may stop each other.
    RefPtr<Node> keepNode(record.node);
    std::vector<Running> running = record.actions;
    for (auto& [action, firstFrame] : running) {
      // The target check passes over actions that an earlier one in this copy has stopped: their
      // target is null by now.
      if (firstFrame == frame_ || action->getTarget() != keepNode.get()) continue;
      action->step(dt);
      // The step may already have stopped the action, so its target is checked again before
      // removal.
      if (action->getTarget() == keepNode.get() && action->isDone()) removeAction(action.get());
      if (!record.node || record.paused) break;
    }
  }
  updating_ = false;
  dropEmptyTargets();
}

void ActionManager::dropEmptyTargets() {
  if (updating_) return;
  for (auto it = targets_.begin(); it != targets_.end();) {
    if (it->actions.empty()) {
      if (it->node) index_.erase(it->node);
      it = targets_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
