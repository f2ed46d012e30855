/*
 * Keeps a tree of nodes with their transforms, running state and drawing order. addChild and
 * removeChild do the linking: they manage the parent's reference, set parent_ and carry the
 * running state down through onEnter and onExit. Geometry setters only mark the cached matrix
 * stale, and getNodeToParentTransform rebuilds it when asked. Actions and jobs are forwarded to
 * the Director's shared managers, keyed by the node, and start paused unless the node is running.
 * The enter, exit, cleanup and drawing walks use retained copies of children_, because overrides
 * may change the list.
 */
#include "engine/Node.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Renderer.h"

namespace engine {

namespace {
uint64_t nextOrderOfArrival() {
  // One counter serves all nodes, so a later arrival compares greater under any parent; the first
  // value is 1, which leaves 0 for nodes never added or reordered.
  static uint64_t counter = 0;
  return ++counter;
}
bool drawsBefore(const Node* left, const Node* right) {
  if (left->getLocalZOrder() != right->getLocalZOrder())
    return left->getLocalZOrder() < right->getLocalZOrder();
  return left->getOrderOfArrival() < right->getOrderOfArrival();
}
ActionManager& actions() { return *Director::getInstance()->getActionManager(); }
}  // namespace

Node::Node() = default;

// Children get neither onExit nor cleanup here. A child that someone else still holds lives on
// with a null parent_, so it cannot reach the destroyed parent.
Node::~Node() {
  Director* director = Director::getInstance();
  director->getActionManager()->removeAllActionsFromTarget(this);
  director->getScheduler()->unscheduleAllForTarget(this);
  director->getEventDispatcher()->removeEventListenersForTarget(this);
  for (Node* child : children_) {
    child->parent_ = nullptr;
    child->release();
  }
}

RefPtr<Node> Node::create() { return createRef<Node>(); }

Scheduler& Node::scheduler() { return *Director::getInstance()->getScheduler(); }

// Children ----------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder) {
  if (!child) return;
  addChild(child, localZOrder, child->tag_);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  if (!child) return;
  child->name_ = name;
  addChild(child, localZOrder, child->tag_);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
  if (!child || child->parent_) return;
  // The walk starts at this node, so adding a node to itself is refused too. A cycle would make
  // walks up parent_, such as getNodeToWorldTransform, endless.
  for (const Node* ancestor = this; ancestor; ancestor = ancestor->parent_) {
    if (ancestor == child) return;
  }
  child->retain();
  child->parent_ = this;
  child->tag_ = tag;
  child->localZOrder_ = localZOrder;
  child->orderOfArrival_ = nextOrderOfArrival();
  insertChild(child);
  // Last, so that an onEnter override finds the child fully linked and may even remove it again.
  if (running_) child->onEnter();
}

void Node::insertChild(Node* child) {
  // children_ must already be sorted here. The arrival number is fresh, so the child lands behind
  // siblings of equal z: z-orders 0, 0, 1 plus a new 0 put it at index 2.
  children_.insert(std::upper_bound(children_.begin(), children_.end(), child, drawsBefore), child);
}

void Node::setLocalZOrder(int localZOrder) {
  localZOrder_ = localZOrder;
  orderOfArrival_ = nextOrderOfArrival();
  if (parent_) {
    auto& siblings = parent_->children_;
    // Taken out first, because its new z-order may break the sorting that insertChild's search
    // needs.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_->insertChild(this);
  }
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->parent_ != this) return;
  // Keeps the child alive through its own callbacks and the release below, even if the parent held
  // the last reference.
  RefPtr<Node> keep(child);
  if (child->running_) child->onExit();
  if (cleanup) child->cleanup();
  // onExit or cleanup may already have removed it.
  auto found = std::find(children_.begin(), children_.end(), child);
  if (found == children_.end()) return;
  children_.erase(found);
  child->parent_ = nullptr;
  child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeAllChildren(bool cleanup) {
  const std::vector<Node*> children = children_;
  // A callback may remove further siblings; the references keep those pointers valid, and
  // removeChild skips them as their parent_ no longer matches.
  std::vector<RefPtr<Node>> keep(children.begin(), children.end());
  for (Node* child : children) removeChild(child, cleanup);
}

void Node::removeFromParent(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
  for (Node* child : children_) {
    if (child->tag_ == tag) return child;
  }
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* child : children_) {
    if (child->name_ == name) return child;
  }
  return nullptr;
}

// Geometry ----------------------------------------------------------------------

