#include "screens/menus/main/viPanelSmallAvatar.h"

#include <string>

#include "engine/Create.h"

const tavlo2::LayoutContract& viPanelSmallAvatar::contract() {
  // The avatar timelines are looked up by number; an unknown one leaves the last shown.
  static const tavlo2::LayoutContract avatar{"", {}, {}};
  return avatar;
}

engine::RefPtr<viPanelSmallAvatar> viPanelSmallAvatar::createWithNode(engine::Node* node) {
  if (!node) return nullptr;
  engine::RefPtr<viPanelSmallAvatar> panel = engine::createRef<viPanelSmallAvatar>();
  panel->wrap(node, &contract(), kLayout);
  return panel;
}

void viPanelSmallAvatar::SetAvatar(int n) {
  engine::Node* node = getNode();
  if (!node) return;
  if (n < 0) {
    node->setVisible(false);
    return;
  }
  // Hidden for one player, a reused panel must show the next one's avatar.
  node->setVisible(true);
  const std::string name = std::to_string(n);
  if (hasAnimation(name)) runAnimation(name);
}
