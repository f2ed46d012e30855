/*
 * Runs the main menu: it binds the cards, the paged strip, the pager and the profile panel of one
 * cached scene, and opens the other screens from their callbacks. FirstInit does the wiring;
 * onEnter then starts a check loop whose timers onExit cancels. The loop has two halves that hand
 * over to each other: CheckServerInfo repeats while its replies succeed, and its failure clears
 * H::isOnline and starts CheckNetwork, whose success sets the flag again. SetData redraws texts,
 * looks and profile from that flag and the last user data.
 */
#include "screens/menus/main/scnMain.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/HState.h"
#include "app/HostBridge.h"
#include "economy/LevelBenefits.h"
#include "engine/Director.h"
#include "engine/ProcessSlot.h"
#include "engine/SettingsStore.h"
#include "match/GameManager.h"
#include "protocol/RequestSenders.h"
#include "protocol/responses/QenJRLevelList.h"
#include "protocol/responses/QenJRServerInfo.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "screens/menus/main/viMainMenuButton.h"
#include "screens/menus/main/viMainPanelProfile.h"
#include "sound/SoundManager.h"
#include "text/C.h"
#include "text/Localization.h"
#include "ui/QenUILabel.h"
#include "ui/QenUIMenuScrollView.h"
#include "ui/QenUIPager.h"
#include "ui/ScreenRegistry.h"
#include "ui/events/Events.h"
#include "ui/events/GameCodes.h"

namespace {
// The counted reference keeps the scene, and with it the controller among its children, while
// other screens are shown; the controller itself is cached as a plain pointer beside it.
engine::ProcessSlot<engine::RefPtr<engine::Scene>> cachedScene;
engine::ProcessSlot<scnMain*> cachedLayer;

constexpr const char* kTutorialDone = "pTutorial";
constexpr const char* kRateUsShown = "pRateUsShowned";
constexpr bool kReplayEntry = true;

// A reply can arrive after another screen has taken over. The four reply handlers ask this first,
// and then neither touch the online flag nor set a timer.
bool isActive() { return H::activeScn == tavlo2::screenId::scnMain; }

std::string text(const char* key) { return Localization::ReadString(key); }

void setLabel(viMainMenuButton* button, int index, const std::string& value) {
  if (!button) return;
  if (QenUILabel* label = button->getLabel(index)) label->setString(value);
}

}  // namespace

engine::RefPtr<engine::Scene> scnMain::scene() {
  if (!*cachedScene) {
    cachedScene = sceneWith<scnMain>();
    // Stays null if the tagged child is missing or is no scnMain.
    cachedLayer = dynamic_cast<scnMain*>((*cachedScene)->getChildByTag(kControllerTag));
  }
  return *cachedScene;
}

scnMain* scnMain::cachedController() { return *cachedLayer; }

scnMain::~scnMain() {
  // Only the instance the cache points to clears it, so the end of another scnMain leaves the
  // cached pointer intact.
  if (*cachedLayer == this) cachedLayer = nullptr;
}

const tavlo2::LayoutContract& scnMain::contract() {
  static const tavlo2::LayoutContract main = [] {
    tavlo2::LayoutContract c{"03_main",
                             {{kPagesTag},
                              {kPagesTag, kOnlineTag},
                              {kPagesTag, kTrainingTag},
                              {kPagesTag, kTopPlayersTag},
                              {kPagesTag, kShopTag},
                              {kPagesTag, kSettingsTag},
                              {kPagerTag},
                              {kProfileTag}},
                             {"intro", "reintroCredits"}};
    // The profile panel binds below its node; the layout must have those too.
    for (const tavlo2::TagPath& path : viMainPanelProfile::contract().tags) {
      // Makes each path start at the menu's root: the experience bar's {101, 100} becomes {102,
      // 101, 100}.
      tavlo2::TagPath full{kProfileTag};
      full.insert(full.end(), path.begin(), path.end());
      c.tags.push_back(full);
    }
    return c;
  }();
  return main;
}

