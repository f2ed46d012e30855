/*
 * Drives the upper part of the results screen: list title and count, the XP figures with their
 * meter, the countdown and the three list tabs. Update refreshes all of it on a visit, including
 * which tabs the user's level unlocks. Later, the tab event leads to setLocalizationState, which
 * changes title and count and restores the locked look of tabs that were left. scnResult listens
 * to the same event to change the list itself, and feeds the countdown through RefreshTimer.
 */
#include "screens/match/results/viResultPanelResult.h"

#include <cmath>

#include "economy/LevelBenefits.h"
#include "engine/Create.h"
#include "match/GameManager.h"
#include "protocol/responses/QenJRLevelList.h"
#include "protocol/responses/QenJRResultList.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "text/C.h"
#include "text/Localization.h"
#include "ui/QenUILabel.h"
#include "ui/QenUISwitchButton.h"
#include "ui/events/Events.h"

const tavlo2::LayoutContract& viResultPanelResult::contract() {
  static const tavlo2::LayoutContract panel{"",
                                            {{kListTitleTag},
                                             {kScoreTitleTag},
                                             {kListCountTag},
                                             {kGameXPTag},
                                             {kMaxXPTag},
                                             {kMeterTag},
                                             {kMeterTag, kMeterFillTag},
                                             {kTimerTag},
                                             {kAllTab},
                                             {kNetworkTab},
                                             {kFriendsTab},
                                             {kNetworkTab, kLockLabelTag},
                                             {kFriendsTab, kLockLabelTag}},
                                            {}};
  return panel;
}

engine::RefPtr<viResultPanelResult> viResultPanelResult::createWithNode(engine::Node* node) {
  if (!node) return nullptr;
  engine::RefPtr<viResultPanelResult> panel = engine::createRef<viResultPanelResult>();
  panel->wrap(node, &contract(), "result panel");
  panel->listTitle_ = QenUILabel::LabelCreateWithNode(panel->bind({kListTitleTag}));
  panel->listCount_ = QenUILabel::LabelCreateWithNode(panel->bind({kListCountTag}));
  panel->gameXP_ = QenUILabel::LabelCreateWithNode(panel->bind({kGameXPTag}));
  panel->maxXP_ = QenUILabel::LabelCreateWithNode(panel->bind({kMaxXPTag}));
  panel->scoreTitle_ = QenUILabel::LabelCreateWithNode(panel->bind({kScoreTitleTag}));
  panel->networkLockLabel_ = QenUILabel::LabelCreateWithNode(panel->bind({kNetworkTab, kLockLabelTag}));
  panel->friendsLockLabel_ = QenUILabel::LabelCreateWithNode(panel->bind({kFriendsTab, kLockLabelTag}));
  panel->allTab_ = panel->bindWidget<QenUISwitchButton>({kAllTab});
  panel->networkTab_ = panel->bindWidget<QenUISwitchButton>({kNetworkTab});
  panel->friendsTab_ = panel->bindWidget<QenUISwitchButton>({kFriendsTab});
  // Only the network and friends tabs can be locked, so only they are checked for the "locked"
  // timeline that checkLevelForBenefits and showLocks play.
  if (panel->networkTab_)
    panel->checkTimelines(panel->networkTab_->getNode(), {"", {}, {"locked"}}, {kNetworkTab});
  if (panel->friendsTab_)
    panel->checkTimelines(panel->friendsTab_->getNode(), {"", {}, {"locked"}}, {kFriendsTab});
  panel->meterFill_ = panel->bind({kMeterTag, kMeterFillTag});
  // Makes the fill's position refer to its corner, so it widens from the left edge when
  // FillScoreMeter resizes it.
  if (panel->meterFill_) panel->meterFill_->setIgnoreAnchorPointForPosition(true);
  panel->timer_ = viGameCountdownTimer::createWithNode(panel->bind({kTimerTag}));
  // The order gives the tab numbers used throughout: 0 all, 1 network, 2 friends, as in getTab. If
  // one tab is missing there is no set, and setLocalization falls back to tab 0.
  if (panel->allTab_ && panel->networkTab_ && panel->friendsTab_)
    panel->tabs_ = QenUISwitchButtonSet::Create({panel->allTab_, panel->networkTab_, panel->friendsTab_});
  // A raw pointer, because the handler is kept by the panel's own events member and a RefPtr there
  // would keep the panel alive.
  viResultPanelResult* raw = panel.get();
  panel->events.on(tavlo2::ev::kResultTypeButtonClick, [raw](int tab) { raw->setLocalizationState(tab); });
  return panel;
}

