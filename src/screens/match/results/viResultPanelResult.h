#pragma once

#include "engine/Node.h"
#include "screens/match/panels/viGameCountdownTimer.h"
#include "ui/DesignerView.h"
#include "ui/QenUISwitchButtonSet.h"
#include "ui/events/EventProcessor.h"

class QenUILabel;
class QenUISwitchButton;

// The top of the results screen (its child 503): the match's points against the board's
// maximum and their meter, the countdown to the next window, and the three tabs of the
// ranking list (all players, the same network, friends), each with its title and count.
// The network and friends tabs stay locked below the levels that unlock them.
class viResultPanelResult : public engine::Node, public tavlo2::DesignerView {
 public:
  static constexpr int kListTitleTag = 200;
  static constexpr int kScoreTitleTag = 201;
  static constexpr int kListCountTag = 202;
  static constexpr int kGameXPTag = 211;
  static constexpr int kMaxXPTag = 212;
  static constexpr int kMeterTag = 102;
  static constexpr int kMeterFillTag = 101;  // inside the meter
  static constexpr int kTimerTag = 101;
  static constexpr int kAllTab = 701;
  static constexpr int kNetworkTab = 702;
  static constexpr int kFriendsTab = 703;
  static constexpr int kLockLabelTag = 200;  // in a tab
  // The countdown's ring turns once over this many seconds.
  static constexpr double kTimerScale = 13.0;

  static const tavlo2::LayoutContract& contract();
  static engine::RefPtr<viResultPanelResult> createWithNode(engine::Node* node);

  void Update();
  void setLocalization();
  void setLocalizationState(int tab);
  void checkLevelForBenefits();
  // Locked tabs other than the current one show as locked (and off).
  void showLocks(int current);
  void FillScoreMeter();
  void RefreshTimer(double remaining, double scale, int flag);

  QenUISwitchButtonSet* getTabs() const { return tabs_.get(); }
  QenUISwitchButton* getTab(int index) const;
  engine::Node* getMeterFill() const { return meterFill_; }
  viGameCountdownTimer* getTimer() const { return timer_.get(); }

 protected:
  viResultPanelResult() = default;

 private:
  tavlo2::PerInstanceEvents events;
  QenUILabel* listTitle_ = nullptr;
  QenUILabel* listCount_ = nullptr;
  QenUILabel* gameXP_ = nullptr;
  QenUILabel* maxXP_ = nullptr;
  QenUILabel* scoreTitle_ = nullptr;
  QenUILabel* networkLockLabel_ = nullptr;
  QenUILabel* friendsLockLabel_ = nullptr;
  QenUISwitchButton* allTab_ = nullptr;
  QenUISwitchButton* networkTab_ = nullptr;
  QenUISwitchButton* friendsTab_ = nullptr;
  engine::Node* meterFill_ = nullptr;
  engine::RefPtr<viGameCountdownTimer> timer_;
  engine::RefPtr<QenUISwitchButtonSet> tabs_;
};
