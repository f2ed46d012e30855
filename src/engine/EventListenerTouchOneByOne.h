#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/EventListener.h"
#include "engine/Touch.h"

namespace engine {

// Sees touches one at a time. onTouchBegan returns true to claim the touch: only a
// claimed touch is followed by moved, ended and cancelled. A claiming listener that
// swallows touches hides the touch from every listener after it.
class EventListenerTouchOneByOne final : public EventListener {
 public:
  static RefPtr<EventListenerTouchOneByOne> create();

  std::function<bool(const Touch&)> onTouchBegan;
  std::function<void(const Touch&)> onTouchMoved;
  std::function<void(const Touch&)> onTouchEnded;
  std::function<void(const Touch&)> onTouchCancelled;

  void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
  bool isSwallowTouches() const { return swallowTouches_; }

  bool hasClaimed(int touchId) const {
    return std::find(claimed_.begin(), claimed_.end(), touchId) != claimed_.end();
  }

 private:
  friend class EventDispatcher;
  EventListenerTouchOneByOne() : EventListener(Kind::touchOneByOne) {}
  void claim(int touchId) {
    if (!hasClaimed(touchId)) claimed_.push_back(touchId);
  }
  void unclaim(int touchId) { std::erase(claimed_, touchId); }

  bool swallowTouches_ = false;
  std::vector<int> claimed_;
};

}  // namespace engine
