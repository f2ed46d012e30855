/*
 * Runs the results screen from its intro to its automatic exit. onEnter blocks input, starts the
 * intro, picks the sound for the rank and calls SetData, which fills the panels and starts
 * TimerJob. A tab click arrives as an event and swaps the list in the table. When the window is
 * nearly over TimerJob calls Exit, the outro plays, and AnimationHandler pops the scene. The scene
 * is cached between visits, so state belonging to one visit is reset in onEnter and its jobs are
 * removed in onExit.
 */
#include "screens/match/results/scnResult.h"

#include "app/HState.h"
#include "engine/Director.h"
#include "engine/ProcessSlot.h"
#include "engine/SettingsStore.h"
#include "match/GClock.h"
#include "match/GameManager.h"
#include "protocol/responses/QenJRResultList.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "screens/match/missions/viBonusAnim.h"
#include "sound/SoundManager.h"
#include "text/C.h"
#include "text/Localization.h"
#include "ui/QenUILabel.h"
#include "ui/events/Events.h"
#include "ui/events/GameCodes.h"

namespace {

// The cached scene: one results screen for the whole run (emptied by the process reset).
engine::ProcessSlot<engine::RefPtr<engine::Scene>> cachedScene;

// The ending of the "gamemodeshdr_" text key. Survival is called "marginal" there, and a type not
// listed falls back to "classic".
const char* modeKey(gameType type) {
  switch (type) {
    case gameType::Rational:
      return "rational";
    case gameType::Idealist:
      return "idealist";
    case gameType::Survival:
      return "marginal";
    default:
      return "classic";
  }
}

// The ranking for a tab: 1 is the local network, 2 the friends, and other values give the full
// list. Without results the list is empty, which callers handle like a short one.
std::vector<Player*> listOf(int tab) {
  const QenJRResultList* results = QenJRResultList::getLastData();
  if (!results) return {};
  switch (tab) {
    case 1:
      return results->getSsidfriends();
    case 2:
      return results->getFriends();
    default:
      return results->getResults();
  }
}

}  // namespace

scnResult::scnResult() {
  events.on(tavlo2::ev::kResultTypeButtonClick, [this](int tab) { tableButtonsClick(tab); });
}

engine::RefPtr<engine::Scene> scnResult::scene() {
  engine::RefPtr<engine::Scene>& cached = *cachedScene;
  if (!cached) cached = sceneWith<scnResult>();
  return cached;
}

const tavlo2::LayoutContract& scnResult::contract() {
  static const tavlo2::LayoutContract results{"07_results",
                                              {{kHeaderTag},
                                               {kTableTag},
                                               {kResultPanelTag},
                                               {kPlayerPanelTag},
                                               {kNoFriendsTag},
                                               {kNoFriendsTag, kNoteTitleTag},
                                               {kNoFriendsTag, kNoteTextTag},
                                               {kNoNetworkTag},
                                               {kNoNetworkTag, kNoteTitleTag},
                                               {kNoNetworkTag, kNoteTextTag}},
                                              {"intro", "outro"}};
  return results;
}

// loadLayout comes first because the binds below search the loaded layout. The two notes start
// hidden; tableButtonsClick shows them when a list is too short.
void scnResult::FirstInit() {
  loadLayout(contract());
  screenId = tavlo2::screenId::scnResult;
  InitHeader();
  resultPanel_ = viResultPanelResult::createWithNode(bind({kResultPanelTag}));
  playerPanel_ = viPlayerPanel::createWithNode(bind({kPlayerPanelTag}));
  noFriendsNote_ = bind({kNoFriendsTag});
  noNetworkNote_ = bind({kNoNetworkTag});
  if (noFriendsNote_) noFriendsNote_->setVisible(false);
  if (noNetworkNote_) noNetworkNote_->setVisible(false);
  if (header) header->setbtnBackHidden(true);
  if (engine::Node* place = bind({kTableTag})) {
    // Kept from the designed place, so that tableButtonsClick can give the table this size again
    // before it loads another list.
    tableSize_ = place->getContentSize();
    resultTable_ = viResultPanelTable::createWithNode(place);
  }
}

// Called from SetData on each visit, because the header names the mode of the current match and
// the cached scene may last have shown another one.
void scnResult::setLocalization() {
  auto texts = [](engine::Node* note, const char* title, const char* text) {
    if (!note) return;
    if (auto* label = dynamic_cast<engine::Label*>(note->getChildByTag(kNoteTitleTag)))
      label->setString(Localization::ReadString(title));
    if (auto* label = dynamic_cast<engine::Label*>(note->getChildByTag(kNoteTextTag)))
      label->setString(Localization::ReadString(text));
  };
  texts(noFriendsNote_, "resulthdr_nofriend", "resultlbl_nofrienddesc");
  texts(noNetworkNote_, "resulthdr_nolocalgame", "resultlbl_nolocalgamedesc");
  if (header) {
    const std::string mode = Localization::ReadString(std::string("gamemodeshdr_") +
                                                      modeKey(GameManager::getInstance()->getGameType()));
    header->setLblDescription(
        C::Format(Localization::ReadString("resultheader").c_str(), mode.c_str(), nullptr));
  }
}

