#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Node;
}

// The widgets' and screens' way to the timeline manager a layout root carries. Every
// call accepts a node without a manager (or none at all) and then does nothing: a
// missing timeline only means that nothing is animated.
namespace tavlo2::timeline {

// Whether root carries a timeline manager.
bool hasManager(const engine::Node* root);
// The nearest of node and its ancestors that carries a manager, or null.
engine::Node* managingAncestor(engine::Node* node);
// Runs the named timeline; false when there is no manager or no such timeline.
bool run(engine::Node* root, const std::string& name);
// The one completion callback of root's manager (replacing an earlier one).
void setCompletion(engine::Node* root, std::function<void()> completion);
std::string lastCompleted(const engine::Node* root);
std::string running(const engine::Node* root);
// Ids and names of root's timelines, in the manager's order.
std::vector<std::pair<int, std::string>> list(const engine::Node* root);
// Rebinds, in root's manager, the animations of from to to.
void moveAnimations(engine::Node* root, engine::Node* from, engine::Node* to);

}  // namespace tavlo2::timeline
