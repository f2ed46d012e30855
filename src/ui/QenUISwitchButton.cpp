/*
 * Makes a designer node into a tab that a tap can switch on but not off. The touch handlers start
 * intro, idle or release timelines according to the state, and the completion handler chains an
 * intro into its touch timeline and a release into an idle one. The state changes before the
 * callback runs, because the owning group reads it there to find the tapped tab.
 */
#include "ui/QenUISwitchButton.h"

#include "engine/Create.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "ui/QenUILabel.h"
#include "ui/WidgetHitTest.h"

QenUISwitchButton* QenUISwitchButton::createWithNode(engine::Node* node) {
  if (!node || !node->getParent()) return nullptr;
  engine::RefPtr<QenUISwitchButton> button = engine::createRef<QenUISwitchButton>();
  button->adopt(button.get(), node, {}, &contract());
  button->listenForCompletion();
  button->runAnimation("idleOff");
  button->label = QenUILabel::LabelCreateWithNode(button->find({kLabelTag}));
  button->initTouchListener(button.get(), false);
  return button.get();  // held by the tree
}

const tavlo2::LayoutContract& QenUISwitchButton::contract() {
  static const tavlo2::LayoutContract tab{
      "", {}, {"idleOn", "idleOff", "touchintroOn", "touchintroOff", "touchOn", "touchOff", "releaseOff"}};
  return tab;
}

void QenUISwitchButton::setState(int btnSwitchState) {
  // An unchanged state starts no timeline, so a group refreshing its tabs after a tap does not cut
  // off the "releaseOff" just started on the tapped one.
  if (btnSwitchState == state) return;
  state = btnSwitchState;
  runIdle();
}

void QenUISwitchButton::AnimationHandler() {
  runFollowing({{"touchintroOff", "touchOff"},
                {"touchintroOn", "touchOn"},
                {"releaseOff", "idleOn"},
                {"releaseOn", "idleOff"}});
}

void QenUISwitchButton::registerListenerFunctions() {
  engine::EventListenerTouchOneByOne* one = swallowingListener();
  if (!one) return;
  one->onTouchBegan = [this](const engine::Touch& touch) {
    if (!isTouchInside(touch)) return false;
    runTouchIntro();
    return true;
  };
  one->onTouchMoved = [this](const engine::Touch& touch) {
    if (!isTouchInside(touch)) {
      runIdle();
    } else if (!isTouchInside(touch.getPreviousLocation())) {
      // Reached only when the finger comes back in from outside; moves within the area do not
      // restart the intro.
      runTouchIntro();
    }
  };
  one->onTouchEnded = [this](const engine::Touch& touch) {
    if (state == on || !isTouchInside(touch)) return;
    // Keeps the button alive if the callback removes it from the tree.
    const engine::RefPtr<QenUISwitchButton> keep(this);
    state = on;
    runAnimation("releaseOff");
    if (callback) callback();
  };
}

bool QenUISwitchButton::isTouchInside(const engine::Touch& touch) {
  if (!isVisible() || !enabled) return false;
  return isTouchInside(touch.getLocation());
}

bool QenUISwitchButton::isTouchInside(engine::Vec2 point) {
  return tavlo2::insideTouchArea(*this, touchArea, point);
}
