/*
 * Shows one of two cups on a wrapped node, starting from the empty state.
 */
#include "screens/menus/main/viPanelTrophies.h"

#include "engine/Create.h"

const tavlo2::LayoutContract& viPanelTrophies::contract() {
  static const tavlo2::LayoutContract trophies{"", {}, {"empty", "rating1", "xp1"}};
  return trophies;
}

engine::RefPtr<viPanelTrophies> viPanelTrophies::createWithNode(engine::Node* node) {
  if (!node) return nullptr;
  engine::RefPtr<viPanelTrophies> panel = engine::createRef<viPanelTrophies>();
  panel->wrap(node, &contract(), kLayout);
  panel->checkTimelines(node, contract(), {});
  // Run at creation, so the node has a defined look until SetTrophy is first called.
  panel->runAnimation("empty");
  return panel;
}

void viPanelTrophies::SetTrophy(int n) {
  if (n == kRatingTrophy) runAnimation("rating1");
  if (n == kExperienceTrophy) runAnimation("xp1");
}
