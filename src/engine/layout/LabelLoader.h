#pragma once

#include "engine/Label.h"
#include "engine/layout/NodeLoader.h"

namespace engine::layout {

// "label": system-font text. Its properties, handed to the label's setters:
//   "fontName" string, "string" string, "blendFunc" "normal" | "additive",
//   "color" and "opacity" (as for every node), "horizontalAlignment" "left" | "center" |
//   "right", "verticalAlignment" "top" | "center" | "bottom", "fontSize" number,
//   "dimensions" [w, h] (0 leaves that side to the text).
// The game registers a subclass under "label" that makes its own label class.
class LabelLoader : public NodeLoader {
 public:
  RefPtr<Node> createNode() final { return createLabel(); }
  PropertyResult onHandleProperty(Node* node, const std::string& name, const PropertyValue& value) override;

 protected:
  virtual RefPtr<Label> createLabel();
};

}  // namespace engine::layout
