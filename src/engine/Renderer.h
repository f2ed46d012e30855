#pragma once

#include <cstdint>

#include "engine/Geometry.h"

// What nodes draw through. The director visits the scene each frame between beginFrame()
// and endFrame(); a node's draw() receives its node-to-world transform. Backends (SDL on
// the desktop) derive from Renderer and add what sprites and labels need; the engine core
// itself only fills rectangles.
namespace engine {

class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual void beginFrame() {}
  virtual void endFrame() {}
  // Fills rect, given in node coordinates, after toWorld maps it into design coordinates
  // (the result may be rotated). opacity is 0 (clear) to 255 (opaque).
  virtual void fillRect(const Rect& rect, const AffineTransform& toWorld, Color3B color, uint8_t opacity) = 0;
};

// Draws nothing: the default, so that tests and headless runs step frames without a screen.
class NullRenderer final : public Renderer {
 public:
  void fillRect(const Rect&, const AffineTransform&, Color3B, uint8_t) override {}
};

}  // namespace engine
