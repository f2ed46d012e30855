/*
 * Replaces a designer node with a two-state toggle whose look is driven by four timelines. A
 * release inside the touch area flips the state, starts the matching transition, then runs the
 * callback and the sound. The completion handler follows the transition with the resting timeline
 * and opens the button to touches again. The ready flag links the two paths: cleared when a flip
 * starts, set on completion.
 */
#include "ui/QenUIOnOffButton.h"

#include "engine/Create.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "sound/SoundManager.h"
#include "ui/WidgetHitTest.h"

QenUIOnOffButton* QenUIOnOffButton::createWithNode(engine::Node* node) {
  if (!node || !node->getParent()) return nullptr;
  engine::RefPtr<QenUIOnOffButton> button = engine::createRef<QenUIOnOffButton>();
  button->adopt(button.get(), node, {}, &contract());
  button->listenForCompletion();
  button->runAnimation("on");
  button->state = on;
  button->initTouchListener(button.get(), false);
  return button.get();  // held by the tree
}

const tavlo2::LayoutContract& QenUIOnOffButton::contract() {
  static const tavlo2::LayoutContract toggle{"", {}, {"on", "off", "onOff", "offOn"}};
  return toggle;
}

void QenUIOnOffButton::setState(int bState) {
  state = bState;
  runAnimation(state == on ? "on" : "off");
}

void QenUIOnOffButton::AnimationHandler() {
  ready = true;
  runFollowing({{"offOn", "on"}, {"onOff", "off"}});
}

void QenUIOnOffButton::registerListenerFunctions() {
  engine::EventListenerTouchOneByOne* one = swallowingListener();
  if (!one) return;
  one->onTouchBegan = [this](const engine::Touch& touch) {
    touchBegan = touch.getLocation();
    return isTouchInside(touch);
  };
  one->onTouchEnded = [this](const engine::Touch& touch) {
    if (!isTouchInside(touch) || !ready) return;
    // The callback may remove the button from the tree; this reference keeps it alive until the
    // handler ends.
    const engine::RefPtr<QenUIOnOffButton> keep(this);
    ready = false;
    // The state changes first, so the timeline is picked by the new value: from on it becomes off
    // and "onOff" plays.
    changeState();
    // Without the flip's timeline no completion would ever make the button ready again.
    if (!runAnimation(state == on ? "offOn" : "onOff")) ready = true;
    if (callback) callback();
    SoundManager::getInstance()->playEffect("switchControl");
  };
}

bool QenUIOnOffButton::isTouchInside(const engine::Touch& touch) {
  return isTouchInside(touch.getLocation());
}

bool QenUIOnOffButton::isTouchInside(engine::Vec2 point) {
  return tavlo2::insideTouchArea(*this, touchArea, point);
}
