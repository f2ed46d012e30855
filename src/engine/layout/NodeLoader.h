#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/layout/PropertyValue.h"

namespace engine::layout {

// What a loader made of one property.
struct PropertyResult {
  enum class Status { Applied, Unknown, WrongType };
  Status status = Status::Applied;
  std::string expected;  // for WrongType: what the property takes ("a number", ...)

  static PropertyResult applied() { return {}; }
  static PropertyResult unknown() { return {Status::Unknown, {}}; }
  static PropertyResult wrongType(std::string expected) { return {Status::WrongType, std::move(expected)}; }
};

// Makes the nodes of one layout type and applies their properties. The base makes plain
// nodes ("node") and knows the properties every node has:
//   "position" [x, y], "anchor" [x, y], "size" [w, h], "scale" n or [x, y], "rotation" n,
//   "visible" bool, "opacity" 0..255, "color" [r, g, b] or "#rrggbb", "z" int, "tag" int,
//   "ignoreAnchor" bool.
// Loaders of other types handle their own properties first and hand the rest to the base.
class NodeLoader {
 public:
  virtual ~NodeLoader() = default;

  virtual RefPtr<Node> createNode();
  // Called for each property of a node this loader made, in file order except that
  // "size" comes last (a picture or a text would otherwise resize the node after it).
  virtual PropertyResult onHandleProperty(Node* node, const std::string& name, const PropertyValue& value);
};

}  // namespace engine::layout
