#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "server/board/Alphabet.h"

namespace server {

// The words of one language that its board alphabet can spell, 3 to 10 letters each,
// sorted by their letter indices and free of repeats; a word's id is its position.
class Dictionary {
 public:
  static constexpr std::size_t kMinLetters = 3;
  static constexpr std::size_t kMaxLetters = 10;

  // words: upper-case words as code points; those too short, too long or with a letter
  // outside the alphabet are left out.
  Dictionary(Alphabet alphabet, const std::vector<std::u32string>& words);

  const Alphabet& alphabet() const { return alphabet_; }
  std::size_t size() const { return offsets_.size() - 1; }
  std::span<const uint8_t> letters(std::size_t word) const {
    return {letters_.data() + offsets_[word], offsets_[word + 1] - offsets_[word]};
  }
  std::size_t length(std::size_t word) const { return offsets_[word + 1] - offsets_[word]; }
  // The word in board letters, UTF-8.
  std::string text(std::size_t word) const;
  // How often each letter occurs over all words, by letter index.
  const std::vector<uint64_t>& letterCounts() const { return letterCounts_; }

 private:
  Alphabet alphabet_;
  std::vector<uint8_t> letters_;   // every word's letter indices, back to back
  std::vector<uint32_t> offsets_;  // word i is letters_[offsets_[i], offsets_[i+1])
  std::vector<uint64_t> letterCounts_;
};

}  // namespace server
