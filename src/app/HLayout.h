#pragma once

#include <string>

#include "app/HChildOrder.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

// Loading designer layouts with the game's defaults (child order: app/HChildOrder.h).
namespace H {

// The cap insets every nine-slice sprite of a loaded layout gets.
extern const engine::Rect defaultS9SpriteInset;
// The tag of a layout root added to a parent by readFile(name, parent).
constexpr int kLayoutRootTag = 1982;

// Loads layout name through the shared node-loader registry and gives every nine-slice
// sprite of it defaultS9SpriteInset. A missing or broken layout is logged (H::LogError and
// the host's analytics error log) and yields an empty node carrying an empty timeline
// manager, so the caller finds no children rather than crashing.
engine::RefPtr<engine::Node> readFile(const std::string& name);
// The same, then tags the root 1982, orders its children (AssignZOrder), adds it to
// parent (when there is one) and gives every nine-slice sprite under parent the insets.
engine::RefPtr<engine::Node> readFile(const std::string& name, engine::Node* parent);

// Depth-first over node and its descendants.
void applyDefaultS9SpriteInset(engine::Node* node);

}  // namespace H
