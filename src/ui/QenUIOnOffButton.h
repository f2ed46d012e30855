#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Touch.h"
#include "engine/layout/TimelineManager.h"
#include "ui/CallbackBase.h"
#include "ui/events/TouchProxy.h"

// The music and sound toggles: flips on release through "onOff" / "offOn", ignoring
// touches while a flip runs.
class QenUIOnOffButton : public engine::Node, public tavlo2::TouchProxy, public tavlo2::CallbackBase<void()> {
 public:
  enum bState { off = 0, on = 1 };

  // The button takes node's place in the tree; null for a missing or parentless node.
  static QenUIOnOffButton* createWithNode(engine::Node* node);

  int getState() const { return state; }
  // Shows the state without callback or sound.
  void setState(int bState);
  void changeState() { state = state == on ? off : on; }
  // False when the timeline is missing.
  bool runAnimation(const std::string& name);
  engine::Node* getNode() const;
  engine::layout::TimelineManager* getAnimationManager() const;
  bool isReady() const { return ready; }

  virtual void AnimationHandler();
  void registerListenerFunctions() override;
  virtual bool isTouchInside(const engine::Touch& touch);
  virtual bool isTouchInside(engine::Vec2 point);

 protected:
  QenUIOnOffButton() = default;

  engine::Rect touchArea;
  int state = on;
  bool ready = true;
  engine::Vec2 touchBegan;
};
