/*
 * Counts, picks and reverses the letters of UTF-8 text. Counting only looks at the bytes, while
 * picking and reversing decode the whole text to code points first and encode the result again, so
 * malformed text can have a count and still give no letters.
 */
#include "match/GLetters.h"

#include <utf8.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

namespace G {
namespace {

// The letters end where a C string would, like the count.
std::string_view untilZero(const std::string& text) { return {text.c_str(), std::strlen(text.c_str())}; }

// Decodes with validation; false on invalid UTF-8 (the decoder's exception stays here).
bool decode(std::string_view text, std::vector<uint32_t>& codePoints) {
  try {
    // A throw can leave the letters before the bad byte in codePoints, so callers must drop the
    // vector when this returns false.
    utf8::utf8to32(text.begin(), text.end(), std::back_inserter(codePoints));
    return true;
  } catch (const utf8::exception&) {
    return false;
  }
}

std::string encode(uint32_t codePoint) {
  std::string letter;
  try {
    utf8::append(codePoint, std::back_inserter(letter));
  } catch (const utf8::exception&) {
    letter.clear();
  }
  return letter;
}

}  // namespace

int getLength(const std::string& text) {
  int count = 0;
  for (const char* byte = text.c_str(); *byte != '\0'; ++byte) {
    // Continuation bytes have the form 10xxxxxx, so the bytes 61 C5 9F count as two letters.
    if ((static_cast<unsigned char>(*byte) & 0xC0) != 0x80) ++count;
  }
  return count;
}

std::string getChar(const std::string& text, int index) {
  if (index < 0) return "";
  std::vector<uint32_t> codePoints;
  if (!decode(untilZero(text), codePoints)) return "";
  if (static_cast<std::size_t>(index) >= codePoints.size()) return "";
  return encode(codePoints[static_cast<std::size_t>(index)]);
}

std::string ReverseMe(const std::string& text) {
  std::vector<uint32_t> codePoints;
  if (!decode(untilZero(text), codePoints)) return "";
  std::string reversed;
  reversed.reserve(text.size());
  // Code points are reversed one by one, so a combining mark ends up before its base letter.
  for (auto letter = codePoints.rbegin(); letter != codePoints.rend(); ++letter) reversed += encode(*letter);
  return reversed;
}

}  // namespace G
