/*
 * Runs a match through its timed phases. A tick job passes the window's remaining seconds to
 * GameStateManager, refreshes the timer and emits a state code when a phase changes. StateHandler
 * answers a code with an animation, and AnimationHandler answers the animation's end with the next
 * code, so play over leads through outroGame and introEndgame to the end panels. On the same ticks
 * DataJob submits the match and fetches the results, which PushResult polls for after the final
 * outroEndgame. It then pushes the results screen or, when they come too late, starts the next
 * match.
 */
#include "screens/match/game/scnGame.h"

#include "app/HLog.h"
#include "app/HSettings.h"
#include "app/HState.h"
#include "app/HostBridge.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/ProcessSlot.h"
#include "engine/SettingsStore.h"
#include "match/GClock.h"
#include "match/Game.h"
#include "match/GameManager.h"
#include "match/GameStateManager.h"
#include "match/GameTypes.h"
#include "match/Word.h"
#include "protocol/QenNJRPunishUser.h"
#include "protocol/RequestSenders.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "screens/match/missions/viBonusAnim.h"
#include "screens/match/missions/viGamePanelMission.h"
#include "screens/menus/popups/scnInfo.h"
#include "sound/SoundManager.h"
#include "text/Localization.h"
#include "ui/QenUIHelper.h"
#include "ui/ScreenRegistry.h"
#include "ui/events/Events.h"
#include "ui/events/GameCodes.h"

namespace {
// Holds a reference, so the screen outlives its visits and members such as firstEnter keep their
// values from one onEnter to the next. The layer pointer below owns nothing.
engine::ProcessSlot<engine::RefPtr<engine::Scene>> cachedScene;
engine::ProcessSlot<scnGame*> cachedLayer;

namespace gs = tavlo2::gameState;

constexpr const char* kEnableBoard = "EnableBoard";
constexpr const char* kCallResultTable = "callResultTable";
constexpr float kPaintEvery = 1.5f;
constexpr unsigned kPaintRepeats = 100;

// Wall-clock seconds, as the time of day gives them.
double now() { return engine::clock::nowSeconds(); }

void flushSettings() { engine::SettingsStore::instance().flush(); }

// Flushed at once, so that the mark is already stored if the process ends during the match.
void setUnsubmitted(bool value) {
  engine::SettingsStore::instance().setBool(scnGame::kUnsubmittedGame, value);
  flushSettings();
}

void input(bool on) { tavlo2::setEventDispatcherEnabled(on); }

GameManager* manager() { return GameManager::getInstance(); }
}  // namespace

// Sorts the seconds waited so far. Both comparisons with kShowBefore are strict, so a wait of
// exactly that length falls through to Skip, as does anything from kTooLate on.
scnGame::ResultTiming scnGame::resultTiming(double e) {
  if (e < kShowBefore) return ResultTiming::Show;
  if (e > kShowBefore && e < kTooLate) return ResultTiming::WaitAgain;
  return ResultTiming::Skip;
}

engine::RefPtr<engine::Scene> scnGame::scene() {
  // Builds the screen on the first call; later calls return the same scene with its state.
  if (!*cachedScene) {
    cachedScene = sceneWith<scnGame>();
    cachedLayer = dynamic_cast<scnGame*>((*cachedScene)->getChildByTag(kControllerTag));
  }
  return *cachedScene;
}

scnGame* scnGame::cachedController() { return *cachedLayer; }

scnGame::~scnGame() {
  // Compares first, so that the end of another instance does not clear the pointer to the cached
  // one.
  if (*cachedLayer == this) cachedLayer = nullptr;
}

const tavlo2::LayoutContract& scnGame::contract() { return GamePanels::contract(); }

// The order matters: the panels are built from the loaded layout, the mission view needs the game
// panel, and the header must exist before its back button can be hidden.
void scnGame::FirstInit() {
  loadLayout(contract());
  screenId = tavlo2::screenId::scnGame;
  panels = GamePanels::build(getNode());
  if (panels.gamePanel) mission = viGamePanelMission::createWithNode(panels.gamePanel->getMissionNode());
  InitHeader();
  if (header) header->setbtnBackHidden(true);
  QenUIVCWithHeader::FirstInit();
}

