#pragma once

#include <vector>

#include "engine/Node.h"
#include "screens/match/board/viGamePanelBoard.h"
#include "screens/match/panels/viGamePanelGame.h"
#include "screens/match/panels/viGamePanelNothingFound.h"
#include "screens/match/panels/viGamePanelWordReview.h"
#include "ui/LayoutContract.h"

// The game screen's board and in-game panels, built over its loaded "06_game" layout: the
// board (501), the game panel with its timer (503), the word preview (507, hidden) and the
// nothing-found notice (508). The game screen's FirstInit builds them with build() and
// keeps the result; the panels follow the "state-changed" codes by themselves.
struct GamePanels {
  static constexpr int kBoardTag = 501;
  static constexpr int kHeaderTag = 502;
  static constexpr int kGamePanelTag = 503;
  static constexpr int kWordPreviewTag = 507;
  static constexpr int kNothingFoundTag = 508;

  // What "06_game" must hold for them, and the screen's own timelines.
  static const tavlo2::LayoutContract& contract();
  // root: the loaded "06_game" root. Makes sure the game manager (which checks the words)
  // and the sound manager (which sounds them) are listening.
  static GamePanels build(engine::Node* root);

  // The game panel's texts and counts-or-teaser choice, and the notice's texts.
  void SetData();
  // Every binding fault of the panels.
  std::vector<tavlo2::BindingFault> faults() const;

  engine::RefPtr<viGamePanelBoard> board;
  engine::RefPtr<viGamePanelGame> gamePanel;
  engine::RefPtr<viGamePanelWordReview> wordReview;
  engine::RefPtr<viGamePanelNothingFound> nothingFound;
};
