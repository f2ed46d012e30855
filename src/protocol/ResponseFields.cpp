/*
 * Reads members of a JSON reply by type. The read functions look the key up through findMember and
 * check the type before fetching, so a missing or mistyped member becomes an empty result instead
 * of a RapidJSON assertion. The readInto forms build on them: they overwrite the field only on
 * success and otherwise leave its old value, logging when a message is given.
 */
#include "protocol/ResponseFields.h"

#include <climits>
#include <cstdlib>

#include "protocol/OutsideReads.h"

namespace protocol {

const rapidjson::Value* findMember(const rapidjson::Value* object, const char* key) {
  if (!object || !object->IsObject()) return nullptr;
  auto found = object->FindMember(key);
  return found == object->MemberEnd() ? nullptr : &found->value;
}

// `number` must already be known to be numeric, as readInt checks. Fractions are cut toward zero,
// 3.9 to 3 and -3.9 to -3, and 3000000000 gives INT_MAX.
int toInt(const rapidjson::Value& number) {
  if (number.IsInt()) return number.GetInt();
  const double value = number.GetDouble();
  // The range checks come before the cast, which is undefined for doubles outside int. Written
  // with !, this test also catches NaN and returns INT_MIN.
  if (!(value > static_cast<double>(INT_MIN))) return INT_MIN;
  if (!(value < static_cast<double>(INT_MAX))) return INT_MAX;
  return static_cast<int>(value);
}

int leadingInteger(const std::string& text) {
  // strtol itself saturates at the range of long, so the two tests below matter where long is
  // wider than int. "12abc" gives 12.
  const long value = std::strtol(text.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

std::optional<double> readDouble(const rapidjson::Value* object, const char* key) {
  const rapidjson::Value* value = findMember(object, key);
  if (!value || !value->IsNumber()) return std::nullopt;
  return value->GetDouble();
}

std::optional<int> readInt(const rapidjson::Value* object, const char* key) {
  const rapidjson::Value* value = findMember(object, key);
  if (!value || !value->IsNumber()) return std::nullopt;
  return toInt(*value);
}

std::optional<std::string> readString(const rapidjson::Value* object, const char* key) {
  const rapidjson::Value* value = findMember(object, key);
  if (!value || !value->IsString()) return std::nullopt;
  // Passing the length keeps any NUL characters inside the string.
  return std::string(value->GetString(), value->GetStringLength());
}

const rapidjson::Value* readArray(const rapidjson::Value* object, const char* key) {
  const rapidjson::Value* value = findMember(object, key);
  return value && value->IsArray() ? value : nullptr;
}

const rapidjson::Value* readObject(const rapidjson::Value* object, const char* key) {
  const rapidjson::Value* value = findMember(object, key);
  return value && value->IsObject() ? value : nullptr;
}

void logMissing(const char* format) {
  std::string text(format);
  // Only the first marker is replaced; a format without one is logged unchanged.
  const auto marker = text.find("%s");
  if (marker != std::string::npos) text.replace(marker, 2, outside::languageKey());
  outside::reportError(text);
}

namespace {
template <class T, class Reader>
void readWith(T& field, Reader reader, const rapidjson::Value* object, const char* key, const char* format) {
  if (auto value = reader(object, key)) {
    field = std::move(*value);
  } else if (format) {
    logMissing(format);
  }
}
}  // namespace

void readInto(double& field, const rapidjson::Value* object, const char* key, const char* format) {
  readWith(field, readDouble, object, key, format);
}
void readInto(int& field, const rapidjson::Value* object, const char* key, const char* format) {
  readWith(field, readInt, object, key, format);
}
void readInto(std::string& field, const rapidjson::Value* object, const char* key, const char* format) {
  readWith(field, readString, object, key, format);
}

}  // namespace protocol
