/*
 * Turns a text into positioned runs in stages: newlines split it into paragraphs, wrapping splits
 * those into line spans, and each line is split by direction and then by face. Wrapping adds up
 * cached advances of single glyphs, while the final widths come from sizing whole shaped runs, so
 * the two can differ where letters kern or join. A run holds only an index for its face, so it
 * must be drawn with the chain it was laid out with.
 */
#include "platform/sdl/TextLayout.h"

#include <SDL_ttf.h>
#include <unicode/brkiter.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <memory>

namespace platform {

namespace {

using icu::UnicodeString;

bool isSpace(UChar32 c) { return c == ' ' || c == '\t' || c == 0x3000 || u_isUWhiteSpace(c); }

// The first Hebrew or Arabic character decides for the whole text; a right-to-left run with
// neither falls back to "Arab". The results are string literals, so a TextRun can keep the
// pointer.
const char* rightToLeftScript(const UnicodeString& text) {
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(text.char32At(i), &status);
    if (script == USCRIPT_HEBREW) return "Hebr";
    if (script == USCRIPT_ARABIC) return "Arab";
  }
  return "Arab";
}

std::string utf8Of(const UnicodeString& text, int32_t start, int32_t length) {
  std::string out;
  text.tempSubString(start, length).toUTF8String(out);
  return out;
}

// The paragraph's line breaks (UTF-16 offsets of each line's end), greedy over ICU's
// break opportunities.
struct LineSpan {
  // Both offsets count from the start of the paragraph, and end is exclusive.
  int32_t start = 0;
  int32_t end = 0;
};

}  // namespace

engine::Size TextBlock::size() const {
  float width = 0;
  for (const TextLine& line : lines) width = std::max(width, line.width);
  // Empty lines count towards the height; a block without lines is 0 by 0.
  return {width, lineHeight * static_cast<float>(lines.size())};
}

void TextLayout::prepareFont(_TTF_Font* font, const TextRun& run) {
  if (!font) return;
  // Both settings are made for left-to-right runs too, since the font may still hold those of an
  // earlier right-to-left run.
  TTF_SetFontDirection(font, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(font, run.script ? run.script : "Zzzz");
}

// A glyph whose metrics can't be read is remembered with advance 0 and not asked for again; a font
// that doesn't open gives 0 without being remembered.
float TextLayout::advance(const FontChain& chain, int pixelSize, char32_t codePoint) {
  TTF_Font* font = fonts_.open(chain.faces()[chain.faceFor(codePoint)], pixelSize);
  if (!font) return 0;
  auto& perFont = advances_[font];
  auto found = perFont.find(codePoint);
  if (found != perFont.end()) return found->second;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, glyphAdvance = 0;
  float value = 0;
  if (TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &glyphAdvance) == 0) {
    value = static_cast<float>(glyphAdvance);
  }
  perFont.emplace(codePoint, value);
  return value;
}

