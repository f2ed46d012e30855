#pragma once

#include "engine/EventListener.h"
#include "ui/events/EventProcessor.h"

namespace engine {
class EventListenerTouchAllAtOnce;
class EventListenerTouchOneByOne;
class Node;
}  // namespace engine

namespace tavlo2 {

// Mixed into controls and panels that receive touches. initTouchListener() creates the
// engine listener, lets the derived class bind its handlers in registerListenerFunctions()
// and registers the listener at the node's place in the drawing order.
class TouchProxy {
 public:
  TouchProxy() = default;
  TouchProxy(const TouchProxy&) = delete;
  TouchProxy& operator=(const TouchProxy&) = delete;
  virtual ~TouchProxy();

  // False, changing nothing, when the proxy is already attached or node is null.
  virtual bool initTouchListener(engine::Node* node, bool allAtOnce);
  // Unregisters and releases the listener when attached; idle afterwards.
  virtual void tiniTouchListener();
  // Where derived classes bind their touch handlers to the listener. Nothing here.
  virtual void registerListenerFunctions();

  bool isTouchListenerAttached() const { return listener != nullptr && node != nullptr; }

 protected:
  // The listener as its kind, or null when it is of the other kind (or absent).
  engine::EventListenerTouchOneByOne* oneByOneListener() const;
  // The one-by-one listener set to swallow the touches it claims (the widgets' kind), or null.
  engine::EventListenerTouchOneByOne* swallowingListener() const;
  engine::EventListenerTouchAllAtOnce* allAtOnceListener() const;

  PerInstanceEvents events;
  engine::EventListener* listener = nullptr;  // holds one reference
  engine::Node* node = nullptr;               // not owned
};

}  // namespace tavlo2
