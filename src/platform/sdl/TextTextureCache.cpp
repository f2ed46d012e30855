/*
 * Keeps one rendered texture for each combination of text, font name, pixel size, wrap width and
 * alignment. get looks the combination up, has render lay out and draw it on a miss, and stamps
 * the entry with the current frame. endFrame belongs once in each frame, since it moves the
 * counter that entries are aged by. The reference from get, and the texture in it, must not be
 * used after an endFrame or clear that drops the entry.
 */
#include "platform/sdl/TextTextureCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <vector>

namespace platform {

TextTextureCache::TextTextureCache(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), fonts_(fonts), layout_(fonts) {}

TextTextureCache::~TextTextureCache() { clear(); }

const TextTextureCache::Entry& TextTextureCache::get(std::string_view text, const std::string& fontName,
                                                     int pixelSize, float wrapWidth,
                                                     engine::TextHAlignment alignment) {
  std::string key;
  key.reserve(fontName.size() + text.size() + 32);
  // The separator stops neighbouring fields from running together: size 12 with wrap 3 would
  // otherwise read like size 1 with wrap 23. The text comes last, so its content can't be taken
  // for another field.
  key.append(fontName).push_back('\x1f');
  key.append(std::to_string(pixelSize)).push_back('\x1f');
  // The wrap width is kept in sixteenths, so 100.5 becomes 1608.
  key.append(std::to_string(std::lround(wrapWidth * 16))).push_back('\x1f');
  key.push_back(static_cast<char>('0' + static_cast<int>(alignment)));
  key.push_back('\x1f');
  key.append(text);
  auto found = entries_.find(key);
  if (found == entries_.end()) {
    // An entry without a texture is stored too, so an empty or failed text is not rendered again
    // while it stays in use.
    found = entries_.emplace(std::move(key), render(text, fontName, pixelSize, wrapWidth, alignment)).first;
  }
  found->second.lastUsedFrame = frame_;
  return found->second;
}

TextTextureCache::Entry TextTextureCache::render(std::string_view text, const std::string& fontName,
                                                 int pixelSize, float wrapWidth,
                                                 engine::TextHAlignment alignment) {
  Entry entry;
  const FontChain& chain = fonts_.chain(fontName);
  const TextBlock block = layout_.layout(text, chain, pixelSize, wrapWidth);
  const engine::Size size = block.size();
  entry.width = static_cast<int>(std::ceil(size.width));
  entry.height = static_cast<int>(std::ceil(size.height));
  // A text made only of newlines has a height but no width; its entry keeps that height and has no
  // texture.
  if (entry.width <= 0 || entry.height <= 0) return entry;

  SDL_Surface* canvas =
      SDL_CreateRGBSurfaceWithFormat(0, entry.width, entry.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!canvas) return entry;
  SDL_FillRect(canvas, nullptr, 0);
  const SDL_Color white{255, 255, 255, 255};
  for (std::size_t i = 0; i < block.lines.size(); ++i) {
    const TextLine& line = block.lines[i];
    float left = 0;
    // In a block 200 wide, a line of 120 starts at 40 when centred and at 80 when right-aligned.
    if (alignment == engine::TextHAlignment::Center) left = (size.width - line.width) / 2;
    if (alignment == engine::TextHAlignment::Right) left = size.width - line.width;
    const float top = block.lineHeight * static_cast<float>(i);
    for (const TextRun& run : line.runs) {
      TTF_Font* font = fonts_.open(chain.faces()[run.face], block.pixelSize);
      if (!font || run.text.empty()) continue;
      TextLayout::prepareFont(font, run);
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, run.text.c_str(), white);
      if (!glyphs) continue;
      // Blending keeps the clear parts of one run's box from erasing a neighbour it overlaps.
      SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
      // Every run sits on the first face's baseline.
      SDL_Rect at{
          static_cast<int>(std::lround(left + run.x)),
          static_cast<int>(std::lround(top + block.ascent - static_cast<float>(TTF_FontAscent(font)))),
          glyphs->w, glyphs->h};
      // If the first face's ascent is 20, a run from a face with ascent 16 is placed 4 pixels
      // lower than the line's top.
      SDL_BlitSurface(glyphs, nullptr, canvas, &at);
      SDL_FreeSurface(glyphs);
    }
  }
  // Blending onto the clear canvas darkened the glyph edges; the texture is white and
  // only its alpha carries the glyphs, so that colour modulation gives the true colour.
  SDL_LockSurface(canvas);
  for (int y = 0; y < canvas->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(canvas->pixels) + y * canvas->pitch);
    // A half-covered pixel of about 0x80808080 becomes 0x80FFFFFF.
    for (int x = 0; x < canvas->w; ++x) row[x] = (row[x] & 0xFF000000u) | 0x00FFFFFFu;
  }
  SDL_UnlockSurface(canvas);
  entry.texture = SDL_CreateTextureFromSurface(renderer_, canvas);
  if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  // The canvas is freed whether or not the texture could be made.
  SDL_FreeSurface(canvas);
  return entry;
}

void TextTextureCache::endFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // An entry last used in frame 10 is dropped when the counter reaches 101.
    if (frame_ - it->second.lastUsedFrame > kKeepFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

// The destructor calls this as well, so the cache has to be destroyed or cleared while its
// renderer still exists.
void TextTextureCache::clear() {
  for (auto& [key, entry] : entries_) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  }
  entries_.clear();
}

}  // namespace platform
