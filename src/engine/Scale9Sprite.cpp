/*
 * Draws the sprite's picture through the renderer's nine-slice call with the cap insets stored
 * here, and skips the call when the image name is empty or the opacity is zero.
 */
#include "engine/Scale9Sprite.h"

#include "engine/Create.h"

namespace engine {

RefPtr<Scale9Sprite> Scale9Sprite::create() { return createRef<Scale9Sprite>(); }

RefPtr<Scale9Sprite> Scale9Sprite::create(const std::string& imageName, const Rect& capInsets) {
  auto sprite = create();
  sprite->setImage(imageName);
  sprite->setCapInsets(capInsets);
  return sprite;
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& toWorld) {
  if (getImageName().empty() || getOpacity() == 0) return;
  renderer.drawNineSlice({imageDraw(), capInsets_}, toWorld);
}

}  // namespace engine
