/*
 * Spells each word as a string of letter indices, sorts these, drops repeats and packs the rest
 * into one array with offsets, counting letters on the way. The sorting fixes the word ids and
 * puts words with a common prefix side by side, which LetterTrie relies on when it is built.
 */
#include "server/board/Dictionary.h"

#include <algorithm>

namespace server {

Dictionary::Dictionary(Alphabet alphabet, const std::vector<std::u32string>& words)
    : alphabet_(std::move(alphabet)), letterCounts_(alphabet_.size(), 0) {
  // Letter indices held in strings: their order is by unsigned bytes, as wanted.
  std::vector<std::string> spelled;
  spelled.reserve(words.size());
  for (const auto& word : words) {
    if (word.size() < kMinLetters || word.size() > kMaxLetters) continue;
    std::string indices;
    indices.reserve(word.size());
    for (const char32_t letter : word) {
      const auto index = alphabet_.indexOf(letter);
      if (!index) break;
      indices.push_back(static_cast<char>(*index));
    }
    // A letter outside the alphabet ends the loop early, so the string is shorter than the word
    // and the word is left out.
    if (indices.size() == word.size()) spelled.push_back(std::move(indices));
  }
  std::sort(spelled.begin(), spelled.end());
  spelled.erase(std::unique(spelled.begin(), spelled.end()), spelled.end());

  offsets_.reserve(spelled.size() + 1);
  offsets_.push_back(0);
  for (const auto& indices : spelled) {
    for (const char index : indices) {
      letters_.push_back(static_cast<uint8_t>(index));
      ++letterCounts_[static_cast<uint8_t>(index)];
    }
    offsets_.push_back(static_cast<uint32_t>(letters_.size()));
  }
}

std::string Dictionary::text(std::size_t word) const {
  std::string result;
  for (const uint8_t index : letters(word)) result += alphabet_.text(index);
  return result;
}

}  // namespace server
