#pragma once

#include "engine/ActionInterval.h"

// Moves a radial progress indicator's percentage from one value to another (the timers'
// rings).
class RingSweep : public engine::ActionInterval {
 public:
  static engine::RefPtr<RingSweep> create(float duration, float from, float to);

  void update(float progress) override;

 protected:
  RingSweep(float duration, float from, float to) : engine::ActionInterval(duration), from_(from), to_(to) {}

 private:
  float from_;
  float to_;
};

namespace engine {
class ProgressTimer;
class Sprite;
}  // namespace engine

// A counter-clockwise radial ring over a ring picture of a layout: the picture's image,
// size, place, anchor, colour, opacity and scale.
engine::RefPtr<engine::ProgressTimer> makeRingFrom(const engine::Sprite& picture);
