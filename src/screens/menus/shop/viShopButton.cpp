#include "screens/menus/shop/viShopButton.h"

#include "engine/Create.h"
#include "engine/EventListenerTouchOneByOne.h"

viShopButton* viShopButton::createWithNode(engine::Node* node, engine::ScrollView* scroll) {
  engine::RefPtr<viShopButton> button = engine::createRef<viShopButton>();
  button->scroll_ = scroll;
  button->build(node, true, true);
  if (button->getParent()) return button.get();
  return static_cast<viShopButton*>(button.leak()->autorelease());
}

void viShopButton::registerListenerFunctions() {
  QenUIButton::registerListenerFunctions();
  // The scroll view below must see the touch too, or nothing over a button would scroll.
  if (engine::EventListenerTouchOneByOne* one = oneByOneListener()) one->setSwallowTouches(false);
}

bool viShopButton::touchBeganHandler(const engine::Touch& touch) {
  if (leavesTouchAt && leavesTouchAt(touch.getLocation())) return false;
  // Scrolled out of sight (under the balances or the header), the button is not there.
  if (scroll_ && scroll_->getParent() &&
      !scroll_->getBoundingBox().containsPoint(scroll_->getParent()->convertToNodeSpace(touch.getLocation())))
    return false;
  return QenUIButton::touchBeganHandler(touch);
}

void viShopButton::touchEndedHandler(const engine::Touch& touch) {
  if (scroll_ && scroll_->isTouchMoved()) {
    runAnimation("idle");
    return;
  }
  QenUIButton::touchEndedHandler(touch);
}