void scnGame::setLocalization() {
  static const char* const keys[] = {"gamemodeshdr_classic", "gamemodeshdr_rational", "gamemodeshdr_idealist",
                                     "gamemodeshdr_marginal"};
  const int mode = static_cast<int>(manager()->getGameType());
  // Mode n takes keys[n - 1], so mode 1 reads the classic text. A mode outside 1 to 4 leaves the
  // description as it was.
  if (header && mode >= 1 && mode <= 4) header->setLblDescription(Localization::ReadString(keys[mode - 1]));
}

void scnGame::SetData() {
  H::isWooden = false;
  setLocalization();
  panels.SetData();
  if (mission) mission->SetData();
}

bool scnGame::survivalMode() const { return manager()->getGameType() == gameType::Survival; }

bool scnGame::online() const { return manager()->getPlayerType() == playerType::Online; }

void scnGame::onEnter() {
  engine::Node::onEnter();
  const bool unsubmitted = engine::SettingsStore::instance().getBool(kUnsubmittedGame, false);
  if (unsubmitted) {
    // An online match left before its results arrived is reported once.
    std::unique_ptr<QenNJRPunishUser> report = QenNJRPunishUser::CreateRequest();
    report->PunishUser();
    protocol::sendDocument(protocol::senders::scnGame::onEnter, report->getDocument());
    // The report is sent without handlers, so the mark is cleared without waiting for an answer.
    setUnsubmitted(false);
  }
  // CreateSubmit clears newGameExist and a successful result fetch sets it again, so false here
  // means that the last submission brought no new game.
  turnedBack = !H::newGameExist;
  if (turnedBack) {
    // No next game to play (an unreadable reply, a submission without results): back to
    // the main menu, without starting a match that nobody would see.
    returnToRoot();
    return;
  }
  H::activeScn = screenId;
  input(true);
  if (header) header->ShowClock();
  if (online()) {
    analyticsLogScreen(getGameTypeString(manager()->getGameType()));
    // onExit cancels this job with all the others, so leaving before kPunishAfter has passed does
    // not set the mark.
    scheduleOnce([this](float) { PunishEnabled(); }, kPunishAfter, kPunishEnabled);
  } else {
    analyticsLogScreen("Single");
  }
  activeView = this;
  // The game is created before any code is emitted, because StateHandler reads its score.
  manager()->CreateGame();
  GameStateManager::ResetGameState();
  listenForCompletion();
  // On the way back from the results screen onExit has left firstEnter as it was. Once it is false
  // this block is skipped, and the tick job begins the play phase instead.
  if (firstEnter) {
    events.on(tavlo2::ev::kGameBoardOutro, [this](int flag) { TableOutro(flag); });
    events.on(tavlo2::ev::kBonusWordFound, [this](const Word* word) { ShowBonusAnimation(word); });
    events.on(tavlo2::ev::kStateChanged, [this](int code) { StateHandler(code); });
    events.on(tavlo2::ev::kUnpaintWord, [this] { UnPaintWord(); });
    events.on(tavlo2::ev::kTempGemChange, [this] { TempGemChange(); });
    const double x = G::getRemaningTime();
    const int g = GameStateManager::GetGameState(x);
    // The result is dropped. The call lets the tracker register the current survival phase, much
    // as nextMatchWithoutResults does with GetGameState.
    GameStateManager::GetSurvivalState(x, G::getSurvivaRemaningTime());
    if (g == 1) {
      // The timer is set up as the timer job sets it up for every other play phase.
      refreshPlay(x, viGameCountdownTimer::kNewPhase);
      // StateHandler must be registered by now, as it is just above, or the opening animation
      // would not start. The tick jobs leave this code to onEnter while firstEnter is set.
      tavlo2::emit(tavlo2::ev::kStateChanged, gs::kPlayBegins);
      firstEnter = false;
    }
  }
  // Reset on each full entry, so that the next exit counts as leaving the match unless PushResult
  // sets it again.
  leavingForResults = false;
  if (H::getMusicSetting()) SoundManager::getInstance()->stopMusic();
  // Set before the job starts, since the job reads the remaining survival time on each run.
  if (survivalMode()) G::setSurvivalTime();
  startTimerJob();
  SetData();
  PopupControl();
}

