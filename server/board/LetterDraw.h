#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace server {

// Draws letter indices with chances proportional to fixed weights. Uses the generator's raw
// output only, so that a seed gives the same letters with every standard library.
class LetterDraw {
 public:
  explicit LetterDraw(const std::vector<uint64_t>& weights);

  bool empty() const { return total_ == 0; }
  // Requires !empty().
  uint8_t draw(std::mt19937_64& random) const;

 private:
  std::vector<uint64_t> cumulative_;  // cumulative_[i]: the weights of letters 0..i
  uint64_t total_ = 0;
};

}  // namespace server
