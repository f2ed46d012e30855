#include "ui/QenUIOnOffButton.h"

#include "engine/Create.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "sound/SoundManager.h"
#include "ui/NodeAdoption.h"
#include "ui/TimelineAccess.h"

QenUIOnOffButton* QenUIOnOffButton::createWithNode(engine::Node* node) {
  if (!node || !node->getParent()) return nullptr;
  engine::RefPtr<QenUIOnOffButton> button = engine::createRef<QenUIOnOffButton>();
  button->setIgnoreAnchorPointForPosition(true);
  tavlo2::adoptDesignerNode(button.get(), node);
  tavlo2::timeline::setCompletion(button->getNode(), [raw = button.get()] { raw->AnimationHandler(); });
  button->runAnimation("on");
  button->state = on;
  button->initTouchListener(button.get(), false);
  return button.get();  // held by the tree
}

engine::Node* QenUIOnOffButton::getNode() const { return getChildByTag(tavlo2::kAdoptedNodeTag); }

engine::layout::TimelineManager* QenUIOnOffButton::getAnimationManager() const {
  return engine::layout::TimelineManager::of(getNode());
}

bool QenUIOnOffButton::runAnimation(const std::string& name) {
  return tavlo2::timeline::run(getNode(), name);
}

void QenUIOnOffButton::setState(int bState) {
  state = bState;
  runAnimation(state == on ? "on" : "off");
}

void QenUIOnOffButton::AnimationHandler() {
  ready = true;
  const std::string completed = tavlo2::timeline::lastCompleted(getNode());
  if (completed == "offOn") runAnimation("on");
  if (completed == "onOff") runAnimation("off");
}

void QenUIOnOffButton::registerListenerFunctions() {
  engine::EventListenerTouchOneByOne* one = oneByOneListener();
  if (!one) return;
  one->setSwallowTouches(true);
  one->onTouchBegan = [this](const engine::Touch& touch) {
    touchBegan = touch.getLocation();
    return isTouchInside(touch);
  };
  one->onTouchEnded = [this](const engine::Touch& touch) {
    if (!isTouchInside(touch) || !ready) return;
    const engine::RefPtr<QenUIOnOffButton> keep(this);
    ready = false;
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
  const engine::Vec2 local = getParent() ? getParent()->convertToNodeSpace(point) : point;
  const engine::Rect test = touchArea == engine::Rect() ? getBoundingBox() : touchArea;
  return test.containsPoint(local);
}
