#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine::layout {

// "particles": the fields of ParticleEmitterConfig by their names ("emissionRate",
// "life", "gravity" [x, y], "startColor", "seed", ...; "image" and "blendFunc" too).
class ParticleEmitterLoader : public NodeLoader {
 public:
  RefPtr<Node> createNode() override;
  PropertyResult onHandleProperty(Node* node, const std::string& name, const PropertyValue& value) override;
};

}  // namespace engine::layout
