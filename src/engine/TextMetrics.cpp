/*
 * Gives text sizes through one process-wide measurer, with an estimate when none is installed. The
 * estimate counts code points per line, wraps them by count and multiplies by fixed proportions of
 * the font size; the font name plays no part.
 */
#include "engine/TextMetrics.h"

#include <algorithm>
#include <cmath>

#include "engine/ProcessSlot.h"

namespace engine {

namespace {
ProcessSlot<const TextMetrics*> installed(nullptr);

bool isContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }
}  // namespace

const TextMetrics& TextMetrics::current() {
  static const EstimatedTextMetrics estimate;
  return *installed ? **installed : estimate;
}

void TextMetrics::install(const TextMetrics* metrics) { installed = metrics; }

Size EstimatedTextMetrics::measure(std::string_view text, const std::string&, float fontSize,
                                   Size dimensions) const {
  const float size = std::max(0.0f, fontSize);
  const float characterWidth = size / 2;
  const float lineHeight = size * 1.25f;
  const bool wraps = dimensions.width > 0 && characterWidth > 0;
  // Bounded before the cast: a width far beyond any text would not fit the integer.
  const float fitting = std::min(dimensions.width / characterWidth, 1.0e9f);
  // Font size 20 makes characters 10 wide, so a width of 95 fits 9. At least one per line keeps
  // the division in endLine() valid.
  const std::size_t perLine = wraps ? std::max<std::size_t>(1, static_cast<std::size_t>(fitting)) : 0;

  std::size_t lines = 0;
  std::size_t widest = 0;
  std::size_t inLine = 0;
  auto endLine = [&] {
    if (wraps && inLine > perLine) {
      // Rounds up: 25 characters at 9 per line take (25 + 8) / 9 = 3 lines.
      lines += (inLine + perLine - 1) / perLine;
      widest = std::max(widest, perLine);
    } else {
      lines += 1;
      widest = std::max(widest, inLine);
    }
    inLine = 0;
  };
  for (char byte : text) {
    if (byte == '\n') {
      endLine();
    } else if (!isContinuationByte(byte)) {
      ++inLine;
    }
  }
  // Closes the last line, so "a\n" counts as two lines while empty text has none and zero height.
  if (!text.empty()) endLine();

  Size result{static_cast<float>(widest) * characterWidth, static_cast<float>(lines) * lineHeight};
  if (dimensions.width > 0) result.width = dimensions.width;
  if (dimensions.height > 0) result.height = dimensions.height;
  return result;
}

}  // namespace engine
