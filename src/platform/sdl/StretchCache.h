#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

// Pictures stretched to the pixel size they are drawn at and tinted with their colour and
// opacity, made once and kept while they are drawn: the software renderer blends a ready
// picture quickly but stretches and tints it slowly. Nine-slice pictures are composed whole
// at their size the same way. An entry not drawn for a while is dropped at the end of a
// frame.
namespace platform {

class StretchCache {
 public:
  static constexpr uint64_t kKeepFrames = 90;
  // Bigger results are not kept (they would cost more memory than the blit saves).
  static constexpr int kMaxPixels = 1024 * 1024;

  explicit StretchCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~StretchCache();
  StretchCache(const StretchCache&) = delete;
  StretchCache& operator=(const StretchCache&) = delete;

  // source's part (x, y, w, h) at width x height, multiplied by rgba (0xRRGGBBAA). Null when
  // too big or it cannot be made.
  SDL_Texture* stretched(SDL_Surface* source, const int part[4], int width, int height, uint32_t rgba);
  // A nine-slice of source at width x height: column and row edges in the source (4 each,
  // rows from the top) and in the result.
  SDL_Texture* nineSlice(SDL_Surface* source, const float sourceColumns[4], const float sourceRows[4],
                         const float columns[4], const float rows[4], int width, int height, uint32_t rgba);

  void endFrame();
  void clear();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    uint64_t lastUsedFrame = 0;
  };
  SDL_Texture* find(const std::string& key);
  SDL_Texture* keep(const std::string& key, SDL_Surface* made);

  SDL_Renderer* renderer_;
  uint64_t frame_ = 0;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace platform
