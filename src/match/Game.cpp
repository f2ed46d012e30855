/*
 * Keeps the word list of one match and scores each find for all modes together. FirstInit clears
 * the totals and ProcessWords fills the map from the board. After that, each find goes through
 * ProcessWord, which changes the word's type, lowers its hidden count and then updates the scores.
 * The map owns the words, and the raw Word pointers kept beside it are valid only while their
 * entries stay.
 */
#include "match/Game.h"

#include <algorithm>

#include "app/HState.h"
#include "match/GClock.h"
#include "match/GLetters.h"
#include "match/GameTypes.h"
#include "match/QenGameInfo.h"
#include "ui/events/Events.h"

Game* Game::CreateWithInfo(QenGameInfo* info) {
  Game* game = new Game(info);
  game->FirstInit();
  return game;
}

Game::~Game() {
  // The raw pointers go before the map releases the words they point to.
  longestWord = nullptr;
  foundBonusWords.clear();
  words.clear();
}

void Game::FirstInit() {
  classicScore = rationalScore = maxClassicScore = wordCount = starScore = bonusStarScore = 0;
  idealistScore = kIdealistNotFound;
  longestFound = false;
  foundBonusWords.clear();
  longestFoundText.clear();
  gemsUsed = 0;
  H::correctWord = H::dublicateWord = H::wrongWord = 0;
  // Must come after the resets, since ProcessWords adds to maxClassicScore and wordCount without
  // clearing them.
  ProcessWords();
}

int Game::hiddenSlot(int letters) {
  if (letters < kShortestCounted) return -1;
  // 3 letters give slot 0 and 10 give slot 7, which 12 letters also get.
  return std::min(letters - kShortestCounted, kHiddenSlots - 1);
}

void Game::ProcessWords() {
  hiddenCounts.fill(0);
  words.clear();
  longestWord = nullptr;
  int maxLetters = 0;
  // The longest is remembered by text: a later entry of the same text replaces (and
  // releases) the earlier word in the map, and the longest must be the one that stays.
  std::string longestText;
  if (gameInfo != nullptr) {
    for (const rapidjson::Value& entry : gameInfo->getWords().GetArray()) {
      auto word = engine::RefPtr<Word>::adopt(Word::CreateWithValue(entry));
      if (word->letterCount > maxLetters) {
        maxLetters = word->letterCount;
        longestText = word->text;
      }
      maxClassicScore += static_cast<float>(getClassicPoint(word.get()));
      wordCount += 1;
      const int slot = hiddenSlot(word->letterCount);
      if (slot >= 0) hiddenCounts[static_cast<std::size_t>(slot)] += 1;
      const std::string key = word->text;
      words[key] = std::move(word);
    }
  }
  if (maxLetters > 0) longestWord = findWord(longestText);
  MarkLongest(maxLetters);
}

// All words tied for the greatest length are marked, so finding any one of them can set
// longestFound.
void Game::MarkLongest(int letters) {
  for (auto& [text, word] : words) {
    if (word->letterCount == letters) word->type = WordType::HiddenLongest;
  }
}

Word* Game::findWord(const std::string& text) const {
  auto found = words.find(text);
  return found == words.end() ? nullptr : found->second.get();
}

void Game::ProcessWord(Word* w) {
  // Only a strictly longer word replaces the text, so the first find of a given length stays.
  if (G::getLength(longestFoundText) < w->letterCount) longestFoundText = w->text;
  // The type must change before UpdateScore runs, because that method recognises bonus finds by
  // their Found types.
  switch (w->type) {
    case WordType::Hidden:
      w->type = WordType::Found;
      break;
    case WordType::HiddenLongest:
      w->type = WordType::FoundLongest;
      // Only the first longest word sets the Idealist time; a later one of equal length leaves it
      // alone.
      if (!longestFound) {
        longestFound = true;
        UpdateIdealistScore(w);
      }
      break;
    case WordType::HiddenBonus:
      w->type = WordType::FoundBonus;
      foundBonusWords.push_back(w);
      break;
    case WordType::HiddenLongestBonus:
      w->type = WordType::FoundLongestBonus;
      if (!longestFound) {
        longestFound = true;
        UpdateIdealistScore(w);
      }
      break;
    default:
      break;
  }
  const int slot = hiddenSlot(w->letterCount);
  if (slot >= 0) hiddenCounts[static_cast<std::size_t>(slot)] -= 1;
  UpdateScore(w);
  // Sent after the counts and scores have changed, so listeners read the new totals.
  tavlo2::emit(tavlo2::ev::kScoreUpdate);
}

void Game::UpdateScore(Word* w) {
  classicScore += static_cast<float>(getClassicPoint(w));
  rationalScore += 1;
  if (w->type == WordType::FoundBonus || w->type == WordType::FoundLongestBonus) {
    tavlo2::emit(tavlo2::ev::kBonusWordFound, w);
    bonusStarScore += static_cast<float>(w->bonusStars);
  } else if (w->stars > 0) {
    tavlo2::emit(tavlo2::ev::kBonusWordFound, w);
    starScore += static_cast<float>(w->stars);
  }
  // Every mode lengthens the Survival clock; only Survival reads it.
  if (gameInfo != nullptr) gameInfo->addSurvivalEnd(w->letterCount);
}

void Game::UpdateIdealistScore(Word* /*w*/) {
  // Lower is better here: a find with 90 seconds left in the window took 30 seconds and scores
  // 30000. From 95 seconds on, the score equals kIdealistNotFound and is worth nothing.
  float elapsed = static_cast<float>(G::kWindowSeconds - G::getRemaningTime(gameInfo));
  if (elapsed > 95.0f) elapsed = 95.0f;
  idealistScore = elapsed * 1000.0f;
  tavlo2::emit(tavlo2::ev::kLongestFound);
}

int Game::getClassicPoint(int letters) {
  if (letters < 3) return 0;
  if (letters >= 10) return 57;
  // Gives 1, 3, 7, 13, 21, 31 and 43 for 3 to 9 letters; 10 letters would give 57, the fixed value
  // used from there on.
  return letters * letters - 5 * letters + 7;
}

int Game::getClassicPoint(Word* w) { return getClassicPoint(w->letterCount); }

int Game::HiddenWordCounts() {
  // A word read afresh from the list is always hidden, so this is the number of entries;
  // counting them needs no second reading (which would log bad entries again).
  if (gameInfo == nullptr) return 0;
  return static_cast<int>(gameInfo->getWords().Size());
}
