/*
 * Answers the engine's text measurements by laying the text out at its drawn pixel size; a
 * positive side of the requested dimensions then replaces the measured one.
 */
#include "platform/sdl/SdlTextMetrics.h"

#include <algorithm>
#include <cmath>

namespace platform {

int SdlTextMetrics::pixelSizeFor(float fontSize) {
  // Written as a negation so that NaN also gives 1.
  if (!(fontSize > 0)) return 1;
  return std::clamp(static_cast<int>(std::lround(fontSize)), 1, 1024);
}

engine::Size SdlTextMetrics::measure(std::string_view text, const std::string& fontName, float fontSize,
                                     engine::Size dimensions) const {
  const TextBlock block =
      layout_.layout(text, fonts_.chain(fontName), pixelSizeFor(fontSize), std::max(0.0f, dimensions.width));
  engine::Size size = block.size();
  if (dimensions.width > 0) size.width = dimensions.width;
  if (dimensions.height > 0) size.height = dimensions.height;
  return size;
}

}  // namespace platform
