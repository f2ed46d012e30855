/*
 * Makes a plain node with the Director's window size at creation; a "size" property replaces it.
 */
#include "engine/layout/LayerLoader.h"

#include "engine/Director.h"

namespace engine::layout {

RefPtr<Node> LayerLoader::createNode() {
  auto layer = Node::create();
  layer->setContentSize(Director::getInstance()->getWinSize());
  return layer;
}

}  // namespace engine::layout
