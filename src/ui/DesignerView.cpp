/*
 * Ties a controller to one designer node and passes animation calls on to that node's timeline
 * manager. loadLayout, adopt and wrap choose the node by setting owner_ or wrapped_ and clearing
 * the other, and getNode resolves it anew at each call. One of them, or useLayoutChild, has to run
 * before animations, completion callbacks or binds can reach a node. Misses go through fault,
 * which names the layout and stores them both in the view and in the process-wide record.
 */
#include "ui/DesignerView.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "app/HLayout.h"
#include "ui/TimelineAccess.h"

namespace tavlo2 {

// A loaded layout root and an adopted node are found the same way.
static_assert(H::kLayoutRootTag == kAdoptedNodeTag);

engine::Node* DesignerView::getNode() const {
  if (wrapped_) return wrapped_.get();
  return owner_ ? owner_->getChildByTag(kAdoptedNodeTag) : nullptr;
}

engine::layout::TimelineManager* DesignerView::getAnimationManager() const {
  return engine::layout::TimelineManager::of(getNode());
}

bool DesignerView::runAnimation(const std::string& name) { return timeline::run(getNode(), name); }

bool DesignerView::hasAnimation(const std::string& name) const {
  const engine::layout::TimelineManager* manager = getAnimationManager();
  return manager && manager->hasTimeline(name);
}

std::string DesignerView::lastCompletedAnimation() const { return timeline::lastCompleted(getNode()); }

std::string DesignerView::runningAnimation() const { return timeline::running(getNode()); }

bool DesignerView::runFollowing(std::initializer_list<std::pair<const char*, const char*>> table) {
  // Read once before anything is run, so the new animation cannot affect the match. The first
  // matching row wins, and true means a row was found, even if its timeline could not be run.
  const std::string completed = lastCompletedAnimation();
  for (const auto& [after, next] : table) {
    if (completed != after) continue;
    runAnimation(next);
    return true;
  }
  return false;
}

std::string DesignerView::layoutName() const {
  if (!layoutName_.empty()) return layoutName_;
  if (contract_ && !contract_->layout.empty()) return contract_->layout;
  engine::Node* node = getNode();
  return node && !node->getName().empty() ? "node " + node->getName() : "(unnamed node)";
}

engine::Node* DesignerView::loadLayout(engine::Node* self, const LayoutContract& contract) {
  useLayoutChild(self, &contract);
  // Set before checkTimelines, whose faults take their layout name from here.
  layoutName_ = contract.layout;
  engine::RefPtr<engine::Node> root = H::readFile(contract.layout, self);
  checkTimelines(root.get(), contract, {});
  return root.get();
}

void DesignerView::useLayoutChild(engine::Node* self, const LayoutContract* contract) {
  owner_ = self;
  wrapped_ = nullptr;
  contract_ = contract;
}

bool DesignerView::adopt(engine::Node* self, engine::Node* node, const AdoptionRules& rules,
                         const LayoutContract* contract) {
  self->setIgnoreAnchorPointForPosition(true);
  // On failure the view keeps its former node and contract, though self's anchor setting has
  // already changed.
  if (!adoptDesignerNode(self, node, rules)) return false;
  useLayoutChild(self, contract);
  return true;
}

void DesignerView::wrap(engine::Node* node, const LayoutContract* contract, std::string name) {
  owner_ = nullptr;
  wrapped_ = node;
  contract_ = contract;
  layoutName_ = std::move(name);
}

void DesignerView::listenForCompletion() {
  setCompletion([this] { AnimationHandler(); });
}

void DesignerView::setCompletion(std::function<void()> completion) {
  if (!completion) return timeline::setCompletion(getNode(), nullptr);
  // The node's manager can outlive the view, so the callback shares the alive_ flag and reads it
  // before touching anything that completion captured, such as this.
  timeline::setCompletion(getNode(), [alive = alive_, completion = std::move(completion)] {
    if (*alive) completion();
  });
}

void DesignerView::fault(const TagPath& path, std::string problem) {
  BindingFault found{layoutName(), path, std::move(problem)};
  // Recorded first, as the next line moves found away.
  recordBindingFault(found);
  faults_.push_back(std::move(found));
}

void DesignerView::checkTimelines(engine::Node* root, const LayoutContract& contract, const TagPath& at) {
  const engine::layout::TimelineManager* manager = engine::layout::TimelineManager::of(root);
  for (const std::string& name : contract.timelines) {
    if (!manager || !manager->hasTimeline(name)) fault(at, "no timeline \"" + name + "\"");
  }
}

std::string DesignerView::typeName(const char* mangled) {
  // __cxa_demangle returns malloc'd memory, hence std::free; on failure the mangled name is used.
  int status = 0;
  const std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
  return status == 0 && plain ? plain.get() : mangled;
}

}  // namespace tavlo2
