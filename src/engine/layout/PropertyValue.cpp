/*
 * Converts JSON values to the types that layout properties and keyframes need. Each reader checks
 * the JSON type, the element count and the range first and answers nullopt on a mismatch, so
 * callers can report a bad value without changing a node. The object only refers to the JSON
 * value, which must outlive it; the results are copies.
 */
#include "engine/layout/PropertyValue.h"

#include <climits>
#include <cmath>

namespace engine::layout {

std::optional<float> PropertyValue::asNumber() const {
  if (!value_.IsNumber()) return std::nullopt;
  const double number = value_.GetDouble();
  // The limit lies just under float's maximum of about 3.4e38, so the cast cannot overflow.
  if (!std::isfinite(number) || std::fabs(number) > 3.0e38) return std::nullopt;
  return static_cast<float>(number);
}

std::optional<int> PropertyValue::asInt() const {
  if (value_.IsInt()) return value_.GetInt();
  if (!value_.IsNumber()) return std::nullopt;
  const double number = value_.GetDouble();
  // A number written with a fraction part passes if it is whole: 2.0 gives 2, 2.5 gives nullopt.
  // The range is checked before the cast, since converting an out-of-range double to int is
  // undefined.
  if (number != std::floor(number) || number < INT_MIN || number > INT_MAX) return std::nullopt;
  return static_cast<int>(number);
}

std::optional<bool> PropertyValue::asBool() const {
  if (!value_.IsBool()) return std::nullopt;
  return value_.GetBool();
}

std::optional<std::string> PropertyValue::asString() const {
  if (!value_.IsString()) return std::nullopt;
  // The length is passed along so that a string containing a NUL character is not cut short.
  return std::string(value_.GetString(), value_.GetStringLength());
}

std::optional<float> PropertyValue::numberAt(rapidjson::SizeType index) const {
  // The index is not checked here; callers compare Size() first.
  return PropertyValue(value_[index]).asNumber();
}

std::optional<Vec2> PropertyValue::asVec2() const {
  if (!value_.IsArray() || value_.Size() != 2) return std::nullopt;
  auto x = numberAt(0), y = numberAt(1);
  if (!x || !y) return std::nullopt;
  return Vec2(*x, *y);
}

std::optional<Size> PropertyValue::asSize() const {
  auto pair = asVec2();
  if (!pair || pair->x < 0 || pair->y < 0) return std::nullopt;
  return Size(pair->x, pair->y);
}

std::optional<Rect> PropertyValue::asRect() const {
  if (!value_.IsArray() || value_.Size() != 4) return std::nullopt;
  auto x = numberAt(0), y = numberAt(1), w = numberAt(2), h = numberAt(3);
  if (!x || !y || !w || !h || *w < 0 || *h < 0) return std::nullopt;
  return Rect(*x, *y, *w, *h);
}

namespace {
// Goes through asInt(), so a colour channel must be whole, unlike an opacity.
std::optional<uint8_t> byteOf(const rapidjson::Value& value) {
  auto number = PropertyValue(value).asInt();
  if (!number || *number < 0 || *number > 255) return std::nullopt;
  return static_cast<uint8_t>(*number);
}
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<Color3B> PropertyValue::asColor() const {
  if (value_.IsArray() && value_.Size() == 3) {
    auto r = byteOf(value_[0]), g = byteOf(value_[1]), b = byteOf(value_[2]);
    if (!r || !g || !b) return std::nullopt;
    return Color3B{*r, *g, *b};
  }
  if (value_.IsString() && value_.GetStringLength() == 7 && value_.GetString()[0] == '#') {
    uint8_t channels[3];
    for (int i = 0; i < 3; ++i) {
      // Channel i takes the characters at 1 + 2i and 2 + 2i. In "#ff8000" the second channel reads
      // '8' and '0', giving 8 * 16 + 0 = 128.
      const int high = hexDigit(value_.GetString()[1 + 2 * i]);
      const int low = hexDigit(value_.GetString()[2 + 2 * i]);
      if (high < 0 || low < 0) return std::nullopt;
      channels[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return Color3B{channels[0], channels[1], channels[2]};
  }
  return std::nullopt;
}

std::optional<uint8_t> PropertyValue::asOpacity() const {
  auto number = asNumber();
  // The range is checked before rounding: 254.6 becomes 255, but 255.2 and -0.2 are refused.
  if (!number || *number < 0 || *number > 255) return std::nullopt;
  return static_cast<uint8_t>(std::lround(*number));
}

std::optional<Vec2> PropertyValue::asScale() const {
  // A single number sets both axes, so 2 reads as (2, 2); anything else must be a pair.
  if (auto both = asNumber()) return Vec2(*both, *both);
  return asVec2();
}

std::string PropertyValue::describe() const {
  switch (value_.GetType()) {
    case rapidjson::kNullType:
      return "null";
    case rapidjson::kFalseType:
    case rapidjson::kTrueType:
      return "a boolean";
    case rapidjson::kObjectType:
      return "an object";
    case rapidjson::kArrayType:
      return "an array of " + std::to_string(value_.Size());
    case rapidjson::kStringType:
      return "a string";
    case rapidjson::kNumberType:
      return "a number";
  }
  return "a value";
}

}  // namespace engine::layout
