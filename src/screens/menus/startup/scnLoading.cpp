#include "screens/menus/startup/scnLoading.h"

#include "app/HLayout.h"
#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "ui/TimelineAccess.h"
#include "ui/events/Events.h"

engine::RefPtr<scnLoading> scnLoading::CreateLoading() {
  engine::RefPtr<scnLoading> loading = engine::createRef<scnLoading>();
  loading->setIgnoreAnchorPointForPosition(true);
  loading->setContentSize(engine::Director::getInstance()->getWinSize());
  engine::RefPtr<engine::Node> layout = H::readFile("28_loading", loading.get());
  // "idleAnim" continues into the looping "idle".
  tavlo2::timeline::run(layout.get(), "idleAnim");
  loading->initTouchListener(loading.get(), false);
  return loading;
}

void scnLoading::registerListenerFunctions() {
  engine::EventListenerTouchOneByOne* one = oneByOneListener();
  if (!one) return;
  one->setSwallowTouches(true);
  one->onTouchBegan = [](const engine::Touch&) {
    tavlo2::emit(tavlo2::ev::kLoaderCanceled);
    return true;
  };
}
