// The one switch over all input delivery, declared with the event bus.
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "ui/events/EventProcessor.h"

namespace tavlo2 {
namespace {
DispatchSwitchProbe& probe() {
  // Constructed on first use, so a probe can be set even during another file's static
  // initialisation.
  static DispatchSwitchProbe instance;
  return instance;
}
}  // namespace

bool getEventDispatcherEnabled() {
  return engine::Director::getInstance()->getEventDispatcher()->isEnabled();
}

void setDispatchSwitchProbe(DispatchSwitchProbe newProbe) { probe() = std::move(newProbe); }

bool setEventDispatcherEnabled(bool enabled, engine::SourceLocation where) {
  // Told before the switch changes, and also when enabled equals the current value.
  if (probe()) probe()(enabled, where);
  engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  // Read before the change, so that a caller can later restore the earlier state.
  const bool previous = dispatcher->isEnabled();
  dispatcher->setEnabled(enabled);
  return previous;
}

}  // namespace tavlo2
