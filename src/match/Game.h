#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "match/Word.h"

class QenGameInfo;

// One match: the board's words, what has been found, and the score of every mode at once.
// Emits "longest-found", "bonus-word-found" (with the Word*) and "score-update".
class Game : public engine::Ref {
 public:
  // Words of 3 to 10 letters have a hidden-count slot each; slot 0 is 3 letters.
  static constexpr int kShortestCounted = 3;
  static constexpr int kHiddenSlots = 8;
  static constexpr float kIdealistNotFound = 95000.0f;

  // A new match (one reference) over info, which the caller keeps alive (none: no words).
  static Game* CreateWithInfo(QenGameInfo* info);

  void FirstInit();
  void ProcessWords();
  void MarkLongest(int letters);
  // Records the find of w, a hidden word of `words` (the caller checks both).
  void ProcessWord(Word* w);
  void UpdateScore(Word* w);
  void UpdateIdealistScore(Word* w);
  static int getClassicPoint(Word* w);
  static int getClassicPoint(int letters);
  int HiddenWordCounts();

  // The hidden-count slot of a letter count, or -1 for words too short to have one.
  // Longer words than 10 letters share the last slot ("10 or more", as they score).
  static int hiddenSlot(int letters);
  // The map's word with this text, or none.
  Word* findWord(const std::string& text) const;

  QenGameInfo* gameInfo = nullptr;
  bool longestFound = false;
  float classicScore = 0;
  float rationalScore = 0;
  float idealistScore = kIdealistNotFound;
  float starScore = 0;
  float bonusStarScore = 0;
  float maxClassicScore = 0;
  float wordCount = 0;
  std::array<int32_t, kHiddenSlots> hiddenCounts{};
  std::map<std::string, engine::RefPtr<Word>> words;
  std::vector<Word*> foundBonusWords;
  std::string longestFoundText;
  // Always the map's word of that text, so it lives as long as the match.
  Word* longestWord = nullptr;
  int32_t gemsUsed = 0;

 private:
  explicit Game(QenGameInfo* info) : gameInfo(info) {}
  ~Game() override;
};
