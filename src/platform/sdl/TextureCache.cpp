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
  SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  if (!stream) return nullptr;
  return IMG_Load_RW(stream, 1);
}

const TextureCache::Entry& TextureCache::get(const std::string& name) {
  auto found = entries_.find(name);
  if (found != entries_.end()) return found->second;
  Entry entry;
  if (SDL_Surface* surface = loadSurface(name)) {
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (entry.texture) {
      entry.width = surface->w;
      entry.height = surface->h;
      SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_FreeSurface(surface);
  }
  return entries_.emplace(name, entry).first->second;
}

void TextureCache::clear() {
  for (auto& [name, entry] : entries_) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  }
  entries_.clear();
}

}  // namespace platform
