#include "app/HChildOrder.h"

#include <vector>

#include "engine/Node.h"

namespace H {
namespace {
// Setting a z-order re-sorts the child list, so the children are visited in a copy of it.
void setEveryChild(engine::Node* node, int first, int step) {
  if (!node) return;
  const std::vector<engine::Node*> children = node->getChildren();
  int zOrder = first;
  for (engine::Node* child : children) {
    child->setLocalZOrder(zOrder);
    zOrder += step;
  }
}
}  // namespace

void AssignZOrder(engine::Node* node) { setEveryChild(node, 0, 1); }

void ResetLocalZOrder(engine::Node* node) { setEveryChild(node, -1, 0); }

}  // namespace H