void scnGame::onExit() {
  // This also cancels a pending PushResult or PunishEnabled, so neither runs after the screen has
  // gone.
  unscheduleAllCallbacks();
  // A trip to the results screen is part of the match: firstEnter is kept and the music stays off.
  if (!leavingForResults) {
    firstEnter = true;
    // An entry that turned back at once never stopped the music.
    if (H::getMusicSetting() && !turnedBack) SoundManager::getInstance()->playMusic();
  }
  QenUIVCWithHeader::onExit();
}

// The two jobs have different keys, and the places that stop the job pick the key by the same mode
// test.
void scnGame::startTimerJob() {
  if (survivalMode()) {
    schedule([this](float dt) { SurvivalTimerJob(dt); }, kTick, kSurvivalTimerJob);
  } else {
    schedule([this](float dt) { TimerJob(dt); }, kTick, kTimerJob);
  }
}

// Play takes the first p seconds of the window, so the play time left is x minus the part that
// follows play. For a window of 100 s with 70 s of play, x = 90 gives 90 - 100 + 70 = 60 s of 70.
void scnGame::refreshPlay(double x, int kind) {
  if (!panels.gamePanel) return;
  const double p = G::getPlayableTime();
  if (survivalMode()) {
    panels.gamePanel->RefreshTimer(x - G::kWindowSeconds + p, p, kind, G::getSurvivaRemaningTime());
  } else {
    panels.gamePanel->RefreshTimer(x - G::kWindowSeconds + p, p, kind);
  }
}

// Counts down the time after play, but reaches zero 12.5 s before the window ends. For a window of
// 100 s with 70 s of play the full span is 100 - 70 - 12.5 = 17.5 s; x = 30 shows all of it and x
// = 12.5 shows 0.
void scnGame::refreshGrace(double x, int kind) {
  if (!panels.gamePanel) return;
  const double p = G::getPlayableTime();
  panels.gamePanel->RefreshTimer(x - 12.5, G::kWindowSeconds - p - 12.5, kind);
}

void scnGame::TimerJob(float) {
  const double x = G::getRemaningTime();
  // States 1, 3, 5 and 7 emit a code, while 2, 4 and 6 just move the timer. StateHandler starts
  // its steps anew on every code, so the tracker has to report each emitting state once per
  // window.
  switch (GameStateManager::GetGameState(x)) {
    case 1:
      // While firstEnter is set, onEnter is the one that begins the play phase; doing it here too
      // would play the intro twice.
      if (!firstEnter) {
        refreshPlay(x, viGameCountdownTimer::kNewPhase);
        tavlo2::emit(tavlo2::ev::kStateChanged, gs::kPlayBegins);
      }
      break;
    case 2:
      refreshPlay(x, viGameCountdownTimer::kUpdate);
      break;
    case 3:
      refreshGrace(x, viGameCountdownTimer::kEndOfPlay);
      tavlo2::emit(tavlo2::ev::kStateChanged, gs::kPlayOver);
      break;
    case 4:
    case 6:
      refreshGrace(x, viGameCountdownTimer::kUpdate);
      break;
    case 5:
      tavlo2::emit(tavlo2::ev::kStateChanged, gs::kWaiting);
      break;
    case 7:
      tavlo2::emit(tavlo2::ev::kStateChanged, gs::kFinal);
      break;
    default:
      break;
  }
  // Runs on every tick whatever the state, because the data steps follow their own schedule within
  // the window.
  DataJob(x);
}

void scnGame::SurvivalTimerJob(float) {
  const double x = G::getRemaningTime();
  // States 9, 10 and 12 do here what 1 and 2 do in TimerJob, 11 is the survival clock running out,
  // and 3 to 7 are handled as they are there.
  switch (GameStateManager::GetSurvivalState(x, G::getSurvivaRemaningTime())) {
    case 9:
      if (!firstEnter) {
        refreshPlay(x, viGameCountdownTimer::kNewPhase);
        tavlo2::emit(tavlo2::ev::kStateChanged, gs::kPlayBegins);
      }
      break;
    case 10:
    case 12:
      refreshPlay(x, viGameCountdownTimer::kUpdate);
      break;
    case 11:
      // Running out of time matters only while words are still hidden; with none left the state
      // passes without a code.
      if (Game* game = manager()->getGame(); game && game->HiddenWordCounts() > 0) {
        tavlo2::emit(tavlo2::ev::kStateChanged, gs::kSurvivalTimeOut);
        refreshPlay(x, viGameCountdownTimer::kSurvivalTimeOut);
      }
      break;
    case 3:
      refreshGrace(x, viGameCountdownTimer::kEndOfPlay);
      tavlo2::emit(tavlo2::ev::kStateChanged, gs::kPlayOver);
      break;
    case 4:
    case 6:
      refreshGrace(x, viGameCountdownTimer::kUpdate);
      break;
    case 5:
      tavlo2::emit(tavlo2::ev::kStateChanged, gs::kWaiting);
      break;
    case 7:
      tavlo2::emit(tavlo2::ev::kStateChanged, gs::kFinal);
      break;
    default:
      break;
  }
  DataJob(x);
}

