#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Touch.h"
#include "ui/CallbackBase.h"
#include "ui/DesignerView.h"
#include "ui/events/TouchProxy.h"

// The music and sound toggles: flips on release through "onOff" / "offOn", ignoring
// touches while a flip runs.
class QenUIOnOffButton : public engine::Node,
                         public tavlo2::TouchProxy,
                         public tavlo2::CallbackBase<void()>,
                         public tavlo2::DesignerView {
 public:
  enum bState { off = 0, on = 1 };

  // The button takes node's place in the tree; null for a missing or parentless node.
  static QenUIOnOffButton* createWithNode(engine::Node* node);
  static const tavlo2::LayoutContract& contract();

  int getState() const { return state; }
  // Shows the state without callback or sound.
  void setState(int bState);
  void changeState() { state = state == on ? off : on; }
  bool isReady() const { return ready; }

  void AnimationHandler() override;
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
