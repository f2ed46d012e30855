#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/layout/NodeLoader.h"

namespace engine::layout {

// Loaders by layout type name. The shared library starts with the standard types:
// "node", "layer", "colorLayer", "sprite", "nineSlice", "label", "radialProgress",
// "particles" ("layout", an embedded sub-layout, is the reader's own). Registering a
// name again replaces its loader, which is how the game puts in its label class.
class NodeLoaderLibrary {
 public:
  // The process-wide library; the process reset restores the standard loaders.
  static NodeLoaderLibrary& shared();

  NodeLoaderLibrary();  // with the standard loaders
  NodeLoaderLibrary(const NodeLoaderLibrary&) = delete;
  NodeLoaderLibrary& operator=(const NodeLoaderLibrary&) = delete;

  void registerLoader(const std::string& typeName, std::shared_ptr<NodeLoader> loader);
  void unregisterLoader(const std::string& typeName);
  void registerStandardLoaders();
  // Null when the type is unknown.
  std::shared_ptr<NodeLoader> find(const std::string& typeName) const;

 private:
  std::map<std::string, std::shared_ptr<NodeLoader>> loaders_;
};

}  // namespace engine::layout
