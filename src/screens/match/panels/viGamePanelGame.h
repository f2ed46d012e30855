#pragma once

#include <array>

#include "engine/Node.h"
#include "engine/Scale9Sprite.h"
#include "screens/match/panels/viGameCountdownTimer.h"
#include "ui/DesignerView.h"
#include "ui/events/EventProcessor.h"

class QenUIButton;
class QenUILabel;

// The game panel (game screen child 503): score and maximum, how many words of each
// length are still hidden (or, for some players, a teaser for the pro upgrade in their
// place), the completion meter, the mode badge, and the in-game timer (106). The mission
// panel (105) is bound as a node only: it is built by its own panel class.
class viGamePanelGame : public engine::Node, public tavlo2::DesignerView {
 public:
  static constexpr int kHiddenBlockTag = 103;
  static constexpr int kBlockTitleTag = 200;
  static constexpr int kFirstCountTag = 241;  // 241 + k: words of 10 - k letters
  static constexpr int kBadgeTag = 103;       // in the hidden-words block
  static constexpr int kScoreTitleTag = 201;
  static constexpr int kScoreTag = 211;
  static constexpr int kMaximumTag = 212;
  static constexpr int kTeaserTag = 104;
  static constexpr int kTeaserTitleTag = 200;
  static constexpr int kTeaserTextTag = 201;
  static constexpr int kMeterBackTag = 102;
  static constexpr int kMeterTag = 101;
  static constexpr int kMissionTag = 105;
  static constexpr int kTimerTag = 106;
  // The meter shows at least this share of its width, and on screens of type 4 and 5 at
  // least this many points.
  static constexpr float kSmallestShare = 0.05f;
  static constexpr float kSmallestWidth = 8;

  static const tavlo2::LayoutContract& contract();
  static engine::RefPtr<viGamePanelGame> createWithNode(engine::Node* node);
  ~viGamePanelGame() override;

  void setLocalization();
  // The texts, then the hidden-word counts or the teaser.
  void SetData();
  void Update();
  void RefreshWordCounts();
  void RefreshScoreMeter();
  void StartGameAnimations();
  // 1: the panel's data and its "intro"; 2: its "outro"; 3: the score, meter and counts
  // hide until the next play phase (the timer stays).
  void StateHandler(int code);
  void noHintsPopUpClick();
  void RefreshTimer(double shown, double full, int kind);
  void RefreshTimer(double shown, double full, int kind, double survivalLeft);

  viGameCountdownTimer* getTimer() const { return timer.get(); }
  engine::Node* getMissionNode() const { return mission; }
  engine::Node* getHiddenWordsBlock() const { return hiddenBlock; }
  engine::Node* getTeaserBlock() const { return teaserNode; }
  QenUIButton* getTeaserButton() const { return teaserButton; }
  engine::Node* getMeter() const { return meter; }
  engine::Node* getMeterBack() const { return meterBack; }
  engine::Node* getBadge() const { return badge; }
  // The count label of words with `letters` letters (3 to 10), or null.
  QenUILabel* getCountLabel(int letters) const;
  QenUILabel* getScoreLabel() const { return score; }
  QenUILabel* getMaximumLabel() const { return maximum; }

 protected:
  viGamePanelGame() = default;

 private:
  void showStats(bool shown);

  tavlo2::PerInstanceEvents events;
  bool teaserShown = false;
  engine::Node* hiddenBlock = nullptr;
  QenUILabel* blockTitle = nullptr;
  std::array<QenUILabel*, 8> counts{};
  engine::Node* badge = nullptr;
  QenUILabel* scoreTitle = nullptr;
  QenUILabel* score = nullptr;
  QenUILabel* maximum = nullptr;
  engine::Node* teaserNode = nullptr;
  QenUIButton* teaserButton = nullptr;
  QenUILabel* teaserTitle = nullptr;
  QenUILabel* teaserText = nullptr;
  engine::Node* meterBack = nullptr;
  engine::Node* meter = nullptr;
  engine::Node* mission = nullptr;
  engine::RefPtr<viGameCountdownTimer> timer;
};
