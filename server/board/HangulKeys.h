#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

// Korean words as the keys of the standard two-set keyboard: each syllable split into its
// initial, medial and final, compound vowels and finals into their two keys, so that
// 과 becomes "rhk" and 닭 "ekfr". Korean tiles carry these keys (shifted keys as capitals:
// Q W E R T O P); composing them back into syllables is left to the display.
class HangulKeys {
 public:
  // The 33 letters of a Korean board.
  static constexpr std::string_view kAlphabet = "qwertyuiopasdfghjklzxcvbnmQWERTOP";

  // The keys of a word given as precomposed syllables (U+AC00..U+D7A3) or as conjoining
  // jamo (U+1100.., U+1161.., U+11A8..); null when it holds anything else.
  static std::optional<std::u32string> keysOf(std::string_view word);
};

}  // namespace server