void scnMain::FirstInit() {
  loadLayout(contract());
  screenId = tavlo2::screenId::scnMain;
  // The cards first: once the strip becomes the paged view, 182 is the view's container.
  const int tags[] = {kOnlineTag, kTrainingTag, kTopPlayersTag, kShopTag, kSettingsTag};
  // getButton finds a card by its tag minus 701, so the list above must keep the order of the tag
  // numbers, without gaps.
  for (std::size_t i = 0; i < buttons.size(); ++i)
    buttons[i] = bindWidget<viMainMenuButton>({kPagesTag, tags[i]});
  if (engine::Node* strip = bind({kPagesTag})) {
    const engine::Size frame = engine::Director::getInstance()->getFrameSize();
    // A 768 x 1024 frame has the aspect 0.75 and gets the 768 wide view; 640 x 1136 gives about
    // 0.56 and the 640 wide one. The height test avoids a division by zero.
    const bool wide = frame.height > 0 && frame.width / frame.height > kWideAspect;
    menu = QenUIMenuScrollView::create({wide ? kWideViewWidth : kViewWidth, strip->getContentSize().height},
                                       strip);
    menu->setTag(kPagesTag);  // the view answers to the strip's tag, as adopted widgets do
    menu->callback = [this](int page) { onPageChanged(page); };
  }
  pager = QenUIPager::createWithNode(bind({kPagerTag}));
  profile = viMainPanelProfile::createWithNode(bind({kProfileTag}));

  auto push = [this](viMainMenuButton* button, std::function<void()> action) {
    if (button) button->callback = std::move(action);
  };
  push(getButton(kOnlineTag), [this] {
    // Online play and training open the same scnGameType screen, so the player type has to be set
    // before it opens.
    GameManager::getInstance()->setPlayerType(playerType::Online);
    // A player at level 1 without the stored tutorial flag goes to scnTutorial; either level 2 or
    // the flag is enough for scnGameType.
    const bool tutorialDone = engine::SettingsStore::instance().getBool(kTutorialDone, false);
    open(QenJRUserInfo::getLastData()->GetLevel() <= 1 && !tutorialDone ? "scnTutorial" : "scnGameType",
         kReplayEntry);
  });
  push(getButton(kTrainingTag), [this] {
    GameManager::getInstance()->setPlayerType(playerType::Training);
    open("scnGameType", kReplayEntry);
  });
  push(getButton(kTopPlayersTag), [this] { open("scnHighScoreType"); });
  push(getButton(kShopTag), [this] { open("scnProductType"); });
  push(getButton(kSettingsTag), [this] { open("scnCredits"); });
  if (profile && profile->getButton()) profile->getButton()->callback = [this] { open("scnProfile"); };

  // The host ends the application; on the desktop the window's close button asks for it.
  events.on(tavlo2::ev::kExitGame, [] { ExitGame(); });
  QenUIViewController::FirstInit();
}

// Tag 703 gives index 2, the top players card; 700 or 706 falls outside the array and gives null,
// which the callers here check for.
viMainMenuButton* scnMain::getButton(int tag) const {
  const int index = tag - kOnlineTag;
  return index >= 0 && index < static_cast<int>(buttons.size()) ? buttons[static_cast<std::size_t>(index)]
                                                                : nullptr;
}

void scnMain::onEnter() {
  // Read before the base class's onEnter runs, so that the choices below rest on the value this
  // visit began with.
  const bool first = firstEnter;
  H::newGameExist = true;
  analyticsLogScreen("Menu");
  if (first && pager) pager->runAnimation("intro");
  if (!H::isOnline) {
    retryPause = kRetryStep;
    CheckNetwork();
  } else if (!first) {
    // On a later visit the last reply may be old, so the server is asked at once instead of after
    // a full interval.
    CheckServerInfo();
  } else {
    // The start-up screen has just fetched everything; the regular refresh starts from here.
    scheduleOnce([this](float) { CheckServerInfo(); }, kServerInfoInterval, kCheckServerInfoKey);
  }
  QenUIViewController::onEnter();
  // Each visit starts the pauses over: a probe that fails from here on is repeated after 2
  // seconds, then after 4.
  retryPause = 0;
  tavlo2::emit(tavlo2::ev::kMainMenu);
  if (menu) {
    menu->xtTouchMode(XTTouchMode::OneByOne);
    menu->xtTouchEnabled(true);
  }
}

