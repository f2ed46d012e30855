/*
 * Copies the figures of the match in play into a plain MatchResult, taken from the last game info,
 * the game manager and the running game.
 */
#include "match/GameManager.h"
#include "protocol/J.h"
#include "protocol/responses/QenJRGameInfo.h"

namespace J {

MatchResult currentMatchResult() {
  MatchResult result;
  if (QenJRGameInfo* info = QenJRGameInfo::getLastData()) result.gameID = info->getGameID();
  GameManager* manager = GameManager::getInstance();
  result.survivalScore = manager->survivalScore;
  result.XP = manager->getGameXP() + manager->getBonusXP();
  result.gameMode = manager->getGameType();
  // Without a running game the scores, gems and word keep their defaults, while the manager's
  // values above are still reported.
  if (Game* game = manager->getGame()) {
    result.classicScore = game->classicScore;
    result.rationalScore = game->rationalScore;
    result.idealistScore = game->idealistScore;
    result.gemUsed = game->gemsUsed;
    result.longestWord = game->longestFoundText;
  }
  return result;
}

}  // namespace J
