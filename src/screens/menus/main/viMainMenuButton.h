#pragma once

#include "ui/QenUIButton.h"

// A card of the paged main menu: a type-2 button (a horizontal drag is no click) that lets
// its touches through to the paged strip below, so that a swipe starting on a card pages.
// Besides the standard timelines it has "offline" and "locked".
class viMainMenuButton : public QenUIButton {
 public:
  static viMainMenuButton* createWithNode(engine::Node* node);
  static const tavlo2::LayoutContract& contract();

  void registerListenerFunctions() override;

 protected:
  viMainMenuButton() = default;
};