// The submission goes out for every kind of player, while results are fetched for online matches
// alone.
void scnGame::DataJob(double x) {
  const int d = GameStateManager::GetDataState(x);
  if (d == 1) CreateSubmit();
  if (d == 3 && online()) GetResult();
}

void scnGame::StateHandler(int code) {
  // Kept for AnimationHandler, which needs it to tell the two uses of outroEndgame apart.
  lastStateCode = code;
  if (header) header->ShowClock();
  Game* game = manager()->getGame();
  const bool nothingFound = game && game->classicScore == 0;
  viGamePanelNothingFound* notice = panels.nothingFound.get();
  switch (code) {
    case gs::kPlayBegins:
      if (notice) {
        if (notice->getNode()) notice->getNode()->setVisible(false);
        notice->playOutro();
      }
      // Input stays off while the animation runs; AnimationHandler turns it on again when an
      // animation ends.
      input(false);
      runAnimation("introGame");
      SoundManager::getInstance()->playEffect("lettersFall");
      break;
    case gs::kPlayOver:
      input(false);
      runAnimation("outroGame");
      break;
    case gs::kGamePanelsOut:
      runAnimation("introEndgame");
      if (nothingFound && notice) {
        if (notice->getNode()) notice->getNode()->setVisible(true);
        notice->playIntro();
      }
      break;
    case gs::kEndPanelsIn:
      schedule([this](float) { PaintWord(); }, kPaintEvery, kPaintRepeats, 1.0f, kPaintWord);
      scheduleOnce([this](float) { EnableBoard(); }, 1.5f, kEnableBoard);
      break;
    case gs::kWaiting:
      unschedule(kPaintWord);
      schedule([this](float) { PaintWord(); }, kPaintEvery, kPaintRepeats, 3.0f, kPaintWord);
      if (nothingFound && notice) notice->playOutro();
      scheduleOnce([this](float) { callResultTable(); }, 1.0f, kCallResultTable);
      scheduleOnce([this](float) { EnableBoard(); }, 3.0f, kEnableBoard);
      break;
    case gs::kFinal:
      unschedule(kPaintWord);
      // In the background no outro is played, so no animation end would restore input; it is
      // turned on here before the exit. The jobs are cancelled first so that no further phase
      // begins.
      if (H::isBackground) {
        unscheduleAllCallbacks();
        input(true);
        btnExxClick();
      } else if (online()) {
        // Nothing to wait for once both fetches have failed: the network message (which a
        // waiting indicator would drop) leads back to the main menu.
        if (!resultsArrived && !resultsFailed) QenUIHelper::AddWaiting();
        input(false);
        runAnimation("outroEndgame");
      } else {
        // Without an online match there are no results to show, so the window ends here and the
        // tick stops.
        unschedule(survivalMode() ? kSurvivalTimerJob : kTimerJob);
      }
      break;
    case gs::kShowResults:
      PushResult();
      break;
    case gs::kNextMatch:
      input(false);
      // The tracker is cleared for the new match, but the tick starts only when outroEndgame ends,
      // so the play phase cannot begin under the closing animation.
      GameStateManager::ResetGameState();
      manager()->CreateGame();
      runAnimation("outroEndgame");
      break;
    default:
      break;
  }
}

