/*
 * Resizes a node gradually. Starting the action records the node's size at that moment and its
 * distance to the requested end size; each update then computes the size from these records, so
 * rounding does not build up from frame to frame.
 */
#include "ui/SizeTo.h"

#include "engine/Create.h"
#include "engine/Node.h"

SizeTo::SizeTo(float duration, float width, float height)
    : engine::ActionInterval(duration), endWidth(width), endHeight(height) {}

engine::RefPtr<SizeTo> SizeTo::create(float duration, float width, float height) {
  return engine::createRef<SizeTo>(duration, width, height);
}

void SizeTo::startWithTarget(engine::Node* target) {
  engine::ActionInterval::startWithTarget(target);
  const engine::Size size = target->getContentSize();
  startWidth = size.width;
  startHeight = size.height;
  // Negative when the node shrinks: from width 200 to 50 the delta is -150, so progress 0.5 gives
  // 125.
  deltaWidth = endWidth - startWidth;
  deltaHeight = endHeight - startHeight;
}

void SizeTo::update(float progress) {
  if (!target_) return;
  // The end piece goes where the edge stood before this frame's change.
  if (engine::Node* endPiece = target_->getChildByTag(kEndPieceTag)) {
    endPiece->setPosition(target_->getContentSize().width, endPiece->getPosition().y);
  }
  target_->setContentSize({startWidth + progress * deltaWidth, startHeight + progress * deltaHeight});
}
