#pragma once

#include <algorithm>

#include "engine/Action.h"

namespace engine {

// An action spread over its duration: each step adds the frame's time and shows progress
// elapsed / duration, which reaches exactly 1 on the step that completes it (a duration
// of 0 completes on the first step).
class ActionInterval : public FiniteTimeAction {
 public:
  // Elapsed times this close to the duration count as complete, absorbing the rounding of
  // summed frame steps (30 steps of 1/30 s end a 1 s action).
  static constexpr double kCompletionTolerance = 1e-6;

  void startWithTarget(Node* target) override {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
  }
  void step(float dt) override {
    elapsed_ += std::max(0.0f, dt);
    update(progress());
  }
  bool isDone() const override { return elapsed_ + kCompletionTolerance >= duration_; }
  double getElapsed() const { return elapsed_; }

 protected:
  explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

  float progress() const {
    if (isDone()) return 1.0f;
    return static_cast<float>(elapsed_ / duration_);
  }

 private:
  double elapsed_ = 0;
};

}  // namespace engine
