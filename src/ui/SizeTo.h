#pragma once

#include "engine/ActionInterval.h"
#include "engine/Geometry.h"

// Grows or shrinks a node's content size (the experience bars). A child tagged
// kEndPieceTag follows the bar's right edge, one frame behind it.
class SizeTo : public engine::ActionInterval {
 public:
  static constexpr int kEndPieceTag = 1999;

  static engine::RefPtr<SizeTo> create(float duration, float width, float height);

  void startWithTarget(engine::Node* target) override;
  void update(float progress) override;

 protected:
  SizeTo(float duration, float width, float height);

 private:
  float endWidth;
  float endHeight;
  float startWidth = 0;
  float startHeight = 0;
  float deltaWidth = 0;
  float deltaHeight = 0;
};
