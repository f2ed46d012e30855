/*
 * Runs the wait between an online mode choice and the game screen. SetData resets the visit and
 * schedules TimerJob, which every 0.1 seconds turns the clock's remaining time into a countdown
 * state and from it sets the start button, the ring and the request for new game info. StartGame
 * and Leave are the two exits, and the flags started and leaving keep them exclusive and make
 * ticks and late replies do nothing. StartGame replaces the scene directly, while Leave plays
 * "reoutro" and lets AnimationHandler pop the scene. The scene is cached between visits, so state
 * of one visit must be reset in SetData.
 */
#include "screens/match/countdown/scnCountdown.h"

#include <string>

#include "app/HLayout.h"
#include "app/HState.h"
#include "app/HostBridge.h"
#include "engine/Director.h"
#include "engine/ProcessSlot.h"
#include "match/GClock.h"
#include "match/GameManager.h"
#include "match/GameStateManager.h"
#include "protocol/RequestSenders.h"
#include "protocol/responses/QenJRTipList.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "screens/match/countdown/viCountdownPanelDefinition.h"
#include "screens/match/countdown/viCountdownTimer.h"
#include "sound/SoundManager.h"
#include "text/Localization.h"
#include "ui/NodeAdoption.h"
#include "ui/QenUIButton.h"
#include "ui/QenUIHelper.h"
#include "ui/QenUILabel.h"
#include "ui/ScreenRegistry.h"
#include "ui/TimelineAccess.h"
#include "ui/events/GameCodes.h"

namespace {
engine::ProcessSlot<engine::RefPtr<engine::Scene>> cachedScene;
// A plain pointer into the cached scene that owns nothing; the controller's destructor clears it.
engine::ProcessSlot<scnCountdown*> cachedLayer;

constexpr const char* kStartOpeningKey = "StartButtonOpening";
constexpr const char* kTimerLayout = "game_timer";
// The timer's end-of-play ring, which the countdown never shows.
constexpr int kEndOfPlayRingTag = 105;

struct ModeOpening {
  // Looked up on the player's score card and compared with kMatchesBeforeTips.
  const char* scoreCardKey;
  const char* timeline;
};
// Indexed by game type minus 1, so the rows must stay in the order of types 1 to 4.
constexpr ModeOpening kOpenings[] = {{"sClassic", "introClassic"},
                                     {"sRational", "introRational"},
                                     {"sIdealist", "introIdealistic"},
                                     {"sSurvival", "introSurvival"}};

// The cached controller outlives its visit, so a server reply can reach it while another screen is
// shown; the reply handlers ask this first.
bool isActive(const scnCountdown* screen) {
  return H::activeScn == tavlo2::screenId::scnCountdown && QenUIViewController::activeView == screen;
}

// x: the seconds left in the current window (of the held game, or of the one before it).
double secondsLeftInWindow() {
  double t = G::getRemaningTimeForCountDown();
  // With 150 seconds on the clock, 30 are left in the current window; exactly 120 stays 120.
  if (t > scnCountdown::kWindow) t -= scnCountdown::kWindow;
  return t;
}

// S: the last moment to join, with five seconds of play left.
double lastJoin() { return 125 - G::getPlayableTime(); }

// A button widget over the layout's node, drawn where the node was in the layout's order
// (a widget joins its parent at z-order 0, under the backgrounds).
QenUIButton* bindButton(tavlo2::DesignerView& view, int tag) {
  engine::Node* node = view.find({tag});
  // Read from the layout's node before binding, since the bound widget starts at z-order 0.
  const int zOrder = node ? node->getLocalZOrder() : 0;
  QenUIButton* button = view.bindWidget<QenUIButton>({tag});
  if (button) button->setLocalZOrder(zOrder);
  return button;
}
}  // namespace

engine::RefPtr<engine::Scene> scnCountdown::scene() {
  if (!*cachedScene) {
    cachedScene = sceneWith<scnCountdown>();
    cachedLayer = dynamic_cast<scnCountdown*>((*cachedScene)->getChildByTag(kControllerTag));
  }
  return *cachedScene;
}

scnCountdown* scnCountdown::cachedController() { return *cachedLayer; }

