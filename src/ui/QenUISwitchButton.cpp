#include "ui/QenUISwitchButton.h"

#include "engine/Create.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "ui/NodeAdoption.h"
#include "ui/QenUILabel.h"
#include "ui/TimelineAccess.h"

QenUISwitchButton* QenUISwitchButton::createWithNode(engine::Node* node) {
  if (!node || !node->getParent()) return nullptr;
  engine::RefPtr<QenUISwitchButton> button = engine::createRef<QenUISwitchButton>();
  button->setIgnoreAnchorPointForPosition(true);
  tavlo2::adoptDesignerNode(button.get(), node);
  tavlo2::timeline::setCompletion(node, [raw = button.get()] { raw->AnimationHandler(); });
  button->runAnimation("idleOff");
  button->label = QenUILabel::LabelCreateWithNode(node->getChildByTag(kLabelTag));
  button->initTouchListener(button.get(), false);
  return button.get();  // held by the tree
}

engine::Node* QenUISwitchButton::getNode() const { return getChildByTag(tavlo2::kAdoptedNodeTag); }

engine::layout::TimelineManager* QenUISwitchButton::getAnimationManager() const {
  return engine::layout::TimelineManager::of(getNode());
}

bool QenUISwitchButton::runAnimation(const std::string& name) {
  return tavlo2::timeline::run(getNode(), name);
}

void QenUISwitchButton::setState(int btnSwitchState) {
  if (btnSwitchState == state) return;
  state = btnSwitchState;
  runIdle();
}

void QenUISwitchButton::AnimationHandler() {
  const std::string completed = tavlo2::timeline::lastCompleted(getNode());
  if (completed == "touchintroOff") runAnimation("touchOff");
  if (completed == "touchintroOn") runAnimation("touchOn");
  if (completed == "releaseOff") runAnimation("idleOn");
  if (completed == "releaseOn") runAnimation("idleOff");
}

void QenUISwitchButton::registerListenerFunctions() {
  engine::EventListenerTouchOneByOne* one = oneByOneListener();
  if (!one) return;
  one->setSwallowTouches(true);
  one->onTouchBegan = [this](const engine::Touch& touch) {
    if (!isTouchInside(touch)) return false;
    runTouchIntro();
    return true;
  };
  one->onTouchMoved = [this](const engine::Touch& touch) {
    if (!isTouchInside(touch)) {
      runIdle();
    } else if (!isTouchInside(touch.getPreviousLocation())) {
      runTouchIntro();
    }
  };
  one->onTouchEnded = [this](const engine::Touch& touch) {
    if (state == on || !isTouchInside(touch)) return;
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
  const engine::Vec2 local = getParent() ? getParent()->convertToNodeSpace(point) : point;
  const engine::Rect test = touchArea == engine::Rect() ? getBoundingBox() : touchArea;
  return test.containsPoint(local);
}
