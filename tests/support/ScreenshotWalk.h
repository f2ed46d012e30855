#pragma once

#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Renderer.h"

// The scene walked in drawing order, as Node::visit walks it, so that a screenshot knows
// which node drew what and where it can show.
namespace testing_support::shots {

struct WalkedNode {
  engine::Node* node = nullptr;
  engine::AffineTransform toWorld;
  // Tags from the walked root's child down to the node, joined by '/' (-1: untagged).
  std::string path;
  // The design area the node can show in: the frame, narrowed by every clipping scroll
  // view around it.
  engine::Rect showArea;
  bool insideScrollView = false;  // or inside the paged main menu, which does not clip
};

// The node's content rectangle in design coordinates (axis-aligned bounds).
engine::Rect worldBox(const WalkedNode& walked);

class WalkVisitor {
 public:
  virtual ~WalkVisitor() = default;
  virtual void beforeDraw(const WalkedNode&) {}
  virtual void afterDraw(const WalkedNode&) {}
};

// Walks the visible nodes of root (root itself not in the paths) in drawing order. With a
// renderer each node is drawn between the two calls, and clipping scroll views clip it;
// without one nothing is drawn, so the walk changes nothing (labels fit their text as
// they draw). Only ScrollView overrides Node::visit; a new override must be mirrored here.
void walkDrawing(engine::Node* root, engine::Rect frame, engine::Renderer* renderer, WalkVisitor& visitor);

// The texts a node shows when it is a label or a text field; false for other nodes.
bool shownText(const engine::Node* node, std::string& text);

}  // namespace testing_support::shots
