#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/layout/NodeLoaderLibrary.h"

namespace engine::layout {

// The outcome of reading a layout: the root of a new tree (carrying its TimelineManager
// as user object), or no root and what is wrong, starting with the layout's name.
struct LayoutResult {
  RefPtr<Node> root;
  std::string error;
  bool ok() const { return root != nullptr; }
};

// Builds node trees from layout files (the format is described in docs/layouts.md).
// A layout is named without its ".json": the reader looks for "<name>.json", then
// "layouts/<name>.json", through FileUtils' search paths (a name ending in ".json" is
// looked up as it stands, then under "layouts/"). Any fault of a file, or of a file it
// embeds, fails the whole read with a message; nothing is half built.
class LayoutReader {
 public:
  static constexpr int kMaxNesting = 64;  // node depth and sub-layout depth

  explicit LayoutReader(const NodeLoaderLibrary& library = NodeLoaderLibrary::shared());

  LayoutResult readFile(const std::string& name) const;

  // The full path a layout name stands for, "" when there is no such file.
  static std::string findLayoutFile(const std::string& name);

 private:
  const NodeLoaderLibrary& library_;
};

}  // namespace engine::layout