void scnMain::onExit() {
  if (menu) menu->xtTouchEnabled(false);
  // Drops the pending probe or refresh, so that no check starts from a timer while the menu is
  // away; onEnter begins the loop again.
  unscheduleAllCallbacks();
  QenUIViewController::onExit();
}

void scnMain::SetData() {
  H::isWooden = false;
  SetTexts();
  // SetShopLock runs first, as the argument: it writes the lock's labels, and its result chooses
  // the shop's look.
  SetLooks(SetShopLock());
  if (profile) profile->Refresh();
  // Comes after SetTexts because it reads the font sizes the labels have once their texts are in
  // place.
  ArrangeFontSizes();
}

void scnMain::SetTexts() {
  viMainMenuButton* online = getButton(kOnlineTag);
  viMainMenuButton* topPlayers = getButton(kTopPlayersTag);
  viMainMenuButton* shop = getButton(kShopTag);
  // Label 0 of the online card holds the player count while online and a heading otherwise. Label
  // 1 of top players and shop is emptied online, or the notice of an earlier lost connection would
  // stay.
  if (H::isOnline) {
    setLabel(online, 0, C::CSFD(std::lround(QenJRServerInfo::getOnlineUserCount())));
    setLabel(online, 1, text("mainlbl_onlineplayers"));
    setLabel(topPlayers, 1, "");
    setLabel(shop, 1, "");
  } else {
    setLabel(online, 0, text("mainhdr_onlinegame"));
    setLabel(online, 1, text("mainlbl_noconnection"));
    setLabel(topPlayers, 1, text("mainlbl_noconnection"));
    setLabel(shop, 1, text("mainlbl_noconnection"));
  }
  setLabel(topPlayers, 0, text("mainlbl_topplayers"));
  setLabel(getButton(kTrainingTag), 0, text("mainlbl_training"));
  setLabel(getButton(kSettingsTag), 0, text("mainlbl_settings"));
  setLabel(shop, 0, text("mainlbl_shop"));
}

bool scnMain::SetShopLock() {
  const int unlockLevel = QenJRLevelList::GetLevelForBenefit(UNLOCK_SHOP);
  // The unlock level itself already opens the shop: with 5 as the level, a player at 4 sees the
  // lock with a 5, and one at 5 returns here with labels 2 and 3 untouched.
  if (QenJRUserInfo::getLastData()->GetLevel() >= unlockLevel) return false;
  viMainMenuButton* shop = getButton(kShopTag);
  setLabel(shop, 2, text("generallbl_lvl"));
  setLabel(shop, 3, C::CSFI(unlockLevel));
  return true;
}

void scnMain::SetLooks(bool shopLocked) {
  const char* look = H::isOnline ? "idle" : "offline";
  // Training and settings are left out, so they keep their state whatever the connection.
  for (int tag : {kOnlineTag, kTopPlayersTag}) ShowLook(tag, H::isOnline, look);
  // The lock outranks the connection: below the level the card shows "locked" both online and
  // offline. It can be pressed only when online and unlocked.
  ShowLook(kShopTag, H::isOnline && !shopLocked, shopLocked ? "locked" : look);
}

void scnMain::ShowLook(int tag, bool enabled, const char* timeline) {
  viMainMenuButton* button = getButton(tag);
  if (!button) return;
  // Applied on every call, ahead of the early return below, which skips just the timeline.
  button->setEnabled(enabled);
  // Every refresh gives the same look again; replaying it would fade a greyed card in anew
  // and cut short the press of a finger that is on the card.
  std::string& shown = looks[static_cast<std::size_t>(tag - kOnlineTag)];
  if (shown == timeline) return;
  shown = timeline;
  button->runAnimation(timeline);
}

// Gives the cards' main labels one common size, the smallest among them and at most 120. Sizes of
// 48, 40 and 44 all become 40. The first pass must finish before the second, which overwrites the
// sizes it compares.
void scnMain::ArrangeFontSizes() {
  float size = kLargestMainFont;
  for (viMainMenuButton* button : buttons) {
    if (QenUILabel* label = button ? button->getLabel(0) : nullptr)
      size = std::min(size, label->getFontSize());
  }
  for (viMainMenuButton* button : buttons) {
    if (QenUILabel* label = button ? button->getLabel(0) : nullptr) label->setFontSize(size);
  }
}

