/*
 * Turns one JSON word object into a reference-counted entry, reading it key by key. A missing or
 * mistyped key is logged and replaced by an empty or zero value, so one bad key does not reject
 * the word. Integers are read as doubles first and then narrowed.
 */
#include "match/Word.h"

#include <cmath>
#include <limits>

#include "app/HLog.h"
#include "match/GLetters.h"
#include "match/GameTypes.h"

namespace {

// Null stands for an absent key and also for a value that is no object, so a list entry such as 5
// logs all six keys as missing instead of tripping RapidJSON's assertion in FindMember.
const rapidjson::Value* member(const rapidjson::Value& object, const char* key) {
  if (!object.IsObject()) return nullptr;
  auto found = object.FindMember(key);
  return found == object.MemberEnd() ? nullptr : &found->value;
}

void logMissing(const char* key) { H::LogError(std::string("009=\"") + key + "\""); }
void logMistyped(const char* key) { H::LogError(std::string("010=\"") + key + "\""); }

std::string readString(const rapidjson::Value& object, const char* key) {
  const rapidjson::Value* value = member(object, key);
  if (value == nullptr) {
    logMissing(key);
    return "";
  }
  if (!value->IsString()) {
    logMistyped(key);
    return "";
  }
  return {value->GetString(), value->GetStringLength()};
}

double readDouble(const rapidjson::Value& object, const char* key) {
  const rapidjson::Value* value = member(object, key);
  if (value == nullptr) {
    logMissing(key);
    return 0.0;
  }
  if (!value->IsNumber()) {
    logMistyped(key);
    return 0.0;
  }
  return value->GetDouble();
}

// Fractions are dropped; values beyond 32 bits are held at the nearest limit.
int32_t readInt(const rapidjson::Value& object, const char* key) {
  const double number = readDouble(object, key);
  if (std::isnan(number)) return 0;
  constexpr double low = std::numeric_limits<int32_t>::min();
  constexpr double high = std::numeric_limits<int32_t>::max();
  // The limits are tested before the cast because converting an out-of-range double to int32_t is
  // undefined. 3000000000 gives 2147483647, while 2.9 reaches the cast and gives 2.
  if (number <= low) return std::numeric_limits<int32_t>::min();
  if (number >= high) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(number);
}

}  // namespace

Word* Word::CreateWithValue(const rapidjson::Value& value) {
  Word* word = new Word();
  word->hint = readString(value, "c");
  word->category = readInt(value, "wt");
  word->text = readString(value, "w");
  word->stars = readInt(value, "s");
  word->bonusStars = readInt(value, "bs");
  word->bonusWeight = readDouble(value, "fs");
  // Counted from the text read above, so it has to come after that line.
  word->letterCount = G::getLength(word->text);
  word->type = WordType::Hidden;
  return word;
}
