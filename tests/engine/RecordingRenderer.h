#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"

// Test helpers: a renderer that records what was drawn, and a node that draws its name.
namespace engine_test {

struct DrawnRect {
  std::string name;
  engine::Rect worldBounds;
  uint8_t opacity;
};

class RecordingRenderer : public engine::Renderer {
 public:
  void beginFrame() override { ++frames; }
  void fillRect(const engine::Rect& rect, const engine::AffineTransform& toWorld, engine::Color3B,
                uint8_t opacity) override {
    drawn.push_back({current, toWorld.applyToRect(rect), opacity});
  }
  std::vector<std::string> names() const {
    std::vector<std::string> result;
    for (const auto& rect : drawn) result.push_back(rect.name);
    return result;
  }
  std::string current;
  std::vector<DrawnRect> drawn;
  int frames = 0;
};

// Fills its content rectangle, tagged with its name, so tests see the drawing order.
class NamedBox : public engine::Node {
 public:
  static engine::RefPtr<NamedBox> create(const std::string& name, engine::Size size = {10, 10}) {
    auto box = engine::RefPtr<NamedBox>::adopt(new NamedBox());
    box->setName(name);
    box->setContentSize(size);
    return box;
  }
  void draw(engine::Renderer& renderer, const engine::AffineTransform& toWorld) override {
    if (auto* recording = dynamic_cast<RecordingRenderer*>(&renderer)) recording->current = getName();
    renderer.fillRect({0, 0, getContentSize().width, getContentSize().height}, toWorld, getColor(),
                      getOpacity());
  }

 private:
  NamedBox() = default;
};

}  // namespace engine_test
