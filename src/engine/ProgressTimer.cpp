/*
 * Holds a sprite as the source of a picture and draws it as a radial sweep, using the timer's own
 * size, colour and opacity instead of the sprite's.
 */
#include "engine/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/Create.h"

namespace engine {

namespace {
float clamped(float value, float low, float high) {
  // Infinity counts as low too, so an infinite percentage becomes 0, not 100.
  if (!std::isfinite(value)) return low;
  return std::clamp(value, low, high);
}
}  // namespace

RefPtr<ProgressTimer> ProgressTimer::create() { return createRef<ProgressTimer>(); }

RefPtr<ProgressTimer> ProgressTimer::create(const RefPtr<Sprite>& sprite) {
  auto timer = create();
  timer->setSprite(sprite);
  return timer;
}

void ProgressTimer::setSprite(const RefPtr<Sprite>& sprite) {
  sprite_ = sprite;
  // The size is copied once: resizing the sprite later does not reach the timer, and setting a
  // null sprite keeps the last size.
  if (sprite_) setContentSize(sprite_->getContentSize());
}

void ProgressTimer::setPercentage(float percentage) { percentage_ = clamped(percentage, 0, 100); }

void ProgressTimer::setMidpoint(Vec2 midpoint) {
  midpoint_ = {clamped(midpoint.x, 0, 1), clamped(midpoint.y, 0, 1)};
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& toWorld) {
  if (!sprite_ || sprite_->getImageName().empty() || percentage_ <= 0 || getOpacity() == 0) return;
  RadialDraw radial;
  // The sprite supplies the image description, then the fields below replace its rectangle and
  // tint.
  radial.image = sprite_->imageDraw();
  radial.image.rect = {0, 0, getContentSize().width, getContentSize().height};
  radial.image.color = getColor();
  radial.image.opacity = getOpacity();
  radial.percentage = percentage_;
  radial.reverse = reverse_;
  radial.midpoint = midpoint_;
  renderer.drawRadial(radial, toWorld);
}

}  // namespace engine
