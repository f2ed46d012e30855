#pragma once

#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "engine/Action.h"
#include "engine/Ref.h"

namespace engine {

class Node;

// Steps every running action once per frame (the scheduler calls update() before any
// other job). Actions are retained while they run; targets are not (a node stops its
// actions in cleanup() and in its destructor). Targets are stepped in the order their
// first action was run, and each target's actions in the order they were run. An action
// run during a frame takes its first step in the next frame.
class ActionManager {
 public:
  ActionManager() = default;
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  // Starts action on target (it reads its start values now). Ignored for a null action
  // or target, or an action that is already running. paused applies to a target that
  // has no running action yet.
  void addAction(const RefPtr<Action>& action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  void removeAllActions();
  Action* getActionByTag(int tag, Node* target) const;
  std::size_t getNumberOfRunningActionsInTarget(Node* target) const;

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);

  void update(float dt);

 private:
  struct Running {
    RefPtr<Action> action;
    uint64_t firstFrame;
  };
  struct Target {
    Node* node;  // null once its actions were all removed during a frame
    std::vector<Running> actions;
    bool paused = false;
  };
  Target* find(Node* target) const;
  void stopAndErase(Target& target, std::size_t index);
  void dropEmptyTargets();

  std::list<Target> targets_;
  std::unordered_map<Node*, std::list<Target>::iterator> index_;
  uint64_t frame_ = 0;
  bool updating_ = false;
};

}  // namespace engine
