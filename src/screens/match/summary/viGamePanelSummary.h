#pragma once

#include <string>

#include "engine/Node.h"
#include "ui/DesignerView.h"
#include "ui/events/EventProcessor.h"

class QenUIButton;
class QenUILabel;

// The end-of-match panel of the game screen (child 504): the more-time offer (extra
// playing seconds bought with stars), the summary of the match (XP and stars with their
// bonuses) and the next-game prompt. It follows the screen's "state-changed" codes and
// answers with 5, 88 and 11.
class viGamePanelSummary : public engine::Node, public tavlo2::DesignerView {
 public:
  static constexpr int kContainerTag = 100;
  static constexpr int kSummaryTag = 100;
  static constexpr int kMoreTimeTag = 101;
  static constexpr int kNextGameTag = 102;
  static constexpr int kButtonTag = 700;
  // Labels of the summary.
  static constexpr int kXPTitleTag = 200;
  static constexpr int kScoreTitleTag = 201;
  static constexpr int kXPValueTag = 202;
  static constexpr int kStarsValueTag = 203;
  static constexpr int kBonusXPTag = 204;
  static constexpr int kBonusStarsTag = 205;
  static constexpr int kTotalStarsTag = 206;
  // Badges and the bar of the summary.
  static constexpr int kBonusWordsBadgeTag = 100;
  static constexpr int kXPBonusBadgeTag = 101;
  static constexpr int kDailyBonusBadgeTag = 102;
  static constexpr int kBonusStarsBadgeTag = 103;
  static constexpr int kBarTag = 104;
  static constexpr int kBarFillTag = 100;
  static constexpr int kTotalXPTag = 200;
  static constexpr int kBarFrameTag = 105;
  static constexpr int kStarParticlesTag = 106;
  static constexpr int kEmitterTag = 100;
  // Texts of the offer and the prompt; the button's caption and price.
  static constexpr int kTitleTag = 200;
  static constexpr int kTextTag = 201;
  static constexpr int kCaptionTag = 200;
  static constexpr int kPriceTag = 201;
  static constexpr float kBarRestWidth = 12.0f;

  static const tavlo2::LayoutContract& contract();
  static engine::RefPtr<viGamePanelSummary> createWithNode(engine::Node* node);
  ~viGamePanelSummary() override;

  void StateHandler(int code);
  void GameOutro(int code);
  void AnimationHandler() override;

  void SummaryScreen();
  void MoreTimeScreen();
  void NextGameScreen();
  void NextGameScreenOffline();
  void SummaryScreenAnimation();

  void btnBuyTimeClick();
  void checkBalance();
  void InventorySaveReq();
  void InventorySaveReqFinished();
  void InventorySaveReqFailed();

  void showStarParticles();
  void hideStarParticles();
  void playStarParticleSound();
  void btnNex_NextGameClick();

  int getStateCode() const { return stateCode; }
  int getPrice() const { return price; }
  int getTotalXP() const { return totalXP; }
  int getTotalStars() const { return totalStars; }
  QenUIButton* getBuyButton() const { return buyButton; }
  QenUIButton* getNextButton() const { return nextButton; }
  const std::string& getBuyLook() const { return buyLook; }

 protected:
  viGamePanelSummary() = default;

 private:
  void build();
  static bool online();
  // The extra-time level ("sExtraTime") and the number of its prices.
  int extraTimeLevel() const;
  int extraTimeLevels() const;
  void setExtraTimeLevel(int level);
  void show(engine::Node* panel);
  // Runs a look of the buy button and keeps it for the end of a click.
  void look(const char* name);

  int stateCode = 0;
  int previousCode = 0;
  engine::Node* container = nullptr;
  engine::Node* summaryPanel = nullptr;
  engine::Node* moreTimePanel = nullptr;
  engine::Node* nextGamePanel = nullptr;
  QenUILabel* xpTitle = nullptr;
  QenUILabel* scoreTitle = nullptr;
  QenUILabel* xpValue = nullptr;
  QenUILabel* starsValue = nullptr;
  QenUILabel* bonusXPValue = nullptr;
  QenUILabel* bonusStarsValue = nullptr;
  QenUILabel* totalStarsValue = nullptr;
  QenUILabel* totalXPValue = nullptr;
  engine::Node* bonusWordsBadge = nullptr;
  engine::Node* xpBonusBadge = nullptr;
  engine::Node* dailyBonusBadge = nullptr;
  engine::Node* bonusStarsBadge = nullptr;
  engine::Node* xpBar = nullptr;
  engine::Node* barFrame = nullptr;
  engine::Node* starParticles = nullptr;
  QenUILabel* offerTitle = nullptr;
  QenUILabel* offerText = nullptr;
  QenUIButton* buyButton = nullptr;
  QenUILabel* nextTitle = nullptr;
  QenUILabel* nextText = nullptr;
  QenUIButton* nextButton = nullptr;
  int price = 0;
  std::string buyLook = "idle";
  // The level written before the purchase request, taken back when it fails.
  int levelBeforePurchase = -1;
  int totalXP = 0;
  int totalStars = 0;
  tavlo2::PerInstanceEvents events;
};
