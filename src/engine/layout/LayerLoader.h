#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine::layout {

// "layer": a plain node covering the design resolution from its bottom-left corner, the
// usual root of a screen.
class LayerLoader : public NodeLoader {
 public:
  RefPtr<Node> createNode() override;
};

}  // namespace engine::layout
