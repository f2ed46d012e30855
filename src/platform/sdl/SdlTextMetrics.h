#pragma once

#include "engine/TextMetrics.h"
#include "platform/sdl/TextLayout.h"

// Text sizes measured with the real fonts: what labels install on the desktop so that a
// label's content size is the size its text is drawn at (one design point per pixel).
namespace platform {

class SdlTextMetrics final : public engine::TextMetrics {
 public:
  explicit SdlTextMetrics(FontLibrary& fonts = FontLibrary::instance()) : fonts_(fonts), layout_(fonts) {}

  engine::Size measure(std::string_view text, const std::string& fontName, float fontSize,
                       engine::Size dimensions) const override;

  // The pixel size a design font size is drawn at.
  static int pixelSizeFor(float fontSize);

 private:
  FontLibrary& fonts_;
  mutable TextLayout layout_;
};

}  // namespace platform
