#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine::layout {

// "sprite": "image" file name, "textureRect" [x, y, w, h], "flipX", "flipY", "blendFunc".
class SpriteLoader : public NodeLoader {
 public:
  RefPtr<Node> createNode() override;
  PropertyResult onHandleProperty(Node* node, const std::string& name, const PropertyValue& value) override;
};

}  // namespace engine::layout
