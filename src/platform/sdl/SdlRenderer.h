#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Renderer.h"
#include "platform/sdl/ShowAllFit.h"
#include "platform/sdl/StretchCache.h"
#include "platform/sdl/TextTextureCache.h"
#include "platform/sdl/TextureCache.h"

// The engine's renderer over SDL2's 2D renderer: into a window for the desktop game, or
// into a surface in memory that needs no display (SDL's software renderer), for
// screenshots and tests.
//
// The design area (640 x 960 unless told otherwise) is fitted whole into the output with
// black borders (show all); nothing is drawn in the borders. Every primitive becomes
// textured or coloured triangles (SDL_RenderGeometry), so rotated, scaled and mirrored
// nodes draw as they are. Pictures come from the texture cache, texts from the text
// texture cache; a missing picture draws nothing.
namespace platform {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

class SdlRenderer final : public engine::Renderer {
 public:
  // A frame of width x height pixels in memory. Null, with the reason in error, when SDL
  // cannot make the surface or its renderer.
  static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height, std::string& error);
  // Draws into window (its renderer is made here, accelerated when possible) and presents
  // each frame.
  static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, std::string& error);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void setDesignSize(engine::Size size);
  engine::Size getDesignSize() const { return design_; }
  // The output in pixels and the fit of the design area into it, as of the last frame.
  engine::Size outputSize() const;
  const ShowAllFit& fit() const { return fit_; }
  bool isOffscreen() const { return surface_ != nullptr; }

  void beginFrame() override;
  void endFrame() override;
  void fillRect(const engine::Rect& rect, const engine::AffineTransform& toWorld, engine::Color3B color,
                uint8_t opacity) override;
  void drawImage(const engine::ImageDraw& image, const engine::AffineTransform& toWorld) override;
  void drawNineSlice(const engine::NineSliceDraw& nineSlice, const engine::AffineTransform& toWorld) override;
  void drawText(const engine::TextDraw& text, const engine::AffineTransform& toWorld) override;
  void drawRadial(const engine::RadialDraw& radial, const engine::AffineTransform& toWorld) override;
  void drawParticles(const engine::ParticleDraw& particles, const engine::AffineTransform& toWorld) override;
  void pushClip(const engine::Rect& rect, const engine::AffineTransform& toWorld) override;
  void popClip() override;

  // The last frame drawn, read back. A copy the caller frees (SDL_FreeSurface); null when
  // it cannot be read.
  SDL_Surface* readFrame() const;
  // The last frame as a PNG file; false, with the reason in error, when it cannot be written.
  bool savePng(const std::string& path, std::string& error) const;
  // One pixel of the last offscreen frame (output pixels, origin top left); nullopt outside
  // it or for a window.
  std::optional<Rgba> pixelAt(int x, int y) const;
  // The pixels of an area of the last offscreen frame as ARGB8888, row by row, clipped to
  // the frame (empty for a window): for checks that compare an area before and after a draw.
  std::vector<uint32_t> readArea(int x, int y, int width, int height) const;

  TextureCache& textures() { return textures_; }
  TextTextureCache& texts() { return texts_; }
  // Triangles handed to SDL in the current or last frame (diagnostics and benchmarks).
  std::size_t trianglesDrawn() const { return triangles_; }

 private:
  struct ClipBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels, x1/y1 exclusive
    bool empty() const { return x1 <= x0 || y1 <= y0; }
  };

  SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface);
  void applyClip();
  bool visibleInClip(const engine::Rect& outputBounds) const;
  engine::AffineTransform toOutput(const engine::AffineTransform& toWorld) const;
  // Queues a quad: rect in node coordinates, texture coordinates u0,v0 at its top left.
  void addQuad(const engine::Rect& rect, const engine::AffineTransform& toOutput, uint32_t rgba, float u0,
               float v0, float u1, float v1);
  void flush(SDL_Texture* texture, engine::BlendMode blend);
  void blitUpright(SDL_Texture* texture, const SDL_Rect& from, const SDL_FRect& area,
                   const engine::AffineTransform& transform, uint32_t rgba, engine::BlendMode blend,
                   bool flipX, bool flipY);
  void drawTextured(const TextureCache::Entry& texture, const engine::Rect& source, const engine::Rect& rect,
                    const engine::AffineTransform& toOutput, uint32_t rgba, bool flipX, bool flipY,
                    engine::BlendMode blend);

  SDL_Renderer* renderer_;
  SDL_Surface* surface_;  // the offscreen frame, or null for a window
  engine::Size design_{640, 960};
  ShowAllFit fit_;
  engine::AffineTransform designToOutput_;
  std::vector<ClipBox> clips_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::size_t triangles_ = 0;
  TextureCache textures_;
  TextTextureCache texts_;
  StretchCache stretch_;
  bool software_ = false;
};

}  // namespace platform
