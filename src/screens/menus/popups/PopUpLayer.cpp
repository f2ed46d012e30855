/*
 * Takes a pop-up through its life: build loads the layout and starts listening, playIntro brings
 * it in, close starts the outro, and AnimationHandler removes it when that completes. Input is off
 * for the whole outro. The closing flag records this, so whichever comes first, the end of the
 * outro or an early onExit, turns input on again and clears the flag.
 */
#include "screens/menus/popups/PopUpLayer.h"

#include <vector>

#include "engine/Director.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "ui/QenUIHelper.h"
#include "ui/TimelineAccess.h"
#include "ui/events/EventProcessor.h"

void PopUpLayer::onExit() {
  if (closing) {
    closing = false;
    tavlo2::setEventDispatcherEnabled(true);
  }
  engine::Node::onExit();
}

void PopUpLayer::dropFloating() {
  if (engine::Node* current = QenUIHelper::PopUp; current && current->getParent())
    current->removeFromParent();
  engine::Scene* running = engine::Director::getInstance()->getRunningScene();
  if (!running) return;
  // Gathered first and removed afterwards, because removing a child changes the list being walked.
  std::vector<engine::Node*> leaving;
  for (engine::Node* child : running->getChildren()) {
    auto* layer = dynamic_cast<PopUpLayer*>(child);
    if (layer && layer->isFloating() && layer->isClosing()) leaving.push_back(layer);
  }
  for (engine::Node* layer : leaving) layer->removeFromParent();
}

bool PopUpLayer::showFloating(PopUpLayer* layer) {
  engine::Scene* running = engine::Director::getInstance()->getRunningScene();
  if (!running || !layer) return false;
  // dropFloating may take this very layer off its parent, which could hold the last reference.
  const engine::RefPtr<PopUpLayer> keep(layer);
  dropFloating();
  QenUIHelper::PopUp = layer;
  running->addChild(layer);
  layer->playIntro();
  return true;
}

void PopUpLayer::build(const tavlo2::LayoutContract& contract) {
  setIgnoreAnchorPointForPosition(true);
  setContentSize(engine::Director::getInstance()->getWinSize());
  loadLayout(this, contract);
  // Whatever the frame's own size, the darkening covers all the pop-up blocks.
  if (auto* dim = bind<engine::LayerColor>({kFrameTag, kDimTag})) dim->setContentSize(getContentSize());
  listenForCompletion();
  initTouchListener(this, false);
}

void PopUpLayer::playFrame(const std::string& name) {
  if (engine::Node* frame = find({kFrameTag})) tavlo2::timeline::run(frame, name);
}

void PopUpLayer::playIntro() {
  shown = true;
  runAnimation("intro");
  playFrame("intro");
}

void PopUpLayer::close() {
  if (closing) return;
  closing = true;
  // Nothing may be touched while the pop-up animates away.
  tavlo2::setEventDispatcherEnabled(false);
  tiniTouchListener();
  runAnimation("outro");
  playFrame("outro");
}

void PopUpLayer::AnimationHandler() {
  const std::string completed = lastCompletedAnimation();
  // An "outro" that close did not start is ignored, as closing is then false.
  if (completed == "intro") {
    introDone();
  } else if (completed == "outro" && closing) {
    const engine::RefPtr<PopUpLayer> keep(this);  // removing itself must not end it mid-handler
    // Cleared before the removal, so that the onExit it sets off does not turn input on a second
    // time.
    closing = false;
    shown = false;
    tavlo2::setEventDispatcherEnabled(true);
    removeFromParent();
    outroDone();
  }
}

void PopUpLayer::registerListenerFunctions() {
  engine::EventListenerTouchOneByOne* one = swallowingListener();
  if (!one) return;
  // Its own widgets are drawn above it and take their touches first; nothing gets past.
  one->onTouchBegan = [](const engine::Touch&) { return true; };
}
