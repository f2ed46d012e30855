/*
 * Feeds an inner action a curved version of this action's progress. The inner action is started
 * and stopped along with the ease but not stepped by it: a step here computes linear progress,
 * bends it through ease() and passes the result to the inner update().
 */
#include "engine/ActionEase.h"

#include <cmath>

#include "engine/Create.h"

namespace engine {

ActionEase::ActionEase(const RefPtr<FiniteTimeAction>& inner)
    : ActionInterval(inner ? inner->getDuration() : 0), inner_(inner) {}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (inner_) inner_->startWithTarget(target);
}

void ActionEase::stop() {
  // target_ is set only while running, so a second stop does not reach the inner action again.
  // This has to come before the base class clears target_.
  if (inner_ && target_) inner_->stop();
  ActionInterval::stop();
}

void ActionEase::update(float progress) {
  if (!inner_) return;
  // The ends stay exact whatever rounding the curve has.
  const float eased = progress <= 0 ? 0.0f : progress >= 1 ? 1.0f : ease(progress);
  inner_->update(eased);
}

RefPtr<EaseSineIn> EaseSineIn::create(const RefPtr<FiniteTimeAction>& inner) {
  return createRef<EaseSineIn>(inner);
}
RefPtr<EaseSineOut> EaseSineOut::create(const RefPtr<FiniteTimeAction>& inner) {
  return createRef<EaseSineOut>(inner);
}
RefPtr<EaseSineInOut> EaseSineInOut::create(const RefPtr<FiniteTimeAction>& inner) {
  return createRef<EaseSineInOut>(inner);
}

float EaseSineIn::ease(float t) const { return 1.0f - static_cast<float>(std::cos(t * M_PI / 2)); }
float EaseSineOut::ease(float t) const { return static_cast<float>(std::sin(t * M_PI / 2)); }
float EaseSineInOut::ease(float t) const { return static_cast<float>(-0.5 * (std::cos(M_PI * t) - 1)); }

}  // namespace engine
