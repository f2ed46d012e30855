#pragma once

#include "engine/layout/SpriteLoader.h"

namespace engine::layout {

// "nineSlice": the sprite properties and "capInsets" [x, y, w, h] (the stretching centre);
// "size" is the preferred size.
class Scale9SpriteLoader : public SpriteLoader {
 public:
  RefPtr<Node> createNode() override;
  PropertyResult onHandleProperty(Node* node, const std::string& name, const PropertyValue& value) override;
};

}  // namespace engine::layout
