#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace server {

// The letters a language's tiles can show, each mapped to a small index so that the
// solver works on bytes and bitmasks instead of code points.
class Alphabet {
 public:
  // One bit per letter in a 64-bit mask, and index 63 left free to mean "no letter".
  static constexpr std::size_t kMaxLetters = 63;

  Alphabet() = default;
  // letters: valid UTF-8, one code point per letter; repeats and letters past
  // kMaxLetters are ignored.
  explicit Alphabet(std::string_view letters);

  std::size_t size() const { return letters_.size(); }
  std::optional<uint8_t> indexOf(char32_t letter) const;
  char32_t letter(uint8_t index) const { return letters_[index]; }
  // The letter of an index as UTF-8.
  const std::string& text(uint8_t index) const { return texts_[index]; }

 private:
  std::vector<char32_t> letters_;
  std::vector<std::string> texts_;
  std::unordered_map<char32_t, uint8_t> indices_;
};

}  // namespace server