void scnGame::AnimationHandler() {
  input(true);
  const std::string done = lastCompletedAnimation();
  if (done == "outroGame") {
    tavlo2::emit(tavlo2::ev::kStateChanged, gs::kGamePanelsOut);
  } else if (done == "introEndgame") {
    tavlo2::emit(tavlo2::ev::kStateChanged, gs::kEndPanelsIn);
  } else if (done == "outroEndgame") {
    // After kNextMatch the same animation opens a new match; after kFinal it leads to the results.
    if (lastStateCode == gs::kNextMatch) {
      if (survivalMode()) G::setSurvivalTime();
      startTimerJob();
      // The job's first run finds the new play phase: it sets the timer up and emits code 1,
      // once (emitting it here as well would start the phase twice).
      if (survivalMode()) {
        // Called directly so that the phase starts now and not one tick later.
        SurvivalTimerJob(0);
      } else {
        TimerJob(0);
      }
    } else {
      tavlo2::emit(tavlo2::ev::kStateChanged, gs::kShowResults);
    }
  }
}

void scnGame::btnExxClick() {
  if (header) header->btnExitClick();
}

void scnGame::CreateSubmit() {
  // Stays false until a result fetch succeeds; an onEnter in the meantime turns back to the root
  // scene.
  H::newGameExist = false;
  // Noted before the match is sent, so that the footer's level pop-up can tell whether the stored
  // user data is still the old one.
  H::lastLevel = QenJRUserInfo::getLastData()->GetLevel();
  protocol::sendCommands(protocol::senders::scnGame::CreateSubmit, this, nullptr, &scnGame::SubmitFail);
}

void scnGame::SubmitFail() { H::isOnline = false; }

void scnGame::GetResult() {
  // All four fields are set before the request goes out, since its handlers and PushResult work on
  // them.
  resultRequestTime = now();
  resultFirstPending = true;
  resultsArrived = false;
  resultsFailed = false;
  protocol::sendCommands(protocol::senders::scnGame::GetResult, this, &scnGame::GetResultFinished,
                         &scnGame::GetResultFailed);
}

void scnGame::GetResultFinished() {
  H::newGameExist = true;
  // Measured from the first request: an answer that took longer than kSlowAfter marks the
  // connection as slow.
  H::slowconnection = now() - resultRequestTime > kSlowAfter;
  setUnsubmitted(false);
  stopListeningForLoaderCancel();
  resultsArrived = true;
}

// The first failure is not final: it marks the connection as slow and tries a second request. If
// that one fails too, GetResultFailed1 ends the wait.
void scnGame::GetResultFailed() {
  H::slowconnection = true;
  GetResult1();
}

void scnGame::GetResult1() {
  protocol::sendCommands(protocol::senders::scnGame::GetResult1, this, &scnGame::GetResultFinished1,
                         &scnGame::GetResultFailed1);
}

// Leaves slowconnection alone, as the failure that led here has already set it.
void scnGame::GetResultFinished1() {
  H::newGameExist = true;
  // The results arrived: the match is no longer one left without results.
  setUnsubmitted(false);
  stopListeningForLoaderCancel();
  resultsArrived = true;
}

void scnGame::GetResultFailed1() {
  H::isOnline = false;
  // Keeps kFinal from putting up a waiting indicator over the network message.
  resultsFailed = true;
  QenUIHelper::CancelWaiting();
  stopListeningForLoaderCancel();
  scnInfo::ShowInfo(tavlo2::infoPopup::kNetworkError);
  // The return to the root scene waits for this event, so the message can be read first.
  events.on(tavlo2::ev::kInfoExit, [this] { ErrorExit(); });
}

void scnGame::ErrorExit() {
  // Dropped after one use, so that a later information pop-up on this cached screen does not lead
  // out of the match.
  events.off(tavlo2::ev::kInfoExit);
  returnToRoot();
}

void scnGame::ResultFirst() {
  resultFirstPending = false;
  input(true);
  listenForLoaderCancel();
  // resultTiming counts from this moment, the first PushResult of the window, and not from when
  // the request was sent.
  resultWaitStart = now();
}

