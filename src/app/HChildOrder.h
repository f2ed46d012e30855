#pragma once

namespace engine {
class Node;
}

// Child order of designer-loaded trees.
namespace H {

// Gives each direct child the local z-order of its place in the child list (0, 1, 2 ...).
void AssignZOrder(engine::Node* node);
// Sets every direct child's local z-order to -1, keeping their order.
void ResetLocalZOrder(engine::Node* node);

}  // namespace H
