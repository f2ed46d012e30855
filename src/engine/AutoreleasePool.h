#pragma once

#include <vector>

namespace engine {

class Ref;

// Holds references handed over by Ref::autorelease() and releases them on drain().
// The director drains the pool once per frame, after drawing.
class AutoreleasePool {
 public:
  static AutoreleasePool& current();

  void add(Ref* object) { objects_.push_back(object); }
  void drain();
  bool contains(const Ref* object) const;
  std::size_t size() const { return objects_.size(); }

 private:
  std::vector<Ref*> objects_;
};

}  // namespace engine
