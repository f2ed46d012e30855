#include "server/board/LetterDraw.h"

#include <algorithm>

namespace server {

LetterDraw::LetterDraw(const std::vector<uint64_t>& weights) {
  cumulative_.reserve(weights.size());
  for (const uint64_t weight : weights) {
    total_ += weight;
    cumulative_.push_back(total_);
  }
}

uint8_t LetterDraw::draw(std::mt19937_64& random) const {
  // The modulo bias is below total / 2^64: nothing a board could show.
  const uint64_t point = random() % total_;
  const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), point);
  return static_cast<uint8_t>(it - cumulative_.begin());
}

}  // namespace server
