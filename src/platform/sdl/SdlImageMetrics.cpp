/*
 * Finds a picture's size by loading its image once, then answers from a map keyed by name.
 */
#include "platform/sdl/SdlImageMetrics.h"

#include <SDL.h>

#include "platform/sdl/TextureCache.h"

namespace platform {

std::optional<engine::Size> SdlImageMetrics::imageSize(const std::string& imageName) const {
  auto found = sizes_.find(imageName);
  if (found != sizes_.end()) return found->second;
  std::optional<engine::Size> size;
  if (SDL_Surface* surface = TextureCache::loadSurface(imageName)) {
    size = engine::Size(static_cast<float>(surface->w), static_cast<float>(surface->h));
    SDL_FreeSurface(surface);
  }
  // A failed load is stored as nullopt and not tried again.
  sizes_.emplace(imageName, size);
  return size;
}

}  // namespace platform