scnCountdown::~scnCountdown() {
  // Clears the slot only if it still points here, so that destroying one controller can't wipe the
  // entry of another.
  if (*cachedLayer == this) cachedLayer = nullptr;
}

const tavlo2::LayoutContract& scnCountdown::contract() {
  static const tavlo2::LayoutContract countdown = [] {
    tavlo2::LayoutContract c{
        "05_countdown",
        {{kStartTag}, {kBackTag}, {kOrnamentTag}, {kTimerTag}, {kReadyTag}, {kSecondsLeftTag}, {kPanelTag}},
        {"intro", "outro", "reoutro"}};
    // The child contracts give paths relative to their own node, so each is prefixed with that
    // node's tag: {101} under the timer becomes {102, 101}. Only tags are merged; the children
    // check their timelines in createWithNode.
    for (const tavlo2::TagPath& path : viCountdownTimer::contract().tags) {
      tavlo2::TagPath full{kTimerTag};
      full.insert(full.end(), path.begin(), path.end());
      c.tags.push_back(full);
    }
    for (const tavlo2::TagPath& path : viCountdownPanelDefinition::contract().tags) {
      tavlo2::TagPath full{kPanelTag};
      full.insert(full.end(), path.begin(), path.end());
      c.tags.push_back(full);
    }
    return c;
  }();
  return countdown;
}

void scnCountdown::FirstInit() {
  // Has to come before the binds, which look up their nodes in the loaded layout.
  loadLayout(contract());
  screenId = tavlo2::screenId::scnCountdown;
  start = bindButton(*this, kStartTag);
  if (start) start->callback = [this] { StartGame(); };
  back = bindButton(*this, kBackTag);
  if (back) {
    // The back button has a sound of its own ("backClick"), played by its action.
    back->setSoundEnabled(false);
    back->callback = [this] { Leave(); };
  }
  ornament = bind({kOrnamentTag});
  ready = bind<QenUILabel>({kReadyTag});
  secondsLeft = bind<QenUILabel>({kSecondsLeftTag});
  panel = viCountdownPanelDefinition::createWithNode(bind({kPanelTag}));
  BuildTimer();
  QenUIViewController::FirstInit();
}

void scnCountdown::BuildTimer() {
  const int mode = static_cast<int>(GameManager::getInstance()->getGameType());
  // The cached timer serves later visits as long as the mode stays the same.
  if (timer && mode == timerMode) return;
  engine::Node* node = find({kTimerTag});
  if (!node) return;
  if (timer) {
    // The ring was made from the last mode's picture: a new copy of the timer takes the
    // old one's place, tag and timelines.
    engine::RefPtr<engine::Node> fresh = H::readFile(kTimerLayout);
    // On failure the old timer and timerMode both stay, so the next visit sees the mismatch and
    // tries again.
    if (!tavlo2::replaceDesignerNode(node, fresh.get(), true)) return;
    node = fresh.get();
    if (engine::Node* endOfPlay = node->getChildByTag(kEndOfPlayRingTag)) endOfPlay->setVisible(false);
  }
  timer = viCountdownTimer::createWithNode(node);
  timerMode = mode;
  if (timer) timer->StartCounting();
}

void scnCountdown::SetData() {
  H::isWooden = false;
  started = false;
  leaving = false;
  BuildTimer();
  if (start) {
    // Stays hidden until StartButtonOpening has worked out which of its two openings to play.
    start->setVisible(false);
    start->setEnabled(true);
  }
  if (back) back->setEnabled(true);
  if (panel) panel->setData();
  if (ready) ready->setString(Localization::ReadString("generallbl_getready"));
  if (secondsLeft) secondsLeft->setString(Localization::ReadString("generallbl_secondsleft"));
  startAnimation();
  listenForCompletion();

  runIntroAnimationForGameType();
  GameStateManager::ResetGameState();
  // Must be false before TimerJob(0) below: a true left from the last visit would let JoinStage
  // start the game in the middle of SetData.
  introDone = false;
  requestPending = false;

  unschedule(kTimerJobKey);
  unschedule(kStartOpeningKey);
  schedule([this](float dt) { TimerJob(dt); }, kTimerInterval, kTimerJobKey);
  // A first tick by hand, so the ring and label are right at once rather than after the first
  // interval.
  TimerJob(0);
  scheduleOnce([this](float dt) { StartButtonOpening(dt); }, kStartButtonDelay, kStartOpeningKey);
}

