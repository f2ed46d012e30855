#pragma once

#include <string>
#include <string_view>

#include "engine/Geometry.h"

// How big a text is when drawn. Labels take their content size from the installed
// measurer; the desktop build installs one backed by the real fonts. Without one, labels
// fall back to EstimatedTextMetrics, a rough guess that keeps layouts usable headless.
namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

struct TextStyle {
  std::string fontName;  // a family or file name; the backend resolves it
  float fontSize = 12;
  TextHAlignment horizontalAlignment = TextHAlignment::Left;
  TextVAlignment verticalAlignment = TextVAlignment::Top;
};

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // The size of text drawn in font at fontSize. A zero dimension is unbounded; a bounded
  // width wraps the text at it, and a bounded height is the result's height.
  virtual Size measure(std::string_view text, const std::string& fontName, float fontSize,
                       Size dimensions) const = 0;

  // The measurer labels use: the installed one, else the estimate. Not owned; the
  // process reset goes back to the estimate.
  static const TextMetrics& current();
  static void install(const TextMetrics* metrics);
};

// Each code point half a font size wide, lines 1.25 font sizes high, wrapping by whole
// characters at a bounded width. Only a stand-in for when no font backend is installed.
class EstimatedTextMetrics final : public TextMetrics {
 public:
  Size measure(std::string_view text, const std::string& fontName, float fontSize,
               Size dimensions) const override;
};

}  // namespace engine
