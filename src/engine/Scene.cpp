/*
 * Gives a new scene the director's window size and makes its position ignore the anchor point.
 */
#include "engine/Scene.h"

#include "engine/Create.h"
#include "engine/Director.h"

namespace engine {

Scene::Scene() {
  setIgnoreAnchorPointForPosition(true);
  setContentSize(Director::getInstance()->getWinSize());
}

RefPtr<Scene> Scene::create() { return createRef<Scene>(); }

}  // namespace engine