void scnCountdown::onExit() {
  // Nothing of this visit may tick on while another screen is shown.
  unschedule(kTimerJobKey);
  unschedule(kStartOpeningKey);
  QenUIViewController::onExit();
}

void scnCountdown::runIntroAnimationForGameType() {
  // An empty opening tells RunOutros that the panel has nothing to close.
  opening.clear();
  if (!panel) return;
  const int type = static_cast<int>(GameManager::getInstance()->getGameType());
  if (type < 1 || type > 4) return;
  const ModeOpening& mode = kOpenings[type - 1];
  QenJRTipList* tips = QenJRTipList::getLastData();
  ScoreCard* card = QenJRUserInfo::getLastData()->getScoreCard();
  // Strictly more than five: a score card value of 5 still gets the mode's opening, 6 can get a
  // word tip.
  const bool veteran = card && card->GetDouble(mode.scoreCardKey) > kMatchesBeforeTips;
  // setWordTip comes last because it already starts "introDefinition" when it succeeds; the other
  // conditions must hold before that happens.
  if (tips && veteran && !tips->getTips().empty() && panel->setWordTip()) {
    opening = "introDefinition";
    return;
  }
  panel->runAnimation(mode.timeline);
  opening = mode.timeline;
}

void scnCountdown::setStartCaption(const char* key) {
  if (!start) return;
  // getLabel counts from 0, so the caption's tag is turned into an index by taking off the first
  // label's tag.
  if (QenUILabel* caption = start->getLabel(kStartCaptionTag - QenUIButton::kFirstLabelTag))
    caption->setString(Localization::ReadString(key));
}

void scnCountdown::StartButtonOpening(float) {
  if (!start || started || leaving) return;
  start->setVisible(true);
  // With a playable time of 90 the limit is 125 - 90 = 35: at 35 seconds left the player may still
  // join, at 34.9 the button opens as "in progress".
  joinable = secondsLeftInWindow() >= lastJoin();
  startShownEnabled = joinable;
  // A window too far gone to play is shown, not offered: the button takes no touch then.
  start->setEnabled(joinable);
  setStartCaption(joinable ? "generalbtn_joingame" : "generallbl_inprogress");
  start->runAnimation(joinable ? "intro" : "disabledintro");
}

void scnCountdown::TimerJob(float) {
  if (started || leaving) return;
  const double x = secondsLeftInWindow();
  // The held game's time has run out. Ticks keep coming while the reply is awaited, and
  // requestPending stops each of them from sending another request.
  if (x < 0) {
    if (!requestPending) RequestGameInfo();
    return;
  }
  // States 1 and 2 show the time left to join, the others the time left in the window. State 1
  // also opens the button or starts the game, and state 5 also asks for the next game info.
  switch (GameStateManager::GetCountdownState(x)) {
    case 1:
      JoinStage(x);
      // JoinStage may have started the game, and then the display belongs to a screen on its way
      // out.
      if (started) return;
      JoinDisplay(x);
      break;
    case 2:
      JoinDisplay(x);
      break;
    case 3:
      // Only on the change from joinable, so "disabled" isn't started again on each tick.
      if (joinable) InProgressStage();
      WaitDisplay(x);
      break;
    case 5:
      if (joinable) InProgressStage();
      if (!requestPending) RequestGameInfo();
      WaitDisplay(x);
      break;
    default:
      WaitDisplay(x);
      break;
  }
}

void scnCountdown::JoinStage(double x) {
  // A window that has only just begun starts the game without a touch, but not before the entry
  // timeline has ended. If StartGame finds no game screen, started stays false and the next tick
  // in this state tries again.
  if (x > kWindowStart && introDone) {
    StartGame();
    return;
  }
  joinable = true;
  setStartCaption("generalbtn_joingame");
  startShownEnabled = true;
  if (start) {
    start->setEnabled(true);
    start->runAnimation("idle");
  }
}

void scnCountdown::InProgressStage() {
  joinable = false;
  setStartCaption("generallbl_inprogress");
  startShownEnabled = false;
  if (start) {
    start->setEnabled(false);
    start->runAnimation("disabled");
  }
}

