/*
 * Stretches and tints pictures on the CPU and keeps the results as textures. A request is turned
 * into a key from the source's address, the geometry, the size and the colour; a hit refreshes the
 * entry's frame stamp, a miss draws into a new surface and uploads it. The cache owns the textures
 * it returns, which last until endFrame drops them or clear runs. endFrame belongs once in each
 * frame, because it moves the counter that entries are aged by.
 */
#include "platform/sdl/StretchCache.h"

#include <SDL.h>

#include <cmath>

namespace platform {

namespace {
// Each number is stored in whole eighths, so 10.5 becomes 84. The kind prefix keeps a stretched
// part and a nine-slice of the same source from sharing a key.
std::string keyOf(const char* kind, const void* source, const float* numbers, int count, int width,
                  int height, uint32_t rgba) {
  std::string key(kind);
  key += std::to_string(rgba) + '/';
  key += std::to_string(reinterpret_cast<uintptr_t>(source));
  for (int i = 0; i < count; ++i) key += ',' + std::to_string(std::lround(numbers[i] * 8));
  key += ':' + std::to_string(width) + 'x' + std::to_string(height);
  return key;
}

SDL_Surface* blank(int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  // Zero is fully transparent here, so slices that are skipped stay clear.
  if (surface) SDL_FillRect(surface, nullptr, 0);
  return surface;
}

// Multiplies every pixel by the colour and opacity, as drawing with them would.
void tint(SDL_Surface* surface, uint32_t rgba) {
  // Opaque white would leave each channel as it is.
  if (rgba == 0xFFFFFFFFu) return;
  const uint32_t red = rgba >> 24, green = (rgba >> 16) & 0xFF, blue = (rgba >> 8) & 0xFF,
                 alpha = rgba & 0xFF;
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      const uint32_t pixel = row[x];
      // Adding 127 before dividing by 255 rounds to the nearest value: 3 times 128 is 384, and 511
      // / 255 gives 2 where plain division gives 1.
      const uint32_t a = ((pixel >> 24) * alpha + 127) / 255;
      const uint32_t r = (((pixel >> 16) & 0xFF) * red + 127) / 255;
      const uint32_t g = (((pixel >> 8) & 0xFF) * green + 127) / 255;
      const uint32_t b = ((pixel & 0xFF) * blue + 127) / 255;
      row[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  SDL_UnlockSurface(surface);
}

void stretchPart(SDL_Surface* source, SDL_Rect from, SDL_Surface* target, SDL_Rect to) {
  // A slice whose two edges round to the same pixel is empty and is skipped.
  if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) return;
  if (from.w == to.w && from.h == to.h) {
    // A plain copy keeps colour and alpha as they are; blending onto the clear target would darken
    // the half-transparent pixels.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(source, &from, target, &to);
    return;
  }
  SDL_SoftStretchLinear(source, &from, target, &to);
}
}  // namespace

StretchCache::~StretchCache() { clear(); }

SDL_Texture* StretchCache::find(const std::string& key) {
  auto found = entries_.find(key);
  if (found == entries_.end()) return nullptr;
  // The stamp puts off the entry's removal in endFrame.
  found->second.lastUsedFrame = frame_;
  return found->second.texture;
}

// Takes ownership of made and frees it whether or not the upload works. A failure stores nothing,
// so the next request for the same key tries again.
SDL_Texture* StretchCache::keep(const std::string& key, SDL_Surface* made) {
  if (!made) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, made);
  SDL_FreeSurface(made);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  entries_[key] = Entry{texture, frame_};
  return texture;
}

SDL_Texture* StretchCache::stretched(SDL_Surface* source, const int part[4], int width, int height,
                                     uint32_t rgba) {
  // Widened to 64 bits before multiplying, as 65536 x 65536 would overflow an int.
  if (!source || width <= 0 || height <= 0 || static_cast<int64_t>(width) * height > kMaxPixels)
    return nullptr;
  const float numbers[4] = {static_cast<float>(part[0]), static_cast<float>(part[1]),
                            static_cast<float>(part[2]), static_cast<float>(part[3])};
  const std::string key = keyOf("s", source, numbers, 4, width, height, rgba);
  if (SDL_Texture* found = find(key)) return found;
  SDL_Surface* made = blank(width, height);
  if (made) {
    stretchPart(source, {part[0], part[1], part[2], part[3]}, made, {0, 0, width, height});
    tint(made, rgba);
  }
  return keep(key, made);
}

SDL_Texture* StretchCache::nineSlice(SDL_Surface* source, const float sourceColumns[4],
                                     const float sourceRows[4], const float columns[4], const float rows[4],
                                     int width, int height, uint32_t rgba) {
  if (!source || width <= 0 || height <= 0 || static_cast<int64_t>(width) * height > kMaxPixels)
    return nullptr;
  float numbers[16];
  for (int i = 0; i < 4; ++i) {
    numbers[i] = sourceColumns[i];
    numbers[4 + i] = sourceRows[i];
    numbers[8 + i] = columns[i];
    numbers[12 + i] = rows[i];
  }
  const std::string key = keyOf("n", source, numbers, 16, width, height, rgba);
  if (SDL_Texture* found = find(key)) return found;
  SDL_Surface* made = blank(width, height);
  if (made) {
    // Rounding the edges and not the widths leaves no gap or overlap between slices: edges 0, 3.4,
    // 6.8 and 10.2 become 0, 3, 7 and 10, so the widths are 3, 4 and 3.
    auto edge = [](float value) { return static_cast<int>(std::lround(value)); };
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        const SDL_Rect from{edge(sourceColumns[column]), edge(sourceRows[row]),
                            edge(sourceColumns[column + 1]) - edge(sourceColumns[column]),
                            edge(sourceRows[row + 1]) - edge(sourceRows[row])};
        const SDL_Rect to{edge(columns[column]), edge(rows[row]),
                          edge(columns[column + 1]) - edge(columns[column]),
                          edge(rows[row + 1]) - edge(rows[row])};
        stretchPart(source, from, made, to);
      }
    }
    tint(made, rgba);
  }
  return keep(key, made);
}

void StretchCache::endFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // An entry last used in frame 0 survives while the counter is at most 90 and goes when it
    // reaches 91.
    if (frame_ - it->second.lastUsedFrame > kKeepFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

// The destructor runs this too, so the cache must go before its renderer: destroying a renderer
// also frees its textures.
void StretchCache::clear() {
  for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture);
  entries_.clear();
}

}  // namespace platform
