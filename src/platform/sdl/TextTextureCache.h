#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/TextMetrics.h"
#include "platform/sdl/TextLayout.h"

struct SDL_Renderer;
struct SDL_Texture;

// Texts rendered once into white, alpha-only textures that drawing then tints and fades,
// so that a label costs one textured quad per frame. A text not drawn for a while is
// dropped.
namespace platform {

class TextTextureCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;  // null for an empty text
    int width = 0;
    int height = 0;
    uint64_t lastUsedFrame = 0;
  };
  // A text not drawn for this many frames is dropped at the end of a frame.
  static constexpr uint64_t kKeepFrames = 90;

  TextTextureCache(SDL_Renderer* renderer, FontLibrary& fonts);
  ~TextTextureCache();
  TextTextureCache(const TextTextureCache&) = delete;
  TextTextureCache& operator=(const TextTextureCache&) = delete;

  // Lines are aligned to each other by alignment inside the block's width.
  const Entry& get(std::string_view text, const std::string& fontName, int pixelSize, float wrapWidth,
                   engine::TextHAlignment alignment);
  void endFrame();
  void clear();
  std::size_t size() const { return entries_.size(); }

 private:
  Entry render(std::string_view text, const std::string& fontName, int pixelSize, float wrapWidth,
               engine::TextHAlignment alignment);

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  TextLayout layout_;
  uint64_t frame_ = 0;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace platform
