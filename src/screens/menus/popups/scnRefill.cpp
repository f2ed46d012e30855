/*
 * Shows the gem pop-up as a layer of its own above a given parent. PopRefill creates the layer,
 * attaches it and starts the intro; the preview scene takes the same path with itself as parent.
 */
#include "screens/menus/popups/scnRefill.h"

#include "engine/Create.h"
#include "screens/match/panels/viGamePopupGem.h"
#include "ui/QenUIButton.h"

const tavlo2::LayoutContract& scnRefill::contract() {
  static const tavlo2::LayoutContract refill = [] {
    tavlo2::LayoutContract made{
        "29_refill", {{kFrameTag}, {kFrameTag, kDimTag}, {kContentTag}}, {"intro", "outro"}};
    for (const tavlo2::TagPath& path : viGamePopupGem::contract().tags) {
      // Moves each path of the gem pop-up below the content node, so {n} becomes {500, n}.
      tavlo2::TagPath full{kContentTag};
      full.insert(full.end(), path.begin(), path.end());
      made.tags.push_back(full);
    }
    return made;
  }();
  return refill;
}

engine::RefPtr<scnRefill> scnRefill::create() {
  engine::RefPtr<scnRefill> layer = engine::createRef<scnRefill>();
  layer->setTag(kLayerTag);
  layer->build(contract());
  layer->gem = viGamePopupGem::createWithNode(layer->bind({kContentTag}));
  if (layer->gem) {
    scnRefill* self = layer.get();
    // The close and shop buttons share one action: here the shop button only closes the layer.
    for (QenUIButton* button : {layer->gem->getCloseButton(), layer->gem->getShopButton()})
      if (button) button->callback = [self] { self->close(); };
  }
  return layer;
}

scnRefill* scnRefill::PopRefill(engine::Node* parent) {
  if (!parent) return nullptr;
  engine::RefPtr<scnRefill> layer = create();
  parent->addChild(layer.get());
  layer->playIntro();
  // The caller gets a plain pointer without ownership; the local reference ends with this return.
  return layer.get();
}

engine::RefPtr<engine::Scene> scnRefill::scene() {
  engine::RefPtr<engine::Scene> holder = engine::Scene::create();
  PopRefill(holder.get());
  return holder;
}
