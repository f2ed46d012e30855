#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "match/Game.h"
#include "match/GameTypes.h"
#include "match/QenGameInfo.h"
#include "ui/events/EventProcessor.h"

// The single owner of the match in play: creates each match from the right board, checks
// every word drawn on the board ("board-word") and answers what the screens ask of it.
class GameManager : public engine::Node {
 public:
  static GameManager* getInstance();

  void setGameType(gameType type) { gameType_ = type; }
  gameType getGameType() const { return gameType_; }
  void setPlayerType(playerType type) { playerType_ = type; }
  playerType getPlayerType() const { return playerType_; }

  // Starts a new match: online on the server's current game info, in training on a
  // stored board picked at random. Refused (false, the previous match kept) when there
  // is no game info online or no stored board in training.
  bool CreateGame();
  Game* getGame() const { return game_.get(); }
  QenGameInfo* getGameInfo() const { return gameInfo_.get(); }
  std::string getBoardString() const;
  // Lets go of the current match and its game info (a fresh language starts with none);
  // the manager itself stays, still answering "board-word".
  void ReleaseMatch();

  // Answers one drawn word with "board-update" (0 wrong, 1 correct, 2 already found) and,
  // for a correct one, "correct-word-found".
  void CheckWord(const std::string& word);
  // Stops and resumes checking drawn words ("board-word"): the tutorial judges its own.
  void RemoveObserver();
  void AddObserver();

  // Selectors over the current match (0 / empty without one).
  int getGameXP() const;
  int getGameMaxXP() const;
  float getComplatePercent() const;
  int getBonusXP() const;
  int getRationalPoint(Word* word) const;
  int getIdealistPoint(Word* word) const;
  std::string getWordPoint(Word* word) const;
  int getResultType() const;
  const std::array<int32_t, Game::kHiddenSlots>& getHiddenWordCounts() const;

  // Sends the friend list ("FriendSave"); a failure shows the network pop-up.
  void SaveFriends();
  void SaveFriendsFailed();

  // Play phases in a row that ended with Survival time left.
  int32_t survivalScore = 0;
  // Survival seconds left at the last refresh of a Survival play phase.
  double survivalCarry = 0.0;

 private:
  GameManager();
  ~GameManager() override;

  tavlo2::PerInstanceEvents events;
  gameType gameType_ = gameType::Classic;
  playerType playerType_ = playerType::Training;
  engine::RefPtr<Game> game_;
  engine::RefPtr<QenGameInfo> gameInfo_;
};
