#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/ImageMetrics.h"

// Picture sizes read from the image files themselves, so that a sprite without a size in
// its layout takes its picture's. Sizes are remembered by name.
namespace platform {

class SdlImageMetrics final : public engine::ImageMetrics {
 public:
  std::optional<engine::Size> imageSize(const std::string& imageName) const override;

 private:
  mutable std::map<std::string, std::optional<engine::Size>> sizes_;
};

}  // namespace platform
