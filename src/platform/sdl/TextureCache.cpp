/*
 * Turns a picture name into a texture on first request and answers later requests from the map,
 * failures included. On a miss, get() decodes through loadSurface, converts to 32-bit ARGB and
 * uploads; the entry ends up with both texture and pixels or with neither. clear() frees both, so
 * entries returned earlier end there, and it must run while the renderer still exists, because SDL
 * destroys a renderer's textures with it.
 */
#include "platform/sdl/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/FileUtils.h"

namespace platform {

TextureCache::~TextureCache() { clear(); }

SDL_Surface* TextureCache::loadSurface(const std::string& name) {
  if (name.empty()) return nullptr;
  const auto bytes = engine::FileUtils::instance().getDataFromFile(name);
  if (!bytes || bytes->empty()) return nullptr;
  // The stream reads straight from `bytes` without copying, so the buffer has to live until
  // decoding is over.
  SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  if (!stream) return nullptr;
  // The 1 makes SDL_image close the stream, on failure as well.
  return IMG_Load_RW(stream, 1);
}

const TextureCache::Entry& TextureCache::get(const std::string& name) {
  auto found = entries_.find(name);
  if (found != entries_.end()) return found->second;
  Entry entry;
  if (SDL_Surface* surface = loadSurface(name)) {
    entry.pixels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (entry.pixels) entry.texture = SDL_CreateTextureFromSurface(renderer_, entry.pixels);
    if (entry.texture) {
      entry.width = entry.pixels->w;
      entry.height = entry.pixels->h;
      SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    } else if (entry.pixels) {
      SDL_FreeSurface(entry.pixels);
      entry.pixels = nullptr;
    }
  }
  // Stored even when loading failed. Later insertions do not move map elements, so the reference
  // holds until clear().
  return entries_.emplace(name, entry).first->second;
}

void TextureCache::clear() {
  for (auto& [name, entry] : entries_) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    if (entry.pixels) SDL_FreeSurface(entry.pixels);
  }
  entries_.clear();
}

}  // namespace platform
