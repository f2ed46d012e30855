#pragma once

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace tavlo2 {

// Whether a point (world coordinates) falls in a widget's touch area, a rectangle in the
// parent's coordinates; an all-zero area stands for the widget's bounding box.
inline bool insideTouchArea(const engine::Node& widget, const engine::Rect& touchArea, engine::Vec2 point) {
  const engine::Node* parent = widget.getParent();
  const engine::Vec2 local = parent ? parent->convertToNodeSpace(point) : point;
  const engine::Rect test = touchArea == engine::Rect() ? widget.getBoundingBox() : touchArea;
  return test.containsPoint(local);
}

}  // namespace tavlo2
