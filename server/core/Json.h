#pragma once

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

namespace json {

// Request documents are parsed without recursion (deeply nested input cannot exhaust the
// stack) and with UTF-8 validation, so every stored string is valid text.
constexpr unsigned kRequestParseFlags =
    rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;

const rapidjson::Value* member(const rapidjson::Value* object, const char* key);
// A string member of at most maxBytes bytes; none when missing, not a string or too long.
std::optional<std::string> string(const rapidjson::Value* object, const char* key, size_t maxBytes);
std::optional<double> number(const rapidjson::Value* object, const char* key);
// A number with no fractional part, within the 64-bit range.
std::optional<int64_t> integer(const rapidjson::Value* object, const char* key);

void write(JsonWriter& writer, std::string_view text);
void key(JsonWriter& writer, const char* name);
// The compact text of a value.
std::string text(const rapidjson::Value& value);

// Number of code points of valid UTF-8 text.
size_t letterCount(std::string_view text);

}  // namespace json
}  // namespace server
