#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/board/BoardMaker.h"

namespace server {

// Where new boards come from. The server uses the board maker of each language; tests may
// hand in fixed boards of their own so that scores can be worked out by hand.
class BoardSource {
 public:
  virtual ~BoardSource() = default;
  // A board of the language for the seed (the same seed gives the same board); none when the
  // language has no dictionary here.
  virtual std::optional<Board> make(const std::string& language, uint64_t seed) = 0;
};

}  // namespace server
