/*
 * Plays a finite action along a sine curve instead of evenly. The base class holds the inner
 * action, takes over its duration and passes start, stop and progress on to it; a subclass
 * supplies just the curve.
 */
#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Runs an inner action with its progress reshaped by an easing curve (0 → 0, 1 → 1).
class ActionEase : public ActionInterval {
 public:
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float progress) override;
  FiniteTimeAction* getInnerAction() const { return inner_.get(); }

 protected:
  explicit ActionEase(const RefPtr<FiniteTimeAction>& inner);
  // update() calls this only for progress strictly between 0 and 1 and supplies the ends itself.
  virtual float ease(float progress) const = 0;

 private:
  RefPtr<FiniteTimeAction> inner_;
};

// Slow start: at half the time about 0.29 of the change is shown.
class EaseSineIn : public ActionEase {
 public:
  static RefPtr<EaseSineIn> create(const RefPtr<FiniteTimeAction>& inner);

 protected:
  using ActionEase::ActionEase;
  float ease(float progress) const override;
};

// Slow end: at half the time about 0.71 of the change is shown.
class EaseSineOut : public ActionEase {
 public:
  static RefPtr<EaseSineOut> create(const RefPtr<FiniteTimeAction>& inner);

 protected:
  using ActionEase::ActionEase;
  float ease(float progress) const override;
};

// Slow at both ends: 0.25 gives about 0.15, and 0.5 gives 0.5.
class EaseSineInOut : public ActionEase {
 public:
  static RefPtr<EaseSineInOut> create(const RefPtr<FiniteTimeAction>& inner);

 protected:
  using ActionEase::ActionEase;
  float ease(float progress) const override;
};

}  // namespace engine
