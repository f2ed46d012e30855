#pragma once

#include <string>

#include "engine/Node.h"
#include "ui/DesignerView.h"

// The standard level badge (layout "level_badge"): a number in label 200, popped in by "lvl1".
class viPaneLevel : public engine::Node, public tavlo2::DesignerView {
 public:
  static constexpr int kLevelLabelTag = 200;
  static constexpr const char* kLayout = "level_badge";

  // Works over node where it stands; null for no node.
  static engine::RefPtr<viPaneLevel> createWithNode(engine::Node* node);
  static const tavlo2::LayoutContract& contract();

  void SetLevel(const std::string& text);

 protected:
  viPaneLevel() = default;
};
