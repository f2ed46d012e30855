#pragma once

#include <string>

#include "engine/Ref.h"

class Game;
class QenJRResultList;
class ScoreCard;
class Word;

// Updates the current user's score card after a match, from the game manager's match and
// the result list, and sends the card back ("ScoreCardSave"). Keeps no state of its own.
class ScoreCardManager : public engine::Ref {
 public:
  static ScoreCardManager* getInstance();

  // The whole update after a match, then the save. Nothing happens without a score card
  // or without a match.
  void ProcessResult();

  void ProcessWords();
  void ProcessLongest();
  void ProcessBonusWord(Word* word);
  void ProcessWordCounts(Word* word);
  void ProcessBestScore();
  void ProcessRank();
  void ProcessBestRank();
  void ProcessRating();
  void ProcessGame();
  // The gem award animation was shown: one more in "sGemEarned", then the save.
  void ProcessGemEarned();

  // Adds 1 to the number under `key`.
  void IncreaseValue(const std::string& key);
  // The times of the bests are the server's to write.
  void SetTime(const std::string& key);
  void CreateSave();

 private:
  ScoreCardManager() = default;
  ~ScoreCardManager() override = default;
};
