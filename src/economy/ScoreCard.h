#pragma once

#include <rapidjson/document.h>

#include <string>

#include "engine/Ref.h"

// The player's lifetime statistics, held as a copy of the user info's "scoreCard" object:
// counters and bests as numbers, the longest word as a string.
class ScoreCard : public engine::Ref {
 public:
  // A new card (one reference) over a copy of `value`; anything but an object gives an
  // empty card.
  static ScoreCard* Create(const rapidjson::Value& value);

  // The member's number; a missing or non-numeric member is (re)written as the integer 0,
  // so that the next save carries every key that was read.
  double GetDouble(const std::string& key);
  // Writes `value` as a double. A value that is not finite is not stored: JSON has no
  // form for it, and the card must stay writable.
  void SetDouble(const std::string& key, double value);
  // The member's text; a missing or non-string member is (re)written as "".
  std::string GetString(const std::string& key);
  void SetString(const std::string& key, const std::string& text);

  // The compact JSON text of the card, also kept as the last text made.
  std::string GetScoreCardString();
  const std::string& lastText() const { return text_; }

 private:
  ScoreCard() = default;
  void setMember(const std::string& key, rapidjson::Value value);

  rapidjson::Document document_;
  std::string text_;
};
