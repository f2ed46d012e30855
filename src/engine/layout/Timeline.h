#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/layout/Easing.h"

namespace engine {
class Node;
}

namespace engine::layout {

class PropertyValue;

// The node properties a timeline can animate.
enum class AnimatedProperty {
  Position,    // [x, y]
  Scale,       // number or [x, y]
  Rotation,    // degrees
  Opacity,     // 0..255
  Color,       // [r, g, b] or "#rrggbb"
  Visible,     // boolean, switched at keyframes
  Size,        // content size [w, h]
  Percentage,  // radial progress, 0..100
  Image,       // a sprite's picture, switched at keyframes
};

std::optional<AnimatedProperty> animatedPropertyNamed(const std::string& name);
const char* animatedPropertyName(AnimatedProperty property);
// Whether a node of that run-time type has the property.
bool nodeHasProperty(const Node& node, AnimatedProperty property);

// A property value held by a keyframe: up to three numbers, or a picture name.
struct KeyValue {
  float numbers[3] = {0, 0, 0};
  std::string text;
  // nullopt when the value does not fit the property.
  static std::optional<KeyValue> read(AnimatedProperty property, const PropertyValue& value);
};

struct Keyframe {
  float time = 0;
  KeyValue value;
  Easing easing = Easing::Linear;  // shapes the way from this keyframe to the next
};

// One property of one node over time. Keyframes are sorted by time.
struct Track {
  Node* node = nullptr;
  AnimatedProperty property = AnimatedProperty::Position;
  std::vector<Keyframe> keyframes;

  // The value at time t: the first keyframe's before it, the last one's after.
  KeyValue sample(float time) const;
  void applyAt(float time) const;
};

struct Timeline {
  std::string name;
  int id = 0;
  float duration = 0;
  int nextIndex = -1;  // the timeline chained after this one, -1 for none
  std::vector<Track> tracks;
};

void applyValue(Node& node, AnimatedProperty property, const KeyValue& value);

}  // namespace engine::layout
