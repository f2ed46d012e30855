#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Touch.h"
#include "ui/CallbackBase.h"
#include "ui/DesignerView.h"
#include "ui/events/TouchProxy.h"

class QenUILabel;

// One tab of a group: a touch turns it on; only its group (or setState) turns it off.
class QenUISwitchButton : public engine::Node,
                          public tavlo2::TouchProxy,
                          public tavlo2::CallbackBase<void()>,
                          public tavlo2::DesignerView {
 public:
  enum btnSwitchState { off = 0, on = 1 };
  static constexpr int kLabelTag = 200;

  // The button takes node's place in the tree; null for a missing or parentless node.
  static QenUISwitchButton* createWithNode(engine::Node* node);
  // The timelines it runs ("releaseOn" is only followed when a layout plays it).
  static const tavlo2::LayoutContract& contract();

  int getState() const { return state; }
  void setState(int btnSwitchState);
  void setEnabled(bool value) { enabled = value; }
  bool isEnabled() const { return enabled; }
  QenUILabel* getLabel() const { return label; }

  void AnimationHandler() override;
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
