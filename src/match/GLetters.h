#pragma once

#include <string>

// Letters are Unicode code points of UTF-8 text; no normalisation, no case folding.
namespace G {

// Number of letters: bytes up to the first zero byte that are not UTF-8 continuation
// bytes. The text is not validated.
int getLength(const std::string& text);

// Letter number index (from 0) as UTF-8. Gives "" when index is outside the text, and
// for text that is not valid UTF-8: the checked decoder rejects such text as a whole, and
// an empty letter lets callers (tiles, animations) go on without a bogus glyph.
std::string getChar(const std::string& text, int index);

// The letters of text in reverse order ("" for text that is not valid UTF-8).
std::string ReverseMe(const std::string& text);

}  // namespace G
