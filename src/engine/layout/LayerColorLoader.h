#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine::layout {

// "colorLayer": a LayerColor, covering the design resolution unless sized; transparent
// black unless "color" and "opacity" say otherwise.
class LayerColorLoader : public NodeLoader {
 public:
  RefPtr<Node> createNode() override;
};

}  // namespace engine::layout
