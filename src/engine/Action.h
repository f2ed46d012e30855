#pragma once

#include "engine/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager starts an action on its
// target when it is run, steps it once per frame and stops it when it is done.
// An action runs on one target at a time; run a new one for each node.
class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  virtual void startWithTarget(Node* target) { target_ = target; }
  // Detaches the action from its target; a stopped action is not stepped again.
  virtual void stop() { target_ = nullptr; }
  // Advances by dt seconds.
  virtual void step(float dt) = 0;
  // Shows the state at progress 0 (start) to 1 (end).
  virtual void update(float progress) { (void)progress; }
  virtual bool isDone() const = 0;

  Node* getTarget() const { return target_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Action() = default;

  Node* target_ = nullptr;

 private:
  int tag_ = kInvalidTag;
};

// An action with a known duration (0 for instant ones).
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }

 protected:
  explicit FiniteTimeAction(float duration) : duration_(duration < 0 ? 0 : duration) {}

  float duration_;
};

}  // namespace engine
