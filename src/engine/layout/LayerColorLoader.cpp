/*
 * Creates a LayerColor with opacity 0; the inherited handler applies the layout's properties.
 */
#include "engine/layout/LayerColorLoader.h"

#include "engine/LayerColor.h"

namespace engine::layout {

RefPtr<Node> LayerColorLoader::createNode() { return LayerColor::create(Color3B{0, 0, 0}, 0); }

}  // namespace engine::layout
