/*
 * Registers touch listeners and delivers touches to them in priority order. Each call to handle()
 * updates the known touches, takes an ordered snapshot of the listeners, offers every touch to the
 * one-by-one listeners, and passes those not swallowed as one batch to the all-at-once listeners.
 * listeners_ holds the owning references, while byNode_ indexes the scene-graph listeners by raw
 * pointer, so both must change together. A listener's registered_ flag tells a delivery in
 * progress that it has been removed.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/EventListener.h"
#include "engine/EventListenerTouchAllAtOnce.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {

RefPtr<EventListenerTouchOneByOne> EventListenerTouchOneByOne::create() {
  return RefPtr<EventListenerTouchOneByOne>::adopt(new EventListenerTouchOneByOne());
}

RefPtr<EventListenerTouchAllAtOnce> EventListenerTouchAllAtOnce::create() {
  return RefPtr<EventListenerTouchAllAtOnce>::adopt(new EventListenerTouchAllAtOnce());
}

namespace {
using ListenersByNode = std::unordered_map<const Node*, std::vector<EventListener*>>;
// Appends the listener lists of the nodes that carry listeners, in the order Node::visit
// draws them.
void collectInDrawOrder(Node* node, const ListenersByNode& byNode,
                        std::vector<const std::vector<EventListener*>*>& drawn) {
  // An invisible node hides its whole subtree, so listeners on its descendants get no touches
  // either.
  if (!node->isVisible()) return;
  const auto& children = node->getChildren();
  std::size_t i = 0;
  // Relies on children being sorted by local z-order: with -1, 0 and 2, the first child comes
  // before the node itself and the other two after it.
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
    collectInDrawOrder(children[i], byNode, drawn);
  }
  if (node->isRunning()) {
    auto found = byNode.find(node);
    // Points into the map, so the result is valid only until byNode_ changes; orderedListeners()
    // uses it up before any handler runs.
    if (found != byNode.end()) drawn.push_back(&found->second);
  }
  for (; i < children.size(); ++i) collectInDrawOrder(children[i], byNode, drawn);
}
}  // namespace

// Listeners may outlive the dispatcher through other references; removing them resets their
// registered_ and node_.
EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

// Callers have already checked registered_ and set the node or priority. The reference stored here
// is what keeps the listener alive while it is registered.
void EventDispatcher::registerListener(const RefPtr<EventListener>& listener) {
  listener->registered_ = true;
  listener->registrationOrder_ = ++registrations_;
  listeners_.push_back(listener);
}

bool EventDispatcher::addEventListenerWithSceneGraphPriority(const RefPtr<EventListener>& listener,
                                                             Node* node) {
  if (!listener || !node || listener->registered_) return false;
  // The node is not retained, so its listeners have to be removed before it is destroyed;
  // removeEventListenersForTarget() does this.
  listener->node_ = node;
  listener->fixedPriority_ = 0;
  registerListener(listener);
  byNode_[node].push_back(listener.get());
  return true;
}

bool EventDispatcher::addEventListenerWithFixedPriority(const RefPtr<EventListener>& listener, int priority) {
  // Priority 0 is refused because it marks scene-graph listeners, and orderedListeners() tells the
  // two kinds apart by it.
  if (!listener || priority == 0 || listener->registered_) return false;
  listener->node_ = nullptr;
  listener->fixedPriority_ = priority;
  registerListener(listener);
  return true;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  if (!listener || !listener->registered_) return;
  // Cleared first: handle() may be going through a snapshot that still holds this listener, and
  // skips it from now on.
  listener->registered_ = false;
  if (listener->node_) {
    auto found = byNode_.find(listener->node_);
    if (found != byNode_.end()) {
      std::erase(found->second, listener);
      // Empty lists are dropped, so that byNode_.empty() means no listener is tied to a node.
      if (found->second.empty()) byNode_.erase(found);
    }
  }
  listener->node_ = nullptr;
  // Last: this may release the listener.
  auto position = std::find(listeners_.begin(), listeners_.end(), listener);
  if (position != listeners_.end()) listeners_.erase(position);
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
  auto found = byNode_.find(node);
  if (found == byNode_.end()) return;
  // A copy, because each removal edits the stored list and the last one erases its map entry.
  const std::vector<EventListener*> listeners = found->second;
  for (EventListener* listener : listeners) removeEventListener(listener);
}

void EventDispatcher::removeAllEventListeners() {
  // The copied references keep each listener alive during its removal. Forgetting the active
  // touches means that later moves or ends of fingers still down are ignored.
  const std::vector<RefPtr<EventListener>> listeners = listeners_;
  for (const auto& listener : listeners) removeEventListener(listener.get());
  activeTouches_.clear();
}

// Gives negative priorities, then scene-graph listeners from the topmost node down, then positive
// priorities. With fixed listeners at -5 and 10 and node B drawn over node A, the order is -5, B,
// A, 10. Returning references lets a handler remove any listener without destroying it in
// mid-delivery.
std::vector<RefPtr<EventListener>> EventDispatcher::orderedListeners() const {
  std::vector<RefPtr<EventListener>> fixed;
  for (const auto& listener : listeners_) {
    if (listener->fixedPriority_ != 0) fixed.push_back(listener);
  }
  // The stable sort keeps listeners of equal priority in the order they were registered.
  std::stable_sort(fixed.begin(), fixed.end(), [](const auto& left, const auto& right) {
    return left->fixedPriority_ < right->fixedPriority_;
  });

  std::vector<const std::vector<EventListener*>*> drawn;
  if (!byNode_.empty()) {
    const Director* director = Director::getInstance();
    // Only nodes reached from the running scene or the overlay are collected. The overlay is added
    // last, so the reversal below puts it first.
    if (Node* scene = director->getRunningScene()) collectInDrawOrder(scene, byNode_, drawn);
    if (Node* overlay = director->getNotificationNode()) collectInDrawOrder(overlay, byNode_, drawn);
  }

  std::vector<RefPtr<EventListener>> ordered;
  ordered.reserve(listeners_.size());
  auto firstPositive =
      std::find_if(fixed.begin(), fixed.end(), [](const auto& l) { return l->fixedPriority_ > 0; });
  ordered.insert(ordered.end(), fixed.begin(), firstPositive);
  // Nodes are reversed, but listeners on the same node keep their registration order.
  for (auto node = drawn.rbegin(); node != drawn.rend(); ++node) {
    for (EventListener* listener : **node) ordered.emplace_back(listener);
  }
  ordered.insert(ordered.end(), firstPositive, fixed.end());
  return ordered;
}

std::vector<EventListener*> EventDispatcher::listenersInDeliveryOrder() const {
  std::vector<EventListener*> result;
  // The references end with the loop, so a returned pointer is good only while its listener stays
  // registered or is held elsewhere.
  for (const auto& listener : orderedListeners()) result.push_back(listener.get());
  return result;
}

void EventDispatcher::handle(Phase phase, const std::vector<int>& ids, const std::vector<Vec2>& points) {
  if (!enabled_) return;
  // Ids and points are paired by index; extras in the longer list are ignored.
  const std::size_t count = std::min(ids.size(), points.size());
  std::vector<Touch> touches;
  for (std::size_t i = 0; i < count; ++i) {
    const int id = ids[i];
    if (phase == Phase::began) {
      // A touch id that never ended (input was off meanwhile) starts afresh.
      for (const auto& listener : listeners_) {
        if (listener->kind_ == EventListener::Kind::touchOneByOne) {
          static_cast<EventListenerTouchOneByOne*>(listener.get())->unclaim(id);
        }
      }
      activeTouches_[id] = Touch(id, points[i]);
      touches.push_back(activeTouches_[id]);
      continue;
    }
    auto found = activeTouches_.find(id);
    if (found == activeTouches_.end()) continue;  // never began: nothing follows it
    // Moves the stored touch before copying it, so handlers see the new location, also when the
    // touch ends or is cancelled.
    found->second.moveTo(points[i]);
    touches.push_back(found->second);
  }
  if (touches.empty()) return;

  const bool finishing = phase == Phase::ended || phase == Phase::cancelled;
  const std::vector<RefPtr<EventListener>> ordered = orderedListeners();
  std::vector<Touch> unswallowed;
  for (const Touch& touch : touches) {
    bool swallowed = false;
    for (const auto& listener : ordered) {
      // Checked before each listener, since a handler may switch the dispatcher off; the clean-up
      // of finished touches at the end still runs.
      if (!enabled_) break;
      // The snapshot may be out of date: an earlier handler can have removed or disabled this
      // listener.
      if (listener->kind_ != EventListener::Kind::touchOneByOne || !listener->registered_ ||
          !listener->enabled_) {
        continue;
      }
      auto& one = static_cast<EventListenerTouchOneByOne&>(*listener);
      bool claimed = false;
      if (phase == Phase::began) {
        // Only a listener whose onTouchBegan returns true claims the touch and receives its later
        // phases; without that handler it gets none of them.
        claimed = one.onTouchBegan && one.onTouchBegan(touch);
        if (claimed) one.claim(touch.getId());
      } else if (one.hasClaimed(touch.getId())) {
        claimed = true;
        // The claim is given up before the handler runs, so the touch is already over for this
        // listener while the handler executes.
        if (finishing) one.unclaim(touch.getId());
        const auto& handler = phase == Phase::moved   ? one.onTouchMoved
                              : phase == Phase::ended ? one.onTouchEnded
                                                      : one.onTouchCancelled;
        if (handler) handler(touch);
      }
      // Swallowing needs a claim and is decided for each touch and phase separately.
      if (claimed && one.swallowTouches_) {
        swallowed = true;
        break;
      }
    }
    if (!swallowed) unswallowed.push_back(touch);
  }

  // If touches 1 and 2 arrive together and 1 is swallowed, these listeners are called once with
  // only touch 2; if both are swallowed, they are not called.
  if (!unswallowed.empty()) {
    for (const auto& listener : ordered) {
      if (!enabled_) break;
      if (listener->kind_ != EventListener::Kind::touchAllAtOnce || !listener->registered_ ||
          !listener->enabled_) {
        continue;
      }
      auto& all = static_cast<EventListenerTouchAllAtOnce&>(*listener);
      const auto& handler = phase == Phase::began   ? all.onTouchesBegan
                            : phase == Phase::moved ? all.onTouchesMoved
                            : phase == Phase::ended ? all.onTouchesEnded
                                                    : all.onTouchesCancelled;
      if (handler) handler(unswallowed);
    }
  }

  if (finishing) {
    for (const Touch& touch : touches) {
      activeTouches_.erase(touch.getId());
      // Goes through listeners_ rather than the snapshot, because disabled listeners, those on
      // hidden nodes and those behind a swallowing one may still hold a claim on this id.
      for (const auto& listener : listeners_) {
        if (listener->kind_ == EventListener::Kind::touchOneByOne) {
          static_cast<EventListenerTouchOneByOne*>(listener.get())->unclaim(touch.getId());
        }
      }
    }
  }
}

void EventDispatcher::handleTouchesBegin(const std::vector<int>& ids, const std::vector<Vec2>& points) {
  handle(Phase::began, ids, points);
}
void EventDispatcher::handleTouchesMove(const std::vector<int>& ids, const std::vector<Vec2>& points) {
  handle(Phase::moved, ids, points);
}
void EventDispatcher::handleTouchesEnd(const std::vector<int>& ids, const std::vector<Vec2>& points) {
  handle(Phase::ended, ids, points);
}
void EventDispatcher::handleTouchesCancel(const std::vector<int>& ids, const std::vector<Vec2>& points) {
  handle(Phase::cancelled, ids, points);
}

void EventDispatcher::dispatch(const TouchEvent& event) {
  std::visit(
      [this](const auto& touch) {
        using T = std::decay_t<decltype(touch)>;
        // The phase follows from the event's type at compile time; any type other than the three
        // named counts as cancelled. Each event carries one touch, passed on as one-element lists.
        const Phase phase = std::is_same_v<T, TouchBegan>   ? Phase::began
                            : std::is_same_v<T, TouchMoved> ? Phase::moved
                            : std::is_same_v<T, TouchEnded> ? Phase::ended
                                                            : Phase::cancelled;
        handle(phase, {touch.id}, {touch.location});
      },
      event);
}

}  // namespace engine
