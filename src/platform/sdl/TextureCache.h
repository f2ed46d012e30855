#pragma once

#include <string>
#include <unordered_map>

#include "engine/Geometry.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

// Pictures by file name, found and read through the file utilities, decoded by SDL2_image
// and kept as textures of one renderer until it goes. A name that cannot be found or
// decoded is remembered as missing, so that a broken layout does not hit the disk every
// frame.
namespace platform {

class TextureCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;  // null: missing
    int width = 0;
    int height = 0;
    // The decoded pixels (32-bit ARGB), kept so that the software renderer can stretch
    // them once instead of every frame; null for textures made elsewhere.
    SDL_Surface* pixels = nullptr;
  };

  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  const Entry& get(const std::string& name);
  void clear();
  std::size_t size() const { return entries_.size(); }

  // The decoded picture of a file found through the file utilities; null when there is
  // none. The caller frees it.
  static SDL_Surface* loadSurface(const std::string& name);

 private:
  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace platform