void scnGame::PushResult() {
  if (resultFirstPending) ResultFirst();
  // Polls once a second. When both fetches have failed this flag stays false, and the polling goes
  // on until onExit cancels it.
  if (!resultsArrived) {
    scheduleOnce([this](float) { PushResult(); }, 1.0f, kPushResult);
    return;
  }
  switch (resultTiming(now() - resultWaitStart)) {
    // The results are here, but past the time for showing them. The polling goes on until
    // kTooLate, when Skip starts the next match.
    case ResultTiming::WaitAgain:
      scheduleOnce([this](float) { PushResult(); }, 1.0f, kPushResult);
      return;
    case ResultTiming::Show: {
      QenUIHelper::CancelWaiting();
      stopListeningForLoaderCancel();
      engine::RefPtr<engine::Scene> results = tavlo2::ScreenRegistry::makeScene("scnResult");
      if (!results) {
        // Without a results screen the window ends as when the results come too late: the
        // next match starts with the next window (started now, the final phase's codes of
        // this window would come again).
        if (!missingResultsLogged)
          H::LogError("scnGame: no results screen \"scnResult\"; the next match follows");
        // Limits the message to one per window, as this branch may be reached again on later
        // polls; Skip clears the flag.
        missingResultsLogged = true;
        scheduleOnce([this](float) { PushResult(); }, 1.0f, kPushResult);
        return;
      }
      // Must be set before the push, because onExit reads it to tell this trip from leaving the
      // match.
      leavingForResults = true;
      pushScene(results);
      return;
    }
    case ResultTiming::Skip:
      QenUIHelper::CancelWaiting();
      stopListeningForLoaderCancel();
      missingResultsLogged = false;
      nextMatchWithoutResults();
      return;
  }
}

void scnGame::nextMatchWithoutResults() {
  // The tracker is reset before GetGameState below, or the reset would wipe out the phase just
  // registered.
  manager()->CreateGame();
  GameStateManager::ResetGameState();
  // Skipped while this window's final phase still runs (results seen at exactly 7 s): the
  // tracker is told it is there, so that the job does not end the window a second time.
  const double x = G::getRemaningTime();
  if (x <= GameStateManager::_result) GameStateManager::GetGameState(x);
  if (survivalMode()) G::setSurvivalTime();
  startTimerJob();
}

// Gives up waiting for the results. The unsubmitted mark is left as it is, so if it is still set
// at the next onEnter, the match is reported there.
void scnGame::LoaderCanceled() {
  H::isOnline = false;
  QenUIHelper::CancelWaiting();
  stopListeningForLoaderCancel();
  returnToRoot();
}

void scnGame::listenForLoaderCancel() {
  listeningForCancel = true;
  events.on(tavlo2::ev::kLoaderCanceled, [this] { LoaderCanceled(); });
}

void scnGame::stopListeningForLoaderCancel() {
  // Several endings of the wait call this, some before any listening began, so the flag makes the
  // extra calls harmless.
  if (!listeningForCancel) return;
  listeningForCancel = false;
  events.off(tavlo2::ev::kLoaderCanceled);
}

void scnGame::returnToRoot() { engine::Director::getInstance()->popToRootScene(); }

// From here on the mark stands until a fetch brings the results, or until the next onEnter reports
// it.
void scnGame::PunishEnabled() { setUnsubmitted(true); }

void scnGame::TableOutro(int flag) {
  // Stops the tick, so the phases stand still until startTimerJob runs again.
  unschedule(survivalMode() ? kSurvivalTimerJob : kTimerJob);
  if (panels.board) panels.board->runAnimation(flag != 0 ? "reoutro" : "outro");
  // The notice plays its outro only if its intro was the last animation it finished, that is,
  // while it is on display.
  if (panels.nothingFound && panels.nothingFound->lastCompletedAnimation() == "intro")
    panels.nothingFound->playOutro();
}

void scnGame::ShowBonusAnimation(const Word* word) {
  if (!word) return;
  // Words of types 7 and 8 show their bonus stars instead of their own: with 5 bonus stars and 2
  // stars the animation shows 5. Other words show their own stars, and nothing at 0.
  if (word->type == 7 || word->type == 8) {
    viBonusAnim::ShowStarAnim(word->bonusStars);
  } else if (word->stars > 0) {
    viBonusAnim::ShowStarAnim(word->stars);
  }
}

// The footer, the word table and the summary are other panels' (the end-of-match area);
// until they are built into this screen these steps have nothing to drive.
void scnGame::TempGemChange() {}

// Ends the repeating job that kEndPanelsIn and kWaiting start.
void scnGame::UnPaintWord() { unschedule(kPaintWord); }

void scnGame::PaintWord() {}

void scnGame::EnableBoard() {}

void scnGame::callResultTable() {}
