#pragma once

#include <cstdint>

#include "engine/Ref.h"

namespace engine {

class Node;

// Base of the input listeners. The event dispatcher retains a registered listener and
// releases it when it is removed.
class EventListener : public Ref {
 public:
  enum class Kind { touchOneByOne, touchAllAtOnce };

  Kind getKind() const { return kind_; }
  // A disabled listener stays registered but receives nothing.
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  bool isRegistered() const { return registered_; }
  // The node whose drawing order ranks it (scene-graph priority), or null.
  Node* getAssociatedNode() const { return node_; }
  // 0 for scene-graph priority.
  int getFixedPriority() const { return fixedPriority_; }

 protected:
  explicit EventListener(Kind kind) : kind_(kind) {}

 private:
  friend class EventDispatcher;
  Kind kind_;
  bool enabled_ = true;
  bool registered_ = false;
  Node* node_ = nullptr;
  int fixedPriority_ = 0;
  uint64_t registrationOrder_ = 0;
};

}  // namespace engine
