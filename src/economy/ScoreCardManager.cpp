/*
 * Folds a finished match into the current user's score card and sends the save. ProcessResult runs
 * the steps in order; each one looks the card up again and does nothing without it. Best score and
 * best rank are stored as two numbers whose ratio is compared with the new one, while plain
 * counters go through IncreaseValue. Ratios that divide by a counter are worked out after that
 * counter has been raised.
 */
#include "economy/ScoreCardManager.h"

#include <cstdlib>
#include <utility>

#include "economy/ScoreCard.h"
#include "engine/ProcessSlot.h"
#include "match/GLetters.h"
#include "match/GameManager.h"
#include "protocol/RequestSenders.h"
#include "protocol/responses/QenJRResultList.h"
#include "protocol/responses/QenJRUserInfo.h"

namespace {

ScoreCard* card() { return QenJRUserInfo::getLastData()->getScoreCard(); }
Game* match() { return GameManager::getInstance()->getGame(); }

// A type outside these four gives null, and ProcessGame then raises only the overall counters.
const char* modeCounter(gameType type) {
  switch (type) {
    case gameType::Classic:
      return "sClassic";
    case gameType::Rational:
      return "sRational";
    case gameType::Idealist:
      return "sIdealist";
    case gameType::Survival:
      return "sSurvival";
  }
  return nullptr;
}

// Counters of found words by length, from 3 to 10 letters.
const char* const kLengthCounters[] = {"s3Letter", "s4Letter", "s5Letter", "s6Letter",
                                       "s7Letter", "s8Letter", "s9Letter", "s10Letter"};

}  // namespace

ScoreCardManager* ScoreCardManager::getInstance() {
  static engine::ProcessSlot<engine::RefPtr<ScoreCardManager>> instance;
  if (!*instance) instance = engine::RefPtr<ScoreCardManager>::adopt(new ScoreCardManager());
  return instance->get();
}

void ScoreCardManager::ProcessResult() {
  // Checked before any step, so that no save is sent when there is nothing to add.
  if (!card() || !match()) return;
  ProcessWords();
  ProcessBestScore();
  ProcessRank();
  ProcessBestRank();
  ProcessRating();
  ProcessGame();
  CreateSave();
}

void ScoreCardManager::ProcessWords() {
  Game* game = match();
  if (!card() || !game) return;
  ProcessLongest();
  // Runs over all words of the match, found or not; the two methods called pick out the ones they
  // count.
  for (const auto& [text, word] : game->words) {
    ProcessBonusWord(word.get());
    ProcessWordCounts(word.get());
  }
}

void ScoreCardManager::ProcessLongest() {
  ScoreCard* scores = card();
  Game* game = match();
  if (!scores || !game) return;
  const std::string& longest = game->longestFoundText;
  const int letters = G::getLength(longest);
  // Words of one or two letters, and the empty text of a match without a find, are never a best.
  if (letters <= 2) return;
  const int bestLetters = G::getLength(scores->GetString("sBestLongestWord"));
  const double idealist = game->idealistScore;
  // More letters win outright. At equal length the lower idealist score wins: a 7-letter word at
  // 35 replaces a 7-letter word stored at 40.
  if (letters > bestLetters ||
      (letters == bestLetters && idealist < scores->GetDouble("sBestLongestWordFind"))) {
    scores->SetString("sBestLongestWord", longest);
    scores->SetDouble("sBestLongestWordFind", idealist);
  }
}

void ScoreCardManager::ProcessBonusWord(Word* word) {
  ScoreCard* scores = card();
  if (!scores || !word) return;
  const int type = word->type;
  const bool found = type == WordType::FoundBonus || type == WordType::FoundLongestBonus;
  if (!found && type != WordType::HiddenBonus && type != WordType::HiddenLongestBonus) return;
  // A hidden bonus word is an attempt without success, so it raises this counter alone and leaves
  // the stored ratio as it was.
  IncreaseValue("sBonusAttempt");
  if (!found) return;
  // Raised before the ratio is taken, so that this word is included: 3 successes in 4 attempts
  // give 75.
  IncreaseValue("sBonusSuccess");
  // The attempt was counted first, so the divisor is at least 1.
  scores->SetDouble("sBonusRatio",
                    scores->GetDouble("sBonusSuccess") / scores->GetDouble("sBonusAttempt") * 100);
  scores->SetDouble("sBonusStars", scores->GetDouble("sBonusStars") + word->bonusStars);
}

void ScoreCardManager::ProcessWordCounts(Word* word) {
  if (!card() || !word || !word->isFound()) return;
  const int letters = G::getLength(word->text);
  // The range check keeps the index inside the table: 3 letters use entry 0, 10 letters entry 7. A
  // longer or shorter found word still raises "sLetter" below, which grows by one per word.
  if (letters >= 3 && letters <= 10) IncreaseValue(kLengthCounters[letters - 3]);
  IncreaseValue("sLetter");
}

