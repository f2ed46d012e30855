#pragma once

#include <variant>

#include "engine/Geometry.h"

namespace engine {

// One finger on the screen, in design coordinates.
class Touch {
 public:
  Touch() = default;
  Touch(int id, Vec2 location) : id_(id), location_(location), previous_(location), start_(location) {}

  int getId() const { return id_; }
  Vec2 getLocation() const { return location_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  Vec2 getDelta() const { return location_ - previous_; }

  void moveTo(Vec2 location) {
    previous_ = location_;
    location_ = location;
  }

 private:
  int id_ = 0;
  Vec2 location_;
  Vec2 previous_;
  Vec2 start_;
};

// Injected touch input: what the desktop game reads from its window and what tests
// replay. Locations are in design coordinates.
struct TouchBegan {
  int id = 0;
  Vec2 location;
};
struct TouchMoved {
  int id = 0;
  Vec2 location;
};
struct TouchEnded {
  int id = 0;
  Vec2 location;
};
struct TouchCancelled {
  int id = 0;
  Vec2 location;
};
using TouchEvent = std::variant<TouchBegan, TouchMoved, TouchEnded, TouchCancelled>;

}  // namespace engine
