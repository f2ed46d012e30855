#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Touch.h"
#include "engine/layout/TimelineManager.h"
#include "ui/CallbackBase.h"
#include "ui/events/TouchProxy.h"

class QenUILabel;

// One tab of a group: a touch turns it on; only its group (or setState) turns it off.
class QenUISwitchButton : public engine::Node,
                          public tavlo2::TouchProxy,
                          public tavlo2::CallbackBase<void()> {
 public:
  enum btnSwitchState { off = 0, on = 1 };
  static constexpr int kLabelTag = 200;

  // The button takes node's place in the tree; null for a missing or parentless node.
  static QenUISwitchButton* createWithNode(engine::Node* node);

  int getState() const { return state; }
  void setState(int btnSwitchState);
  void setEnabled(bool value) { enabled = value; }
  bool isEnabled() const { return enabled; }
  bool runAnimation(const std::string& name);
  engine::Node* getNode() const;
  engine::layout::TimelineManager* getAnimationManager() const;
  QenUILabel* getLabel() const { return label; }

  virtual void AnimationHandler();
  void registerListenerFunctions() override;
  virtual bool isTouchInside(const engine::Touch& touch);
  virtual bool isTouchInside(engine::Vec2 point);

 protected:
  QenUISwitchButton() = default;
  void runTouchIntro() { runAnimation(state == on ? "touchintroOn" : "touchintroOff"); }
  void runIdle() { runAnimation(state == on ? "idleOn" : "idleOff"); }

  engine::Rect touchArea;
  bool enabled = true;
  int state = off;
  QenUILabel* label = nullptr;
};
