#pragma once

namespace engine {
class Node;
}

namespace tavlo2 {

// The tag of the designer node inside the widget that adopted it.
constexpr int kAdoptedNodeTag = 1982;

struct AdoptionRules {
  // Buttons and switches lower a top-anchored node by its height and take its size.
  bool lowerTopAnchored = true;
  bool takeContentSize = true;
  // The switch control keeps the node's z-order among its siblings.
  bool takeZOrder = false;
};

// Puts widget in the place of a designer node: the node becomes the widget's child (tag
// kAdoptedNodeTag, at the origin, anchor ignored for position), the timelines that moved
// the node now move the widget, and the widget stands where the node stood, with its tag
// (so a tag path {..., tag} finds the widget, {..., tag, kAdoptedNodeTag} the node). False,
// changing nothing, for a missing node or one without a parent.
bool adoptDesignerNode(engine::Node* widget, engine::Node* node, const AdoptionRules& rules = {});

// Puts replacement (a freshly loaded layout) where node stood: node's anchor point,
// position, tag and z-order (and its scale, when asked), the timelines that moved node now
// move replacement, and node leaves its parent. False, changing nothing, for a missing
// node or replacement or a node without a parent. A logo swapped for another language and
// a place holder filled with its layout are done this way.
bool replaceDesignerNode(engine::Node* node, engine::Node* replacement, bool takeScale = false);

}  // namespace tavlo2
