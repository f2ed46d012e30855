#pragma once

#include "engine/Node.h"
#include "ui/DesignerView.h"

// The trophy (layout "trophies"): "empty" at creation; the rating cup or the experience cup.
class viPanelTrophies : public engine::Node, public tavlo2::DesignerView {
 public:
  static constexpr int kRatingTrophy = 1;
  static constexpr int kExperienceTrophy = 2;
  static constexpr const char* kLayout = "trophies";

  static engine::RefPtr<viPanelTrophies> createWithNode(engine::Node* node);
  static const tavlo2::LayoutContract& contract();

  // 1 runs "rating1", 2 runs "xp1"; other values change nothing.
  void SetTrophy(int n);

 protected:
  viPanelTrophies() = default;
};
