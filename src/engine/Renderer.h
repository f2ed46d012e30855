#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Geometry.h"
#include "engine/TextMetrics.h"

// What nodes draw through. The director visits the scene each frame between beginFrame()
// and endFrame(); a node's draw() receives its node-to-world transform. Backends (SDL on
// the desktop) derive from Renderer. Every rectangle below is in the drawing node's
// coordinates and toWorld maps it into design coordinates (the result may be rotated or
// mirrored). Opacity is 0 (clear) to 255 (opaque); a colour tints (multiplies) pictures.
// Besides fillRect the primitives default to drawing nothing, so that a backend may grow
// into them one by one.
namespace engine {

enum class BlendMode {
  Normal,    // source over
  Additive,  // source added to what is below (glows, particles)
};

struct ImageDraw {
  std::string_view image;  // file name, found through FileUtils
  // The part of the picture to draw, in its pixels with the origin at the top left;
  // an empty rectangle is the whole picture.
  Rect textureRect;
  Rect rect;  // where the part lands
  bool flipX = false;
  bool flipY = false;
  Color3B color;
  uint8_t opacity = 255;
  BlendMode blend = BlendMode::Normal;
};

// A nine-slice picture: the corners keep their size, the edges stretch along one axis,
// the centre along both.
struct NineSliceDraw {
  ImageDraw image;
  // The stretching centre, in pixels of the texture rectangle (origin at its top left).
  // An empty rectangle is the middle third each way.
  Rect capInsets;
};

struct TextDraw {
  std::string_view text;  // UTF-8; '\n' breaks lines
  TextStyle style;
  // The box the text is laid out in: lines wrap at its width when wrap is set, and the
  // alignments place the text block inside it.
  Rect box;
  bool wrap = false;
  Color3B color;
  uint8_t opacity = 255;
  BlendMode blend = BlendMode::Normal;
};

// Radial progress: the part of the picture swept clockwise from twelve o'clock about
// midpoint (a fraction of rect) by percentage (0 to 100) of a full turn; reverse sweeps
// anticlockwise.
struct RadialDraw {
  ImageDraw image;
  float percentage = 0;
  bool reverse = false;
  Vec2 midpoint{0.5f, 0.5f};
};

struct Particle {
  Vec2 position;  // centre, in the emitter's coordinates
  float size = 0;
  float rotation = 0;  // degrees, clockwise
  Color3B color;
  uint8_t opacity = 255;
};

// A batch of square particles, each the whole picture (or a filled square without one).
struct ParticleDraw {
  std::string_view image;
  const Particle* particles = nullptr;
  std::size_t count = 0;
  BlendMode blend = BlendMode::Normal;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual void beginFrame() {}
  virtual void endFrame() {}
  virtual void fillRect(const Rect& rect, const AffineTransform& toWorld, Color3B color, uint8_t opacity) = 0;
  virtual void drawImage(const ImageDraw& image, const AffineTransform& toWorld) {
    (void)image;
    (void)toWorld;
  }
  virtual void drawNineSlice(const NineSliceDraw& nineSlice, const AffineTransform& toWorld) {
    (void)nineSlice;
    (void)toWorld;
  }
  virtual void drawText(const TextDraw& text, const AffineTransform& toWorld) {
    (void)text;
    (void)toWorld;
  }
  virtual void drawRadial(const RadialDraw& radial, const AffineTransform& toWorld) {
    (void)radial;
    (void)toWorld;
  }
  virtual void drawParticles(const ParticleDraw& particles, const AffineTransform& toWorld) {
    (void)particles;
    (void)toWorld;
  }
  // Until the matching popClip, drawing stays inside rect (its axis-aligned bounds once
  // toWorld has mapped it) and inside every clip pushed before. Scroll views use it.
  virtual void pushClip(const Rect& rect, const AffineTransform& toWorld) {
    (void)rect;
    (void)toWorld;
  }
  virtual void popClip() {}
};

// Draws nothing: the default, so that tests and headless runs step frames without a screen.
class NullRenderer final : public Renderer {
 public:
  void fillRect(const Rect&, const AffineTransform&, Color3B, uint8_t) override {}
  void drawImage(const ImageDraw&, const AffineTransform&) override {}
  void drawNineSlice(const NineSliceDraw&, const AffineTransform&) override {}
  void drawText(const TextDraw&, const AffineTransform&) override {}
  void drawRadial(const RadialDraw&, const AffineTransform&) override {}
  void drawParticles(const ParticleDraw&, const AffineTransform&) override {}
};

}  // namespace engine
