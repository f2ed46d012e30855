#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>

#include "engine/Ref.h"

// One entry of a board's word list.
class Word : public engine::Ref {
 public:
  // A new word (one reference, the caller's) from one JSON word object. Missing keys are
  // logged "009=\"<key>\"", mistyped ones "010=\"<key>\""; both read as empty / 0.
  static Word* CreateWithValue(const rapidjson::Value& value);

  std::string hint;        // "c": shown while it is the bonus word
  std::string text;        // "w": the letters, in path order
  int32_t category = 0;    // "wt"
  int32_t stars = 0;       // "s"
  int32_t bonusStars = 0;  // "bs": paid instead while it is the bonus word
  int32_t letterCount = 0;
  int32_t type = 0;          // a WordType code
  double bonusWeight = 0.0;  // "fs"

  bool isFound() const { return type > 4; }

 private:
  Word() = default;
  ~Word() override = default;
};
