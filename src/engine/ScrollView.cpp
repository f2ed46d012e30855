/*
 * Moves a container node inside a clipped window by setting the container's position. Touches
 * enter through the listener, which accepts one finger at a time; moves become offsets and a
 * speed, and release either starts a glide or settles at once. From then on update() does the work
 * frame by frame, a glide taking precedence over a timed slide, and both end in settle(), which
 * springs overshoot back or reports rest. Bounds are worked out anew from the view and container
 * sizes whenever they are needed, so code that changes a size must clamp the offset again.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Renderer.h"

namespace engine {

namespace {
// Moves arriving within one frame still count as a frame apart when estimating speed.
constexpr float kMinMoveInterval = 1.0f / 60.0f;
// A finger that rests this long before lifting does not flick.
constexpr float kFlickWindow = 0.1f;

// std::clamp needs low <= high on both axes. The bounds functions ensure it: low.x is at most 0
// while high.x is 0, and high.y is never below low.y.
Vec2 clampVec(Vec2 value, Vec2 low, Vec2 high) {
  return {std::clamp(value.x, low.x, high.x), std::clamp(value.y, low.y, high.y)};
}
}  // namespace

RefPtr<ScrollView> ScrollView::create(Size viewSize, Node* container) {
  RefPtr<ScrollView> view = createRef<ScrollView>();
  view->initWithViewSize(viewSize, container);
  return view;
}

ScrollView::ScrollView() = default;
ScrollView::~ScrollView() = default;

bool ScrollView::initWithViewSize(Size viewSize, Node* container) {
  setContentSize(viewSize);
  // Keeps a freshly made container alive until setContainer() has added it as a child.
  RefPtr<Node> made;
  if (!container) {
    made = Node::create();
    container = made.get();
  }
  setContainer(container);

  listener_ = EventListenerTouchOneByOne::create();
  // The handlers are virtual and called through this, so a subclass override runs in place of the
  // one here.
  listener_->onTouchBegan = [this](const Touch& touch) { return onTouchBegan(touch); };
  listener_->onTouchMoved = [this](const Touch& touch) { onTouchMoved(touch); };
  listener_->onTouchEnded = [this](const Touch& touch) { onTouchEnded(touch); };
  listener_->onTouchCancelled = [this](const Touch& touch) { onTouchCancelled(touch); };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
  scheduleUpdate();
  return true;
}

// The bounds depend on the view size. With content 1000 high, growing the view from 480 to 600
// raises the lowest offset from -520 to -400, so a container at -520 has to move.
void ScrollView::setViewSize(Size size) {
  setContentSize(size);
  moveContainerTo(clampedOffset(getContentOffset()));
}

void ScrollView::setContainer(Node* container) {
  if (!container || container == container_) return;
  // Holds the new container while the old one is removed, in case the old one had the last
  // reference to it.
  RefPtr<Node> keep(container);
  if (container_) removeChild(container_, true);
  container_ = container;
  // Offsets are positions of the bottom-left corner, which holds only with the anchor there.
  container_->setAnchorPoint({0, 0});
  container_->setIgnoreAnchorPointForPosition(false);
  addChild(container_);
  // Set directly and not through moveContainerTo(), so swapping containers notifies neither the
  // delegate nor onScrolled().
  container_->setPosition(clampedOffset(container_->getPosition()));
}

Size ScrollView::getContainerSize() const { return container_ ? container_->getContentSize() : Size(); }

void ScrollView::setContainerSize(Size size) {
  if (!container_) return;
  container_->setContentSize(size);
  moveContainerTo(clampedOffset(getContentOffset()));
}

void ScrollView::setTouchEnabled(bool enabled) {
  touchEnabled_ = enabled;
  if (listener_) listener_->setEnabled(enabled);
  if (!enabled) {
    // A stale id would make onTouchBegan() refuse later touches.
    touchId_ = -1;
    dragging_ = false;
  }
}

// Offsets ---------------------------------------------------------------------------

Vec2 ScrollView::getContentOffset() const { return container_ ? container_->getPosition() : Vec2(); }

// Lowest offset, at which the content's top right corner meets the view's. A view 480 high over
// content 1000 high gives y = -520; content 300 high gives y = 180, which is then the highest y as
// well. The container's scale counts, so 500 points at scale 2 act as 1000.
Vec2 ScrollView::minContainerOffset() const {
  const Size view = getViewSize();
  const Size content = getContainerSize();
  const float scaleX = container_ ? container_->getScaleX() : 1;
  const float scaleY = container_ ? container_->getScaleY() : 1;
  float x = view.width - content.width * scaleX;
  float y = view.height - content.height * scaleY;
  if (x > 0) x = 0;  // narrow content stays at the left edge
  return {x, y};
}

Vec2 ScrollView::maxContainerOffset() const {
  const Vec2 low = minContainerOffset();
  // Short content stays at the top edge: the offset that puts its top there is the only one.
  return {0, std::max(0.0f, low.y)};
}

Vec2 ScrollView::clampedOffset(Vec2 offset) const {
  return clampVec(offset, minContainerOffset(), maxContainerOffset());
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
  if (animated) {
    setContentOffsetInDuration(offset, kSettleSeconds);
    return;
  }
  // Both motions stop, or the next update() would carry the container away from the offset set
  // here.
  animating_ = false;
  gliding_ = false;
  moveContainerTo(clampedOffset(offset));
}

// Slides from wherever the container is now. The target is clamped once, at the start; settle()
// checks it again at the end in case the bounds changed meanwhile.
void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
  gliding_ = false;
  animationFrom_ = getContentOffset();
  animationTo_ = clampedOffset(offset);
  animationElapsed_ = 0;
  animationDuration_ = std::max(0.0f, seconds);
  animating_ = true;
  // A zero or negative duration finishes within this call, including the call to settle().
  if (animationDuration_ == 0) update(0);
}

// Does not clamp, since dragging and gliding may pass an edge on purpose. An unchanged offset
// returns early, so listeners hear only real moves.
void ScrollView::moveContainerTo(Vec2 offset) {
  if (!container_ || container_->getPosition() == offset) return;
  container_->setPosition(offset);
  if (delegate_) delegate_->scrollViewDidScroll(this);
  onScrolled();
}

// Gives a factor of 1 or 0 per axis, to be multiplied into finger movement.
Vec2 ScrollView::allowedAxes() const {
  return {direction_ == Direction::Vertical ? 0.0f : 1.0f, direction_ == Direction::Horizontal ? 0.0f : 1.0f};
}

// Touches ---------------------------------------------------------------------------

bool ScrollView::containsWorldPoint(Vec2 worldPoint) const {
  const Vec2 local = convertToNodeSpace(worldPoint);
  const Size view = getViewSize();
  return Rect(0, 0, view.width, view.height).containsPoint(local);
}

// Returns true to claim the touch. A second finger is refused while one is tracked, and touching
// down halts a glide or slide where it is.
bool ScrollView::onTouchBegan(const Touch& touch) {
  if (!touchEnabled_ || touchId_ != -1 || !isVisible() || !containsWorldPoint(touch.getLocation()))
    return false;
  touchId_ = touch.getId();
  dragging_ = true;
  touchMoved_ = false;
  gliding_ = false;
  animating_ = false;
  velocity_ = {};
  sinceLastMove_ = 0;
  return true;
}

void ScrollView::onTouchMoved(const Touch& touch) {
  if (touch.getId() != touchId_) return;
  const Vec2 axes = allowedAxes();
  const Vec2 here = convertToNodeSpace(touch.getLocation());
  Vec2 delta;
  if (!touchMoved_) {
    const Vec2 travelled = here - convertToNodeSpace(touch.getStartLocation());
    // Only travel along allowed axes counts: in a vertical view a finger that went (30, 5) has
    // travelled 5, below the threshold of 7, and is still a tap.
    const Vec2 along(travelled.x * axes.x, travelled.y * axes.y);
    if (along.length() < kMoveThreshold) return;
    touchMoved_ = true;
    delta = along;  // the content catches up with the finger
  } else {
    const Vec2 step = here - convertToNodeSpace(touch.getPreviousLocation());
    delta = {step.x * axes.x, step.y * axes.y};
  }
  const Vec2 current = getContentOffset();
  Vec2 next = current + delta;
  const Vec2 low = minContainerOffset();
  const Vec2 high = maxContainerOffset();
  if (bounceable_) {
    // Past an edge the content follows the finger at half speed.
    if (next.x < low.x || next.x > high.x) next.x = current.x + delta.x / 2;
    // The whole step is halved, even the part before the edge: with a highest offset of 0, a step
    // of 10 from -4 would reach 6, so the content goes to 1.
    if (next.y < low.y || next.y > high.y) next.y = current.y + delta.y / 2;
  } else {
    next = clampVec(next, low, high);
  }
  // Speed comes from the finger's full step, not the halved one. 10 points after 1/60 s give 600
  // points per second; a second move in the same frame finds sinceLastMove_ at 0 and is divided by
  // 1/60 too.
  velocity_ = delta * (1.0f / std::max(sinceLastMove_, kMinMoveInterval));
  sinceLastMove_ = 0;
  moveContainerTo(next);
}

void ScrollView::onTouchEnded(const Touch& touch) {
  if (touch.getId() != touchId_) return;
  // Cleared before endDrag(), so isDragging() is already false if onSettled() runs.
  touchId_ = -1;
  dragging_ = false;
  endDrag(touchMoved_ && sinceLastMove_ < kFlickWindow);
}

void ScrollView::onTouchCancelled(const Touch& touch) {
  if (touch.getId() != touchId_) return;
  touchId_ = -1;
  dragging_ = false;
  endDrag(false);
}

// When a glide starts, settling is left to update(), which does it once the glide stops.
void ScrollView::endDrag(bool glide) {
  if (glide && velocity_.length() > kMinGlideSpeed) {
    gliding_ = true;
    return;
  }
  velocity_ = {};
  settle();
}

// An offset within 0.01 of the bounds counts as inside, so rounding cannot start another slide.
// Otherwise the slide back ends in a second call here, which then reports rest. A plain tap also
// arrives here and reports rest.
void ScrollView::settle() {
  const Vec2 current = getContentOffset();
  const Vec2 inside = clampedOffset(current);
  if (inside.distance(current) > 0.01f) {
    setContentOffsetInDuration(inside, kSettleSeconds);
    return;
  }
  onSettled();
}

// Frames ----------------------------------------------------------------------------

void ScrollView::update(float dt) {
  sinceLastMove_ += dt;
  if (gliding_) {
    const Vec2 current = getContentOffset();
    Vec2 next = current + velocity_ * dt;
    const Vec2 low = minContainerOffset();
    const Vec2 high = maxContainerOffset();
    const Vec2 inside = clampVec(next, low, high);
    bool stop = false;
    if (!(inside == next)) {
      if (bounceable_) {
        stop = true;  // leave the overshoot to the spring back
      } else {
        // Only the blocked axis loses its speed; a diagonal glide carries on along the edge.
        if (inside.x != next.x) velocity_.x = 0;
        if (inside.y != next.y) velocity_.y = 0;
        next = inside;
      }
    }
    // The power makes the slowdown independent of frame rate: two steps of 1/60 s keep as much as
    // one of 1/30 s. A glide at 1000 points per second is down to 20 after one second.
    velocity_ = velocity_ * std::pow(kDecelerationPerSecond, dt);
    moveContainerTo(next);
    if (stop || velocity_.length() < kMinGlideSpeed) {
      gliding_ = false;
      velocity_ = {};
      settle();
    }
    return;
  }
  if (animating_) {
    animationElapsed_ += dt;
    const float t = animationDuration_ > 0 ? std::min(1.0f, animationElapsed_ / animationDuration_) : 1.0f;
    // Starts fast and slows toward the end: at half the time, t = 0.5, three quarters of the way
    // is done.
    const float eased = 1 - (1 - t) * (1 - t);
    moveContainerTo(animationFrom_ + (animationTo_ - animationFrom_) * eased);
    if (t >= 1) {
      // Cleared before settle(), which may start a new slide and set it again.
      animating_ = false;
      settle();
    }
  }
}

// Drawing ---------------------------------------------------------------------------

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentTransform) {
  if (!isVisible()) return;
  if (!clipping_) {
    Node::visit(renderer, parentTransform);
    return;
  }
  const Size view = getViewSize();
  // The rectangle is in the view's own coordinates, so the view's transform is joined to the
  // parent's. Push and pop must enclose the drawing of the children.
  renderer.pushClip(Rect(0, 0, view.width, view.height), parentTransform * getNodeToParentTransform());
  Node::visit(renderer, parentTransform);
  renderer.popClip();
}

}  // namespace engine
