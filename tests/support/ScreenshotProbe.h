#pragma once

#include <cstdint>
#include <map>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "platform/sdl/SdlRenderer.h"

// A renderer in front of the SDL one that measures, for every primitive, how many pixels
// of the area it covers it changed, and books them to the node that is drawing. "Changed"
// means that some channel moved by more than rounding would move it: a label in the colour
// of what is under it, a missing picture or a layer the colour of its backdrop change
// nothing, while a faint but deliberate highlight does change its pixels.
namespace testing_support::shots {

struct NodeDrawing {
  int primitives = 0;  // drawing requests that could show something
  long reachable = 0;  // pixels of their areas inside the frame and the clips
  long changed = 0;    // of those, the pixels the drawing changed
};

class PixelProbe final : public engine::Renderer {
 public:
  static constexpr int kChannelStep = 2;

  explicit PixelProbe(platform::SdlRenderer& target) : target_(target) {}

  // The node the next primitives belong to (null: book them nowhere).
  void setCurrent(const engine::Node* node) { current_ = node; }
  const std::map<const engine::Node*, NodeDrawing>& drawings() const { return drawings_; }

  void beginFrame() override;
  void endFrame() override { target_.endFrame(); }
  void fillRect(const engine::Rect& rect, const engine::AffineTransform& toWorld, engine::Color3B color,
                uint8_t opacity) override;
  void drawImage(const engine::ImageDraw& image, const engine::AffineTransform& toWorld) override;
  void drawNineSlice(const engine::NineSliceDraw& nineSlice, const engine::AffineTransform& toWorld) override;
  void drawText(const engine::TextDraw& text, const engine::AffineTransform& toWorld) override;
  void drawRadial(const engine::RadialDraw& radial, const engine::AffineTransform& toWorld) override;
  void drawParticles(const engine::ParticleDraw& particles, const engine::AffineTransform& toWorld) override;
  void pushClip(const engine::Rect& rect, const engine::AffineTransform& toWorld) override;
  void popClip() override;

 private:
  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // output pixels, x1/y1 exclusive
    bool empty() const { return x1 <= x0 || y1 <= y0; }
  };
  Box outputBox(const engine::Rect& rect, const engine::AffineTransform& toWorld) const;
  Box clipped(Box box) const;
  // Draws through the target and books what changed inside area.
  template <class Draw>
  void measured(bool showsSomething, const engine::Rect& area, const engine::AffineTransform& toWorld,
                Draw&& draw);

  platform::SdlRenderer& target_;
  const engine::Node* current_ = nullptr;
  std::vector<Box> clips_;
  std::map<const engine::Node*, NodeDrawing> drawings_;
};

}  // namespace testing_support::shots
