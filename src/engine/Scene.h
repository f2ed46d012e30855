#pragma once

#include "engine/Node.h"

namespace engine {

// The root of a screen: a node as big as the design resolution, placed at the origin.
class Scene : public Node {
 public:
  static RefPtr<Scene> create();

 protected:
  Scene();
};

}  // namespace engine
