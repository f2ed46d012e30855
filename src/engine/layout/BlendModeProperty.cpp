/*
 * Maps a property string to a blend mode; a non-string and an unknown or differently cased word
 * give nullopt.
 */
#include "engine/layout/BlendModeProperty.h"

namespace engine::layout {

std::optional<BlendMode> readBlendMode(const PropertyValue& value) {
  auto name = value.asString();
  if (!name) return std::nullopt;
  if (*name == "normal") return BlendMode::Normal;
  if (*name == "additive") return BlendMode::Additive;
  return std::nullopt;
}

}  // namespace engine::layout
