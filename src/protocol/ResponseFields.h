#pragma once

#include <rapidjson/document.h>

#include <optional>
#include <string>

// Typed reads of reply members. A member that is absent, or of another JSON type, reads as
// nullopt / null; nothing here can assert on a mistyped value.
namespace protocol {

// The member `key` of `object`; null when `object` is null, not an object, or lacks it.
const rapidjson::Value* findMember(const rapidjson::Value* object, const char* key);

std::optional<double> readDouble(const rapidjson::Value* object, const char* key);
// A number of any form truncated to 32 bits (clamped when out of range).
std::optional<int> readInt(const rapidjson::Value* object, const char* key);
std::optional<std::string> readString(const rapidjson::Value* object, const char* key);
const rapidjson::Value* readArray(const rapidjson::Value* object, const char* key);
const rapidjson::Value* readObject(const rapidjson::Value* object, const char* key);

int toInt(const rapidjson::Value& number);
// The integer at the start of `text` read as atoi reads it (blanks, a sign, digits; 0 when
// there is none), but clamped to the int range where atoi's result is undefined.
int leadingInteger(const std::string& text);

// Writes a numbered message, with the language key in place of its "%s", to the host's
// analytics error log.
void logMissing(const char* format);

// Convenience forms: read into `field` when well-typed, else log `format` (when given).
void readInto(double& field, const rapidjson::Value* object, const char* key, const char* format = nullptr);
void readInto(int& field, const rapidjson::Value* object, const char* key, const char* format = nullptr);
void readInto(std::string& field, const rapidjson::Value* object, const char* key,
              const char* format = nullptr);

}  // namespace protocol
