/*
 * Builds a node that fills its content rectangle with one colour. The shorter create overloads
 * supply defaults and pass on to the one taking a size, and draw reads colour, opacity and size
 * from the node each time.
 */
#include "engine/LayerColor.h"

#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/Renderer.h"

namespace engine {

LayerColor::LayerColor(Color3B color, uint8_t opacity, Size size) {
  setColor(color);
  setOpacity(opacity);
  setContentSize(size);
}

// Opacity 0 means nothing is drawn until setOpacity raises it.
RefPtr<LayerColor> LayerColor::create() { return create(Color3B{0, 0, 0}, 0); }

RefPtr<LayerColor> LayerColor::create(Color3B color, uint8_t opacity) {
  return create(color, opacity, Director::getInstance()->getWinSize());
}

RefPtr<LayerColor> LayerColor::create(Color3B color, uint8_t opacity, Size size) {
  return createRef<LayerColor>(color, opacity, size);
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& toWorld) {
  const Size size = getContentSize();
  if (getOpacity() == 0 || size.width <= 0 || size.height <= 0) return;
  renderer.fillRect({0, 0, size.width, size.height}, toWorld, getColor(), getOpacity());
}

}  // namespace engine
