#include "engine/ImageMetrics.h"

#include "engine/ProcessReset.h"

namespace engine {

namespace {
const ImageMetrics* installed = nullptr;
}  // namespace

const ImageMetrics* ImageMetrics::current() { return installed; }

void ImageMetrics::install(const ImageMetrics* metrics) {
  static bool registered = false;
  if (!registered) {
    registered = true;
    registerResetHook([] { installed = nullptr; });
  }
  installed = metrics;
}

}  // namespace engine