void scnCountdown::JoinDisplay(double x) {
  // The first seconds of a window keep the display of the last one's end.
  if (x > kWindowStart || !timer) return;
  // The same as x - lastJoin(), so the ring runs out when joining closes: with x = 100 and a
  // playable time of 90 it shows 100 - 120 + 90 - 5 = 65 of 95.
  timer->setTime(x - kWindow + G::getPlayableTime() - 5, kJoinScale, kTimerPulseKind);
}

void scnCountdown::WaitDisplay(double x) {
  // Here the full ring stands for lastJoin(), the stretch after joining has closed: 20 seconds
  // left of 35, for example.
  if (timer) timer->setTime(x, lastJoin(), kTimerPulseKind);
}

void scnCountdown::RequestGameInfo() {
  requestPending = true;
  pendingRequest =
      protocol::sendCommands(protocol::senders::scnCountdown::RequestGameInfo, this,
                             &scnCountdown::RequestGameInfoSucceeded, &scnCountdown::RequestGameInfoFailed);
}

void scnCountdown::RequestGameInfoSucceeded() {
  // Cleared before the check below, so a reply that comes after the screen was left doesn't block
  // later requests.
  requestPending = false;
  pendingRequest = nullptr;
  if (!isActive(this) || started || leaving) return;
  QenUIHelper::CancelWaiting();
  // TimerJob is still scheduled and reads the clock again on its next tick.
  GameManager::getInstance()->CreateGame();
}

void scnCountdown::RequestGameInfoFailed() {
  requestPending = false;
  pendingRequest = nullptr;
  if (!isActive(this) || started || leaving) return;
  // Stops the ticks before leaving, so none of them can send a new request.
  unscheduleAllCallbacks();
  H::isOnline = false;
  QenUIHelper::CancelWaiting();
  Leave();
}

// The size check also guards substr, which throws when its start lies past the end, as it would
// for an empty opening.
void scnCountdown::RunOutros() {
  if (ornament) tavlo2::timeline::run(ornament, "outro");
  if (start) start->runAnimation(startShownEnabled ? "outro" : "disabledoutro");
  // Each opening has its outro: "introClassic" is followed by "outroClassic".
  if (panel && opening.size() > 5) panel->runAnimation("outro" + opening.substr(5));
}

void scnCountdown::StartGame() {
  if (started || leaving) return;
  // Made before any state changes: without a game screen the countdown simply carries on.
  engine::RefPtr<engine::Scene> game = tavlo2::ScreenRegistry::makeScene("scnGame");
  if (!game) {
    analyticsLogError("countdown: no screen \"scnGame\" to open");
    return;
  }
  started = true;
  unschedule(kTimerJobKey);
  unschedule(kStartOpeningKey);
  if (start) start->setEnabled(false);
  RunOutros();
  if (QenUIViewController* controller = controllerOf(game.get())) controller->markToReplayEntry();
  // The game takes the countdown's place on the stack, above the mode screen that pushed it.
  replaceScene(game);
}

void scnCountdown::Leave() {
  if (started || leaving) return;
  // Set first, so a second touch, a tick or a late reply finds the screen already leaving.
  leaving = true;
  unschedule(kTimerJobKey);
  unschedule(kStartOpeningKey);
  SoundManager::getInstance()->playEffect("backClick");
  tavlo2::setEventDispatcherEnabled(false);
  if (back) back->setEnabled(false);
  if (start) start->setEnabled(false);
  RunOutros();
  // Marks this cached controller itself, so that its next visit plays the entry again.
  markToReplayEntry();
  listenForCompletion();
  // Without its outro the screen still leaves rather than staying untouchable.
  if (!RunAnimation("reoutro")) engine::Director::getInstance()->popScene();
}

void scnCountdown::AnimationHandler() {
  QenUIViewController::AnimationHandler();
  const std::string done = lastCompletedAnimation();
  if (done == "intro") {
    // From here on JoinStage may start the game by itself.
    introDone = true;
    if (ornament) tavlo2::timeline::run(ornament, "intro");
  } else if (done == "reoutro") {
    // The completion is dropped before the pop, so this handler isn't called again for a screen
    // that is going away.
    setCompletion(nullptr);
    engine::Director::getInstance()->popScene();
  }
}
