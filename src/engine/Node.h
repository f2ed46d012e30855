#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"

namespace engine {

class Action;
class Renderer;

// A node of the scene graph.
//
// Ownership: nodes live on the heap only and are created by their static create(), which
// returns a RefPtr holding the creator's reference. A parent retains each child; a child
// keeps a raw pointer to its parent. The scheduler, the action manager and the event
// dispatcher do not retain nodes: a node's cleanup() stops its actions and jobs, and its
// destructor also drops its touch listeners.
//
// Children are kept sorted by local z-order; equal z-orders keep the order in which the
// children were added (or last had their z-order set). Drawing and touch priority follow
// that order: children with negative z first, then the node itself, then the others.
//
// Transform: position places the anchor point (a fraction of the content size) in the
// parent; with "ignore anchor point for position" it places the bottom-left corner
// instead. Scale and rotation (degrees, clockwise) turn about the anchor point.
class Node : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  static RefPtr<Node> create();

  // Children ------------------------------------------------------------------
  // Ignores null, a child that already has a parent, the node itself and its ancestors.
  void addChild(Node* child);
  void addChild(Node* child, int localZOrder);
  void addChild(Node* child, int localZOrder, int tag);
  void addChild(Node* child, int localZOrder, const std::string& name);
  // A removed child leaves the running tree (onExit) and, with cleanup, stops its
  // actions and jobs.
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  void removeFromParent(bool cleanup = true);

  const std::vector<Node*>& getChildren() const { return children_; }
  std::size_t getChildrenCount() const { return children_.size(); }
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  Node* getParent() const { return parent_; }

  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  const std::string& getName() const { return name_; }
  void setName(const std::string& name) { name_ = name; }

  int getLocalZOrder() const { return localZOrder_; }
  // The node goes after every sibling of the same z-order, as if just added with it.
  void setLocalZOrder(int localZOrder);

  // Geometry ------------------------------------------------------------------
  Vec2 getPosition() const { return position_; }
  void setPosition(Vec2 position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  Vec2 getAnchorPoint() const { return anchorPoint_; }
  void setAnchorPoint(Vec2 anchorPoint);
  Vec2 getAnchorPointInPoints() const;
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }
  void setIgnoreAnchorPointForPosition(bool ignore);
  Size getContentSize() const { return contentSize_; }
  virtual void setContentSize(Size size);
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  float getScale() const { return scaleX_; }
  void setScale(float scale);
  void setScale(float scaleX, float scaleY);
  void setScaleX(float scaleX);
  void setScaleY(float scaleY);
  float getRotation() const { return rotation_; }
  void setRotation(float degrees);

  AffineTransform getNodeToParentTransform() const;
  AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
  Vec2 convertToWorldSpace(Vec2 nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }
  Vec2 convertToNodeSpace(Vec2 worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }
  // The content rectangle's bounds in the parent's coordinates.
  Rect getBoundingBox() const;

  // Appearance ----------------------------------------------------------------
  bool isVisible() const { return visible_; }
  virtual void setVisible(bool visible) { visible_ = visible; }
  uint8_t getOpacity() const { return opacity_; }
  virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
  Color3B getColor() const { return color_; }
  virtual void setColor(Color3B color) { color_ = color; }

  // Retained while set.
  Ref* getUserObject() const { return userObject_.get(); }
  void setUserObject(Ref* object) { userObject_ = object; }

  // Lifecycle -----------------------------------------------------------------
  bool isRunning() const { return running_; }
  // The node joins a running scene: it runs, its jobs and actions resume, then its
  // children enter. Overrides call the base first.
  virtual void onEnter();
  // The node leaves the running scene: children exit first, then its jobs and actions
  // pause and it stops running.
  virtual void onExit();
  // Stops actions and jobs of the node and its whole subtree.
  virtual void cleanup();

  // Drawing -------------------------------------------------------------------
  // Draws the subtree in z-order unless the node is invisible.
  virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
  // The node's own drawing, given its node-to-world transform. Nothing in the base.
  virtual void draw(Renderer& renderer, const AffineTransform& toWorld);

  // Actions -------------------------------------------------------------------
  Action* runAction(const RefPtr<Action>& action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  std::size_t getNumberOfRunningActions() const;

  // Jobs ----------------------------------------------------------------------
  // Jobs scheduled while the node is not running wait until it enters.
  void schedule(Scheduler::Callback callback, float interval, const std::string& key);
  void schedule(Scheduler::Callback callback, float interval, unsigned repeat, float delay,
                const std::string& key);
  void scheduleOnce(Scheduler::Callback callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  template <class T>
  void schedule(void (T::*method)(float), float interval = 0.0f, unsigned repeat = Scheduler::kRepeatForever,
                float delay = 0.0f) {
    scheduler().schedule(static_cast<T*>(this), method, interval, repeat, delay, !running_);
  }
  template <class T>
  void unschedule(void (T::*method)(float)) {
    scheduler().unschedule(method, static_cast<T*>(this));
  }
  // Calls update(dt) every frame; lower priorities run first.
  void scheduleUpdate(int priority = 0);
  void unscheduleUpdate();
  void unscheduleAllCallbacks();
  virtual void update(float dt);

  // Order among equal z-orders (diagnostics and tests).
  uint64_t getOrderOfArrival() const { return orderOfArrival_; }

 protected:
  Node();
  ~Node() override;

 private:
  static Scheduler& scheduler();
  void insertChild(Node* child);
  void markTransformDirty() { transformDirty_ = true; }

  Node* parent_ = nullptr;
  std::vector<Node*> children_;  // retained; sorted by (localZOrder_, orderOfArrival_)
  int tag_ = kInvalidTag;
  std::string name_;
  int localZOrder_ = 0;
  uint64_t orderOfArrival_ = 0;

  Vec2 position_;
  Vec2 anchorPoint_;
  bool ignoreAnchorPointForPosition_ = false;
  Size contentSize_;
  float scaleX_ = 1;
  float scaleY_ = 1;
  float rotation_ = 0;
  mutable AffineTransform transform_;
  mutable bool transformDirty_ = true;

  bool visible_ = true;
  uint8_t opacity_ = 255;
  Color3B color_;
  RefPtr<Ref> userObject_;
  bool running_ = false;
};

}  // namespace engine
