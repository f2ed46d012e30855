// The countdown on the bench over the reference server's windows: the join and wait
// displays at their seconds, the one fetch of the next game info, the start without a
// touch at a new window, the mode panel's opening and its matching outro, the way back, and
// a failed fetch that leads back offline.
#include "screens/match/countdown/scnCountdown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "economy/Inventory.h"
#include "engine/Director.h"
#include "match/GameStateManager.h"
#include "protocol/responses/QenJRTipList.h"
#include "screens/match/countdown/scnGameType.h"
#include "screens/match/countdown/viCountdownPanelDefinition.h"
#include "screens/match/countdown/viCountdownTimer.h"
#include "tests/screens/match/countdown/CountdownStage.h"
#include "tests/support/ScriptedTransport.h"
#include "text/Localization.h"
#include "ui/TimelineAccess.h"

namespace {

using countdown_test::labelText;
using countdown_test::Network;
using countdown_test::Stage;
using testing_support::ScriptedTransport;
using testing_support::TagPath;

// Request tag by which these tests pick the game info fetch out of the bench's request log.
constexpr int kGameInfoTag = 4;
// Both buttons hang under {8, 1982}, the same node whose "intro" the tests wait for before they
// tap.
const TagPath kStart = {8, 1982, scnCountdown::kStartTag};
const TagPath kBack = {8, 1982, scnCountdown::kBackTag};

// Expected texts come from the same localization the screen uses. A test that rests on a key first
// asserts that its text is not empty, since two empty strings would compare equal.
std::string text(const char* key) { return Localization::ReadString(key); }

// Counts over the whole log of the stage, whatever sign-in sent included. Tests that signed in
// therefore compare with a count taken earlier; only a test without sign-in can expect an absolute
// number.
int requestsWithTag(const Stage& stage, int tag) {
  const auto& all = stage.bench.requests();
  return static_cast<int>(
      std::count_if(all.begin(), all.end(), [tag](const auto& r) { return r.tag == tag; }));
}

// The countdown entered with `left` seconds in the window, for an online match of `mode`
// made from the latest game info, as the mode screen makes it.
scnCountdown* enterAt(Stage& stage, double left, gameType mode = gameType::Classic) {
  // Player type and mode are set on the manager before the match is made and the screen shown.
  // This goes past the mode screen, so no level list is needed even for modes that it would lock.
  GameManager* manager = GameManager::getInstance();
  manager->setPlayerType(playerType::Online);
  manager->setGameType(mode);
  // Two frames early: the entry's first tick comes a frame later.
  EXPECT_TRUE(stage.stepToLeft(left + 2 * testing_support::ScreenBench::kFrame));
  // The match is made only after the stepping, so it holds the game info that is the latest at the
  // moment of entry. The checks here are EXPECT because ASSERT returns without a value and cannot
  // be used in a function that returns a pointer.
  EXPECT_TRUE(manager->CreateGame());
  stage.bench.show("scnCountdown");
  // Null when another screen is running; callers assert on the result before they use it.
  return dynamic_cast<scnCountdown*>(stage.bench.running());
}

// Reads the label itself, so it gives the whole seconds the player sees and not the timer's inner
// value.
std::string timeShown(scnCountdown* countdown) { return countdown->getTimer()->getTimeLabel()->getString(); }

// One playable time P and what follows from it. With P = 80, joining ends at S = 125 - 80 = 45
// seconds left, so at x = 100 the timer shows 100 - 45 = 55; 15 extra seconds make P = 95, S = 30
// and the display 70.
struct JoinCase {
  const char* name;
  double extraTime;
  double lastJoin;    // S = 125 - P
  const char* shown;  // x - S at x = 100
};
// GoogleTest finds this overload by the parameter's type and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const JoinCase& c, std::ostream* out) { *out << c.name; }

class scnCountdownJoin : public testing::TestWithParam<JoinCase> {};

// Follows one window from the join display through its last ten seconds to the wait display, where
// the timer changes both its number (x - S to x) and its scale (95 to S).
TEST_P(scnCountdownJoin, EnteredAtOneHundredItOffersJoiningWithTheSecondsToJoinOnAScaleOfNinetyFive) {
  const JoinCase c = GetParam();
  Stage stage;
  stage.signIn();
  // The extra time must be in the inventory before P is read and before the screen is entered, for
  // both the assertion below and the first display depend on it.
  QenJRUserInfo::getLastData()->getInventory()->SetDouble("sExtraTime", c.extraTime);
  // Ties the table to the real playable time: if P changed, the test would stop here rather than
  // fail later on the displayed seconds. The values are whole numbers, so exact comparison of
  // doubles works.
  ASSERT_EQ(125 - Stage::P(), c.lastJoin);
  scnCountdown* countdown = enterAt(stage, 100);
  ASSERT_NE(countdown, nullptr);
  // The seconds left to join: x - S.
  const double x = Stage::x();
  // The expectation is worked out from the live x and then compared with the table's constant, so
  // a wrong x cannot hide behind a matching formula. Seconds are cut, not rounded: entry a little
  // above 100 still gives 55.
  EXPECT_EQ(timeShown(countdown), std::to_string(static_cast<int>(std::trunc(x - c.lastJoin))));
  EXPECT_EQ(timeShown(countdown), c.shown);
  // The ring's share is one point below the plain percentage: at x = 100 and S = 45, 55 / 95 × 100
  // - 1 is about 56.9.
  EXPECT_NEAR(countdown->getTimer()->getLastPercent(), (x - c.lastJoin) / 95 * 100 - 1, 1e-3);
  EXPECT_FALSE(countdown->getStartButton()->isVisible()) << "the start button opens a moment later";
  stage.bench.step(0.5);
  QenUIButton* start = countdown->getStartButton();
  EXPECT_TRUE(start->isVisible());
  EXPECT_TRUE(countdown->isJoinable());
  EXPECT_TRUE(start->isEnabled());
  ASSERT_FALSE(text("generalbtn_joingame").empty());
  EXPECT_EQ(labelText(start, 0), text("generalbtn_joingame"));
  EXPECT_EQ(start->lastCompletedAnimation(), "intro");
  EXPECT_EQ(countdown->getPanel()->getLabel(200)->getString(), text("gamemodeshdr_classic"));
  EXPECT_EQ(countdown->getPanel()->getLabel(201)->getString(), text("gamemodeslbl_classic-desc"));
  const std::vector<std::string> shown = stage.bench.visibleTexts();
  // Looks through the texts visible on the whole screen, so a right string on a hidden label does
  // not pass.
  for (const char* key : {"generallbl_getready", "generallbl_secondsleft", "generalbtn_joingame"})
    EXPECT_NE(std::find(shown.begin(), shown.end(), text(key)), shown.end()) << key;
  stage.bench.step(0.6);  // the screen's intro, then the ornament's
  stage.bench.screenshot("joinable");

  // The last ten seconds to join pulse; at S joining ends.
  ASSERT_TRUE(stage.stepToLeft(c.lastJoin + 9.5));
  stage.bench.step(0.2);
  EXPECT_EQ(countdown->getTimer()->runningAnimation(), "pulse");
  stage.bench.screenshot("join-pulse");
  // Goes just past S, then gives the button 0.4 seconds to finish its "disabled" timeline, which
  // is read below as the last completed one.
  ASSERT_TRUE(stage.stepToLeft(c.lastJoin - 0.2));
  stage.bench.step(0.4);
  EXPECT_FALSE(countdown->isJoinable());
  EXPECT_FALSE(start->isEnabled());
  EXPECT_EQ(labelText(start, 0), text("generallbl_inprogress"));
  EXPECT_EQ(start->lastCompletedAnimation(), "disabled");
  // From here on the wait display: x on a scale of S.
  EXPECT_NEAR(countdown->getTimer()->getLastPercent(), Stage::x() / c.lastJoin * 100 - 1, 0.5);
}

// Parameterized test names may hold only letters, digits and underscores; these names already do,
// so they are used unchanged.
INSTANTIATE_TEST_SUITE_P(Playable, scnCountdownJoin,
                         testing::Values(JoinCase{"P80", 0, 45, "55"}, JoinCase{"P95", 15, 30, "70"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers the start by touch, where the button, the panel, the ornament and the screen each run an
// outro before the game screen takes over.
TEST(scnCountdownStart, TheJoinButtonStartsTheMatchWithEveryOutro) {
  Stage stage;
  stage.signIn();
  scnCountdown* countdown = enterAt(stage, 100, gameType::Rational);
  ASSERT_NE(countdown, nullptr);
  // The tap waits for the screen's own intro, so the outros below start from a finished entry.
  ASSERT_TRUE(stage.bench.untilTimelineCompleted("intro", {8, 1982}));
  stage.bench.tap(kStart);
  // A short step, so that the outros have begun but are still running when runningAnimation is
  // read.
  stage.bench.step(0.1);
  EXPECT_TRUE(countdown->isStarted());
  EXPECT_EQ(countdown->getStartButton()->runningAnimation(), "outro");
  // The panel's outro follows the mode, Rational here, while the other three are plain "outro".
  EXPECT_EQ(countdown->getPanel()->runningAnimation(), "outroRational");
  EXPECT_EQ(tavlo2::timeline::running(countdown->find({scnCountdown::kOrnamentTag})), "outro");
  EXPECT_EQ(countdown->runningAnimation(), "outro");
  ASSERT_TRUE(stage.bench.untilScreen(tavlo2::screenId::scnGame));
  EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 1u) << "the game screen replaced the countdown";
}

// Entry seconds are chosen below S = 45, so that joining is over, yet above E, so that the fetch
// is still to come. Survival fetches from 30 rather than 25 and is therefore entered at 35 instead
// of 30.
struct WaitCase {
  const char* name;
  gameType mode;
  double enterAt;
  double fetchBelow;  // E: 25, 30 in Survival
};
void PrintTo(const WaitCase& c, std::ostream* out) { *out << c.name; }

class scnCountdownWaiting : public testing::TestWithParam<WaitCase> {};

// Joining is already over at entry, so the button goes straight to its disabled look, and the only
// request for game info has to come when x falls below E.
TEST_P(scnCountdownWaiting, ItWaitsInProgressAndFetchesTheNextGameOnceBelowTheEndOfTheWait) {
  const WaitCase c = GetParam();
  Stage stage;
  stage.signIn();
  scnCountdown* countdown = enterAt(stage, c.enterAt, c.mode);
  ASSERT_NE(countdown, nullptr);
  const double x = Stage::x();
  EXPECT_EQ(timeShown(countdown), std::to_string(static_cast<int>(std::trunc(x))));
  // For Classic, entered at 30, this is 30 / 45 × 100 - 1, about 65.7.
  EXPECT_NEAR(countdown->getTimer()->getLastPercent(), x / 45 * 100 - 1, 1e-3) << "x on a scale of S = 45";
  stage.bench.step(0.5);
  QenUIButton* start = countdown->getStartButton();
  EXPECT_TRUE(start->isVisible());
  EXPECT_FALSE(countdown->isJoinable());
  EXPECT_FALSE(start->isEnabled()) << "a window too far gone is shown, not offered";
  ASSERT_FALSE(text("generallbl_inprogress").empty());
  EXPECT_EQ(labelText(start, 0), text("generallbl_inprogress"));
  // "disabledintro" is the entry into the disabled state; the join test reaches the same state
  // from an open button and sees "disabled" instead.
  EXPECT_EQ(start->lastCompletedAnimation(), "disabledintro");
  stage.bench.step(0.6);
  stage.bench.screenshot("in-progress");
  // Taken before the tap, so a request set off by pressing the disabled button would show up in
  // the next count too.
  const int before = requestsWithTag(stage, kGameInfoTag);
  stage.bench.tap(kStart);
  stage.bench.step(0.2);
  EXPECT_FALSE(countdown->isStarted());

  // Stops just above E, where nothing may have been sent yet; together with the next count this
  // brackets the fetch from both sides.
  ASSERT_TRUE(stage.stepToLeft(c.fetchBelow + 0.05));
  EXPECT_EQ(requestsWithTag(stage, kGameInfoTag), before);
  // Five more seconds below E give a check that runs every frame ample time to send a second
  // request, which the exact count would catch.
  ASSERT_TRUE(stage.stepToLeft(c.fetchBelow - 5));
  EXPECT_EQ(requestsWithTag(stage, kGameInfoTag), before + 1) << "one fetch, at code 5";
  const auto& all = stage.bench.requests();
  // find_if returns the earliest request with this tag, so the time below belongs to the awaited
  // fetch only as long as sign-in sends none with it.
  const auto fetch =
      std::find_if(all.begin(), all.end(), [](const auto& r) { return r.tag == kGameInfoTag; });
  ASSERT_NE(fetch, all.end());
  // Sent within a frame of x falling below E (virtual time runs from 10 s into a window).
  const double sentLeft = 120 - std::fmod(fetch->sentAt + 10, 120);
  EXPECT_LT(sentLeft, c.fetchBelow);
  EXPECT_GT(sentLeft, c.fetchBelow - 0.2);
  EXPECT_EQ(timeShown(countdown), std::to_string(static_cast<int>(std::trunc(Stage::x()))));
}

INSTANTIATE_TEST_SUITE_P(Modes, scnCountdownWaiting,
                         testing::Values(WaitCase{"Classic", gameType::Classic, 30, 25},
                                         WaitCase{"Survival", gameType::Survival, 35, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

// Passes false for standInGame, so the game's own screen opens and the test can see that the match
// survives the change of screen.
TEST(scnCountdownStart, JoiningOpensTheGameScreenOnTheHeldBoard) {
  Stage stage(countdown_test::on(Network::Server), false);
  stage.signIn();
  scnCountdown* countdown = enterAt(stage, 100, gameType::Classic);
  ASSERT_NE(countdown, nullptr);
  // Kept as a string copy, so the comparison after the change of screen does not depend on the old
  // game info still being there.
  const std::string board = GameManager::getInstance()->getGameInfo()->getBoard();
  ASSERT_TRUE(stage.bench.untilTimelineCompleted("intro", {8, 1982}));
  stage.bench.tap(kStart);
  ASSERT_TRUE(stage.bench.untilScreen(tavlo2::screenId::scnGame));
  EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 1u);
  EXPECT_EQ(GameManager::getInstance()->getGameInfo()->getBoard(), board) << "the window the player joined";
  stage.bench.step(1);
  stage.bench.screenshot("joined-game");
}

// The automatic start needs a finished intro; the next test changes only that condition and gets a
// joinable button instead.
TEST(scnCountdownWait, ANewWindowAfterTheIntroStartsTheMatchWithoutATouch) {
  Stage stage;
  stage.signIn();
  scnCountdown* countdown = enterAt(stage, 30, gameType::Idealist);
  ASSERT_NE(countdown, nullptr);
  ASSERT_TRUE(stage.bench.untilTimelineCompleted("intro", {8, 1982}));
  EXPECT_TRUE(countdown->isIntroDone());
  EXPECT_EQ(tavlo2::timeline::running(countdown->find({scnCountdown::kOrnamentTag})), "intro");
  // The board identifies the window: once the new one begins, the manager must hold a different
  // board.
  const std::string oldBoard = GameManager::getInstance()->getGameInfo()->getBoard();
  // Without a join display the pulse goes by x itself, and 10.5 seconds is already inside it.
  ASSERT_TRUE(stage.stepToLeft(10.5));
  stage.bench.screenshot("wait-pulse");
  EXPECT_EQ(countdown->getTimer()->runningAnimation(), "pulse");
  // About 10.5 seconds are left, so a limit of 15 covers the rest of the window and a few seconds
  // for the new one to arrive.
  ASSERT_TRUE(stage.bench.stepUntil([&] { return countdown->isStarted(); }, "the start", 15));
  // Started in the first frames of the new window, on its board.
  EXPECT_GT(Stage::x(), scnCountdown::kWindowStart);
  EXPECT_NE(GameManager::getInstance()->getGameInfo()->getBoard(), oldBoard);
  // The button was never joinable in this visit, so it leaves from its disabled state with
  // "disabledoutro" and not with "outro".
  EXPECT_EQ(countdown->getStartButton()->runningAnimation(), "disabledoutro");
  EXPECT_EQ(countdown->getPanel()->runningAnimation(), "outroIdealistic");
  ASSERT_TRUE(stage.bench.untilScreen(tavlo2::screenId::scnGame));
}

// The screen must not start a match while it is still coming in; it takes the new window as an
// ordinary one to join and leaves the choice to the player.
TEST(scnCountdownWait, ANewWindowDuringTheIntroMakesTheButtonJoinableInstead) {
  Stage stage;
  stage.signIn();
  // A frame before the window ends: the new window begins while "intro" runs.
  scnCountdown* countdown = enterAt(stage, 0.2);
  ASSERT_NE(countdown, nullptr);
  // x falls within a window and rises only when a new one begins, so a value above 110 after an
  // entry at 0.2 proves the change.
  ASSERT_TRUE(stage.bench.stepUntil([] { return Stage::x() > 110; }, "the new window", 5));
  stage.bench.step(0.3);
  EXPECT_FALSE(countdown->isStarted());
  EXPECT_TRUE(countdown->isJoinable());
  EXPECT_EQ(labelText(countdown->getStartButton(), 0), text("generalbtn_joingame"));
  EXPECT_EQ(H::activeScn, tavlo2::screenId::scnCountdown);
}

// `key` is the score card entry holding the matches played in the mode, `tip` whether a word
// should replace the mode's description, and `opening` the timeline the panel must then enter
// with.
struct TipCase {
  const char* name;
  gameType mode;
  const char* key;
  double matches;
  bool tip;
  const char* opening;
};
void PrintTo(const TipCase& c, std::ostream* out) { *out << c.name; }

class scnCountdownPanel : public testing::TestWithParam<TipCase> {};

// The limit is strict: five matches still show the description, six show a word tip. The opening
// chosen at entry also fixes the outro on the way back.
TEST_P(scnCountdownPanel, AWordTipOnlyAfterMoreThanFiveMatchesOfTheMode) {
  const TipCase c = GetParam();
  Stage stage;
  stage.signIn();
  // Tips are fed in directly, so both words and meanings are known; the size check makes sure no
  // others are in the list.
  QenNJResponseManager::ParseData(
      R"({"TipList":{"items":[{"WordType":"n","Word":"LANTERN","Meaning":"A lamp with a case around its flame."},)"
      R"({"WordType":"n","Word":"HARBOUR","Meaning":"A sheltered place for ships."}]}})");
  ASSERT_NE(QenJRTipList::getLastData(), nullptr);
  ASSERT_EQ(QenJRTipList::getLastData()->getTips().size(), 2u);
  ScoreCard* card = QenJRUserInfo::getLastData()->getScoreCard();
  ASSERT_NE(card, nullptr);
  // Must be set before the countdown is entered, because the opening is already decided when the
  // screen is read below.
  card->SetDouble(c.key, c.matches);
  scnCountdown* countdown = enterAt(stage, 100, c.mode);
  ASSERT_NE(countdown, nullptr);
  viCountdownPanelDefinition* panel = countdown->getPanel();
  EXPECT_EQ(countdown->getOpening(), c.opening);
  ASSERT_TRUE(stage.bench.untilTimelineCompleted(c.opening, {8, 1982, scnCountdown::kPanelTag}));
  const std::string word = panel->getLabel(202)->getString();
  if (c.tip) {
    // Either tip may be shown, so the test accepts both words but requires the meaning to belong
    // to the word it found.
    EXPECT_TRUE(word == "LANTERN" || word == "HARBOUR") << word;
    EXPECT_EQ(panel->getLabel(203)->getString(),
              word == "LANTERN" ? "A lamp with a case around its flame." : "A sheltered place for ships.");
    EXPECT_TRUE(panel->getLabel(202)->isVisible());
    EXPECT_FALSE(panel->getLabel(201)->isVisible());
  } else {
    EXPECT_TRUE(panel->getLabel(201)->isVisible());
    EXPECT_FALSE(panel->getLabel(202)->isVisible());
  }
  stage.bench.step(1.0);
  stage.bench.screenshot(c.name);
  // Back to the mode screen: the panel's outro is its opening's.
  stage.bench.tap(kBack);
  stage.bench.step(0.1);
  std::string outro = "outro";
  // Drops the five letters of "intro": "introDefinition" becomes "outroDefinition".
  outro += std::string(c.opening).substr(5);
  EXPECT_EQ(panel->runningAnimation(), outro);
}

// Classic has a case on each side of the limit, 5 and 6 matches, and Survival has 5 and 9, so the
// count is shown to be taken per mode.
INSTANTIATE_TEST_SUITE_P(
    Modes, scnCountdownPanel,
    testing::Values(TipCase{"classic-5", gameType::Classic, "sClassic", 5, false, "introClassic"},
                    TipCase{"classic-6-tip", gameType::Classic, "sClassic", 6, true, "introDefinition"},
                    TipCase{"rational", gameType::Rational, "sRational", 0, false, "introRational"},
                    TipCase{"idealist", gameType::Idealist, "sIdealist", 3, false, "introIdealistic"},
                    TipCase{"survival", gameType::Survival, "sSurvival", 5, false, "introSurvival"},
                    TipCase{"survival-9-tip", gameType::Survival, "sSurvival", 9, true, "introDefinition"}),
    [](const auto& info) {
      // Test names allow no dashes, so they become underscores here; the screenshots keep the
      // names with dashes.
      std::string name = info.param.name;
      for (char& ch : name)
        if (ch == '-') ch = '_';
      return name;
    });

// Makes two visits in different modes, so anything left over from the first, such as a played
// intro, a timer look or a disabled back button, would spoil the second.
TEST(scnCountdownLeave, BackRunsReoutroPopsToTheModeScreenAndTheNextVisitPlaysItsIntroAgain) {
  Stage stage;
  stage.signIn();
  countdown_test::installLevels();
  // 320 XP reaches level 4 at 300, which opens Survival for the second visit.
  stage.setXP(320);
  GameManager::getInstance()->setPlayerType(playerType::Online);
  stage.bench.show("scnGameType");
  ASSERT_TRUE(stage.bench.untilTimelineCompleted("intro", {8, 1982}));
  for (int visit = 0; visit < 2; ++visit) {
    stage.bench.tap({8, 1982, visit == 0 ? scnGameType::kClassicTag : scnGameType::kSurvivalTag});
    ASSERT_TRUE(stage.bench.untilScreen(tavlo2::screenId::scnCountdown)) << visit;
    stage.bench.step(0.1);
    scnCountdown* countdown = scnCountdown::cachedController();
    EXPECT_EQ(countdown->runningAnimation(), "intro") << visit;
    // The timer takes the look of this visit's mode.
    engine::Node* look = countdown->getTimer()->find({viCountdownTimer::kLookTag});
    // One of the two names is empty when the look is either still running for the first time or
    // already finished, so the joined string equals the look in both cases. A leftover "classic"
    // on the second visit would lengthen it and fail.
    const std::string shown = tavlo2::timeline::running(look) + tavlo2::timeline::lastCompleted(look);
    EXPECT_EQ(shown, visit == 0 ? "classic" : "survivor");
    ASSERT_TRUE(stage.bench.untilTimelineCompleted("intro", {8, 1982})) << visit;
    stage.bench.tap(kBack);
    stage.bench.step(0.1);
    EXPECT_EQ(countdown->runningAnimation(), "reoutro");
    // Once the way back has begun, the button must not take a second tap, which could pop twice.
    EXPECT_FALSE(countdown->getBackButton()->isEnabled());
    ASSERT_TRUE(stage.bench.untilScreen(tavlo2::screenId::scnGameType)) << visit;
    EXPECT_TRUE(stage.bench.inputOn()) << "the mode screen has \"reintro\": touchable at once";
    EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 1u);
    stage.bench.step(1.5);
  }
  int backClicks = 0;
  // Each match adds 1 to the count. The log spans both visits, so two taps on back must give
  // exactly two sounds.
  for (const std::string& sound : stage.bench.sounds()) backClicks += sound == "BackClick.mp3";
  EXPECT_EQ(backClicks, 2);
}

// Runs without the reference server or a sign-in: the state that sign-in would provide is set by
// hand, and the countdown alone sends the request that fails.
TEST(scnCountdownLeave, AFailedFetchLeadsBackOffline) {
  Stage stage(countdown_test::on(Network::Scripted));
  // A game info whose window ends in 26 seconds; every request then fails.
  stage.bench.script().otherwise(ScriptedTransport::serverError());
  // Set to true by hand, so the false at the end can only come from the failed fetch.
  H::isOnline = true;
  countdown_test::registerStandIn<tavlo2::screenId::scnGameType>("scnBelow");
  stage.bench.show("scnBelow");
  // 26 seconds is just above Classic's limit of 25, so the fetch falls due after about one second,
  // well within the limit of 5 given below.
  const double nextGame = G::getServerClock() + 26;
  QenNJResponseManager::ParseData(std::string(R"({"GameInfo":{"nextGame":)") + std::to_string(nextGame) +
                                  R"(,"gameID":7,"board":"ABCDEFGHIJKLMNOP","words":[]}})");
  GameManager* manager = GameManager::getInstance();
  manager->setPlayerType(playerType::Online);
  manager->setGameType(gameType::Classic);
  ASSERT_TRUE(manager->CreateGame());
  engine::Director::getInstance()->pushScene(scnCountdown::scene());
  stage.bench.step(0.1);
  scnCountdown* countdown = scnCountdown::cachedController();
  ASSERT_EQ(H::activeScn, tavlo2::screenId::scnCountdown);
  ASSERT_TRUE(stage.bench.stepUntil([&] { return countdown->isRequestPending(); }, "the fetch", 5));
  ASSERT_TRUE(stage.bench.untilScreen(tavlo2::screenId::scnGameType, 40));
  EXPECT_FALSE(H::isOnline);
  EXPECT_FALSE(countdown->isRequestPending());
  EXPECT_EQ(countdown->lastCompletedAnimation(), "reoutro");
  // No sign-in came before, so the whole log can be counted without a starting value.
  EXPECT_EQ(requestsWithTag(stage, kGameInfoTag), 1) << "no fetch after the failure";
}

}  // namespace
