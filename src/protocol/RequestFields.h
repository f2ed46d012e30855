#pragma once

#include <rapidjson/document.h>

#include <string>

#include "match/GameTypes.h"

// Members of request documents and their compact text. Keys and strings are copied into
// the document, so callers may pass temporaries.
namespace tavlo2 {

void addField(rapidjson::Value& value, rapidjson::Document& doc, const std::string& key, int x);
void addField(rapidjson::Value& value, rapidjson::Document& doc, const std::string& key, double x);
// Widened to a double.
void addField(rapidjson::Value& value, rapidjson::Document& doc, const std::string& key, float x);
// Its integer value.
void addField(rapidjson::Value& value, rapidjson::Document& doc, const std::string& key, gameType x);
void addField(rapidjson::Value& value, rapidjson::Document& doc, const std::string& key,
              const std::string& x);
void addField(rapidjson::Value& value, rapidjson::Document& doc, const std::string& key, const char* x);
// No value: an empty string.
void addField(rapidjson::Value& value, rapidjson::Document& doc, const std::string& key);

// The compact JSON text of `value` (no whitespace, UTF-8); "" for no value.
std::string toStr(const rapidjson::Value* value);
std::string toStr(const rapidjson::Value& value);

}  // namespace tavlo2
