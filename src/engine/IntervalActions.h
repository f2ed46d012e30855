/*
 * Declares timed actions that change a node's position, scale, rotation or opacity, plus one that
 * only takes up time. The classes that change a property follow one pattern: the constructor takes
 * the goal, startWithTarget prepares for the given node, and update is then called with the
 * progress. The relative variants and the two fixed fades override neither method; they only pass
 * other arguments to the base constructor. Constructors are protected, so objects come from the
 * static create functions as RefPtr.
 */
#pragma once

#include <cstdint>

#include "engine/ActionInterval.h"
#include "engine/Geometry.h"

// The interval actions over one node property. "To" actions read the start value when
// they start; "By" actions add to it.
namespace engine {

class MoveTo : public ActionInterval {
 public:
  static RefPtr<MoveTo> create(float duration, Vec2 position);
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 protected:
  MoveTo(float duration, Vec2 end, bool relative);

  // MoveBy passes its delta as this class's end argument, so relative_ decides whether the value
  // is a destination or a distance.
  Vec2 end_;
  bool relative_;
  Vec2 start_;
  Vec2 delta_;
};

class MoveBy : public MoveTo {
 public:
  static RefPtr<MoveBy> create(float duration, Vec2 delta);

 protected:
  MoveBy(float duration, Vec2 delta) : MoveTo(duration, delta, true) {}
};

class ScaleTo : public ActionInterval {
 public:
  static RefPtr<ScaleTo> create(float duration, float scale) { return create(duration, scale, scale); }
  static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 protected:
  ScaleTo(float duration, float x, float y, bool relative);

  // Factors rather than final scales when relative_ is set: ScaleBy with 2 takes a node at 1.5 to
  // 3, a change of 1.5.
  float endX_, endY_;
  bool relative_;
  float startX_ = 1, startY_ = 1, deltaX_ = 0, deltaY_ = 0;
};

// Multiplies the scale by the factors.
class ScaleBy : public ScaleTo {
 public:
  static RefPtr<ScaleBy> create(float duration, float scale) { return create(duration, scale, scale); }
  static RefPtr<ScaleBy> create(float duration, float scaleX, float scaleY);

 protected:
  ScaleBy(float duration, float x, float y) : ScaleTo(duration, x, y, true) {}
};

// Turns to an angle (degrees, clockwise) the short way round.
class RotateTo : public ActionInterval {
 public:
  static RefPtr<RotateTo> create(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 protected:
  RotateTo(float duration, float degrees, bool relative);

  // For RotateTo this is a final angle: from 350 to 10 the short way is 20 degrees forward, not
  // 340 back.
  float degrees_;
  bool relative_;
  float start_ = 0, delta_ = 0;
};

class RotateBy : public RotateTo {
 public:
  static RefPtr<RotateBy> create(float duration, float degrees);

 protected:
  RotateBy(float duration, float degrees) : RotateTo(duration, degrees, true) {}
};

class FadeTo : public ActionInterval {
 public:
  static RefPtr<FadeTo> create(float duration, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float progress) override;

 protected:
  FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}

  uint8_t end_;
  uint8_t start_ = 255;
};

// Starts from the opacity the node has, not from 0, so a node already at 255 shows no change.
class FadeIn : public FadeTo {
 public:
  static RefPtr<FadeIn> create(float duration);

 protected:
  explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
 public:
  static RefPtr<FadeOut> create(float duration);

 protected:
  explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

// Waits; used inside sequences.
class DelayTime : public ActionInterval {
 public:
  static RefPtr<DelayTime> create(float duration);

 protected:
  explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace engine
