#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/layout/TimelineManager.h"
#include "ui/LayoutContract.h"
#include "ui/NodeAdoption.h"

namespace tavlo2 {

// Base of the thin controllers (screens, panels, widgets): a view works through one
// designer node and that node's timeline manager, and binds the node's descendants by tag
// path. It gets its node in one of three ways:
//   - loadLayout: a screen loads its layout into itself (the root is its child 1982);
//   - adopt: a widget takes a designer node's place in the tree (the node becomes its
//     child 1982; see adoptDesignerNode);
//   - wrap: a panel keeps a node that stays where it is (held while the view lives).
// A bind that misses is recorded (recordBindingFault) with the layout's name and the tag
// path, never silently ignored; find() is for nodes a layout may lack.
class DesignerView {
 public:
  DesignerView() = default;
  DesignerView(const DesignerView&) = delete;
  DesignerView& operator=(const DesignerView&) = delete;
  // A completion callback of this view that outlives it (the node stays) does nothing.
  virtual ~DesignerView() { *alive_ = false; }

  // The designer node: the loaded layout root, the adopted node or the wrapped node.
  virtual engine::Node* getNode() const;
  engine::layout::TimelineManager* getAnimationManager() const;
  // False when there is no manager or no such timeline (nothing is animated then).
  bool runAnimation(const std::string& name);
  bool hasAnimation(const std::string& name) const;
  std::string lastCompletedAnimation() const;
  std::string runningAnimation() const;

  // The completion handler of the view's timeline manager, once listenForCompletion() ran.
  virtual void AnimationHandler() {}
  // For AnimationHandler: runs what follows the timeline that completed last, by a table of
  // {completed, next}; false when the table has no row for it.
  bool runFollowing(std::initializer_list<std::pair<const char*, const char*>> table);

  // The node at path below the view's node, null (and no fault) when absent.
  engine::Node* find(const TagPath& path) const { return findByTagPath(getNode(), path); }
  // The node at path below the view's node as a T; null and a recorded fault when it is
  // missing, of another type, or (for a view with a contract) not declared by it.
  template <class T = engine::Node>
  T* bind(const TagPath& path) {
    if (contract_ && !contract_->declares(path)) fault(path, "bound but not declared in the contract");
    return bind<T>(getNode(), path);
  }
  // The same below another root (a sub-layout the view holds).
  template <class T = engine::Node>
  T* bind(engine::Node* root, const TagPath& path) {
    engine::Node* node = findByTagPath(root, path);
    if (!node) {
      fault(path, "no node there");
      return nullptr;
    }
    T* typed = dynamic_cast<T*>(node);
    if (!typed) fault(path, "not a " + typeName(typeid(T).name()));
    return typed;
  }
  // Binds the node at path and builds widget W over it (W::createWithNode(node, args...));
  // a timeline of W::contract() that the widget's node lacks is recorded as well.
  template <class W, class... Args>
  W* bindWidget(const TagPath& path, Args&&... args) {
    engine::Node* node = bind(path);
    W* widget = node ? W::createWithNode(node, std::forward<Args>(args)...) : nullptr;
    if (widget) checkTimelines(widget->getNode(), W::contract(), path);
    return widget;
  }

  // The faults this view recorded.
  const std::vector<BindingFault>& bindingFaults() const { return faults_; }
  // The layout's name for faults: the loaded file, else the one given, else the node's name.
  std::string layoutName() const;
  const LayoutContract* layoutContract() const { return contract_; }

 protected:
  // Loads contract.layout into self (H::readFile: root tag 1982) and records the required
  // timelines the layout lacks. The root, never null (a broken layout is an empty node).
  engine::Node* loadLayout(engine::Node* self, const LayoutContract& contract);
  // The view's node is self's child 1982, put there by the caller.
  void useLayoutChild(engine::Node* self, const LayoutContract* contract = nullptr);
  // self takes node's place (adoptDesignerNode); false, the tree unchanged, for a missing
  // node or one without a parent.
  bool adopt(engine::Node* self, engine::Node* node, const AdoptionRules& rules = {},
             const LayoutContract* contract = nullptr);
  // Keeps node (one reference) as the view's node; name names it in faults.
  void wrap(engine::Node* node, const LayoutContract* contract = nullptr, std::string name = "");

  // Makes AnimationHandler the completion callback of the view's manager.
  void listenForCompletion();
  // Sets the manager's one completion callback; it runs only while this view lives.
  void setCompletion(std::function<void()> completion);

  void fault(const TagPath& path, std::string problem);
  void checkTimelines(engine::Node* root, const LayoutContract& contract, const TagPath& at);

 private:
  static std::string typeName(const char* mangled);

  engine::Node* owner_ = nullptr;  // the node whose child 1982 is the view's node
  engine::RefPtr<engine::Node> wrapped_;
  const LayoutContract* contract_ = nullptr;
  std::string layoutName_;
  std::vector<BindingFault> faults_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tavlo2
