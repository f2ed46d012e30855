#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <rapidjson/document.h>

namespace server {

// The match result a client sends with "SubmitGame" and "ResultList".
struct ResultBlock {
  std::string ssid;
  int64_t gameId = 0;
  double classicScore = 0;
  double rationalScore = 0;
  double idealistScore = 95000;
  int64_t survivalScore = 0;
  int64_t xp = 0;
  int64_t gameMode = 0;
  int64_t gemUsed = 0;
  std::string cds;
  std::string longestWord;

  // None when a field is missing, of the wrong type or too long.
  static std::optional<ResultBlock> read(const rapidjson::Value* parameters);
};

}  // namespace server
