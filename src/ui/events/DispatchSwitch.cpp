// The one switch over all input delivery, declared with the event bus.
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "ui/events/EventProcessor.h"

namespace tavlo2 {

bool getEventDispatcherEnabled() {
  return engine::Director::getInstance()->getEventDispatcher()->isEnabled();
}

bool setEventDispatcherEnabled(bool enabled) {
  engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  const bool previous = dispatcher->isEnabled();
  dispatcher->setEnabled(enabled);
  return previous;
}

}  // namespace tavlo2
