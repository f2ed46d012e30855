#pragma once

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchAllAtOnce.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Node.h"
#include "engine/Touch.h"

enum class XTTouchMode { OneByOne, AllAtOnce };

// Gesture layer over Base (a plain layer node or a screen controller): recognises
// horizontal swipes, taps, double taps and long taps and hands them to overridable hooks.
// Times are wall-clock milliseconds; points are in the layer's coordinates.
template <class Base>
class XTLayer : public Base {
 public:
  // Percent of the window width a swipe must travel horizontally.
  float swipeMinPercent = 30;
  int64_t swipeMaxTime = 500;
  int64_t longTapTime = 2000;
  int64_t doubleTapTime = 250;

  // Registers the touch listener of the current mode (true) or removes it (false).
  void xtTouchEnabled(bool enabled) {
    if (enabled == (xtListener_ != nullptr)) return;
    if (enabled) {
      registerXtListener();
    } else {
      removeXtListener();
    }
  }
  bool isXtTouchEnabled() const { return xtListener_ != nullptr; }
  void xtTouchMode(XTTouchMode mode) {
    if (mode == xtMode_) return;
    xtMode_ = mode;
    if (xtListener_) {
      removeXtListener();
      registerXtListener();
    }
  }
  XTTouchMode getXtTouchMode() const { return xtMode_; }
  // Whether the one-by-one listener hides the touches it claims from those below.
  void setSwallowsTouches(bool swallow) {
    xtSwallows_ = swallow;
    if (auto* one = dynamic_cast<engine::EventListenerTouchOneByOne*>(xtListener_.get())) {
      one->setSwallowTouches(swallow);
    }
  }

  // Hooks: nothing by default.
  virtual void xtTouchesBegan(engine::Vec2 point) { (void)point; }
  virtual void xtTouchesBegan(const std::vector<engine::Touch>& touches) { (void)touches; }
  virtual void xtTouchesMoved(engine::Vec2 point) { (void)point; }
  virtual void xtTouchesMoved(const std::vector<engine::Touch>& touches) { (void)touches; }
  virtual void xtTouchesEnded(engine::Vec2 point) { (void)point; }
  virtual void xtTouchesEnded(const std::vector<engine::Touch>& touches) { (void)touches; }
  virtual void xtTapGesture(engine::Vec2 point) { (void)point; }
  virtual void xtDoubleTapGesture(engine::Vec2 point) { (void)point; }
  virtual void xtLongTapGesture(engine::Vec2 point) { (void)point; }
  // direction 0: the finger moved right; 1: it moved left. speed in points per millisecond.
  virtual void xtSwipeGesture(int direction, float distance, float speed) {
    (void)direction;
    (void)distance;
    (void)speed;
  }

 protected:
  template <class... Args>
  explicit XTLayer(Args&&... args) : Base(std::forward<Args>(args)...) {}
  ~XTLayer() override { removeXtListener(); }

  static int64_t xtNow() { return engine::clock::nowMillis(); }

  void xtHandleBegan(const std::vector<engine::Touch>& touches) {
    if (touches.empty()) return;
    touchMoved = false;
    touchStartTime = xtNow();
    startPoint = currentPoint = this->convertToNodeSpace(touches.front().getLocation());
    xtTouchesBegan(startPoint);
    xtTouchesBegan(touches);
  }
  void xtHandleMoved(const std::vector<engine::Touch>& touches) {
    if (touches.empty()) return;
    touchMoved = true;
    currentPoint = this->convertToNodeSpace(touches.front().getLocation());
    xtTouchesMoved(currentPoint);
    xtTouchesMoved(touches);
  }
  // The classification of a finished touch; a view with its own rules replaces it.
  virtual void xtHandleEnded(const std::vector<engine::Touch>& touches) {
    if (touches.empty()) return;
    const int64_t elapsed = xtNow() - touchStartTime;
    endPoint = this->convertToNodeSpace(touches.front().getLocation());
    const float dx = startPoint.x - endPoint.x;
    const float dy = startPoint.y - endPoint.y;
    const float winWidth = engine::Director::getInstance()->getWinSize().width;
    if (std::fabs(dx) > std::fabs(dy) && winWidth > 0 && std::fabs(dx) / winWidth * 100 > swipeMinPercent &&
        elapsed < swipeMaxTime) {
      xtSwipe(dx, elapsed);
    } else {
      xtCountTap(elapsed);
    }
    xtTouchesEnded(endPoint);
    xtTouchesEnded(touches);
  }
  // Reports a swipe of horizontal travel dx (start minus end) that took elapsed ms.
  void xtSwipe(float dx, int64_t elapsed) {
    if (dx > 0) swipeDirection = 1;
    if (dx < 0) swipeDirection = 0;
    // A release in the same millisecond still has a finite speed.
    const float speed = std::fabs(dx) / static_cast<float>(std::max<int64_t>(elapsed, 1));
    xtSwipeGesture(swipeDirection, std::fabs(dx), speed);
  }
  // Long tap, or the first or second tap of a possible double tap.
  void xtCountTap(int64_t elapsed) {
    if (elapsed >= longTapTime) {
      xtLongTapGesture(endPoint);
      return;
    }
    if (tapCount == 0) {
      touchStartTime = xtNow();
      this->scheduleOnce([this](float) { xtTapHandler(); }, static_cast<float>(doubleTapTime) / 1000.0f,
                         kTapHandlerKey);
    }
    ++tapCount;
  }
  void xtTapHandler() {
    this->unschedule(kTapHandlerKey);
    if (tapCount == 1 && !touchMoved) xtTapGesture(endPoint);
    if (tapCount == 2) xtDoubleTapGesture(endPoint);
    tapCount = 0;
  }

  static constexpr const char* kTapHandlerKey = "xtTapHandler";

  int tapCount = 0;
  bool touchMoved = false;
  int64_t touchStartTime = 0;
  engine::Vec2 startPoint;
  engine::Vec2 currentPoint;
  engine::Vec2 endPoint;
  int swipeDirection = 0;

 private:
  void registerXtListener() {
    engine::RefPtr<engine::EventListener> created;
    if (xtMode_ == XTTouchMode::OneByOne) {
      auto one = engine::EventListenerTouchOneByOne::create();
      one->setSwallowTouches(xtSwallows_);
      one->onTouchBegan = [this](const engine::Touch& touch) {
        xtHandleBegan({touch});
        return true;
      };
      one->onTouchMoved = [this](const engine::Touch& touch) { xtHandleMoved({touch}); };
      one->onTouchEnded = [this](const engine::Touch& touch) { xtHandleEnded({touch}); };
      created = one;
    } else {
      auto all = engine::EventListenerTouchAllAtOnce::create();
      all->onTouchesBegan = [this](const std::vector<engine::Touch>& touches) { xtHandleBegan(touches); };
      all->onTouchesMoved = [this](const std::vector<engine::Touch>& touches) { xtHandleMoved(touches); };
      all->onTouchesEnded = [this](const std::vector<engine::Touch>& touches) { xtHandleEnded(touches); };
      created = all;
    }
    xtListener_ = created;
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(created,
                                                                                                  this);
  }
  void removeXtListener() {
    if (!xtListener_) return;
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(xtListener_.get());
    xtListener_.reset();
  }

  engine::RefPtr<engine::EventListener> xtListener_;
  XTTouchMode xtMode_ = XTTouchMode::OneByOne;
  bool xtSwallows_ = false;
};
