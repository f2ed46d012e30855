#pragma once

#include <array>
#include <string>

#include "engine/Node.h"
#include "protocol/QenNJRequestManager.h"
#include "screens/menus/profile/viLoaders.h"
#include "screens/menus/profile/viPanelAvatar.h"
#include "ui/DesignerView.h"
#include "ui/events/EventProcessor.h"

class QenUIButton;
class QenUILabel;
class QenUIViewController;
class UpgradeItem;

// The profile page (child 501 of "08_profile"): nick, level, rating, experience, and the four
// upgrades, each bought one level at a time. A level is stored and shown at once and
// reported with "ValuableSave"; a failed or refused report takes it back. Pro alone waits for
// the server before it shows.
class viProfilePanelMain : public engine::Node, public tavlo2::DesignerView {
 public:
  enum Kind { kNone = 0, kExtraTime = 1, kXPBonus = 2, kPro = 3, kAddBonus = 4 };
  static constexpr int kNickTag = 200, kRatingTag = 202, kRatingDecimalsTag = 221, kPercentTag = 205;
  static constexpr int kBarFrameTag = 101, kBarTag = 100, kLevelBadgeTag = 105, kAvatarTag = 106;
  static constexpr int kScoreCardTag = 703, kLevelProgressTag = 704;
  static constexpr int kPriceLabel = 0;  // the row button's first label (200)

  // One upgrade row.
  struct Row {
    Kind kind;
    const char* key;  // inventory counter
    int slot;         // upgrade list slot
    int buttonTag, valueTag, indicatorTag;
    int maximum;
    bool payWithStars;
  };
  static const std::array<Row, 4>& rows();

  static const tavlo2::LayoutContract& contract();
  // owner pushes the score card and level progress; not retained.
  static engine::RefPtr<viProfilePanelMain> createWithNode(engine::Node* node, QenUIViewController* owner);

  void SetData();
  void setLocalization();
  void setUserInfo();
  void btnExtraTimeClick() { buyLevel(rows()[0]); }
  void btnXPBonusClick() { buyLevel(rows()[1]); }
  void btnProClick();
  void btnAddBonusClick() { buyLevel(rows()[3]); }
  void checkMax();
  void checkBalance();
  void checkLevelForBenefits();

  void NewInventorySave();
  void NewInventorySaveFinished();
  void NewInventorySaveFailed();
  void ProBought();
  // Leaves a pending report without anyone to answer to (the screen is left).
  void detachRequest();

  // The row's level as stored ("sAddBonus" reads 1 when missing).
  static double level(const Row& row);
  QenNJRequestManager* pendingRequest() const { return request.get(); }
  viPanelAvatar* getAvatar() const { return avatar.get(); }

 protected:
  viProfilePanelMain() = default;

 private:
  void buyLevel(const Row& row);
  void refreshRow(const Row& row);
  QenUIButton* button(const Row& row) const;
  QenUILabel* label(int tag) const;
  // The row's last level: its maximum, or fewer when the server sells fewer.
  int reachable(const Row& row) const;
  void nextPriceOn(const Row& row);

  engine::RefPtr<QenNJRequestManager> request;
  Kind kind = kNone;
  int price = 0;
  bool payWithStars = true;
  int product = 0;
  QenUIViewController* owner = nullptr;
  std::array<QenUIButton*, 6> buttons{};  // 703, 704, then the rows' in row order
  engine::Node* bar = nullptr;
  engine::Node* barFrame = nullptr;
  QenUILabel* levelLabel = nullptr;
  engine::RefPtr<viPanelAvatar> avatar;
  engine::RefPtr<viLoaderTimecount> timeLevel;
  engine::RefPtr<viLoaderBonuscount> bonusLevel;
  engine::RefPtr<viLoaderBonuscount> wordLevel;
  engine::RefPtr<viLoaderPro> proState;
  tavlo2::PerInstanceEvents events;
};
