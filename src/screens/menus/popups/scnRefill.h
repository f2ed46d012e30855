#pragma once

#include "engine/Ref.h"
#include "engine/Scene.h"
#include "screens/menus/popups/PopUpLayer.h"

class viGamePopupGem;

// The refill offer shown when a spending action finds too few gems: the gem pop-up above
// a darkened screen. Both its buttons close it.
class scnRefill : public PopUpLayer {
 public:
  static constexpr int kContentTag = 500;
  static constexpr int kLayerTag = 3004;

  // Adds the offer to parent and runs its intro; null for a null parent.
  static scnRefill* PopRefill(engine::Node* parent);
  static engine::RefPtr<scnRefill> create();
  // A scene showing the offer (the registry's preview).
  static engine::RefPtr<engine::Scene> scene();
  static const tavlo2::LayoutContract& contract();

  viGamePopupGem* getGemPopUp() const { return gem.get(); }

 protected:
  scnRefill() = default;

 private:
  engine::RefPtr<viGamePopupGem> gem;
};
