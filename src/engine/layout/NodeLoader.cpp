/*
 * Makes a plain Node and applies the properties common to all nodes. Each branch reads the value
 * in the form its property needs and calls the setter only if that succeeds. Derived loaders
 * handle their own names first and fall back to this handler, so it decides in the end whether a
 * name is known.
 */
#include "engine/layout/NodeLoader.h"

namespace engine::layout {

RefPtr<Node> NodeLoader::createNode() { return Node::create(); }

PropertyResult NodeLoader::onHandleProperty(Node* node, const std::string& name, const PropertyValue& value) {
  using R = PropertyResult;
  // A branch that finds the wrong type returns at once with the expected form, which the layout
  // reader puts into its message after "must be".
  if (name == "position") {
    auto position = value.asVec2();
    if (!position) return R::wrongType("[x, y]");
    node->setPosition(*position);
  } else if (name == "anchor") {
    auto anchor = value.asVec2();
    if (!anchor) return R::wrongType("[x, y]");
    node->setAnchorPoint(*anchor);
  } else if (name == "size") {
    auto size = value.asSize();
    if (!size) return R::wrongType("[width, height], neither negative");
    node->setContentSize(*size);
  } else if (name == "scale") {
    auto scale = value.asScale();
    if (!scale) return R::wrongType("a number or [x, y]");
    // Both axes are always set, so a new scale leaves nothing of the old one.
    node->setScale(scale->x, scale->y);
  } else if (name == "rotation") {
    auto rotation = value.asNumber();
    if (!rotation) return R::wrongType("a number");
    node->setRotation(*rotation);
  } else if (name == "visible") {
    auto visible = value.asBool();
    if (!visible) return R::wrongType("a boolean");
    node->setVisible(*visible);
  } else if (name == "opacity") {
    auto opacity = value.asOpacity();
    if (!opacity) return R::wrongType("a number from 0 to 255");
    node->setOpacity(*opacity);
  } else if (name == "color") {
    auto color = value.asColor();
    if (!color) return R::wrongType("[r, g, b] or \"#rrggbb\"");
    node->setColor(*color);
  } else if (name == "z") {
    auto z = value.asInt();
    if (!z) return R::wrongType("an integer");
    node->setLocalZOrder(*z);
  } else if (name == "tag") {
    auto tag = value.asInt();
    if (!tag) return R::wrongType("an integer");
    node->setTag(*tag);
  } else if (name == "ignoreAnchor") {
    auto ignore = value.asBool();
    if (!ignore) return R::wrongType("a boolean");
    node->setIgnoreAnchorPointForPosition(*ignore);
  } else {
    // Kept apart from wrongType so that the reader can report a misspelt name differently from a
    // bad value.
    return R::unknown();
  }
  return R::applied();
}

}  // namespace engine::layout
