#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "ui/DesignerView.h"
#include "ui/events/EventProcessor.h"

class Product;
class QenUIButton;
class QenUILabel;
class Word;
class viMissionLetter;

// The mission panel of the game panel: sells bonus words (one of the board's hidden words,
// drawn by its bonus weight) and their letters for gems, sells one more bonus word per
// match for stars once the match's allowance ("sAddBonus") is used, and after the play
// time tells the words found and left and may offer a rewarded advert.
//
// Its node has the looks "start", "locked", "info", "upgrade", "watchwin" and "3" … "10"
// (the letter boxes of a word that long). Gems spent accumulate in the match's gemsUsed;
// each spending emits "temp-gem-change".
class viGamePanelMission : public engine::Node, public tavlo2::DesignerView {
 public:
  static constexpr int kLockTag = 200;
  static constexpr int kTitleTag = 202;
  static constexpr int kHeaderTag = 203;
  static constexpr int kHintTag = 204;
  static constexpr int kInfoTag = 205;
  static constexpr int kCounterTag = 206;
  static constexpr int kOfferTag = 207;
  static constexpr int kSpendTag = 700;
  static constexpr int kUpgradeTag = 701;
  static constexpr int kWatchTag = 702;
  static constexpr int kFirstLetterTag = 100;
  static constexpr int kLetterBoxes = 10;
  static constexpr int kMaxAllowance = 6;
  static constexpr int kShortestWord = 3;
  static constexpr int kUpgradeSlot = 4;
  static constexpr float kAfterFind = 1.0f;  // seconds from a find (or the play's end) to the next look

  static const tavlo2::LayoutContract& contract();
  static engine::RefPtr<viGamePanelMission> createWithNode(engine::Node* node);

  void FirstInit();
  // From the game panel's SetData: the lock, the offline case, the first look, and the
  // phase codes from then on.
  void SetData();

  void btnSpendClick();
  void btnUpgradeClick();
  void btnWWClick();

  void checkLevelForBenefits();
  void checkIfOnline();
  void FirstAnimation();
  void upgradeBought() { FirstAnimation(); }
  bool getWord();
  void ShowWordAnimation();
  void buyOneLetter();
  void letterAppears() { buyOneLetter(); }
  void checkWordForLength();
  void SpendGem();
  void CheckWord(const std::string& word);
  void StateHandler(int code);
  void EndGameWork();
  void CreateList();
  bool checkVideo(Product* product);
  void InventorySaveReq();
  void InventorySaveReqFinished();
  void InventorySaveReqFailed();
  void AnimCallBack() {}

  // The allowance: "sAddBonus" read with default 1, as a whole number.
  static int allowance();
  // Gems the player may still spend in this match.
  static double gemsAtHand();
  // The word a roll draws from candidates of total weight `total` (uniformly when the total
  // is not positive); none when no candidate's running weight passes the roll.
  static Word* pickWeighted(const std::vector<Word*>& from, int32_t total, long roll);

  QenUIButton* getSpendButton() const { return spendButton; }
  QenUIButton* getUpgradeButton() const { return upgradeButton; }
  QenUIButton* getWatchButton() const { return watchButton; }
  viMissionLetter* getLetter(int index) const;
  const std::vector<viMissionLetter*>& getWordLetters() const { return wordLetters; }

  bool unlocked = false;
  Word* bonusWord = nullptr;
  bool bonusActive = false;
  int32_t used = 0;
  int32_t letterStep = 0;
  int32_t openCount = 0;
  std::vector<viMissionLetter*> wordLetters;
  std::vector<Word*> candidates;
  int32_t weightSum = 0;
  int32_t upgradePrice = 0;
  std::vector<Product*> videoProducts;
  int32_t videoRoll = 0;
  bool videoOffered = false;
  Product* offeredProduct = nullptr;

 protected:
  viGamePanelMission() = default;

 private:
  bool offlineTraining() const;
  void setCounter(int value);
  void runLater(void (viGamePanelMission::*step)());
  void openRemaining();
  void refreshUpgradeFunds();

  tavlo2::PerInstanceEvents events;
  QenUILabel* lockLabel = nullptr;
  QenUILabel* titleLabel = nullptr;
  QenUILabel* headerLabel = nullptr;
  QenUILabel* hintLabel = nullptr;
  QenUILabel* infoLabel = nullptr;
  QenUILabel* offerLabel = nullptr;
  engine::Node* counter = nullptr;
  QenUIButton* spendButton = nullptr;
  QenUIButton* upgradeButton = nullptr;
  QenUIButton* watchButton = nullptr;
  std::vector<engine::RefPtr<viMissionLetter>> letters;
  // The allowance before the upgrade being saved, put back when the save fails.
  int32_t allowanceBeforeSave = 0;
  bool savePending = false;
  bool upgradeShown = false;
};
