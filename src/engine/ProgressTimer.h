#pragma once

#include "engine/Node.h"
#include "engine/Sprite.h"

namespace engine {

// Radial progress over a sprite's picture: percentage (0 to 100) of a full turn is shown,
// swept clockwise from twelve o'clock about the midpoint (a fraction of the content size),
// anticlockwise when reversed. The timer's own colour and opacity tint the picture; its
// content size is the sprite's when the sprite is set.
class ProgressTimer : public Node {
 public:
  static RefPtr<ProgressTimer> create();
  static RefPtr<ProgressTimer> create(const RefPtr<Sprite>& sprite);

  Sprite* getSprite() const { return sprite_.get(); }
  void setSprite(const RefPtr<Sprite>& sprite);
  float getPercentage() const { return percentage_; }
  // Clamped to 0..100; a non-number counts as 0.
  void setPercentage(float percentage);
  bool isReverseDirection() const { return reverse_; }
  void setReverseDirection(bool reverse) { reverse_ = reverse; }
  Vec2 getMidpoint() const { return midpoint_; }
  // Each coordinate clamped to 0..1.
  void setMidpoint(Vec2 midpoint);

  void draw(Renderer& renderer, const AffineTransform& toWorld) override;

 protected:
  ProgressTimer() = default;

 private:
  RefPtr<Sprite> sprite_;
  float percentage_ = 0;
  bool reverse_ = false;
  Vec2 midpoint_{0.5f, 0.5f};
};

}  // namespace engine
