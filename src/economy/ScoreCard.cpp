/*
 * Keeps named numbers and strings in a JSON object of its own. Every write goes through setMember,
 * which replaces an existing member or adds a new one. The getters can write too: a missing
 * member, or one of the wrong type, is stored with its default before that default is returned.
 */
#include "economy/ScoreCard.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>

ScoreCard* ScoreCard::Create(const rapidjson::Value& value) {
  auto* card = new ScoreCard();
  if (value.IsObject()) {
    // A deep copy into the card's own allocator, so the card does not depend on the document it
    // was read from.
    card->document_.CopyFrom(value, card->document_.GetAllocator());
  } else {
    // A new Document is null, and the member lookups need an object.
    card->document_.SetObject();
  }
  return card;
}

void ScoreCard::setMember(const std::string& key, rapidjson::Value value) {
  auto found = document_.FindMember(key);
  if (found != document_.MemberEnd()) {
    found->value = value;  // moves; a member of another type is replaced, never duplicated
    return;
  }
  auto& allocator = document_.GetAllocator();
  // The key text is copied into the document's allocator, because the caller's string may be gone
  // before the card is.
  document_.AddMember(rapidjson::Value(key.c_str(), static_cast<rapidjson::SizeType>(key.size()), allocator),
                      value, allocator);
}

double ScoreCard::GetDouble(const std::string& key) {
  auto found = document_.FindMember(key);
  if (found != document_.MemberEnd() && found->value.IsNumber()) return found->value.GetDouble();
  setMember(key, rapidjson::Value(0));
  return 0.0;
}

void ScoreCard::SetDouble(const std::string& key, double value) {
  if (!std::isfinite(value)) return;
  setMember(key, rapidjson::Value(value));
}

std::string ScoreCard::GetString(const std::string& key) {
  auto found = document_.FindMember(key);
  if (found != document_.MemberEnd() && found->value.IsString()) {
    return {found->value.GetString(), found->value.GetStringLength()};
  }
  setMember(key, rapidjson::Value(rapidjson::kStringType));
  return "";
}

void ScoreCard::SetString(const std::string& key, const std::string& text) {
  // Passing the size keeps the whole text, even past an embedded null character.
  setMember(key, rapidjson::Value(text.c_str(), static_cast<rapidjson::SizeType>(text.size()),
                                  document_.GetAllocator()));
}

std::string ScoreCard::GetScoreCardString() {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  document_.Accept(writer);
  text_.assign(buffer.GetString(), buffer.GetSize());
  return text_;
}
