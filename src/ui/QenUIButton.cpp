#include "ui/QenUIButton.h"

#include <cmath>
#include <cstdlib>

#include "engine/Clock.h"
#include "engine/Create.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "sound/SoundManager.h"
#include "ui/QenUILabel.h"
#include "ui/WidgetHitTest.h"

namespace {
engine::Rect scaledAbout(const engine::Rect& box, float originX, float originY, float width, float height) {
  return {box.origin.x + box.size.width * originX, box.origin.y + box.size.height * originY,
          box.size.width * width, box.size.height * height};
}
}  // namespace

QenUIButton* QenUIButton::createWithNode(engine::Node* node) { return createWithNode(node, true, true); }

QenUIButton* QenUIButton::createWithNode(engine::Node* node, bool wooden) {
  return createWithNode(node, wooden, true);
}

QenUIButton* QenUIButton::createWithNode(engine::Node* node, bool wooden, bool animated) {
  engine::RefPtr<QenUIButton> button = engine::createRef<QenUIButton>();
  button->build(node, wooden, animated);
  // The tree holds an adopted button; an unattached one lives until the frame ends.
  if (button->getParent()) return button.get();
  return static_cast<QenUIButton*>(button.leak()->autorelease());
}

const tavlo2::LayoutContract& QenUIButton::contract() {
  static const tavlo2::LayoutContract animatedButton{"", {}, {"idle", "touchIntro", "touch", "release"}};
  return animatedButton;
}

void QenUIButton::build(engine::Node* designerNode, bool isWooden, bool isAnimated) {
  wooden = isWooden;
  animated = isAnimated;
  clickSound = wooden ? "woodenClick" : "jellyClick";
  if (!adopt(this, designerNode, {}, animated ? &contract() : nullptr)) return;
  if (animated) {
    listenForCompletion();
    runAnimation("idle");
  }
  setLabels();
  if (engine::Node* area = find({kTouchAreaTag})) {
    touchArea = {getPosition().x, getPosition().y, area->getContentSize().width,
                 area->getContentSize().height};
  }
  soundEnabled = true;
  initTouchListener(this, false);
}

void QenUIButton::setLabels() {
  for (int i = 0; i < 4; ++i) labels[i] = QenUILabel::LabelCreateWithNode(find({kFirstLabelTag + i}));
}

void QenUIButton::AnimationHandler() { runFollowing({{"touchIntro", "touch"}, {"release", "idle"}}); }

void QenUIButton::registerListenerFunctions() {
  engine::EventListenerTouchOneByOne* one = swallowingListener();
  if (!one) return;
  one->onTouchBegan = [this](const engine::Touch& touch) { return touchBeganHandler(touch); };
  one->onTouchMoved = [this](const engine::Touch& touch) { touchMovedHandler(touch); };
  one->onTouchEnded = [this](const engine::Touch& touch) { touchEndedHandler(touch); };
  one->onTouchCancelled = [](const engine::Touch&) {};
}

bool QenUIButton::isTouchInside(const engine::Touch& touch) {
  if (!isVisible() || !enabled) return false;
  return isTouchInside(touch.getLocation());
}

bool QenUIButton::isTouchInside(engine::Vec2 point) {
  if (engine::clock::nowSeconds() - lastClickTime < kClickPause) return false;
  const engine::Vec2 local = getParent() ? getParent()->convertToNodeSpace(point) : point;
  const engine::Rect box = getBoundingBox();
  const bool inside = tavlo2::insideTouchArea(*this, touchArea, point);
  switch (hitType) {
    case 2: {
      const long drift = std::labs(static_cast<long>(point.x - touchBegan.x));
      return inside && static_cast<float>(drift * 36) < getContentSize().width;
    }
    case 3:
    case 4: {
      const float margin = hitType == 3 ? 0.2f : 0.1f;
      touchArea = scaledAbout(box, margin, margin, 1 - 2 * margin, 1 - 2 * margin);
      return inside && touchArea.containsPoint(local);
    }
    case 5:
      touchArea = scaledAbout(box, -0.2f, -0.1f, 1.4f, 1.2f);
      return touchArea.containsPoint(local);
    default:
      return inside;
  }
}

bool QenUIButton::touchBeganHandler(const engine::Touch& touch) {
  touchBegan = touch.getLocation();
  if (!isTouchInside(touch)) return false;
  if (animated) runAnimation("touchIntro");
  return true;
}

void QenUIButton::touchMovedHandler(const engine::Touch& touch) {
  if (!isTouchInside(touch)) {
    if (animated) runAnimation("idle");
  } else if (!isTouchInside(touch.getPreviousLocation())) {
    if (animated) runAnimation("touchIntro");
  }
}

void QenUIButton::touchEndedHandler(const engine::Touch& touch) {
  if ((hitType == 3 || hitType == 4) && touch.getLocation().distance(touchBegan) > 10) {
    if (animated) runAnimation("idle");
    return;
  }
  if (isTouchInside(touch)) {
    lastClickTime = engine::clock::nowSeconds();
    if (animated) runAnimation("release");
    click();
    if (soundEnabled) SoundManager::getInstance()->playEffect(clickSound);
  } else if (animated) {
    runAnimation("idle");
  }
}

void QenUIButton::click() {
  // A callback may take the button out of the tree; it lives until this handler ends.
  const engine::RefPtr<QenUIButton> keep(this);
  if (callback) callback();
  if (secondCallback) secondCallback(this);
}
