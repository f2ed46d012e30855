/*
 * Adds typed members to a request document and writes values out as text. The addField overloads
 * turn their argument into a JSON value and pass it, directly or through another overload, to
 * addMember, which does the insertion.
 */
#include "protocol/RequestFields.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace tavlo2 {
namespace {
// `value` must be a JSON object belonging to `doc`, since the key is allocated from `doc`.
// Existing keys are not looked up, so adding the same key twice leaves two members.
void addMember(rapidjson::Value& value, rapidjson::Document& doc, const std::string& key,
               rapidjson::Value&& member) {
  auto& allocator = doc.GetAllocator();
  value.AddMember(rapidjson::Value(key.c_str(), static_cast<rapidjson::SizeType>(key.size()), allocator),
                  member, allocator);
}
}  // namespace

void addField(rapidjson::Value& value, rapidjson::Document& doc, const std::string& key, int x) {
  addMember(value, doc, key, rapidjson::Value(x));
}
void addField(rapidjson::Value& value, rapidjson::Document& doc, const std::string& key, double x) {
  addMember(value, doc, key, rapidjson::Value(x));
}
// The double keeps the float's rounding: 0.1f is written as 0.10000000149011612.
void addField(rapidjson::Value& value, rapidjson::Document& doc, const std::string& key, float x) {
  addMember(value, doc, key, rapidjson::Value(static_cast<double>(x)));
}
void addField(rapidjson::Value& value, rapidjson::Document& doc, const std::string& key, gameType x) {
  addMember(value, doc, key, rapidjson::Value(static_cast<int>(x)));
}
void addField(rapidjson::Value& value, rapidjson::Document& doc, const std::string& key,
              const std::string& x) {
  addMember(value, doc, key,
            rapidjson::Value(x.c_str(), static_cast<rapidjson::SizeType>(x.size()), doc.GetAllocator()));
}
void addField(rapidjson::Value& value, rapidjson::Document& doc, const std::string& key, const char* x) {
  // The explicit std::string selects the string overload; a bare pointer would call this function
  // again without end.
  addField(value, doc, key, std::string(x ? x : ""));
}
void addField(rapidjson::Value& value, rapidjson::Document& doc, const std::string& key) {
  addField(value, doc, key, std::string());
}

std::string toStr(const rapidjson::Value* value) {
  // Only a null pointer gives an empty text; a JSON null is written as null.
  if (!value) return "";
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value->Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

std::string toStr(const rapidjson::Value& value) { return toStr(&value); }

}  // namespace tavlo2
