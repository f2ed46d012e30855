/*
 * Creates nine-slice sprites and handles "capInsets" itself, passing every other property, or a
 * node of another type, to the sprite loader and through it to the base.
 */
#include "engine/layout/Scale9SpriteLoader.h"

#include "engine/Scale9Sprite.h"

namespace engine::layout {

RefPtr<Node> Scale9SpriteLoader::createNode() { return Scale9Sprite::create(); }

PropertyResult Scale9SpriteLoader::onHandleProperty(Node* node, const std::string& name,
                                                    const PropertyValue& value) {
  auto* sprite = dynamic_cast<Scale9Sprite*>(node);
  if (!sprite || name != "capInsets") return SpriteLoader::onHandleProperty(node, name, value);
  auto insets = value.asRect();
  // asRect() also refuses a negative width or height, so those are reported with this text too.
  if (!insets) return PropertyResult::wrongType("[x, y, width, height]");
  sprite->setCapInsets(*insets);
  return PropertyResult::applied();
}

}  // namespace engine::layout
