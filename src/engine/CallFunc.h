/*
 * Provides actions that finish on their first step: the base class passes progress 1 to update(),
 * and CallFunc's update() runs the stored function whatever the progress.
 */
#pragma once

#include <functional>

#include "engine/Action.h"

namespace engine {

// An action done in one step (duration 0).
class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
  }
  void step(float) override {
    // Set before update(), so that if the function stops this action and runs it again, the reset
    // in startWithTarget() is not overwritten.
    done_ = true;
    update(1.0f);
  }
  bool isDone() const override { return done_; }

 protected:
  ActionInstant() : FiniteTimeAction(0) {}

 private:
  bool done_ = false;
};

// Calls a function once, when reached.
class CallFunc : public ActionInstant {
 public:
  static RefPtr<CallFunc> create(std::function<void()> function);
  void update(float progress) override;

 protected:
  explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}

 private:
  std::function<void()> function_;
};

}  // namespace engine
