#pragma once

#include "engine/ImageMetrics.h"
#include "engine/TextMetrics.h"
#include "platform/sdl/SdlImageMetrics.h"
#include "platform/sdl/SdlTextMetrics.h"

namespace testing_support {

// The desktop's text and picture measures while in scope, so that label and sprite sizes
// are those of what a screenshot draws. Install it before loading a layout.
class ScreenshotMetrics {
 public:
  ScreenshotMetrics() {
    engine::TextMetrics::install(&text_);
    engine::ImageMetrics::install(&images_);
  }
  ~ScreenshotMetrics() {
    engine::ImageMetrics::install(nullptr);
    engine::TextMetrics::install(nullptr);
  }
  ScreenshotMetrics(const ScreenshotMetrics&) = delete;
  ScreenshotMetrics& operator=(const ScreenshotMetrics&) = delete;

 private:
  platform::SdlTextMetrics text_;
  platform::SdlImageMetrics images_;
};

}  // namespace testing_support
