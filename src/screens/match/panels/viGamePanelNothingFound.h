#pragma once

#include "engine/Node.h"
#include "ui/DesignerView.h"

class QenUILabel;

// The notice shown when a match ends without a single find (game screen child 508): a
// card (100) with a title (200) and a text (201); "intro" shows it, "outro" takes it away.
class viGamePanelNothingFound : public engine::Node, public tavlo2::DesignerView {
 public:
  static constexpr int kCardTag = 100;
  static constexpr int kTitleTag = 200;
  static constexpr int kTextTag = 201;

  static const tavlo2::LayoutContract& contract();
  static engine::RefPtr<viGamePanelNothingFound> createWithNode(engine::Node* node);

  void setLocalization();
  void playIntro();
  void playOutro();

 protected:
  viGamePanelNothingFound() = default;

 private:
  QenUILabel* title = nullptr;
  QenUILabel* text = nullptr;
};