QenUISwitchButton* viResultPanelResult::getTab(int index) const {
  switch (index) {
    case 0:
      return allTab_;
    case 1:
      return networkTab_;
    case 2:
      return friendsTab_;
    default:
      return nullptr;
  }
}

// Must run before the tab set gets its state: the level check plays "idleOff" on unlocked tabs,
// which would wipe the look of a selected one. scnResult::SetData keeps this order.
void viResultPanelResult::Update() {
  if (timer_) timer_->setResult();
  setLocalization();
  checkLevelForBenefits();
  GameManager* manager = GameManager::getInstance();
  if (maxXP_) maxXP_->setString(C::CSFI(manager->getGameMaxXP()));
  if (gameXP_) gameXP_->setString(C::CSFI(manager->getGameXP()));
  FillScoreMeter();
}

void viResultPanelResult::setLocalization() {
  if (scoreTitle_) scoreTitle_->setString(Localization::ReadString("resultlbl_score"));
  setLocalizationState(tabs_ ? tabs_->getState() : 0);
}

// Serves both the tab event and setLocalization. A number outside 0 to 2 changes nothing, which
// also protects the lookup in kTitles.
void viResultPanelResult::setLocalizationState(int tab) {
  static const char* const kTitles[] = {"resultlbl_playercount", "resultlbl_networkscore",
                                        "resultlbl_friendsscore"};
  if (tab < 0 || tab > 2) return;
  showLocks(tab);
  const QenJRResultList* results = QenJRResultList::getLastData();
  int count = 0;
  if (results) {
    // The full list shows the total number of players reported with the results, which need not
    // equal the rows received. The other tabs count their own lists, and without results the count
    // is 0.
    count = tab == 0   ? results->totalPlayers
            : tab == 1 ? static_cast<int>(results->getSsidfriends().size())
                       : static_cast<int>(results->getFriends().size());
  }
  if (listTitle_) listTitle_->setString(Localization::ReadString(kTitles[tab]));
  if (listCount_) {
    const std::string number = C::CSFI(count);
    listCount_->setString(
        C::Format(Localization::ReadString("resultlbl_scorecount").c_str(), number.c_str(), nullptr));
  }
}

// Reaching the needed level is enough: if a benefit needs level 5, a user at level 4 gets a
// disabled tab labelled 5, and at level 5 the tab is enabled.
void viResultPanelResult::checkLevelForBenefits() {
  const int level = QenJRUserInfo::getLastData()->GetLevel();
  auto lock = [level](QenUISwitchButton* tab, QenUILabel* label, benefitType benefit) {
    if (!tab) return;
    const int needed = QenJRLevelList::GetLevelForBenefit(benefit);
    if (needed > level) {
      tab->setEnabled(false);
      tab->runAnimation("locked");
      if (label) label->setString(C::CSFI(needed));
    } else {
      tab->setEnabled(true);
      tab->runAnimation("idleOff");
    }
  };
  lock(networkTab_, networkLockLabel_, UNLOCK_LOCALPLAY);
  lock(friendsTab_, friendsLockLabel_, UNLOCK_FRIEND);
}

// Starts at index 1, as the tab for all players has no lock. The current tab is skipped even when
// locked, so it keeps its selected look.
void viResultPanelResult::showLocks(int current) {
  // The tab set leaves disabled tabs as they are: a locked tab that was shown as the
  // remembered one must not stay "on" once another tab is chosen.
  for (int index = 1; index <= 2; ++index) {
    QenUISwitchButton* tab = getTab(index);
    if (!tab || tab->isEnabled() || index == current) continue;
    tab->setState(QenUISwitchButton::off);
    // Played after the state change, so that "locked" is the look left on the tab.
    tab->runAnimation("locked");
  }
}

// Sets the fill's width as a share of its parent, the meter. With a parent width of 200.7 and a
// share of 0.25, the width is cut to 200 and the fill becomes 50 wide; the height stays.
void viResultPanelResult::FillScoreMeter() {
  if (!meterFill_ || !meterFill_->getParent()) return;
  float share = GameManager::getInstance()->getComplatePercent();
  // Tested before the upper limit, so NaN and infinity give an empty meter and not a full one.
  // Shares above 1 then stop at the full width.
  if (!std::isfinite(share) || share < 0) share = 0;
  if (share > 1) share = 1;
  const float width = std::trunc(meterFill_->getParent()->getContentSize().width) * share;
  meterFill_->setContentSize({width, meterFill_->getContentSize().height});
}

// Called from scnResult's TimerJob with the seconds left, and with 0 just before the screen
// leaves.
void viResultPanelResult::RefreshTimer(double remaining, double scale, int flag) {
  if (timer_) timer_->setTime(remaining, scale, flag);
}
