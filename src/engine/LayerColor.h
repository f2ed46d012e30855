#pragma once

#include "engine/Node.h"

namespace engine {

// A rectangle filled with the node's colour and opacity over its whole content size.
// Made without a size it covers the design resolution.
class LayerColor : public Node {
 public:
  static RefPtr<LayerColor> create();
  static RefPtr<LayerColor> create(Color3B color, uint8_t opacity);
  static RefPtr<LayerColor> create(Color3B color, uint8_t opacity, Size size);

  void draw(Renderer& renderer, const AffineTransform& toWorld) override;

 protected:
  LayerColor(Color3B color, uint8_t opacity, Size size);
};

}  // namespace engine
