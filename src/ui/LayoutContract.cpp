/*
 * Follows tag paths through the node tree and compares a layout with what its controller's
 * contract requires. checkContract only returns what it finds, while recordBindingFault logs a
 * fault and appends it to the process-wide list.
 */
#include "ui/LayoutContract.h"

#include <algorithm>

#include "app/HLog.h"
#include "app/HostBridge.h"
#include "engine/Node.h"
#include "engine/ProcessSlot.h"
#include "engine/layout/TimelineManager.h"

namespace tavlo2 {
namespace {
std::vector<BindingFault>& record() {
  static engine::ProcessSlot<std::vector<BindingFault>> faults;
  return *faults;
}
}  // namespace

std::string describeTagPath(const TagPath& path) {
  std::string text = "{";
  for (std::size_t i = 0; i < path.size(); ++i) text += (i ? ", " : "") + std::to_string(path[i]);
  return text + "}";
}

engine::Node* findByTagPath(engine::Node* root, const TagPath& path) {
  engine::Node* node = root;
  // Each step looks among the children of the node reached so far, and a missing tag ends the walk
  // with null. With an empty path the loop body does not run, so root itself comes back.
  for (auto tag = path.begin(); node && tag != path.end(); ++tag) node = node->getChildByTag(*tag);
  return node;
}

// Whole paths are compared: declaring {502, 3} does not declare {502}.
bool LayoutContract::declares(const TagPath& path) const {
  return std::find(tags.begin(), tags.end(), path) != tags.end();
}

std::string BindingFault::describe() const {
  return "layout \"" + layout + "\": " + describeTagPath(path) + ": " + problem;
}

std::vector<BindingFault> checkContract(engine::Node* root, const LayoutContract& contract,
                                        const std::string& layoutName) {
  std::vector<BindingFault> faults;
  for (const TagPath& path : contract.tags) {
    if (!findByTagPath(root, path)) faults.push_back({layoutName, path, "no node there"});
  }
  const engine::layout::TimelineManager* manager = engine::layout::TimelineManager::of(root);
  for (const std::string& name : contract.timelines) {
    // A root with no manager yields a fault for each required timeline.
    if (!manager || !manager->hasTimeline(name))
      faults.push_back({layoutName, {}, "no timeline \"" + name + "\""});
  }
  return faults;
}

void recordBindingFault(const BindingFault& fault) {
  H::LogError("Layout Binding", fault.describe());
  analyticsLogError("Layout Binding " + fault.describe());
  record().push_back(fault);
}

const std::vector<BindingFault>& recordedBindingFaults() { return record(); }

}  // namespace tavlo2
