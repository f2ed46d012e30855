#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <rapidjson/document.h>

#include "engine/Geometry.h"

namespace engine::layout {

// One property value of a layout file, read as the type its property needs. Every reader
// answers nullopt when the value has another shape, so a loader can report it.
class PropertyValue {
 public:
  explicit PropertyValue(const rapidjson::Value& value) : value_(value) {}

  std::optional<float> asNumber() const;  // finite numbers only
  std::optional<int> asInt() const;       // whole numbers in int's range
  std::optional<bool> asBool() const;
  std::optional<std::string> asString() const;
  std::optional<Vec2> asVec2() const;        // [x, y]
  std::optional<Size> asSize() const;        // [width, height], neither negative
  std::optional<Rect> asRect() const;        // [x, y, width, height]
  std::optional<Color3B> asColor() const;    // [r, g, b] of 0..255, or "#rrggbb"
  std::optional<uint8_t> asOpacity() const;  // 0..255
  std::optional<Vec2> asScale() const;       // a number for both axes, or [x, y]

  // "a number", "a string", ... for messages.
  std::string describe() const;
  const rapidjson::Value& json() const { return value_; }

 private:
  std::optional<float> numberAt(rapidjson::SizeType index) const;

  const rapidjson::Value& value_;
};

}  // namespace engine::layout
