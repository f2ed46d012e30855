/*
 * Owns the current match and turns its scores into the numbers the screens show. CreateGame picks
 * a board and builds a Game on it, after which each "board-word" event reaches CheckWord, which
 * looks the word up and passes new finds to the Game. The selectors read the same Game differently
 * for each game type, so setGameType changes their answers without touching the match. The player
 * type matters when a match is created, and it also selects the match clock.
 */
#include "match/GameManager.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <utility>

#include "app/HState.h"
#include "engine/ProcessSlot.h"
#include "match/GClock.h"
#include "match/OutsideReads.h"
#include "match/SingleGameInfo.h"
#include "protocol/responses/QenJRBoardList.h"
#include "protocol/responses/QenJRGameInfo.h"
#include "ui/events/Events.h"
#include "ui/events/GameCodes.h"

namespace {

// Truncation toward zero that a NaN or an out-of-range value cannot turn undefined.
int truncated(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// A share of an empty list or of no points is no share.
float ratio(float part, float whole) { return whole == 0.0f ? 0.0f : part / whole; }

}  // namespace

GameManager* GameManager::getInstance() {
  static engine::ProcessSlot<engine::RefPtr<GameManager>> instance;
  // Created on first use; adopt takes over the reference that new made, so the slot holds the only
  // one.
  if (!*instance) instance = engine::RefPtr<GameManager>::adopt(new GameManager());
  return instance->get();
}

GameManager::GameManager() { AddObserver(); }

void GameManager::AddObserver() {
  events.on(tavlo2::ev::kBoardWord, [this](const std::string& word) { CheckWord(word); });
}

void GameManager::RemoveObserver() { events.off(tavlo2::ev::kBoardWord); }

// The handler set by AddObserver captures this, so it must not outlast the manager.
GameManager::~GameManager() { events.clear(); }

bool GameManager::CreateGame() {
  engine::RefPtr<QenGameInfo> info;
  if (playerType_ == playerType::Online) {
    info = QenJRGameInfo::getLastData();
  } else {
    srand48(time(nullptr));
    const long drawn = lrand48();
    QenJRBoardList* boards = QenJRBoardList::getLastData();
    if (boards != nullptr) {
      const std::vector<SingleGameInfo*> list = boards->getList();
      if (!list.empty()) {
        // lrand48 is never negative, so the remainder is a valid index: 17 drawn with 5 boards
        // picks index 2.
        info = list[static_cast<std::size_t>(drawn) % list.size()];
        // A training match runs on a fresh window of its own on the device clock.
        info->setNextGame(G::getDeviceClock() + G::kWindowSeconds);
      }
    }
  }
  // Returning before either member is assigned is what keeps the previous match after a refusal.
  if (!info) return false;
  // Game keeps only a raw pointer to its info, so this reference has to be held for as long as the
  // game is in use.
  gameInfo_ = info;
  game_ = engine::RefPtr<Game>::adopt(Game::CreateWithInfo(gameInfo_.get()));
  return true;
}

void GameManager::ReleaseMatch() {
  // The game goes first because it points to the info without holding it.
  game_ = nullptr;
  gameInfo_ = nullptr;
}

std::string GameManager::getBoardString() const { return gameInfo_ ? gameInfo_->getBoard() : ""; }

void GameManager::CheckWord(const std::string& word) {
  Word* found = game_ ? game_->findWord(word) : nullptr;
  if (found == nullptr) {
    tavlo2::emit(tavlo2::ev::kBoardUpdate, 0);
    ++H::wrongWord;
    return;
  }
  // Repeats must stop here, as ProcessWord would lower the hidden count and add the score a second
  // time.
  if (found->isFound()) {
    ++H::dublicateWord;
    tavlo2::emit(tavlo2::ev::kBoardUpdate, 2);
    return;
  }
  ++H::correctWord;
  // The listeners of the find may replace the match; keep this one alive meanwhile.
  engine::RefPtr<Game> game = game_;
  game->ProcessWord(found);
  tavlo2::emit(tavlo2::ev::kBoardUpdate, 1);
  tavlo2::emit(tavlo2::ev::kCorrectWordFound, word);
}

int GameManager::getGameXP() const {
  if (!game_) return 0;
  const Game& game = *game_;
  switch (gameType_) {
    case gameType::Rational:
      // With 10 of 40 words found and a classic maximum of 200, this is 0.25 * 200 = 50.
      return truncated(ratio(game.rationalScore, game.wordCount) * game.maxClassicScore);
    case gameType::Idealist:
      // A longest word found after 30 seconds gives 65000 / 95000 of the maximum, so 136 of 200;
      // an unfound one gives 0.
      return truncated(ratio(Game::kIdealistNotFound - game.idealistScore, Game::kIdealistNotFound) *
                       game.maxClassicScore);
    default:
      return truncated(game.classicScore);
  }
}

int GameManager::getGameMaxXP() const { return game_ ? truncated(game_->maxClassicScore) : 0; }

// The result is a fraction, not a percentage: 10 of 40 words in Rational gives 0.25.
float GameManager::getComplatePercent() const {
  if (!game_) return 0.0f;
  const Game& game = *game_;
  switch (gameType_) {
    case gameType::Rational:
      return ratio(game.rationalScore, game.wordCount);
    case gameType::Idealist:
      return ratio(Game::kIdealistNotFound - game.idealistScore, Game::kIdealistNotFound);
    default:
      return ratio(game.classicScore, game.maxClassicScore);
  }
}

// The extra XP only, without the game's own. For 100 XP, an "sXPBonus" of 2 adds 10, two bonus
// words add 60 and an available free life adds 100, so 170 in all. Without any game XP there is no
// bonus, even if bonus words were found.
int GameManager::getBonusXP() const {
  const int xp = getGameXP();
  if (xp <= 0) return 0;
  int bonus = 0;
  const double xpBonusLevel = match::outside::inventoryValue("sXPBonus");
  if (xpBonusLevel != 0.0) bonus = truncated(static_cast<double>(xp) * 0.05 * xpBonusLevel);
  if (game_ && !game_->foundBonusWords.empty()) bonus += 30 * static_cast<int>(game_->foundBonusWords.size());
  if (match::outside::freeLivesAvailable() > 0) bonus += xp;
  return bonus;
}

int GameManager::getRationalPoint(Word* /*word*/) const {
  // Every word is worth the same average: a maximum of 200 over 40 words gives 5, with fractions
  // cut off.
  return game_ ? truncated(ratio(game_->maxClassicScore, game_->wordCount)) : 0;
}

int GameManager::getIdealistPoint(Word* word) const {
  if (word == nullptr) return 0;
  return word->type == WordType::HiddenLongest || word->type == WordType::FoundLongest ? 1 : 0;
}

std::string GameManager::getWordPoint(Word* word) const {
  if (word == nullptr) return "";
  switch (gameType_) {
    case gameType::Rational:
      return std::to_string(getRationalPoint(word));
    case gameType::Idealist:
      return getIdealistPoint(word) == 1 ? "\xE2\x80\xA2" : "";
    default:
      return std::to_string(Game::getClassicPoint(word));
  }
}

int GameManager::getResultType() const {
  switch (gameType_) {
    case gameType::Classic:
      return tavlo2::resultType::ClassicResult;
    case gameType::Rational:
      return tavlo2::resultType::RationalResult;
    case gameType::Idealist:
      return tavlo2::resultType::IdealistResult;
    case gameType::Survival:
      return tavlo2::resultType::SurvivalResult;
  }
  // Reached only by a value outside the four named types.
  return static_cast<int>(gameType_) - 1;
}

const std::array<int32_t, Game::kHiddenSlots>& GameManager::getHiddenWordCounts() const {
  // Static, so that the returned reference stays valid without a match. The other reference points
  // into the game, so a caller must copy the counts to keep them beyond it.
  static const std::array<int32_t, Game::kHiddenSlots> none{};
  return game_ ? game_->hiddenCounts : none;
}
