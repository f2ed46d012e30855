#pragma once

#include <functional>
#include <vector>

#include "engine/EventListener.h"
#include "engine/Touch.h"

namespace engine {

// Sees every touch of an event together (those not swallowed by a one-by-one listener).
class EventListenerTouchAllAtOnce final : public EventListener {
 public:
  static RefPtr<EventListenerTouchAllAtOnce> create();

  std::function<void(const std::vector<Touch>&)> onTouchesBegan;
  std::function<void(const std::vector<Touch>&)> onTouchesMoved;
  std::function<void(const std::vector<Touch>&)> onTouchesEnded;
  std::function<void(const std::vector<Touch>&)> onTouchesCancelled;

 private:
  EventListenerTouchAllAtOnce() : EventListener(Kind::touchAllAtOnce) {}
};

}  // namespace engine