void scnResult::onEnter() {
  // Cleared on arrival, so onExit sends the friend list only for a change made during this visit.
  H::saveFriends = false;
  tavlo2::setEventDispatcherEnabled(false);
  H::activeScn = screenId;
  listenForCompletion();
  engine::Node::onEnter();
  activeView = this;
  // Arms TimerJob for this visit; the previous exit left the flag false.
  onceFlag_ = true;
  firstEnter = false;
  // Input stays off until the intro completes; a layout without one must not leave it off.
  if (!runAnimation("intro")) tavlo2::setEventDispatcherEnabled(true);

  const QenJRResultList* results = QenJRResultList::getLastData();
  // Rank 0 stands for no results and plays no sound. The value is kept because onExit hands it to
  // StopVictory.
  rank_ = results ? results->rank : 0;
  if (rank_ >= 1 && rank_ <= 3) {
    SoundManager::getInstance()->playEffect("resultTop3");
  } else if (rank_ >= 4 && rank_ <= 10) {
    SoundManager::getInstance()->playEffect("resultTop10");
  }
  // Leaving within these two seconds cancels the bonus, as onExit removes the job.
  scheduleOnce([this](float) { ShowBonusAnimation(); }, kBonusDelay, kBonusJobKey);
  PopupControl();
  SetData();
}

// Update goes first: its level check may put tabs into their idle or locked look, and SetState
// below then marks the remembered tab. The table is loaded with the full list before that tab is
// applied.
void scnResult::SetData() {
  H::isWooden = true;
  if (resultPanel_) resultPanel_->Update();
  setLocalization();
  const int kind = GameManager::getInstance()->getResultType();
  if (resultTable_) {
    resultTable_->SetType(kind, listOf(0));
    resultTable_->reloadTable();
  }
  if (playerPanel_) playerPanel_->ChangeType(kind);
  int tab = engine::SettingsStore::instance().getInt(kSelectedTabKey, 0);
  // A stored value outside 0 to 2 falls back to the full list.
  if (tab < 0 || tab > 2) tab = 0;
  if (resultPanel_ && resultPanel_->getTabs()) resultPanel_->getTabs()->SetState(tab);
  // Removing the earlier job first keeps a single TimerJob when SetData runs again.
  unschedule(kTimerJobKey);
  schedule([this](float dt) { TimerJob(dt); }, kTimerInterval, kTimerJobKey);
}

// Handles the tab event: remembers the choice for the next visit, then reloads the table. The
// setting is saved even when there is no table to fill.
void scnResult::tableButtonsClick(int tab) {
  if (tab < 0 || tab > 2) return;
  engine::SettingsStore::instance().setInt(kSelectedTabKey, tab);
  engine::SettingsStore::instance().flush();
  if (!resultTable_) return;
  resultTable_->setTableSize(tableSize_);
  const std::vector<Player*> players = listOf(tab);
  resultTable_->SetType(GameManager::getInstance()->getResultType(), players);
  // A list with a single entry counts as empty too: on the friends tab, 0 or 1 players show the
  // note and 2 hide it. Both notes are updated on each click, so the one of the tab just left
  // disappears.
  if (noFriendsNote_) noFriendsNote_->setVisible(tab == 2 && players.size() <= 1);
  if (noNetworkNote_) noNetworkNote_->setVisible(tab == 1 && players.size() <= 1);
  resultTable_->reloadTable();
}

// Ticks every 0.1 seconds. With 0.5 seconds left the countdown is still refreshed; at 0.45 it is
// set to 0 and the screen leaves.
void scnResult::TimerJob(float) {
  if (!onceFlag_) return;
  const double remaining = G::getRemaningTime();
  if (remaining < kOutroBefore) {
    if (resultPanel_)
      resultPanel_->RefreshTimer(0, viResultPanelResult::kTimerScale, viGameCountdownTimer::kUpdate);
    // Cleared before Exit, because the job keeps ticking during the outro and would otherwise
    // start it again.
    onceFlag_ = false;
    Exit();
  } else if (resultPanel_) {
    resultPanel_->RefreshTimer(remaining, viResultPanelResult::kTimerScale, viGameCountdownTimer::kUpdate);
  }
}

void scnResult::Exit() {
  // Nothing may be touched while the screen slides out.
  tavlo2::setEventDispatcherEnabled(false);
  // With an outro, AnimationHandler does the rest on completion. Without one no completion would
  // come, so input is restored and the scene popped here.
  if (runAnimation("outro")) return;
  tavlo2::setEventDispatcherEnabled(true);
  popSelf();
}

void scnResult::popSelf() {
  engine::Director* director = engine::Director::getInstance();
  // The parent is this screen's scene. The check keeps popScene from removing a different scene
  // that is running by then.
  if (director->getRunningScene() == getParent()) director->popScene();
}

// Both timelines end here. The intro only gives input back; the outro also leaves the screen.
void scnResult::AnimationHandler() {
  tavlo2::setEventDispatcherEnabled(true);
  if (lastCompletedAnimation() == "outro") popSelf();
}

// Plays the gem animation and adds the same amount to the user data held in memory. A result
// without earned gems does neither.
void scnResult::ShowBonusAnimation() {
  const QenJRResultList* results = QenJRResultList::getLastData();
  if (!results || results->gemEarned <= 0) return;
  viBonusAnim::ShowGemAnim(results->gemEarned);
  QenJRUserInfo::getLastData()->gems += results->gemEarned;
}

void scnResult::onExit() {
  // The cached scene outlives the visit, so its jobs are removed by hand.
  unschedule(kTimerJobKey);
  unschedule(kBonusJobKey);
  SoundManager::getInstance()->StopVictory(rank_);
  if (H::saveFriends) {
    // Reset before sending, so one change leads to one SaveFriends call.
    H::saveFriends = false;
    GameManager::getInstance()->SaveFriends();
  }
  QenUIViewController::onExit();
}
