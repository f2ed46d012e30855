#include "ui/NodeAdoption.h"

#include "engine/Node.h"
#include "ui/TimelineAccess.h"

namespace tavlo2 {

bool adoptDesignerNode(engine::Node* widget, engine::Node* node, const AdoptionRules& rules) {
  if (!widget || !node || !node->getParent()) return false;
  engine::Node* parent = node->getParent();
  engine::Vec2 position = node->getPosition();
  // Tag paths through the node keep working: the widget answers to its tag.
  widget->setTag(node->getTag());
  node->setIgnoreAnchorPointForPosition(true);
  node->setPosition(0, 0);
  node->setTag(kAdoptedNodeTag);
  if (rules.lowerTopAnchored && node->getAnchorPoint().y == 1.0f) {
    position.y -= node->getContentSize().height;
  }
  if (rules.takeContentSize) widget->setContentSize(node->getContentSize());
  timeline::moveAnimations(timeline::managingAncestor(parent), node, widget);

  const engine::RefPtr<engine::Node> keep(node);  // the parent's reference goes away next
  const int zOrder = node->getLocalZOrder();
  node->removeFromParent(false);
  widget->addChild(node, 0, kAdoptedNodeTag);
  widget->setPosition(position);
  if (rules.takeZOrder) {
    parent->addChild(widget, zOrder);
  } else {
    parent->addChild(widget);
  }
  return true;
}

bool replaceDesignerNode(engine::Node* node, engine::Node* replacement, bool takeScale) {
  if (!node || !replacement || !node->getParent()) return false;
  engine::Node* parent = node->getParent();
  replacement->setAnchorPoint(node->getAnchorPoint());
  replacement->setPosition(node->getPosition());
  replacement->setTag(node->getTag());
  if (takeScale) replacement->setScale(node->getScaleX(), node->getScaleY());
  timeline::moveAnimations(timeline::managingAncestor(parent), node, replacement);
  parent->addChild(replacement, node->getLocalZOrder());
  node->removeFromParent();
  return true;
}

}  // namespace tavlo2