void ScoreCardManager::ProcessBestScore() {
  ScoreCard* scores = card();
  if (!scores) return;
  GameManager* manager = GameManager::getInstance();
  const double maximum = manager->getGameMaxXP();
  // A match with nothing to score has no ratio to compare.
  if (maximum <= 0) return;
  const double xp = manager->getGameXP();
  const double ratio = xp / maximum;
  const double storedMaximum = scores->GetDouble("sBestScoreMaxScore");
  const double storedScore = scores->GetDouble("sBestScore");
  // A stored maximum of 0 means no best yet and would make the division meaningless, so it
  // compares as 0.
  const double stored = storedMaximum == 0 ? 0 : storedScore / storedMaximum;
  // Compares shares, not points: 30 of 40 (0.75) beats 70 of 100 (0.7). On equal shares the larger
  // maximum wins, so 60 of 80 replaces 30 of 40.
  if (ratio > stored || (ratio == stored && maximum > storedMaximum)) {
    scores->SetDouble("sBestScoreMaxScore", maximum);
    scores->SetDouble("sBestScore", xp);
  }
}

void ScoreCardManager::ProcessRank() {
  QenJRResultList* result = QenJRResultList::getLastData();
  // Ranks count from 1: a result without the player's own rank places him nowhere.
  if (!card() || !result || result->rank < 1) return;
  const float rank = static_cast<float>(result->rank);
  const float total = static_cast<float>(result->totalPlayers);
  // First place raises both counters, ranks 2 to 10 only the second.
  if (rank == 1) {
    IncreaseValue("sRankFirst");
    IncreaseValue("sRankFirstTen");
  } else if (rank < 11) {
    IncreaseValue("sRankFirstTen");
  }
  // Independent of the counters above: rank 1 of 11 is below a tenth and counts, rank 2 of 11 does
  // not.
  if (total > 0 && rank / total < 0.1f) IncreaseValue("sRankFirstTenPercent");
}

void ScoreCardManager::ProcessBestRank() {
  ScoreCard* scores = card();
  QenJRResultList* result = QenJRResultList::getLastData();
  if (!scores || !result || result->rank < 1) return;
  const float rank = static_cast<float>(result->rank);
  const float total = static_cast<float>(result->totalPlayers);
  // Players per rank place, where higher is better: 3rd of 30 gives 10 and beats 1st of 8, which
  // gives 8. The check above keeps the rank at 1 or more, so this never divides by 0.
  const double value = total / rank;
  const double storedRank = scores->GetDouble("sBestRank");
  const double stored = storedRank == 0 ? 0 : scores->GetDouble("sBestRankPlayer") / storedRank;
  if (value > stored) {
    scores->SetDouble("sBestRankPlayer", total);
    scores->SetDouble("sBestRank", rank);
  }
}

void ScoreCardManager::ProcessRating() {
  ScoreCard* scores = card();
  if (!scores) return;
  // The leading number of the text; SetDouble keeps out what is not a finite number.
  const double value = std::strtod(QenJRUserInfo::getLastData()->rating.c_str(), nullptr);
  // The best only rises. A text without a leading number reads as 0 and cannot replace a stored
  // rating of 0 or more.
  if (value > scores->GetDouble("sBestRating")) scores->SetDouble("sBestRating", value);
}

void ScoreCardManager::ProcessGame() {
  ScoreCard* scores = card();
  if (!scores) return;
  GameManager* manager = GameManager::getInstance();
  if (const char* counter = modeCounter(manager->getGameType())) IncreaseValue(counter);
  IncreaseValue("sTotal");
  const double xpTotal = scores->GetDouble("sXpTotal") + manager->getGameXP();
  scores->SetDouble("sXpTotal", xpTotal);
  // Counted just above, so at least 1.
  scores->SetDouble("sComplatePercent", xpTotal / scores->GetDouble("sTotal"));
}

void ScoreCardManager::ProcessGemEarned() {
  if (!card()) return;
  IncreaseValue("sGemEarned");
  CreateSave();
}

void ScoreCardManager::IncreaseValue(const std::string& key) {
  // GetDouble gives 0 for a missing counter, so the first increase stores 1.
  if (ScoreCard* scores = card()) scores->SetDouble(key, scores->GetDouble(key) + 1);
}

void ScoreCardManager::SetTime(const std::string& /*key*/) {}

// Takes no data from its callers, so changes have to be in the card before this is called.
void ScoreCardManager::CreateSave() {
  protocol::sendCommands(protocol::senders::ScoreCardManager::CreateSave);
}
