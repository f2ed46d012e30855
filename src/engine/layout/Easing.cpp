/*
 * Turns layout easing names into Easing values and computes their curves. ease() settles both ends
 * itself before it picks a formula, so the formulas only see progress strictly between 0 and 1 and
 * need not hit the ends exactly.
 */
#include "engine/layout/Easing.h"

#include <cmath>
#include <utility>

namespace engine::layout {

namespace {
constexpr std::pair<const char*, Easing> kNames[] = {
    {"linear", Easing::Linear},         {"instant", Easing::Instant},       {"sineIn", Easing::SineIn},
    {"sineOut", Easing::SineOut},       {"sineInOut", Easing::SineInOut},   {"quadIn", Easing::QuadIn},
    {"quadOut", Easing::QuadOut},       {"quadInOut", Easing::QuadInOut},   {"cubicIn", Easing::CubicIn},
    {"cubicOut", Easing::CubicOut},     {"cubicInOut", Easing::CubicInOut}, {"backIn", Easing::BackIn},
    {"backOut", Easing::BackOut},       {"backInOut", Easing::BackInOut},   {"bounceOut", Easing::BounceOut},
    {"elasticOut", Easing::ElasticOut},
};

constexpr float kBack = 1.70158f;
constexpr float kPi = 3.14159265358979f;

float bounceOut(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}
}  // namespace

std::optional<Easing> easingNamed(const std::string& name) {
  for (const auto& [text, easing] : kNames) {
    if (name == text) return easing;
  }
  return std::nullopt;
}

float ease(Easing easing, float t) {
  // Written as a negation so that NaN also lands here and gives 0.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  switch (easing) {
    case Easing::Linear:
      return t;
    case Easing::Instant:
      // The jump to 1 comes from the t >= 1 check above.
      return 0;
    case Easing::SineIn:
      return 1 - std::cos(t * kPi / 2);
    case Easing::SineOut:
      return std::sin(t * kPi / 2);
    case Easing::SineInOut:
      return -(std::cos(kPi * t) - 1) / 2;
    case Easing::QuadIn:
      return t * t;
    case Easing::QuadOut:
      return 1 - (1 - t) * (1 - t);
    case Easing::QuadInOut:
      return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Easing::CubicIn:
      return t * t * t;
    case Easing::CubicOut:
      return 1 - std::pow(1 - t, 3.0f);
    case Easing::CubicInOut:
      // The halves meet at 0.5: 4 * 0.125 on the left, 1 - 1 / 2 on the right.
      return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Easing::BackIn:
      return t * t * ((kBack + 1) * t - kBack);
    case Easing::BackOut: {
      const float u = t - 1;
      return u * u * ((kBack + 1) * u + kBack) + 1;
    }
    case Easing::BackInOut: {
      const float s = kBack * 1.525f;
      if (t < 0.5f) return (2 * t) * (2 * t) * ((s + 1) * 2 * t - s) / 2;
      const float u = 2 * t - 2;
      return (u * u * ((s + 1) * u + s) + 2) / 2;
    }
    case Easing::BounceOut:
      return bounceOut(t);
    case Easing::ElasticOut:
      // Close to t = 1 this tends to about 1.0005, so the exact 1 at the end depends on the early
      // return.
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
  }
  return t;
}

}  // namespace engine::layout
