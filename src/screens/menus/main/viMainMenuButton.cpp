/*
 * Builds a menu card over a layout node and keeps its touch listener from swallowing touches, so
 * the strip sees them too.
 */
#include "screens/menus/main/viMainMenuButton.h"

#include "engine/Create.h"
#include "engine/EventListenerTouchOneByOne.h"

viMainMenuButton* viMainMenuButton::createWithNode(engine::Node* node) {
  engine::RefPtr<viMainMenuButton> button = engine::createRef<viMainMenuButton>();
  button->build(node, true, true);
  button->setType(2);
  // With a parent, the parent holds the button; without one, the reference passes to the
  // autorelease pool.
  if (button->getParent()) return button.get();
  return static_cast<viMainMenuButton*>(button.leak()->autorelease());
}

const tavlo2::LayoutContract& viMainMenuButton::contract() {
  static const tavlo2::LayoutContract card{
      "", {}, {"idle", "touchIntro", "touch", "release", "offline", "locked"}};
  return card;
}

void viMainMenuButton::registerListenerFunctions() {
  // The base registers first, so the listener it sets up can be adjusted afterwards.
  QenUIButton::registerListenerFunctions();
  if (engine::EventListenerTouchOneByOne* one = oneByOneListener()) one->setSwallowTouches(false);
}
