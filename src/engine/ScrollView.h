#pragma once

#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Node.h"

namespace engine {

class ScrollView;

// Told when a scroll view's content moves.
class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
  virtual void scrollViewDidZoom(ScrollView* view) { (void)view; }
};

// A window onto a larger container node that the finger drags.
//
// The view's own content size is the visible area; the container (a child) holds what
// scrolls and has its own size. The content offset is the container's position: (0, 0)
// puts the container's bottom-left corner at the view's; offsets run between
// minContainerOffset() and maxContainerOffset(). A container smaller than the view sits at
// the view's top-left corner.
//
// A drag moves the container once the finger has travelled kMoveThreshold points (a
// shorter wiggle stays a tap for what lies inside). With bounce on, dragging past an edge
// moves the content at half speed and it springs back on release; with bounce off it
// stops at the edge. After a flick the content glides on and slows down. Children are
// drawn clipped to the view. Time advances only with the director's frames.
class ScrollView : public Node {
 public:
  enum class Direction { Horizontal, Vertical, Both };
  static constexpr float kMoveThreshold = 7.0f;
  // Fraction of the glide speed kept after one second.
  static constexpr float kDecelerationPerSecond = 0.02f;
  // Glides slower than this (points per second) stop.
  static constexpr float kMinGlideSpeed = 20.0f;
  static constexpr float kSettleSeconds = 0.2f;

  // container null makes an empty node as the container.
  static RefPtr<ScrollView> create(Size viewSize, Node* container = nullptr);

  Size getViewSize() const { return getContentSize(); }
  void setViewSize(Size size);
  Node* getContainer() const { return container_; }
  // Replaces the container (the old one leaves the view); null is ignored.
  void setContainer(Node* container);
  Size getContainerSize() const;
  void setContainerSize(Size size);

  Direction getDirection() const { return direction_; }
  void setDirection(Direction direction) { direction_ = direction; }
  bool isBounceable() const { return bounceable_; }
  void setBounceable(bool bounceable) { bounceable_ = bounceable; }
  bool isClippingToBounds() const { return clipping_; }
  void setClippingToBounds(bool clipping) { clipping_ = clipping; }
  bool isTouchEnabled() const { return touchEnabled_; }
  void setTouchEnabled(bool enabled);
  // Not retained.
  void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
  ScrollViewDelegate* getDelegate() const { return delegate_; }

  Vec2 getContentOffset() const;
  // Without animation the container moves at once; with it, it slides there over
  // kSettleSeconds. The offset is kept within bounds either way.
  void setContentOffset(Vec2 offset, bool animated = false);
  void setContentOffsetInDuration(Vec2 offset, float seconds);
  Vec2 minContainerOffset() const;
  Vec2 maxContainerOffset() const;

  bool isDragging() const { return dragging_; }
  // True once the current (or last) drag passed the move threshold.
  bool isTouchMoved() const { return touchMoved_; }
  // Gliding or sliding to an offset.
  bool isMoving() const { return gliding_ || animating_; }

  void visit(Renderer& renderer, const AffineTransform& parentTransform) override;
  void update(float dt) override;

 protected:
  ScrollView();
  ~ScrollView() override;
  bool initWithViewSize(Size viewSize, Node* container);

  // Called after every change of the offset (the delegate hears it first).
  virtual void onScrolled() {}
  // Called when the content comes to rest after a drag, a glide or a bounce.
  virtual void onSettled() {}
  // Touch handling that subclasses extend; the point is in the view's coordinates.
  virtual bool onTouchBegan(const Touch& touch);
  virtual void onTouchMoved(const Touch& touch);
  virtual void onTouchEnded(const Touch& touch);
  virtual void onTouchCancelled(const Touch& touch);
  bool containsWorldPoint(Vec2 worldPoint) const;
  Vec2 clampedOffset(Vec2 offset) const;

 private:
  void moveContainerTo(Vec2 offset);
  void endDrag(bool glide);
  void settle();
  Vec2 allowedAxes() const;

  Node* container_ = nullptr;  // retained as a child
  RefPtr<EventListenerTouchOneByOne> listener_;
  ScrollViewDelegate* delegate_ = nullptr;
  Direction direction_ = Direction::Vertical;
  bool bounceable_ = true;
  bool clipping_ = true;
  bool touchEnabled_ = true;

  int touchId_ = -1;
  bool dragging_ = false;
  bool touchMoved_ = false;
  float sinceLastMove_ = 0;
  Vec2 velocity_;  // points per second
  bool gliding_ = false;

  bool animating_ = false;
  Vec2 animationFrom_;
  Vec2 animationTo_;
  float animationElapsed_ = 0;
  float animationDuration_ = 0;
};

}  // namespace engine
