/*
 * Creates radial progress nodes and applies their properties. Picture properties go to the sprite
 * inside the timer, the others to the timer itself, and remaining names to the base loader.
 */
#include "engine/layout/ProgressTimerLoader.h"

#include "engine/ProgressTimer.h"

namespace engine::layout {

// The timer starts with an empty sprite so that "image" and "textureRect" have something to write
// to, in whichever order they come.
RefPtr<Node> ProgressTimerLoader::createNode() { return ProgressTimer::create(Sprite::create()); }

PropertyResult ProgressTimerLoader::onHandleProperty(Node* node, const std::string& name,
                                                     const PropertyValue& value) {
  using R = PropertyResult;
  auto* timer = dynamic_cast<ProgressTimer*>(node);
  if (!timer || !timer->getSprite()) return NodeLoader::onHandleProperty(node, name, value);
  if (name == "image") {
    auto image = value.asString();
    if (!image) return R::wrongType("a file name");
    timer->getSprite()->setImage(*image);
    timer->setSprite(timer->getSprite());  // takes the picture's size
  } else if (name == "textureRect") {
    auto rect = value.asRect();
    if (!rect) return R::wrongType("[x, y, width, height]");
    timer->getSprite()->setTextureRect(*rect);
    // The same sprite is handed over again because its rectangle changed, as after a new image.
    timer->setSprite(timer->getSprite());
  } else if (name == "percentage") {
    auto percentage = value.asNumber();
    // Out-of-range numbers are reported rather than clamped: 100 is accepted, 100.5 is not.
    if (!percentage || *percentage < 0 || *percentage > 100) return R::wrongType("a number from 0 to 100");
    timer->setPercentage(*percentage);
  } else if (name == "reverse") {
    auto reverse = value.asBool();
    if (!reverse) return R::wrongType("a boolean");
    timer->setReverseDirection(*reverse);
  } else if (name == "midpoint") {
    auto midpoint = value.asVec2();
    if (!midpoint) return R::wrongType("[x, y]");
    timer->setMidpoint(*midpoint);
  } else {
    return NodeLoader::onHandleProperty(node, name, value);
  }
  return R::applied();
}

}  // namespace engine::layout
