/*
 * Creates sprites and applies their picture, rectangle, flipping and blending. Each value is read
 * completely before the sprite is touched, so a wrong type leaves it as it was; other names go on
 * to the base loader.
 */
#include "engine/layout/SpriteLoader.h"

#include "engine/Sprite.h"
#include "engine/layout/BlendModeProperty.h"

namespace engine::layout {

RefPtr<Node> SpriteLoader::createNode() { return Sprite::create(); }

PropertyResult SpriteLoader::onHandleProperty(Node* node, const std::string& name,
                                              const PropertyValue& value) {
  using R = PropertyResult;
  auto* sprite = dynamic_cast<Sprite*>(node);
  // A loader derived from this one may pass in a node that is not a Sprite; the base properties
  // still apply to it.
  if (!sprite) return NodeLoader::onHandleProperty(node, name, value);
  if (name == "image") {
    auto image = value.asString();
    if (!image) return R::wrongType("a file name");
    sprite->setImage(*image);
  } else if (name == "textureRect") {
    auto rect = value.asRect();
    if (!rect) return R::wrongType("[x, y, width, height]");
    sprite->setTextureRect(*rect);
  } else if (name == "flipX" || name == "flipY") {
    auto flip = value.asBool();
    if (!flip) return R::wrongType("a boolean");
    // Each flag sets its own axis and leaves the other as it is.
    name == "flipX" ? sprite->setFlippedX(*flip) : sprite->setFlippedY(*flip);
  } else if (name == "blendFunc") {
    auto blend = readBlendMode(value);
    if (!blend) return R::wrongType("\"normal\" or \"additive\"");
    sprite->setBlendMode(*blend);
  } else {
    return NodeLoader::onHandleProperty(node, name, value);
  }
  return R::applied();
}

}  // namespace engine::layout
