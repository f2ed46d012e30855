/*
 * Reads designer layouts into node trees and gives their Scale9Sprite nodes the default cap
 * insets. Both readFile() forms go through load(); the one with a parent also tags the root,
 * orders its children and attaches it.
 */
#include "app/HLayout.h"

#include "app/HLog.h"
#include "app/HostBridge.h"
#include "engine/Scale9Sprite.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/TimelineManager.h"

namespace H {

const engine::Rect defaultS9SpriteInset{4, 4, 2, 2};

namespace {
engine::RefPtr<engine::Node> load(const std::string& name) {
  engine::RefPtr<engine::Node> root;
  {
    const engine::layout::LayoutReader reader;  // released right after the read
    auto result = reader.readFile(name);
    if (result.ok()) {
      root = result.root;
    } else {
      LogError("Layout Error", result.error);
      analyticsLogError("Layout Error " + result.error);
    }
  }
  // A failed read still yields an empty node carrying a timeline manager, so callers get a usable
  // root.
  if (!root) {
    root = engine::Node::create();
    root->setUserObject(engine::layout::TimelineManager::create(root.get()).get());
  }
  return root;
}
}  // namespace

engine::RefPtr<engine::Node> readFile(const std::string& name) {
  auto root = load(name);
  applyDefaultS9SpriteInset(root.get());
  return root;
}

engine::RefPtr<engine::Node> readFile(const std::string& name, engine::Node* parent) {
  auto root = load(name);
  root->setTag(kLayoutRootTag);
  AssignZOrder(root.get());
  if (parent) parent->addChild(root.get());
  // With a parent the walk starts there, so sprites it already held are set to the default insets
  // as well.
  applyDefaultS9SpriteInset(parent ? parent : root.get());
  return root;
}

void applyDefaultS9SpriteInset(engine::Node* node) {
  if (!node) return;
  if (auto* sprite = dynamic_cast<engine::Scale9Sprite*>(node)) sprite->setCapInsets(defaultS9SpriteInset);
  for (engine::Node* child : node->getChildren()) applyDefaultS9SpriteInset(child);
}

}  // namespace H