void scnMain::AnimationHandler() {
  QenUIViewController::AnimationHandler();
  CheckRateUs();
}

void scnMain::CheckRateUs() {
  // Without a level list that names the rating benefit there is no level to reach, and the
  // once-only offer must not be spent on a guess.
  if (!QenJRLevelList::getLastData()) return;
  const int rateLevel = QenJRLevelList::GetLevelForBenefit(UNLOCK_RATE);
  if (rateLevel <= 0 || QenJRUserInfo::getLastData()->GetLevel() < rateLevel) return;
  engine::SettingsStore& settings = engine::SettingsStore::instance();
  if (settings.getBool(kRateUsShown, false)) return;
  engine::Scene* running = engine::Director::getInstance()->getRunningScene();
  engine::RefPtr<engine::Node> offer = tavlo2::ScreenRegistry::makeLayer("scnRateUs");
  // The flag is stored only once the layer is attached, so a failure here leaves the offer due for
  // the next call.
  if (!offer || !running) {
    analyticsLogError("main menu: the rate-us offer is due but scnRateUs is not registered");
    return;
  }
  running->addChild(offer.get());
  settings.setBool(kRateUsShown, true);
  settings.flush();
}

void scnMain::open(const std::string& name, bool replayEntry) {
  engine::RefPtr<engine::Scene> next = tavlo2::ScreenRegistry::makeScene(name);
  if (!next) {
    analyticsLogError("main menu: no screen \"" + name + "\" to open");
    return;
  }
  // The mode screen is cached and left through its own outro: a new visit plays it in anew.
  if (QenUIViewController* controller = controllerOf(next.get()); controller && replayEntry)
    controller->markToReplayEntry();
  pushScene(next);
}

void scnMain::onPageChanged(int page) {
  if (pager) pager->goPage(page);
  SoundManager::getInstance()->PlayMainMenuSlideEffect();
}

void scnMain::CheckNetwork() {
  protocol::sendCommands(protocol::senders::scnMain::CheckNetwork, this, &scnMain::CheckNetworkSucceeded,
                         &scnMain::CheckNetworkFailed);
}

void scnMain::CheckNetworkSucceeded() {
  if (!isActive()) return;
  H::isOnline = true;
  // The flag alone redraws nothing; the cards change when this request's reply reaches SetData.
  CheckServerInfo();
}

void scnMain::CheckNetworkFailed() {
  if (!isActive()) return;
  retryPause = std::max(retryPause, 0);
  // From 0 the pause grows to 2, 4, 6, 8 and 10; at 10 the test against 9 fails and it stays
  // there.
  if (retryPause <= kLongestRetryPause - 1) retryPause += kRetryStep;
  // Clearing first leaves one pending timer, even when several replies come in close together.
  unscheduleAllCallbacks();
  scheduleOnce([this](float) { CheckNetwork(); }, static_cast<float>(retryPause), kCheckNetworkKey);
}

void scnMain::CheckServerInfo() {
  protocol::sendCommands(protocol::senders::scnMain::CheckServerInfo, this,
                         &scnMain::CheckServerInfoSucceeded, &scnMain::CheckServerInfoFailed);
}

void scnMain::CheckServerInfoSucceeded() {
  if (!isActive()) return;
  QenJRUserInfo::getLastData()->ValidateGems();
  SetData();
  // Replaces any timer still waiting, so overlapping requests do not multiply the 20 second
  // refresh.
  unscheduleAllCallbacks();
  scheduleOnce([this](float) { CheckServerInfo(); }, kServerInfoInterval, kCheckServerInfoKey);
}

void scnMain::CheckServerInfoFailed() {
  if (!isActive()) return;
  // Must be cleared before SetData, which draws the offline texts and looks from it. The first
  // probe then goes out without a pause.
  H::isOnline = false;
  SetData();
  CheckNetwork();
}
