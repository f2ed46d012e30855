#pragma once

#include <optional>

#include "engine/Renderer.h"
#include "engine/layout/PropertyValue.h"

namespace engine::layout {

// "blendFunc": "normal" or "additive".
std::optional<BlendMode> readBlendMode(const PropertyValue& value);

}  // namespace engine::layout
