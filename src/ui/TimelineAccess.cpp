#include "ui/TimelineAccess.h"

#include "engine/Node.h"

namespace tavlo2::timeline {

// Until layouts carry timeline managers every root is unanimated.
bool hasManager(const engine::Node* root) { return root != nullptr && false; }

engine::Node* managingAncestor(engine::Node* node) {
  for (; node; node = node->getParent()) {
    if (hasManager(node)) return node;
  }
  return nullptr;
}

bool run(engine::Node* root, const std::string& name) {
  (void)name;
  return hasManager(root);
}

void setCompletion(engine::Node* root, std::function<void()> completion) {
  (void)root;
  (void)completion;
}

std::string lastCompleted(const engine::Node* root) {
  (void)root;
  return {};
}

std::string running(const engine::Node* root) {
  (void)root;
  return {};
}

std::vector<std::pair<int, std::string>> list(const engine::Node* root) {
  (void)root;
  return {};
}

void moveAnimations(engine::Node* root, engine::Node* from, engine::Node* to) {
  (void)root;
  (void)from;
  (void)to;
}

}  // namespace tavlo2::timeline
