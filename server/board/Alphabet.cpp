/*
 * Gives each new letter the next index, in order of first appearance, and fills three tables in
 * step.
 */
#include "server/board/Alphabet.h"

#include <utf8.h>

namespace server {

Alphabet::Alphabet(std::string_view letters) {
  auto it = letters.begin();
  while (it != letters.end() && letters_.size() < kMaxLetters) {
    const char32_t letter = utf8::unchecked::next(it);
    if (indices_.count(letter) != 0) continue;
    // Must run before the push below, while size() is still this letter's index: "ABA" gives A 0,
    // B 1.
    indices_.emplace(letter, static_cast<uint8_t>(letters_.size()));
    letters_.push_back(letter);
    std::string text;
    utf8::append(static_cast<uint32_t>(letter), std::back_inserter(text));
    texts_.push_back(std::move(text));
  }
}

std::optional<uint8_t> Alphabet::indexOf(char32_t letter) const {
  const auto found = indices_.find(letter);
  if (found == indices_.end()) return std::nullopt;
  return found->second;
}

}  // namespace server
