#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace tavlo2 {

// Tags from a root downwards: {502, 3, 200} is the root's child 502, its child 3, that
// one's child 200. The empty path is the root itself.
using TagPath = std::vector<int>;

// "{502, 3, 200}".
std::string describeTagPath(const TagPath& path);
// The node at path below root; null when root is null or a tag on the way is missing.
engine::Node* findByTagPath(engine::Node* root, const TagPath& path);

// What a controller requires of the layout it works over, declared once per class
// (a static contract() of the class): the tag paths it binds and the timelines it runs
// without asking first. Timelines looked up by name before running are not listed.
struct LayoutContract {
  // The layout file a screen loads; "" for widgets and panels built over any node.
  std::string layout;
  std::vector<TagPath> tags;
  std::vector<std::string> timelines;

  bool declares(const TagPath& path) const;
};

// A node bound but missing (or of the wrong type), or a required timeline the layout lacks.
struct BindingFault {
  std::string layout;
  TagPath path;
  std::string problem;

  // layout "28_loading": {100}: no node there
  std::string describe() const;
  bool operator==(const BindingFault&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const BindingFault& fault) {
  return out << fault.describe();
}

// What root (a loaded layout) lacks of contract: one fault per missing tag path or
// timeline of root's own timeline manager. layoutName names root in the faults.
std::vector<BindingFault> checkContract(engine::Node* root, const LayoutContract& contract,
                                        const std::string& layoutName);

// Logs fault (H::LogError and the host's analytics error log) and keeps it in the
// process-wide record below.
void recordBindingFault(const BindingFault& fault);
// Every fault recorded since the last process reset, in order.
const std::vector<BindingFault>& recordedBindingFaults();

}  // namespace tavlo2
