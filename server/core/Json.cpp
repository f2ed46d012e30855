/*
 * Reads optional members out of parsed JSON and writes keys, strings and whole values as text. The
 * typed readers go through member, so a null parent, a non-object or a missing key ends as "no
 * value". Callers can therefore chain lookups without checking each level.
 */
#include "server/core/Json.h"

#include <cmath>
#include <cstring>

namespace server::json {

const rapidjson::Value* member(const rapidjson::Value* object, const char* key) {
  if (!object || !object->IsObject()) return nullptr;
  auto found = object->FindMember(key);
  return found == object->MemberEnd() ? nullptr : &found->value;
}

std::optional<std::string> string(const rapidjson::Value* object, const char* key, size_t maxBytes) {
  const auto* value = member(object, key);
  if (!value || !value->IsString() || value->GetStringLength() > maxBytes) return std::nullopt;
  // Copying by length keeps text whole even when it contains a zero character.
  return std::string(value->GetString(), value->GetStringLength());
}

std::optional<double> number(const rapidjson::Value* object, const char* key) {
  const auto* value = member(object, key);
  if (!value || !value->IsNumber()) return std::nullopt;
  double d = value->GetDouble();
  if (!std::isfinite(d)) return std::nullopt;
  return d;
}

std::optional<int64_t> integer(const rapidjson::Value* object, const char* key) {
  const auto* value = member(object, key);
  if (!value || !value->IsNumber()) return std::nullopt;
  if (value->IsInt64()) return value->GetInt64();
  if (value->IsUint64()) return std::nullopt;
  double d = value->GetDouble();
  // 5.0 is accepted as 5, while 5.5 is refused. Up to 9.0e15, which is below 2^53, doubles hold
  // every whole number exactly, so the cast loses nothing.
  if (!std::isfinite(d) || std::floor(d) != d || std::fabs(d) > 9.0e15) return std::nullopt;
  return static_cast<int64_t>(d);
}

void write(JsonWriter& writer, std::string_view text) {
  writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

void key(JsonWriter& writer, const char* name) {
  writer.Key(name, static_cast<rapidjson::SizeType>(std::strlen(name)));
}

std::string text(const rapidjson::Value& value) {
  rapidjson::StringBuffer buffer;
  JsonWriter writer(buffer);
  value.Accept(writer);
  return {buffer.GetString(), buffer.GetSize()};
}

size_t letterCount(std::string_view text) {
  size_t count = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: "é" is C3 A9 and counts once.
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

}  // namespace server::json
