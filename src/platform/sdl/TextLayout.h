#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Geometry.h"
#include "platform/sdl/FontLibrary.h"

// Breaks a text into lines and each line into runs that one face draws in one direction,
// measured with the real fonts. Line breaks follow ICU's line-break rules (spaces, and
// between CJK characters); a word wider than the wrap width is cut between characters.
// Lines mixing right-to-left and left-to-right text are put in visual order with ICU's
// bidirectional algorithm; each right-to-left run is shaped right-to-left by SDL_ttf
// (HarfBuzz joins Arabic letters).
namespace platform {

struct TextRun {
  std::string text;      // UTF-8, logical order
  std::size_t face = 0;  // index into the chain
  bool rightToLeft = false;
  const char* script = nullptr;  // ISO 15924 code for the shaper, or null
  float x = 0;                   // from the line's left edge, in pixels
  float width = 0;
};

struct TextLine {
  std::vector<TextRun> runs;  // left to right as drawn
  float width = 0;
};

struct TextBlock {
  std::vector<TextLine> lines;
  int pixelSize = 0;
  float lineHeight = 0;
  float ascent = 0;  // of the chain's first face: the baseline every run sits on
  engine::Size size() const;
};

class TextLayout {
 public:
  explicit TextLayout(FontLibrary& fonts) : fonts_(fonts) {}

  // wrapWidth 0 keeps each paragraph on one line. An empty chain gives an empty block.
  TextBlock layout(std::string_view text, const FontChain& chain, int pixelSize, float wrapWidth);

  // Sets the face's direction and script for the run; SDL_ttf keeps them per font.
  static void prepareFont(_TTF_Font* font, const TextRun& run);

 private:
  float advance(const FontChain& chain, int pixelSize, char32_t codePoint);

  FontLibrary& fonts_;
  // Glyph advances by font and code point, for trying line breaks quickly.
  std::unordered_map<const _TTF_Font*, std::unordered_map<char32_t, float>> advances_;
};

}  // namespace platform
