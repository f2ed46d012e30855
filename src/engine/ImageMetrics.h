#pragma once

#include <optional>
#include <string>

#include "engine/Geometry.h"

// The pixel size of a picture by file name, so that a sprite without an explicit size
// takes its picture's. The desktop build installs one that reads the image files; without
// one, sprites keep the size their layout or texture rectangle gives them.
namespace engine {

class ImageMetrics {
 public:
  virtual ~ImageMetrics() = default;
  // nullopt when the picture cannot be found or read.
  virtual std::optional<Size> imageSize(const std::string& imageName) const = 0;

  // The installed one or null. Not owned; the process reset uninstalls it.
  static const ImageMetrics* current();
  static void install(const ImageMetrics* metrics);
};

}  // namespace engine
