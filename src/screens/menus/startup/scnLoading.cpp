/*
 * Builds the waiting indicator as a window-sized layer that takes touches away from whatever lies
 * beneath it. CreateLoading() sizes the node before the layout is loaded and the dimming
 * stretched, then starts the animation and the touch listener.
 */
#include "screens/menus/startup/scnLoading.h"

#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/LayerColor.h"
#include "ui/QenUIHelper.h"
#include "ui/events/Events.h"

const tavlo2::LayoutContract& scnLoading::contract() {
  // "idleAnim" continues into the looping "idle" by itself.
  static const tavlo2::LayoutContract loading{"28_loading", {{kDimTag}}, {"idleAnim", "idle"}};
  return loading;
}

engine::RefPtr<scnLoading> scnLoading::CreateLoading() {
  engine::RefPtr<scnLoading> loading = engine::createRef<scnLoading>();
  // With the anchor ignored, the position means the lower left corner, so a window-sized node at
  // the origin covers the whole window.
  loading->setIgnoreAnchorPointForPosition(true);
  loading->setContentSize(engine::Director::getInstance()->getWinSize());
  loading->loadLayout(loading.get(), contract());
  // Whatever size the layout draws it, the dimming covers everything the indicator blocks.
  if (auto* dim = loading->bind<engine::LayerColor>({kDimTag}))
    dim->setContentSize(loading->getContentSize());
  loading->runAnimation("idleAnim");
  loading->initTouchListener(loading.get(), false);
  return loading;
}

engine::RefPtr<engine::Scene> scnLoading::scene() {
  engine::RefPtr<engine::Scene> scene = engine::Scene::create();
  scene->addChild(CreateLoading().get(), 0, QenUIHelper::kWaitingTag);
  return scene;
}

void scnLoading::registerListenerFunctions() {
  engine::EventListenerTouchOneByOne* one = swallowingListener();
  if (!one) return;
  // Returning true claims the touch, which is what lets a swallowing listener withhold it from
  // those below.
  one->onTouchBegan = [](const engine::Touch&) {
    tavlo2::emit(tavlo2::ev::kLoaderCanceled);
    return true;
  };
}
