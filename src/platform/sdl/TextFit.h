#pragma once

#include <string>
#include <string_view>

#include "engine/Geometry.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/TextLayout.h"

// Whether a text fits the box of the label that shows it, measured with the real fonts.
// The label starts at its layout's font size and gives up 4 points at a time while the text
// overflows, down to 18 points (labels shrink no further); the text fits when, at one of
// those sizes, its wrapped lines stay inside the box and no word had to be cut between
// characters to stay inside the width.
namespace platform {

struct TextFit {
  bool fits = false;
  float fontSize = 0;      // the size it fits at, or the smallest tried
  engine::Size size;       // the wrapped text at that size
  std::string cutWord;     // a piece between line breaks wider than the box, "" when none
  std::u32string missing;  // code points no face of the chain draws
};

class TextFitter {
 public:
  static constexpr float kSmallest = 18;
  static constexpr float kStep = 4;

  explicit TextFitter(FontLibrary& fonts = FontLibrary::instance()) : fonts_(fonts), layout_(fonts) {}

  // A zero side of the box is unbounded.
  TextFit fit(std::string_view text, const std::string& fontName, float fontSize, engine::Size box);

 private:
  FontLibrary& fonts_;
  TextLayout layout_;
};

}  // namespace platform