TextBlock TextLayout::layout(std::string_view text, const FontChain& chain, int pixelSize, float wrapWidth) {
  TextBlock block;
  block.pixelSize = std::max(1, pixelSize);
  if (chain.faces().empty()) return block;
  TTF_Font* primary = fonts_.open(chain.faces().front(), block.pixelSize);
  if (!primary) return block;
  block.lineHeight = static_cast<float>(TTF_FontLineSkip(primary));
  block.ascent = static_cast<float>(TTF_FontAscent(primary));
  // Returning only here lets an empty text still report the line height and ascent, though it has
  // no lines.
  if (text.empty()) return block;

  const UnicodeString whole =
      UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> breaks(
      icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status)) breaks.reset();

  int32_t paragraphStart = 0;
  // The comparison includes the end, so a text that ends in a newline gets a last empty line:
  // "a\\n" gives two lines.
  while (paragraphStart <= whole.length()) {
    int32_t paragraphEnd = whole.indexOf(static_cast<char16_t>('\n'), paragraphStart);
    const bool last = paragraphEnd < 0;
    if (last) paragraphEnd = whole.length();
    const UnicodeString paragraph = whole.tempSubString(paragraphStart, paragraphEnd - paragraphStart);

    // Lines of this paragraph.
    std::vector<LineSpan> spans;
    // An empty paragraph still gets one span, which keeps the height of a blank line.
    if (wrapWidth <= 0 || !breaks || paragraph.isEmpty()) {
      spans.push_back({0, paragraph.length()});
    } else {
      breaks->setText(paragraph);
      int32_t lineStart = 0;
      float lineWidth = 0;     // up to the last accepted break, trailing spaces included
      float visibleWidth = 0;  // without trailing spaces
      int32_t position = 0;
      for (int32_t next = breaks->following(0); next != icu::BreakIterator::DONE; next = breaks->next()) {
        // The segment [position, next): a word and the spaces after it.
        float segment = 0;
        float segmentVisible = 0;
        for (int32_t i = position; i < next; i = paragraph.moveIndex32(i, 1)) {
          const UChar32 c = paragraph.char32At(i);
          segment += advance(chain, block.pixelSize, static_cast<char32_t>(c));
          // Stops growing at the last visible character, so the spaces after a word don't count
          // against the wrap width.
          if (!isSpace(c)) segmentVisible = segment;
        }
        // With a wrap width of 100 and 60 already on the line, a word of 45 starts a new line,
        // while one of 40 just fits and its trailing space may hang over.
        if (lineStart < position && lineWidth + segmentVisible > wrapWidth) {
          spans.push_back({lineStart, position});
          lineStart = position;
          lineWidth = 0;
          visibleWidth = 0;
        }
        if (lineStart == position && segmentVisible > wrapWidth) {
          // A word wider than the line: cut it between characters.
          float width = 0;
          int32_t cutStart = position;
          for (int32_t i = position; i < next; i = paragraph.moveIndex32(i, 1)) {
            const UChar32 c = paragraph.char32At(i);
            const float step = advance(chain, block.pixelSize, static_cast<char32_t>(c));
            // The test i > cutStart leaves at least one character on each line, even when that
            // character alone is too wide. With a wrap width of 100 and steps of 30, the cut comes
            // after three characters.
            if (i > cutStart && width + step > wrapWidth && !isSpace(c)) {
              spans.push_back({cutStart, i});
              cutStart = i;
              width = 0;
            }
            width += step;
          }
          // The rest of the cut word opens the current line, so the next word may still join it.
          lineStart = cutStart;
          lineWidth = width;
          visibleWidth = width;
        } else {
          visibleWidth = lineWidth + segmentVisible;
          lineWidth += segment;
        }
        position = next;
      }
      (void)visibleWidth;
      // The loop adds a span only when a line is broken, so the last line is added here.
      spans.push_back({lineStart, paragraph.length()});
    }

    for (const LineSpan& span : spans) {
      // This also trims the last line and paragraphs that were not wrapped, so spaces at their end
      // add no width.
      int32_t end = span.end;
      // Spaces where a line wraps are not drawn.
      while (end > span.start && isSpace(paragraph.char32At(paragraph.moveIndex32(end, -1)))) {
        end = paragraph.moveIndex32(end, -1);
      }
      const UnicodeString lineText = paragraph.tempSubString(span.start, end - span.start);
      TextLine line;

      UErrorCode bidiStatus = U_ZERO_ERROR;
      UBiDi* bidi = ubidi_openSized(lineText.length(), 0, &bidiStatus);
      if (bidi) {
        // The line's first strong character sets its base direction, left-to-right when there is
        // none. ICU keeps the pointer to the text, so lineText must stay unchanged until
        // ubidi_close.
        ubidi_setPara(bidi, lineText.getBuffer(), lineText.length(), UBIDI_DEFAULT_LTR, nullptr, &bidiStatus);
      }
      // Any ICU failure gives 0, and the line is then added below as one left-to-right run.
      const int32_t visualRuns = (bidi && U_SUCCESS(bidiStatus)) ? ubidi_countRuns(bidi, &bidiStatus) : 0;
      auto addRuns = [&](int32_t start, int32_t length, bool rightToLeft) {
        // Split by face, in logical order; right-to-left pieces are then drawn reversed.
        std::vector<TextRun> pieces;
        int32_t pieceStart = start;
        std::size_t pieceFace = 0;
        bool open = false;
        for (int32_t i = start; i < start + length; i = lineText.moveIndex32(i, 1)) {
          const UChar32 c = lineText.char32At(i);
          // Spaces and marks stay with the face of the piece they are in.
          const bool neutral =
              isSpace(c) || u_getIntPropertyValue(c, UCHAR_GENERAL_CATEGORY) == U_NON_SPACING_MARK;
          // A space or mark that opens a run has no piece to stay with, so the chain picks its
          // face.
          const std::size_t face = neutral && open ? pieceFace : chain.faceFor(static_cast<char32_t>(c));
          if (open && face != pieceFace) {
            pieces.push_back(
                {utf8Of(lineText, pieceStart, i - pieceStart), pieceFace, rightToLeft, nullptr, 0, 0});
            pieceStart = i;
          }
          pieceFace = face;
          open = true;
        }
        if (open) {
          pieces.push_back({utf8Of(lineText, pieceStart, start + length - pieceStart), pieceFace, rightToLeft,
                            nullptr, 0, 0});
        }
        if (rightToLeft) {
          // The script is taken from the whole run, so a piece holding only digits is shaped like
          // its neighbours.
          const char* script = rightToLeftScript(lineText.tempSubString(start, length));
          for (TextRun& piece : pieces) piece.script = script;
          // Logical pieces A, B are drawn as B, A from the left; the text inside each piece stays
          // in logical order for the shaper.
          std::reverse(pieces.begin(), pieces.end());
        }
        for (TextRun& piece : pieces) line.runs.push_back(std::move(piece));
      };
      if (visualRuns > 0) {
        // ICU numbers visual runs from left to right, so appending them in turn gives drawing
        // order.
        for (int32_t r = 0; r < visualRuns; ++r) {
          int32_t start = 0, length = 0;
          const UBiDiDirection direction = ubidi_getVisualRun(bidi, r, &start, &length);
          addRuns(start, length, direction == UBIDI_RTL);
        }
      } else if (!lineText.isEmpty()) {
        addRuns(0, lineText.length(), false);
      }
      if (bidi) ubidi_close(bidi);

      float x = 0;
      for (TextRun& run : line.runs) {
        TTF_Font* font = fonts_.open(chain.faces()[run.face], block.pixelSize);
        int width = 0, height = 0;
        if (font) {
          // Must come before sizing, because direction and script change how letters join and so
          // the width.
          prepareFont(font, run);
          TTF_SizeUTF8(font, run.text.c_str(), &width, &height);
        }
        // A run whose font didn't open keeps width 0 and takes no room on the line.
        run.x = x;
        run.width = static_cast<float>(width);
        x += run.width;
      }
      line.width = x;
      block.lines.push_back(std::move(line));
    }
    if (last) break;
    // Skips the newline itself.
    paragraphStart = paragraphEnd + 1;
  }
  return block;
}

}  // namespace platform
