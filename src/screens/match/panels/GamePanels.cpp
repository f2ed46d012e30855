/*
 * Builds the match screen's in-game views over one loaded root and returns them as a plain struct
 * of owning references. build() comes first; SetData() then fills in the texts, and faults()
 * gathers what the views recorded while binding. A null root gives a struct of null members, which
 * SetData() and faults() both tolerate.
 */
#include "screens/match/panels/GamePanels.h"

#include "match/GameManager.h"
#include "sound/SoundManager.h"

const tavlo2::LayoutContract& GamePanels::contract() {
  static const tavlo2::LayoutContract game{
      "06_game",
      {{kBoardTag},
       {kHeaderTag},
       {kGamePanelTag},
       {504},
       {505},
       {506},
       {kWordPreviewTag},
       {kNothingFoundTag}},
      {"introGame", "outroGame", "introEndgame", "outroEndgame", "outroMain1"}};
  return game;
}

GamePanels GamePanels::build(engine::Node* root) {
  // Asked for before the null check, so both singletons are requested even when there is no root.
  GameManager::getInstance();
  SoundManager::getInstance();
  GamePanels panels;
  if (!root) return panels;
  panels.board = viGamePanelBoard::createWithNode(root->getChildByTag(kBoardTag));
  panels.gamePanel = viGamePanelGame::createWithNode(root->getChildByTag(kGamePanelTag));
  panels.wordReview = viGamePanelWordReview::createWithNode(root->getChildByTag(kWordPreviewTag));
  if (panels.wordReview && panels.wordReview->getNode()) panels.wordReview->getNode()->setVisible(false);
  panels.nothingFound = viGamePanelNothingFound::createWithNode(root->getChildByTag(kNothingFoundTag));
  return panels;
}

void GamePanels::SetData() {
  if (gamePanel) gamePanel->SetData();
  if (nothingFound) nothingFound->setLocalization();
}

std::vector<tavlo2::BindingFault> GamePanels::faults() const {
  std::vector<tavlo2::BindingFault> all;
  auto add = [&all](const tavlo2::DesignerView* view) {
    if (view) all.insert(all.end(), view->bindingFaults().begin(), view->bindingFaults().end());
  };
  add(board.get());
  // The tiles and the timer are views with fault lists of their own, so each is added separately.
  if (board)
    for (int i = 0; i < viGamePanelBoard::kTileCount; ++i) add(board->getTile(i));
  add(gamePanel.get());
  if (gamePanel) add(gamePanel->getTimer());
  add(wordReview.get());
  add(nothingFound.get());
  return all;
}
