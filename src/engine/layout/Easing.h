#pragma once

#include <optional>
#include <string>

namespace engine::layout {

// The shape of a timeline segment: progress 0..1 in, eased progress out (0 → 0, 1 → 1;
// "back" and "elastic" overshoot in between). Instant holds the start value until the
// segment ends.
enum class Easing {
  Linear,
  Instant,
  SineIn,
  SineOut,
  SineInOut,
  QuadIn,
  QuadOut,
  QuadInOut,
  CubicIn,
  CubicOut,
  CubicInOut,
  BackIn,
  BackOut,
  BackInOut,
  BounceOut,
  ElasticOut,
};

// By its layout name ("linear", "sineOut", ...); nullopt for an unknown one.
std::optional<Easing> easingNamed(const std::string& name);
float ease(Easing easing, float progress);

}  // namespace engine::layout
