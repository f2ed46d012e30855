/*
 * Wraps a layout node as a level badge, whose number is set together with its pop-in timeline.
 */
#include "screens/menus/main/viPaneLevel.h"

#include "engine/Create.h"
#include "ui/QenUILabel.h"

const tavlo2::LayoutContract& viPaneLevel::contract() {
  static const tavlo2::LayoutContract level{"", {{kLevelLabelTag}}, {"lvl1"}};
  return level;
}

engine::RefPtr<viPaneLevel> viPaneLevel::createWithNode(engine::Node* node) {
  if (!node) return nullptr;
  engine::RefPtr<viPaneLevel> panel = engine::createRef<viPaneLevel>();
  panel->wrap(node, &contract(), kLayout);
  panel->checkTimelines(node, contract(), {});
  return panel;
}

void viPaneLevel::SetLevel(const std::string& text) {
  // Replays on every call, even for an unchanged level; a missing label costs only the text.
  runAnimation("lvl1");
  if (auto* label = bind<QenUILabel>({kLevelLabelTag})) label->setString(text);
}
