/*
 * Ties one engine touch listener to one node: attaching creates the listener, keeps a reference to
 * it, lets the derived class bind its handlers and only then registers it with the dispatcher.
 * Detaching clears both pointers, so the proxy can be attached again. The typed accessors check
 * the listener's kind before they cast.
 */
#include "ui/events/TouchProxy.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchAllAtOnce.h"
#include "engine/EventListenerTouchOneByOne.h"

namespace tavlo2 {

TouchProxy::~TouchProxy() { TouchProxy::tiniTouchListener(); }

bool TouchProxy::initTouchListener(engine::Node* touchNode, bool allAtOnce) {
  if (listener || node || !touchNode) return false;
  engine::RefPtr<engine::EventListener> created;
  if (allAtOnce) {
    created = engine::EventListenerTouchAllAtOnce::create();
  } else {
    created = engine::EventListenerTouchOneByOne::create();
  }
  created->setEnabled(true);
  listener = created.leak();
  // The node member is still null here, so an override can use the listener but not node or
  // isTouchListenerAttached().
  registerListenerFunctions();
  node = touchNode;
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
      engine::RefPtr<engine::EventListener>(listener), node);
  return true;
}

void TouchProxy::tiniTouchListener() {
  if (!listener || !node) return;
  // The dispatcher lets go first, while the reference held here still keeps the listener alive.
  engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
  listener->release();
  listener = nullptr;
  node = nullptr;
}

void TouchProxy::registerListenerFunctions() {}

engine::EventListenerTouchOneByOne* TouchProxy::oneByOneListener() const {
  if (!listener || listener->getKind() != engine::EventListener::Kind::touchOneByOne) return nullptr;
  return static_cast<engine::EventListenerTouchOneByOne*>(listener);
}

engine::EventListenerTouchOneByOne* TouchProxy::swallowingListener() const {
  engine::EventListenerTouchOneByOne* one = oneByOneListener();
  if (one) one->setSwallowTouches(true);
  return one;
}

engine::EventListenerTouchAllAtOnce* TouchProxy::allAtOnceListener() const {
  if (!listener || listener->getKind() != engine::EventListener::Kind::touchAllAtOnce) return nullptr;
  return static_cast<engine::EventListenerTouchAllAtOnce*>(listener);
}

}  // namespace tavlo2