void Node::setPosition(Vec2 position) {
  position_ = position;
  markTransformDirty();
}
void Node::setAnchorPoint(Vec2 anchorPoint) {
  anchorPoint_ = anchorPoint;
  markTransformDirty();
}
Vec2 Node::getAnchorPointInPoints() const {
  return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) {
  ignoreAnchorPointForPosition_ = ignore;
  markTransformDirty();
}
void Node::setContentSize(Size size) {
  contentSize_ = size;
  markTransformDirty();
}
void Node::setScale(float scale) { setScale(scale, scale); }
void Node::setScale(float scaleX, float scaleY) {
  scaleX_ = scaleX;
  scaleY_ = scaleY;
  markTransformDirty();
}
void Node::setScaleX(float scaleX) { setScale(scaleX, scaleY_); }
void Node::setScaleY(float scaleY) { setScale(scaleX_, scaleY); }
void Node::setRotation(float degrees) {
  rotation_ = degrees;
  markTransformDirty();
}

AffineTransform Node::getNodeToParentTransform() const {
  if (transformDirty_) {
    const Vec2 anchor = getAnchorPointInPoints();
    const Vec2 at = ignoreAnchorPointForPosition_ ? position_ + anchor : position_;
    // The rightmost factor applies first: the anchor moves to the origin, then come scale,
    // rotation and the move into place. An unscaled, unrotated 100 by 50 node anchored at (0.5,
    // 0.5) and positioned at (200, 100) has its corner at (150, 75); with the anchor ignored, `at`
    // is (250, 125) and the corner lands on (200, 100).
    transform_ = AffineTransform::translation(at.x, at.y) * AffineTransform::rotationClockwise(rotation_) *
                 AffineTransform::scaling(scaleX_, scaleY_) *
                 AffineTransform::translation(-anchor.x, -anchor.y);
    transformDirty_ = false;
  }
  return transform_;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform transform = getNodeToParentTransform();
  for (const Node* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
    transform = ancestor->getNodeToParentTransform() * transform;
  }
  return transform;
}

Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

// Lifecycle ---------------------------------------------------------------------

void Node::onEnter() {
  // Set before the children enter, so a child added by one of their onEnter overrides is entered
  // by addChild itself, as it is not in the copy below.
  running_ = true;
  scheduler().resumeTarget(this);
  actions().resumeTarget(this);
  const std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
  for (const auto& child : children) {
    // Skips a child that an earlier sibling's onEnter removed or already entered.
    if (child->parent_ == this && !child->running_) child->onEnter();
  }
}

void Node::onExit() {
  const std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
  for (const auto& child : children) {
    if (child->parent_ == this && child->running_) child->onExit();
  }
  scheduler().pauseTarget(this);
  actions().pauseTarget(this);
  running_ = false;
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  const std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
  for (const auto& child : children) child->cleanup();
}

// Drawing -----------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform) {
  if (!visible_) return;
  const AffineTransform toWorld = parentTransform * getNodeToParentTransform();
  // A snapshot: drawing code must not be able to free a node under the walk.
  const std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
  std::size_t i = 0;
  // With z-orders -1, 0 and 2 this loop draws the first, and the second loop continues from i = 1
  // after the node's own drawing.
  for (; i < children.size() && children[i]->localZOrder_ < 0; ++i) children[i]->visit(renderer, toWorld);
  draw(renderer, toWorld);
  for (; i < children.size(); ++i) children[i]->visit(renderer, toWorld);
}

void Node::draw(Renderer&, const AffineTransform&) {}

// Actions -----------------------------------------------------------------------

Action* Node::runAction(const RefPtr<Action>& action) {
  if (!action) return nullptr;
  // Added paused while the node is not running; onEnter resumes it.
  actions().addAction(action, this, !running_);
  return action.get();
}
void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) {
  // An action running on another node is left alone.
  if (action && action->getTarget() == this) actions().removeAction(action);
}
void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actions().getActionByTag(tag, const_cast<Node*>(this)); }
std::size_t Node::getNumberOfRunningActions() const {
  return actions().getNumberOfRunningActionsInTarget(const_cast<Node*>(this));
}

// Jobs --------------------------------------------------------------------------

void Node::schedule(Scheduler::Callback callback, float interval, const std::string& key) {
  schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0.0f, key);
}
void Node::schedule(Scheduler::Callback callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
  scheduler().schedule(std::move(callback), this, interval, repeat, delay, !running_, key);
}
void Node::scheduleOnce(Scheduler::Callback callback, float delay, const std::string& key) {
  schedule(std::move(callback), 0.0f, 0, delay, key);
}
void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const {
  return scheduler().isScheduled(key, const_cast<Node*>(this));
}
void Node::scheduleUpdate(int priority) {
  // The callback captures a raw pointer, so it must not outlive the node; the destructor
  // unschedules it.
  scheduler().scheduleUpdate([this](float dt) { update(dt); }, this, priority, !running_);
}
void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }
void Node::unscheduleAllCallbacks() { scheduler().unscheduleAllForTarget(this); }
void Node::update(float) {}

}  // namespace engine
