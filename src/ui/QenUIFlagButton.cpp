#include "ui/QenUIFlagButton.h"

#include "engine/Create.h"
#include "sound/SoundManager.h"

QenUIFlagButton* QenUIFlagButton::createWithNode(engine::Node* node) {
  engine::RefPtr<QenUIFlagButton> button = engine::createRef<QenUIFlagButton>();
  button->build(node, true, true);
  button->setType(3);
  if (button->getParent()) return button.get();  // held by the tree
  return static_cast<QenUIFlagButton*>(button.leak()->autorelease());
}

bool QenUIFlagButton::touchBeganHandler(const engine::Touch& touch) {
  touchBegan = touch.getLocation();
  return isTouchInside(touch);
}

void QenUIFlagButton::touchMovedHandler(const engine::Touch&) {}

void QenUIFlagButton::touchEndedHandler(const engine::Touch& touch) {
  if (!isTouchInside(touch)) return;
  SoundManager::getInstance()->playEffect("woodenClick");
  runAnimation("touchIntro");
  click();
}
