#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/EventListener.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Touch.h"

namespace engine {

class Node;

// Delivers touches to listeners (owned by the director).
//
// Order: fixed-priority listeners below 0 (lowest first), then scene-graph listeners in
// reverse drawing order (the node drawn on top first; the overlay node is drawn above
// the running scene), then fixed-priority listeners above 0. Equal ranks keep their
// registration order. A scene-graph listener receives nothing while its node is not
// drawn: not in the running scene or the overlay, or hidden by itself or an ancestor.
//
// Per event, one-by-one listeners see each touch first (claiming on began, swallowing);
// all-at-once listeners then get the touches nobody swallowed. Listeners added during a
// dispatch wait for the next event; listeners removed during it are not called again.
// When the dispatcher is disabled, nothing is delivered.
class EventDispatcher {
 public:
  EventDispatcher() = default;
  ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // Ranks listener by node's place in the drawing order. False (nothing registered) for a
  // null or already registered listener, or a null node.
  bool addEventListenerWithSceneGraphPriority(const RefPtr<EventListener>& listener, Node* node);
  // priority must not be 0 (that rank belongs to the scene graph).
  bool addEventListenerWithFixedPriority(const RefPtr<EventListener>& listener, int priority);
  void removeEventListener(EventListener* listener);
  void removeEventListenersForTarget(Node* node);
  void removeAllEventListeners();
  std::size_t listenerCount() const { return listeners_.size(); }

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  // Injection, in design coordinates.
  void dispatch(const TouchEvent& event);
  void handleTouchesBegin(const std::vector<int>& ids, const std::vector<Vec2>& points);
  void handleTouchesMove(const std::vector<int>& ids, const std::vector<Vec2>& points);
  void handleTouchesEnd(const std::vector<int>& ids, const std::vector<Vec2>& points);
  void handleTouchesCancel(const std::vector<int>& ids, const std::vector<Vec2>& points);

  // Touches currently down.
  std::size_t activeTouchCount() const { return activeTouches_.size(); }

  // Listeners in delivery order, as the next event would see them (tests, diagnostics).
  std::vector<EventListener*> listenersInDeliveryOrder() const;

 private:
  enum class Phase { began, moved, ended, cancelled };
  void handle(Phase phase, const std::vector<int>& ids, const std::vector<Vec2>& points);
  std::vector<RefPtr<EventListener>> orderedListeners() const;
  void registerListener(const RefPtr<EventListener>& listener);

  std::vector<RefPtr<EventListener>> listeners_;  // registration order
  std::unordered_map<const Node*, std::vector<EventListener*>> byNode_;
  std::map<int, Touch> activeTouches_;
  uint64_t registrations_ = 0;
  bool enabled_ = true;
};

}  // namespace engine
