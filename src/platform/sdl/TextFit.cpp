/*
 * Tries a text at falling font sizes until its wrapped lines fit the box and no unbreakable piece
 * is wider than it. Characters the chain lacks are gathered once before the loop, since they don't
 * depend on the size. The other results are overwritten at each step, so they describe the last
 * size tried.
 */
#include "platform/sdl/TextFit.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

#include "platform/sdl/SdlTextMetrics.h"

namespace platform {

namespace {

std::u32string codePointsOf(std::string_view text) {
  std::u32string points;
  const icu::UnicodeString unicode =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  // moveIndex32 steps over surrogate pairs, so a character outside the basic plane gives one code
  // point and not two halves.
  for (int32_t i = 0; i < unicode.length(); i = unicode.moveIndex32(i, 1))
    points.push_back(static_cast<char32_t>(unicode.char32At(i)));
  return points;
}

// The pieces between line-break opportunities, trailing spaces dropped.
std::vector<std::string> unbreakablePieces(std::string_view text) {
  std::vector<std::string> pieces;
  const icu::UnicodeString unicode =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> breaks(
      icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
  // Without a break iterator the whole text counts as one piece.
  if (U_FAILURE(status)) return {std::string(text)};
  breaks->setText(unicode);
  for (int32_t start = breaks->first(), end = breaks->next(); end != icu::BreakIterator::DONE;
       start = end, end = breaks->next()) {
    icu::UnicodeString piece = unicode.tempSubStringBetween(start, end);
    piece.trim();
    std::string utf8;
    piece.toUTF8String(utf8);
    if (!utf8.empty()) pieces.push_back(utf8);
  }
  return pieces;
}

}  // namespace

TextFit TextFitter::fit(std::string_view text, const std::string& fontName, float fontSize,
                        engine::Size box) {
  TextFit result;
  const FontChain& chain = fonts_.chain(fontName);
  for (char32_t point : codePointsOf(text)) {
    // Spaces and control characters such as newlines need no glyph, so they are not reported as
    // missing.
    if (u_isWhitespace(static_cast<UChar32>(point)) || u_iscntrl(static_cast<UChar32>(point))) continue;
    if (!chain.covers(point) && result.missing.find(point) == std::u32string::npos)
      result.missing.push_back(point);
  }
  const std::vector<std::string> pieces = unbreakablePieces(text);
  // A start of 30 tries 30, 26, 22 and 18; a start of 20 goes straight to 18. A start at or below
  // 18 is tried once, unchanged.
  for (float size = fontSize;; size = std::max(size - kStep, kSmallest)) {
    const int pixels = SdlTextMetrics::pixelSizeFor(size);
    result.fontSize = size;
    result.size = layout_.layout(text, chain, pixels, std::max(0.0f, box.width)).size();
    result.cutWord.clear();
    if (box.width > 0) {
      for (const auto& piece : pieces) {
        // Wrap width 0 gives the piece's full width; wrapping at the box width would cut the piece
        // and hide that it is too wide.
        if (layout_.layout(piece, chain, pixels, 0).size().width > box.width) {
          result.cutWord = piece;
          break;
        }
      }
    }
    result.fits = result.cutWord.empty() && (box.width <= 0 || result.size.width <= box.width) &&
                  (box.height <= 0 || result.size.height <= box.height);
    if (result.fits || size <= kSmallest) break;
  }
  return result;
}

}  // namespace platform
