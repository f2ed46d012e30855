#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine::layout {

// "radialProgress": "image", "textureRect" (its picture), "percentage" 0..100,
// "reverse" bool, "midpoint" [x, y] (fractions of the size).
class ProgressTimerLoader : public NodeLoader {
 public:
  RefPtr<Node> createNode() override;
  PropertyResult onHandleProperty(Node* node, const std::string& name, const PropertyValue& value) override;
};

}  // namespace engine::layout
