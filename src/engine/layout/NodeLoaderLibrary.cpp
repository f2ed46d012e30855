/*
 * Keeps one loader per layout type name and hands them out by name. Construction fills in the
 * standard loaders; later registrations add or overwrite entries. A lookup returns shared
 * ownership, so a loader already found stays alive when its entry is replaced or removed.
 */
#include "engine/layout/NodeLoaderLibrary.h"

#include "engine/ProcessSlot.h"
#include "engine/layout/LabelLoader.h"
#include "engine/layout/LayerColorLoader.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/ParticleEmitterLoader.h"
#include "engine/layout/ProgressTimerLoader.h"
#include "engine/layout/Scale9SpriteLoader.h"
#include "engine/layout/SpriteLoader.h"

namespace engine::layout {

NodeLoaderLibrary& NodeLoaderLibrary::shared() {
  static ProcessSlot<std::unique_ptr<NodeLoaderLibrary>> current;
  // An empty slot gets a newly built library, so custom loaders must be registered again after the
  // slot has been emptied.
  if (!*current) current = std::make_unique<NodeLoaderLibrary>();
  return **current;
}

NodeLoaderLibrary::NodeLoaderLibrary() { registerStandardLoaders(); }

void NodeLoaderLibrary::registerStandardLoaders() {
  // Calling this again overwrites these names, undoing replacements, but leaves entries under
  // other names alone.
  registerLoader("node", std::make_shared<NodeLoader>());
  registerLoader("layer", std::make_shared<LayerLoader>());
  registerLoader("colorLayer", std::make_shared<LayerColorLoader>());
  registerLoader("sprite", std::make_shared<SpriteLoader>());
  registerLoader("nineSlice", std::make_shared<Scale9SpriteLoader>());
  registerLoader("label", std::make_shared<LabelLoader>());
  registerLoader("radialProgress", std::make_shared<ProgressTimerLoader>());
  registerLoader("particles", std::make_shared<ParticleEmitterLoader>());
}

void NodeLoaderLibrary::registerLoader(const std::string& typeName, std::shared_ptr<NodeLoader> loader) {
  // Null loaders are not stored, so a null from find() can only mean an unknown name.
  if (typeName.empty() || !loader) return;
  loaders_[typeName] = std::move(loader);
}

void NodeLoaderLibrary::unregisterLoader(const std::string& typeName) { loaders_.erase(typeName); }

std::shared_ptr<NodeLoader> NodeLoaderLibrary::find(const std::string& typeName) const {
  auto found = loaders_.find(typeName);
  return found == loaders_.end() ? nullptr : found->second;
}

}  // namespace engine::layout
