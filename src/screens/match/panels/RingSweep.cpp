/*
 * Turns a static ring picture into a progress ring and animates its percentage in a straight line
 * between two values.
 */
#include "screens/match/panels/RingSweep.h"

#include "engine/Create.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"

engine::RefPtr<RingSweep> RingSweep::create(float duration, float from, float to) {
  return engine::createRef<RingSweep>(duration, from, to);
}

// progress is the share of the way done: sweeping from 100 to 60, a progress of 0.5 sets 80. A
// target that is not a ProgressTimer is left alone.
void RingSweep::update(float progress) {
  if (auto* ring = dynamic_cast<engine::ProgressTimer*>(target_))
    ring->setPercentage(from_ + (to_ - from_) * progress);
}

engine::RefPtr<engine::ProgressTimer> makeRingFrom(const engine::Sprite& picture) {
  // A positive rect width selects just that part of the image; otherwise the whole image is used.
  engine::RefPtr<engine::Sprite> image =
      picture.getTextureRect().size.width > 0
          ? engine::Sprite::create(picture.getImageName(), picture.getTextureRect())
          : engine::Sprite::create(picture.getImageName());
  image->setContentSize(picture.getContentSize());
  engine::RefPtr<engine::ProgressTimer> ring = engine::ProgressTimer::create(image);
  ring->setContentSize(picture.getContentSize());
  ring->setAnchorPoint(picture.getAnchorPoint());
  ring->setPosition(picture.getPosition());
  ring->setScale(picture.getScaleX(), picture.getScaleY());
  ring->setColor(picture.getColor());
  ring->setOpacity(picture.getOpacity());
  ring->setReverseDirection(true);
  return ring;
}
