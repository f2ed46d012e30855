/*
 * Reads keyframe values, samples tracks between keyframes and writes the results to nodes.
 * KeyValue::read() packs a JSON value into up to three floats or a text, Track::sample() picks or
 * blends those for a time, and applyValue() unpacks them into the node's setter. Reading and
 * applying must agree on which number means what for each property.
 */
#include "engine/layout/Timeline.h"

#include <cmath>
#include <utility>

#include "engine/Node.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/layout/PropertyValue.h"

namespace engine::layout {

namespace {
// Serves both directions of the name lookup, so a new property needs an entry here as well as
// cases in read() and applyValue().
constexpr std::pair<const char*, AnimatedProperty> kNames[] = {
    {"position", AnimatedProperty::Position}, {"scale", AnimatedProperty::Scale},
    {"rotation", AnimatedProperty::Rotation}, {"opacity", AnimatedProperty::Opacity},
    {"color", AnimatedProperty::Color},       {"visible", AnimatedProperty::Visible},
    {"size", AnimatedProperty::Size},         {"percentage", AnimatedProperty::Percentage},
    {"image", AnimatedProperty::Image},
};

// These have no values in between: a picture name cannot be blended, and visibility is on or off.
bool switchesAtKeyframes(AnimatedProperty property) {
  return property == AnimatedProperty::Visible || property == AnimatedProperty::Image;
}

// Clamps before the cast, because a float outside the byte's range has no defined conversion.
// 127.5 rounds to 128, 260 gives 255 and NaN gives 0.
uint8_t toByte(float value) {
  return static_cast<uint8_t>(std::lround(std::fmin(255.0f, std::fmax(0.0f, value))));
}
}  // namespace

std::optional<AnimatedProperty> animatedPropertyNamed(const std::string& name) {
  for (const auto& [text, property] : kNames) {
    if (name == text) return property;
  }
  return std::nullopt;
}

const char* animatedPropertyName(AnimatedProperty property) {
  for (const auto& [text, candidate] : kNames) {
    if (candidate == property) return text;
  }
  // Reached only for a value without an entry in the table.
  return "?";
}

// Only the properties that applyValue() reaches through a cast depend on the node's type.
bool nodeHasProperty(const Node& node, AnimatedProperty property) {
  switch (property) {
    case AnimatedProperty::Percentage:
      return dynamic_cast<const ProgressTimer*>(&node) != nullptr;
    case AnimatedProperty::Image:
      return dynamic_cast<const Sprite*>(&node) != nullptr;
    default:
      return true;
  }
}

std::optional<KeyValue> KeyValue::read(AnimatedProperty property, const PropertyValue& value) {
  KeyValue key;
  // Returns false without touching the key when the reader gave nothing, so position and scale can
  // share the failure path.
  auto setPair = [&key](std::optional<Vec2> pair) {
    if (!pair) return false;
    key.numbers[0] = pair->x;
    key.numbers[1] = pair->y;
    return true;
  };
  switch (property) {
    case AnimatedProperty::Position:
      if (!setPair(value.asVec2())) return std::nullopt;
      break;
    case AnimatedProperty::Scale:
      if (!setPair(value.asScale())) return std::nullopt;
      break;
    case AnimatedProperty::Size: {
      auto size = value.asSize();
      if (!size) return std::nullopt;
      // The result can be ignored, since a pair is always given here.
      setPair(Vec2(size->width, size->height));
      break;
    }
    case AnimatedProperty::Rotation:
    case AnimatedProperty::Percentage: {
      auto number = value.asNumber();
      if (!number) return std::nullopt;
      key.numbers[0] = *number;
      break;
    }
    case AnimatedProperty::Opacity: {
      auto opacity = value.asOpacity();
      if (!opacity) return std::nullopt;
      // Kept as a float so that sample() can blend it; toByte() rounds it back when it is applied.
      key.numbers[0] = *opacity;
      break;
    }
    case AnimatedProperty::Color: {
      auto color = value.asColor();
      if (!color) return std::nullopt;
      key.numbers[0] = color->r;
      key.numbers[1] = color->g;
      key.numbers[2] = color->b;
      break;
    }
    case AnimatedProperty::Visible: {
      auto visible = value.asBool();
      if (!visible) return std::nullopt;
      key.numbers[0] = *visible ? 1.0f : 0.0f;
      break;
    }
    case AnimatedProperty::Image: {
      auto image = value.asString();
      if (!image) return std::nullopt;
      key.text = *image;
      break;
    }
  }
  return key;
}

// Relies on the keyframes being sorted. Two keyframes at the same time make a jump: up to that
// time the track heads for the first, and just after it starts from the second.
KeyValue Track::sample(float time) const {
  if (keyframes.empty()) return {};
  if (time <= keyframes.front().time) return keyframes.front().value;
  if (time >= keyframes.back().time) return keyframes.back().value;
  // Past the checks above, a finite time lies strictly between the first and last keyframes, so
  // the search stops at the first keyframe not before it without running off the end.
  std::size_t next = 1;
  while (keyframes[next].time < time) ++next;
  const Keyframe& from = keyframes[next - 1];
  const Keyframe& to = keyframes[next];
  // The old value holds until the next keyframe is reached. With keyframes at 1 and 2, time 1.5
  // gives the first value and time 2 the second.
  if (switchesAtKeyframes(property)) return time >= to.time ? to.value : from.value;
  const float span = to.time - from.time;
  // The easing belongs to the keyframe being left. The span check guards the division.
  const float progress = span > 0 ? ease(from.easing, (time - from.time) / span) : 1.0f;
  KeyValue value;
  for (int i = 0; i < 3; ++i) {
    // Going from 10 to 20 at progress 0.25 gives 12.5. The text stays empty, which is fine because
    // pictures were answered above.
    value.numbers[i] = from.value.numbers[i] + (to.value.numbers[i] - from.value.numbers[i]) * progress;
  }
  return value;
}

void Track::applyAt(float time) const {
  // Without the empty check, a track with no keyframes would write the zeros of a default KeyValue
  // to its node.
  if (node && !keyframes.empty()) applyValue(*node, property, sample(time));
}

void applyValue(Node& node, AnimatedProperty property, const KeyValue& value) {
  const float* n = value.numbers;
  switch (property) {
    case AnimatedProperty::Position:
      node.setPosition(n[0], n[1]);
      break;
    case AnimatedProperty::Scale:
      node.setScale(n[0], n[1]);
      break;
    case AnimatedProperty::Rotation:
      node.setRotation(n[0]);
      break;
    case AnimatedProperty::Opacity:
      node.setOpacity(toByte(n[0]));
      break;
    case AnimatedProperty::Color:
      node.setColor({toByte(n[0]), toByte(n[1]), toByte(n[2])});
      break;
    case AnimatedProperty::Visible:
      // Visibility is stored as 0 or 1, so the midpoint separates the two.
      node.setVisible(n[0] >= 0.5f);
      break;
    case AnimatedProperty::Size:
      // Keeps a blended size from going below zero.
      node.setContentSize({std::fmax(0.0f, n[0]), std::fmax(0.0f, n[1])});
      break;
    case AnimatedProperty::Percentage:
      // A node of another type is skipped silently; nodeHasProperty() tells beforehand whether the
      // track can have an effect.
      if (auto* timer = dynamic_cast<ProgressTimer*>(&node)) timer->setPercentage(n[0]);
      break;
    case AnimatedProperty::Image:
      if (auto* sprite = dynamic_cast<Sprite*>(&node)) sprite->setImage(value.text);
      break;
  }
}

}  // namespace engine::layout
