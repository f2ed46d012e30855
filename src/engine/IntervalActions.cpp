/*
 * Implements actions that change a node's position, scale, rotation or opacity over time. On start
 * each captures the node's current value and, apart from fades, works out the full change; update
 * then sets start plus change times progress. Because values are computed from the captured start
 * and not from the previous step, rounding does not build up, and changes made to the same
 * property by others meanwhile are overwritten.
 */
#include "engine/IntervalActions.h"

#include <cmath>

#include "engine/Create.h"
#include "engine/Node.h"

namespace engine {

namespace {
float lerp(float from, float delta, float progress) { return from + delta * progress; }
}  // namespace

MoveTo::MoveTo(float duration, Vec2 end, bool relative)
    : ActionInterval(duration), end_(end), relative_(relative) {}
RefPtr<MoveTo> MoveTo::create(float duration, Vec2 position) {
  return createRef<MoveTo>(duration, position, false);
}
RefPtr<MoveBy> MoveBy::create(float duration, Vec2 delta) { return createRef<MoveBy>(duration, delta); }

void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
  // From (10, 0), an end of (30, 0) gives a change of (20, 0) when absolute and (30, 0) when
  // relative.
  delta_ = relative_ ? end_ : end_ - start_;
}

void MoveTo::update(float progress) {
  if (target_) target_->setPosition(start_ + delta_ * progress);
}

ScaleTo::ScaleTo(float duration, float x, float y, bool relative)
    : ActionInterval(duration), endX_(x), endY_(y), relative_(relative) {}
RefPtr<ScaleTo> ScaleTo::create(float duration, float x, float y) {
  return createRef<ScaleTo>(duration, x, y, false);
}
RefPtr<ScaleBy> ScaleBy::create(float duration, float x, float y) {
  return createRef<ScaleBy>(duration, x, y);
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
  // A relative scale is a factor, not an amount to add: from 2 with factor 3 the change is 2 * 3 -
  // 2 = 4, ending at 6. An absolute 3 gives a change of 1.
  deltaX_ = (relative_ ? startX_ * endX_ : endX_) - startX_;
  deltaY_ = (relative_ ? startY_ * endY_ : endY_) - startY_;
}

void ScaleTo::update(float progress) {
  if (target_) target_->setScale(lerp(startX_, deltaX_, progress), lerp(startY_, deltaY_, progress));
}

RotateTo::RotateTo(float duration, float degrees, bool relative)
    : ActionInterval(duration), degrees_(degrees), relative_(relative) {}
RefPtr<RotateTo> RotateTo::create(float duration, float degrees) {
  return createRef<RotateTo>(duration, degrees, false);
}
RefPtr<RotateBy> RotateBy::create(float duration, float degrees) {
  return createRef<RotateBy>(duration, degrees);
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
  if (relative_) {
    // A relative turn keeps its full angle, so 720 degrees makes two whole turns.
    delta_ = degrees_;
    return;
  }
  // The shortest turn, in (-180, 180].
  float difference = std::fmod(degrees_ - start_, 360.0f);
  // fmod keeps the sign of its first argument, leaving a value between -360 and 360 that one
  // correction brings into range. From 10 to 350 the difference 340 becomes -20; from 350 to 10,
  // -340 becomes 20.
  if (difference > 180) difference -= 360;
  // Including -180 here makes a half turn come out as +180 whichever way it was given.
  if (difference <= -180) difference += 360;
  delta_ = difference;
}

void RotateTo::update(float progress) {
  if (target_) target_->setRotation(lerp(start_, delta_, progress));
}

RefPtr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
  return createRef<FadeTo>(duration, opacity);
}
RefPtr<FadeIn> FadeIn::create(float duration) { return createRef<FadeIn>(duration); }
RefPtr<FadeOut> FadeOut::create(float duration) { return createRef<FadeOut>(duration); }

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getOpacity();
}

void FadeTo::update(float progress) {
  if (!target_) return;
  const float value = lerp(static_cast<float>(start_), static_cast<float>(end_ - start_), progress);
  // Rounds to the nearest step instead of truncating: halfway from 255 to 0 the value 127.5
  // becomes 128.
  target_->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

RefPtr<DelayTime> DelayTime::create(float duration) { return createRef<DelayTime>(duration); }

}  // namespace engine
