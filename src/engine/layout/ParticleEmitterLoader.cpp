/*
 * Creates particle emitters and turns layout properties into changes of their configuration. Each
 * property takes a copy of the emitter's current configuration, finds the field through the name
 * tables or the special cases below them, and writes the copy back once the value has been read.
 * Names found in neither go to the base loader, and a value of the wrong type returns before
 * anything is written.
 */
#include "engine/layout/ParticleEmitterLoader.h"

#include <cmath>
#include <utility>

#include "engine/ParticleEmitter.h"
#include "engine/layout/BlendModeProperty.h"

namespace engine::layout {

namespace {
using Config = ParticleEmitterConfig;

// Each entry pairs a property name with a pointer to the member it sets, so a new float field
// needs only a line here. The other tables do the same for their types, and the loops below differ
// only in the reader and the error text.
constexpr std::pair<const char*, float Config::*> kNumbers[] = {
    {"duration", &Config::duration},   {"emissionRate", &Config::emissionRate},
    {"life", &Config::life},           {"lifeVariance", &Config::lifeVariance},
    {"speed", &Config::speed},         {"speedVariance", &Config::speedVariance},
    {"angle", &Config::angle},         {"angleVariance", &Config::angleVariance},
    {"startSize", &Config::startSize}, {"startSizeVariance", &Config::startSizeVariance},
    {"endSize", &Config::endSize},     {"spin", &Config::spin},
};
constexpr std::pair<const char*, Vec2 Config::*> kPairs[] = {
    {"gravity", &Config::gravity},
    {"positionVariance", &Config::positionVariance},
};
constexpr std::pair<const char*, Color3B Config::*> kColors[] = {
    {"startColor", &Config::startColor},
    {"endColor", &Config::endColor},
};
constexpr std::pair<const char*, uint8_t Config::*> kOpacities[] = {
    {"startOpacity", &Config::startOpacity},
    {"endOpacity", &Config::endOpacity},
};
}  // namespace

RefPtr<Node> ParticleEmitterLoader::createNode() { return ParticleEmitter::create(); }

PropertyResult ParticleEmitterLoader::onHandleProperty(Node* node, const std::string& name,
                                                       const PropertyValue& value) {
  using R = PropertyResult;
  auto* emitter = dynamic_cast<ParticleEmitter*>(node);
  if (!emitter) return NodeLoader::onHandleProperty(node, name, value);
  Config config = emitter->getConfig();
  bool known = false;
  // The loops run on after a match because a name occurs once across the tables; known records
  // that some field was changed.
  for (const auto& [key, field] : kNumbers) {
    if (name != key) continue;
    auto number = value.asNumber();
    if (!number) return R::wrongType("a number");
    config.*field = *number;
    known = true;
  }
  for (const auto& [key, field] : kPairs) {
    if (name != key) continue;
    auto pair = value.asVec2();
    if (!pair) return R::wrongType("[x, y]");
    config.*field = *pair;
    known = true;
  }
  for (const auto& [key, field] : kColors) {
    if (name != key) continue;
    auto color = value.asColor();
    if (!color) return R::wrongType("[r, g, b] or \"#rrggbb\"");
    config.*field = *color;
    known = true;
  }
  for (const auto& [key, field] : kOpacities) {
    if (name != key) continue;
    auto opacity = value.asOpacity();
    if (!opacity) return R::wrongType("a number from 0 to 255");
    config.*field = *opacity;
    known = true;
  }
  if (name == "maxParticles" || name == "seed") {
    // asInt() stops at int's maximum, so a seed above 2147483647 is refused although the field is
    // unsigned. Negative numbers are refused before the casts, which would turn -1 into a huge
    // count.
    auto count = value.asInt();
    if (!count || *count < 0) return R::wrongType("a whole number, not negative");
    name == "seed" ? config.seed = static_cast<uint32_t>(*count)
                   : config.maxParticles = static_cast<std::size_t>(*count);
    known = true;
  } else if (name == "image") {
    auto image = value.asString();
    if (!image) return R::wrongType("a file name");
    config.image = *image;
    known = true;
  } else if (name == "blendFunc") {
    auto blend = readBlendMode(value);
    if (!blend) return R::wrongType("\"normal\" or \"additive\"");
    config.blend = *blend;
    known = true;
  }
  // The copy is still unchanged here, so the emitter is left alone and the base decides whether
  // the name is known.
  if (!known) return NodeLoader::onHandleProperty(node, name, value);
  emitter->setConfig(config);
  return R::applied();
}

}  // namespace engine::layout
