// The game screen's result exchange on a scripted server: when the results are shown,
// skipped or given up, the waiting indicator, the abandonment report and the music.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HSettings.h"
#include "engine/Label.h"
#include "engine/RecordingAudioEngine.h"
#include "match/Word.h"
#include "screens/match/missions/viBonusAnim.h"
#include "screens/menus/popups/scnInfo.h"
#include "screens/menus/startup/scnLoading.h"
#include "tests/screens/match/game/GameScreenStage.h"
#include "ui/QenUIHelper.h"

namespace {

using namespace game_test;

// The waiting indicator hangs directly on the running scene under its own tag, whereas the
// header's exit is reached through the game screen's layout.
const TagPath kWaitingDim{QenUIHelper::kWaitingTag, 1982, scnLoading::kDimTag};
const TagPath kHeaderExit{8, 1982, 502, 701};

// Counts calls since the bench was built. Tests take a number before the step of interest and
// compare it afterwards.
int musicCalls(ScreenBench& bench, engine::RecordingAudioEngine::Kind kind) {
  int n = 0;
  for (const auto& call : bench.audio().calls()) n += call.kind == kind;
  return n;
}

engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }

// Pins both sides of each limit: below 7 shows, strictly between 7 and 13 waits again, 13 and
// above skips. Exactly 7 is a case of its own and skips, although 7.01 waits again.
TEST(scnGameResultTiming, SevenAndThirteenSecondsDecideAsWritten) {
  using T = scnGame::ResultTiming;
  const struct {
    double e;
    T timing;
  } cases[] = {{0, T::Show},          {6.99, T::Show}, {7, T::Skip},     {7.01, T::WaitAgain},
               {12.99, T::WaitAgain}, {13, T::Skip},   {13.01, T::Skip}, {40, T::Skip}};
  for (const auto& c : cases) EXPECT_EQ(scnGame::resultTiming(c.e), c.timing) << c.e;
}

// The stage of the scripted tests: a window 110 s from its end, an online Classic match.
struct Scripted {
  // With resultsScreen false the name "scnResult" has no scene. The game screen then stays up and
  // goes on to the next window's match.
  explicit Scripted(bool resultsScreen = true) : results(resultsScreen) {
    stage.scriptSession();
    stage.choose(gameType::Classic, playerType::Online);
  }
  GameScreenStage stage{options(Network::Scripted)};
  ResultsScreen results;
};

// The reply to the first fetch is held back and released 3 seconds into the wait, which is under
// the limit of 7, so the results must still be shown.
TEST(scnGameResults, ResultsThreeSecondsIntoTheWaitAreShownAtOnceAndTheMusicStaysOff) {
  Scripted s;
  GameScreenStage& stage = s.stage;
  stage.bench.script().on("ResultList", ScriptedTransport::held(ScriptedTransport::ok(stage.resultsReply())),
                          1);
  scnGame* game = stage.enter();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(stage.untilCode(gs::kShowResults));
  const double waitStart = stage.bench.now();
  EXPECT_NE(running()->getChildByTag(QenUIHelper::kWaitingTag), nullptr) << "the results are late: waiting";
  stage.bench.step(3.0);
  EXPECT_TRUE(stage.onGameScreen());
  // Taken just before the release. An equal count afterwards proves that leaving for the results
  // does not restart the music, unlike leaving through the header.
  const int plays = musicCalls(stage.bench, engine::RecordingAudioEngine::Kind::PlayMusic);
  // 37 is the tag of the first result fetch. The return value of 1 confirms that this fetch was
  // really being held at that moment.
  ASSERT_EQ(stage.bench.script().releaseTagged(37), 1);
  ASSERT_TRUE(stage.bench.untilScreen(tavlo2::screenId::scnResult, 2));
  // The release happens at 3.0 s, so 4.1 allows about one second until the screen next looks.
  EXPECT_LT(stage.bench.now() - waitStart, 4.1) << "at the first look after the results arrived";
  EXPECT_TRUE(game->isLeavingForResults());
  EXPECT_FALSE(game->isFirstEnter());
  EXPECT_EQ(musicCalls(stage.bench, engine::RecordingAudioEngine::Kind::PlayMusic), plays);
  EXPECT_FALSE(GameScreenStage::unsubmitted());
  // A touch on a waiting indicator on the results screen leaves the player online there.
  H::isOnline = true;
  QenUIHelper::AddWaiting();
  stage.bench.tap(kWaitingDim);
  EXPECT_TRUE(stage.bench.heard(tavlo2::ev::kLoaderCanceled));
  stage.bench.step(1.0);
  EXPECT_TRUE(H::isOnline);
  EXPECT_EQ(H::activeScn, tavlo2::screenId::scnResult);
}

// The first fetch is refused and the second, tag 38, is released at 9 seconds. That is too late to
// show results but before 13, so the screen keeps waiting and then starts the next match.
TEST(scnGameResults, ResultsNineSecondsIntoTheWaitAreSkippedAndTheNextMatchStartsAtThirteen) {
  Scripted s;
  GameScreenStage& stage = s.stage;
  stage.bench.script()
      .on("ResultList", ScriptedTransport::refused(), 1)
      .on("ResultList", ScriptedTransport::held(ScriptedTransport::ok(stage.resultsReply())), 1);
  scnGame* game = stage.enter();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(stage.untilCode(gs::kShowResults));
  const double waitStart = stage.bench.now();
  stage.bench.step(9.0);
  ASSERT_EQ(stage.bench.script().releaseTagged(38), 1);
  stage.bench.step(3.4);  // 12.4 s into the wait: still this window's match
  // The reply has arrived and brought the next window's board, but it must not replace the board
  // of the match on screen until the new play phase begins.
  EXPECT_EQ(GameManager::getInstance()->getGameInfo()->getBoard(), "BOACDOGERCSHTAFI");
  EXPECT_TRUE(game->getResultsArrived());
  // The second play code is the next match, since the first one opened this window. From 12.4 s
  // the bound of 3 leaves room for the start at 13.
  ASSERT_TRUE(stage.untilCode(gs::kPlayBegins, 2, 3));
  EXPECT_GE(stage.timeOf(gs::kPlayBegins, 2) - waitStart, 13);
  EXPECT_LT(stage.timeOf(gs::kPlayBegins, 2) - waitStart, 14.1);
  EXPECT_EQ(GameManager::getInstance()->getGameInfo()->getBoard(), "DOGSCATSFISHBIRD");
  EXPECT_TRUE(stage.onGameScreen()) << "no results screen";
  EXPECT_EQ(running()->getChildByTag(QenUIHelper::kWaitingTag), nullptr);
  // The full list also rules out extra or repeated codes. The next play phase follows the show
  // code directly, with no results screen in between.
  EXPECT_EQ(stage.codeList(),
            (std::vector<int>{gs::kPlayBegins, gs::kPlayOver, gs::kGamePanelsOut, gs::kEndPanelsIn,
                              gs::kWaiting, gs::kFinal, gs::kShowResults, gs::kPlayBegins}));
  // The waiting indicator of this window is gone: cancelling another one changes nothing.
  stage.bench.step(1.0);  // "introGame" has given input back
  QenUIHelper::AddWaiting();
  stage.bench.tap(kWaitingDim);
  EXPECT_TRUE(stage.bench.heard(tavlo2::ev::kLoaderCanceled));
  stage.bench.step(1.0);
  EXPECT_TRUE(stage.onGameScreen());
  EXPECT_TRUE(H::isOnline);
}

// Runs without a results screen, so the next match begins in place and the player can leave it and
// enter again. That entry would send the report if the flag had survived.
TEST(scnGameResults, TheSecondFetchSucceedingClearsTheUnsubmittedMatchSoTheNextEntryReportsNothing) {
  Scripted s(false);
  GameScreenStage& stage = s.stage;
  stage.bench.script()
      .on("ResultList", ScriptedTransport::serverError(), 1)
      .on("ResultList", ScriptedTransport::ok(stage.resultsReply()), 1);
  ASSERT_NE(stage.enter(), nullptr);
  ASSERT_TRUE(stage.untilLeft(25));
  // With 25 seconds left play is already over, yet the flag stays set: the match counts as
  // unsubmitted until a result fetch succeeds.
  EXPECT_TRUE(GameScreenStage::unsubmitted()) << "15 s into the match";
  ASSERT_TRUE(stage.bench.untilRequestCompleted(38));
  ASSERT_EQ(stage.requestsTagged(37).size(), 1u);
  EXPECT_EQ(stage.requestsTagged(37)[0].outcome, BenchRequest::Outcome::Failed);
  ASSERT_EQ(stage.requestsTagged(38).size(), 1u);
  EXPECT_EQ(stage.requestsTagged(38)[0].outcome, BenchRequest::Outcome::Succeeded);
  EXPECT_TRUE(H::slowconnection);
  EXPECT_TRUE(H::newGameExist);
  EXPECT_TRUE(stage.screen()->getResultsArrived());
  EXPECT_FALSE(GameScreenStage::unsubmitted());
  ASSERT_TRUE(stage.untilCode(gs::kPlayBegins, 2));  // the next window's match (no results screen)
  stage.bench.step(1.0);                             // "introGame" has given input back
  // Leaves about a second into the new match, before the 15 seconds that would set the flag again.
  // A report at the next entry could therefore only come from the earlier match.
  stage.bench.tap(kHeaderExit);
  ASSERT_TRUE(stage.bench.stepUntil([&] { return running() == stage.root; }, "back at the root", 3));
  stage.enterAgain();
  stage.bench.step(1.0);
  // 29 is the tag of the abandonment report, the PunishUser call.
  EXPECT_TRUE(stage.requestsTagged(29).empty());
}

TEST(scnGameResults, BothFetchesFailingShowTheNetworkErrorThenTheMainMenu) {
  Scripted s;
  GameScreenStage& stage = s.stage;
  // No count is given, so both the first fetch and the second are refused.
  stage.bench.script().on("ResultList", ScriptedTransport::refused());
  // The real main menu is the root here, because the test ends by checking that closing the
  // message lands on that screen.
  stage.bench.show("scnMain");
  stage.bench.step(1.0);
  stage.root = running();
  stage.enterAgain();
  ASSERT_TRUE(stage.onGameScreen());
  ASSERT_TRUE(stage.bench.untilRequestCompleted(38, 1, 140));
  // The second fetch is tried three times before it counts as failed, and only then does the
  // message appear.
  EXPECT_EQ(stage.requestsTagged(38).at(0).attempts, 3);
  EXPECT_FALSE(H::isOnline);
  auto* info = dynamic_cast<scnInfo*>(QenUIHelper::PopUp);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->getNumber(), tavlo2::infoPopup::kNetworkError);
  EXPECT_EQ(H::networkErrorId, "38");
  EXPECT_TRUE(stage.onGameScreen()) << "until the message is closed";
  // Left open past the final phase, the message stays, with no waiting indicator over it.
  ASSERT_TRUE(stage.untilCode(gs::kShowResults));
  stage.bench.step(2.0);
  // The same object as before, so the message was neither closed nor replaced when the show code
  // came.
  EXPECT_EQ(QenUIHelper::PopUp, info);
  EXPECT_EQ(running()->getChildByTag(QenUIHelper::kWaitingTag), nullptr);
  EXPECT_TRUE(stage.onGameScreen());
  // Stands for the player closing the message, and it is this event that sends the screen back to
  // the root.
  tavlo2::emit(tavlo2::ev::kInfoExit);
  ASSERT_TRUE(stage.bench.untilScreen(tavlo2::screenId::scnMain, 3));
  EXPECT_EQ(running(), stage.root);
}

TEST(scnGameResults, CancellingTheWaitingIndicatorLeavesForTheMainMenuOffline) {
  Scripted s;
  GameScreenStage& stage = s.stage;
  // Held and never released, so the fetch is still pending when the player cancels.
  stage.bench.script().on("ResultList", ScriptedTransport::held());
  ASSERT_NE(stage.enter(), nullptr);
  ASSERT_TRUE(stage.untilCode(gs::kShowResults));
  stage.bench.step(1.0);
  // Forced to true first, so that false at the end can only come from the cancelling.
  H::isOnline = true;
  stage.bench.tap(kWaitingDim);
  ASSERT_TRUE(stage.bench.stepUntil([&] { return running() == stage.root; }, "back at the root", 3));
  EXPECT_FALSE(H::isOnline);
}

// The results arrive in good time, which leaves the background flag as the one reason not to show
// them.
TEST(scnGameResults, InTheBackgroundAtTheFinalPhaseTheScreenLeavesAsTheHeadersExitDoes) {
  Scripted s;
  GameScreenStage& stage = s.stage;
  stage.bench.script().on("ResultList", ScriptedTransport::ok(stage.resultsReply()));
  scnGame* game = stage.enter();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(stage.untilLeft(14));
  ASSERT_TRUE(game->getResultsArrived());
  // Set after the results have arrived but before the final phase, where the screen decides
  // between showing them and leaving.
  H::isBackground = true;
  ASSERT_TRUE(stage.untilCode(gs::kFinal));
  EXPECT_EQ(game->getHeader()->leavingThrough(), "outroEndgame");
  EXPECT_EQ(game->getHeader()->pending(), viPanelHeader::Pending::PopToRoot);
  ASSERT_TRUE(stage.bench.stepUntil([&] { return running() == stage.root; }, "back at the root", 3));
  // H is shared state that other tests read as well, so the flag is put back as soon as the screen
  // has left.
  H::isBackground = false;
  EXPECT_EQ(stage.codeCount(gs::kShowResults), 0) << "no results shown from the background";
  EXPECT_EQ(running()->getChildByTag(QenUIHelper::kWaitingTag), nullptr);
}

// An entry without a next game must have no lasting effect: it sends the pending report, then
// returns without a match, codes, music changes or scheduled jobs.
TEST(scnGameEntry, WithNoNextGameTheEntrySendsOnlyTheReportAndGoesBack) {
  Scripted s;
  GameScreenStage& stage = s.stage;
  // Marks an earlier match as unsubmitted, so the entry has a report to send. newGameExist then
  // denies it a match to play.
  engine::SettingsStore::instance().setBool(scnGame::kUnsubmittedGame, true);
  H::newGameExist = false;
  stage.bench.present(engine::Scene::create());
  scnGame::scene();  // built beforehand: its own building is not what is measured
  Game* before = GameManager::getInstance()->getGame();
  stage.root = running();
  const int plays = musicCalls(stage.bench, engine::RecordingAudioEngine::Kind::PlayMusic);
  scnGame* game = stage.enterAgain();
  // The entry pops itself without any input, so the test only waits for the root to be running
  // again.
  ASSERT_TRUE(stage.bench.stepUntil([&] { return running() == stage.root; }, "back at the root", 2));
  EXPECT_EQ(musicCalls(stage.bench, engine::RecordingAudioEngine::Kind::PlayMusic), plays) << "never stopped";
  stage.bench.step(2.0);
  EXPECT_EQ(stage.requestsTagged(29).size(), 1u);
  EXPECT_EQ(stage.bench.requests().size(), 1u) << "the report and nothing else";
  EXPECT_FALSE(GameScreenStage::unsubmitted());
  EXPECT_EQ(GameManager::getInstance()->getGame(), before) << "no match created";
  EXPECT_TRUE(stage.codes.empty());
  // The screen is cached and outlives the pop, so both jobs can still be asked about here, and
  // neither may have been started.
  EXPECT_FALSE(game->isScheduled(scnGame::kTimerJob));
  EXPECT_FALSE(game->isScheduled(scnGame::kPunishEnabled));
}

// Leaving an online match through the header after `seconds` of play, then entering again.
struct AbandonCase {
  double seconds;
  // Also tells whether the match should be marked unsubmitted when the player leaves: any value
  // above 0 expects the flag to be set.
  std::size_t reports;
};

// The two cases lie on either side of the 15 seconds after which leaving counts as abandoning: 10
// seconds bring no report, 20 bring one.
class scnGameAbandonment : public ::testing::TestWithParam<AbandonCase> {};

TEST_P(scnGameAbandonment, AMatchLeftAfterFifteenSecondsIsReportedOnceAtTheNextEntry) {
  GameScreenStage stage(options(Network::Server, 2));
  ResultsScreen results(false);
  stage.signIn();
  stage.choose(gameType::Classic, playerType::Online);
  ASSERT_NE(stage.enter(), nullptr);
  stage.bench.step(GetParam().seconds);
  // Checked while still playing: the flag is set by the time played, not by the act of leaving.
  EXPECT_EQ(GameScreenStage::unsubmitted(), GetParam().reports > 0);
  const int plays = musicCalls(stage.bench, engine::RecordingAudioEngine::Kind::PlayMusic);
  stage.bench.tap(kHeaderExit);
  ASSERT_TRUE(stage.bench.stepUntil([&] { return running() == stage.root; }, "back at the root", 3));
  EXPECT_EQ(musicCalls(stage.bench, engine::RecordingAudioEngine::Kind::PlayMusic),
            plays + (H::getMusicSetting() ? 1 : 0));
  EXPECT_TRUE(stage.screen()->isFirstEnter());
  // Leaving sends nothing by itself. The flag waits in the settings, and the next entry turns it
  // into the report.
  EXPECT_TRUE(stage.requestsTagged(29).empty());
  stage.enterAgain();
  ASSERT_TRUE(stage.bench.settle());
  std::vector<BenchRequest> reports = stage.requestsTagged(29);
  ASSERT_EQ(reports.size(), GetParam().reports);
  if (!reports.empty()) {
    EXPECT_NE(reports[0].body.find(R"("function":"PunishUser")"), std::string::npos);
    EXPECT_EQ(reports[0].outcome, BenchRequest::Outcome::Succeeded);
  }
  EXPECT_FALSE(GameScreenStage::unsubmitted());
  EXPECT_TRUE(stage.onGameScreen());
  // Gives a second report time to appear, yet ends before this new match reaches 15 seconds of its
  // own.
  stage.bench.step(5.0);
  EXPECT_EQ(stage.requestsTagged(29).size(), GetParam().reports) << "once";
}

INSTANTIATE_TEST_SUITE_P(Seconds, scnGameAbandonment,
                         ::testing::Values(AbandonCase{10, 0}, AbandonCase{20, 1}), [](const auto& info) {
                           std::string name = "After";
                           // The cast drops the decimals, because the point in "10.000000" is not
                           // allowed in a test name. The cases become After10 and After20.
                           name += std::to_string(static_cast<int>(info.param.seconds));
                           return name;
                         });

// A training match runs through the same codes but fetches no results, so its list must end at the
// final phase and its timer must stop there.
TEST(scnGameTraining, TheSamePhasesOnTheDeviceClockWithoutResultsAndTheTimerStopsAtTheFinalPhase) {
  GameScreenStage stage(options(Network::Server));
  stage.signIn();
  stage.choose(gameType::Classic, playerType::Training);
  scnGame* game = stage.enter();
  ASSERT_NE(game, nullptr);
  EXPECT_NEAR(G::getRemaningTime(), 120, 0.1) << "a window of its own from the match's start";
  const std::string firstBoard = GameManager::getInstance()->getGameInfo()->getBoard();
  ASSERT_TRUE(stage.untilCode(gs::kFinal));
  // Five seconds past the final phase, so that a late show code or result fetch would be caught by
  // the checks below.
  stage.bench.step(5.0);
  EXPECT_EQ(stage.codeList(), (std::vector<int>{gs::kPlayBegins, gs::kPlayOver, gs::kGamePanelsOut,
                                                gs::kEndPanelsIn, gs::kWaiting, gs::kFinal}));
  EXPECT_LT(stage.leftAt(gs::kPlayOver), 40);
  // Play ends at the first timer tick below 40 seconds left. The range from 39.89 to 40 allows for
  // one tick of about a tenth of a second.
  EXPECT_GT(stage.leftAt(gs::kPlayOver), 39.89);
  EXPECT_FALSE(game->isScheduled(scnGame::kTimerJob)) << "the timer stopped";
  EXPECT_TRUE(stage.requestsTagged(37).empty());
  EXPECT_TRUE(stage.requestsTagged(38).empty());
  EXPECT_EQ(stage.requestsTagged(36).size(), 1u) << "the submission is still attempted";
  EXPECT_FALSE(game->isScheduled(scnGame::kPunishEnabled));
  EXPECT_FALSE(GameScreenStage::unsubmitted());
  EXPECT_EQ(H::activeScn, tavlo2::screenId::scnGame);

  // The summary's next-game prompt: a new match on a stored board, its play phase begun once.
  tavlo2::emit(tavlo2::ev::kStateChanged, gs::kNextMatch);
  stage.bench.step(2.0);
  EXPECT_EQ(stage.codeCount(gs::kPlayBegins), 2);
  EXPECT_TRUE(game->isScheduled(scnGame::kTimerJob));
  // The new match has a window of its own: 120 less the 2 seconds just stepped is about 118, far
  // from what was left of the first one.
  EXPECT_GT(G::getRemaningTime(), 117);
  ASSERT_EQ(stage.firstTickShown.size(), 2u);
  // At each start of play the timer must already show the time left less 120 plus the playable
  // time, with no stale value from the match before.
  for (double difference : stage.firstTickShown) EXPECT_NEAR(difference, 0, 1e-6);
  int lettersFall = 0;
  for (const std::string& sound : stage.bench.sounds()) lettersFall += sound == "LettersFall.mp3";
  EXPECT_EQ(lettersFall, 2) << "one per play phase";
  const std::string board = GameManager::getInstance()->getGameInfo()->getBoard();
  // Compares the first tile with the current board, which proves that the panel was filled again.
  // It holds even if both matches drew the same board.
  EXPECT_EQ(game->getPanels().board->getTile(0)->getLetter(), board.substr(0, 1));
  (void)firstBoard;  // two matches in a row may use the same stored board
}

// The Survival clock and the match window run side by side. Running out of the first must give its
// code and sound once without cutting the phases of the second short.
TEST(scnGameSurvival, ATimeOutDuringPlayEmitsNinetyNineOnceAndTheGongAndThePhasesGoOn) {
  GameScreenStage stage(options(Network::Server, 1));
  ResultsScreen results(false);
  stage.signIn();
  stage.choose(gameType::Survival, playerType::Online);
  scnGame* game = stage.enter();
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(game->isScheduled(scnGame::kSurvivalTimerJob));
  EXPECT_FALSE(game->isScheduled(scnGame::kTimerJob));
  // These two checks guard the set-up: the period must still be running and be short enough to end
  // within the play phase, or the test would prove nothing.
  ASSERT_GT(G::getSurvivaRemaningTime(), 0);
  ASSERT_LT(G::getSurvivaRemaningTime(), 40) << "a Survival period shorter than the play phase";
  ASSERT_TRUE(stage.untilCode(gs::kSurvivalTimeOut, 1, 60));
  // Play ends at 40 seconds left, so a larger value places the time-out before that.
  EXPECT_GT(stage.leftAt(gs::kSurvivalTimeOut), 40) << "during play";
  ASSERT_TRUE(stage.untilCode(gs::kFinal));
  EXPECT_EQ(stage.codeList(),
            (std::vector<int>{gs::kPlayBegins, gs::kSurvivalTimeOut, gs::kPlayOver, gs::kGamePanelsOut,
                              gs::kEndPanelsIn, gs::kWaiting, gs::kFinal}));
  int gongs = 0;
  for (const std::string& sound : stage.bench.sounds()) gongs += sound == "MarjinalGong.mp3";
  EXPECT_EQ(gongs, 1);
}

}  // namespace

namespace {

using namespace game_test;

// The stars a found word shows: the bonus stars of a bonus word found (codes 7 and 8), else
// its own stars when it has any.
TEST(scnGameBonus, AFoundWordShowsTheStarsItEarns) {
  GameScreenStage stage(options(Network::Scripted));
  stage.scriptSession();
  stage.choose(gameType::Classic, playerType::Online);
  ASSERT_NE(stage.enter(), nullptr);
  // Each row gives a different number from the row before, so an animation left over from an
  // earlier word cannot pass for the new one. Type 8 with 3 stars and 9 bonus stars shows 9, while
  // type 6 with the same stars shows 3.
  const struct {
    int type;
    int stars;
    int bonusStars;
    int shown;  // 0: no animation
  } cases[] = {{6, 0, 9, 0}, {7, 0, 5, 5}, {8, 3, 9, 9}, {6, 3, 9, 3}, {1, 4, 9, 4}};
  for (const auto& c : cases) {
    rapidjson::Document document;
    document.Parse(R"({"c":"","wt":1,"w":"DOG","s":0,"bs":0,"fs":1})");
    // adopt takes over the reference that CreateWithValue hands out, so the word is released at
    // the end of each round.
    engine::RefPtr<Word> word = engine::RefPtr<Word>::adopt(Word::CreateWithValue(document));
    // The parsed word has no stars at all. Type and stars are written over it, so each row is
    // tested without a board that contains such a word.
    word->type = c.type;
    word->stars = c.stars;
    word->bonusStars = c.bonusStars;
    tavlo2::emit(tavlo2::ev::kBonusWordFound, static_cast<const Word*>(word.get()));
    // The row without an animation comes first in the table, because current() can be expected to
    // be null only while no earlier row has started one.
    if (c.shown == 0) {
      EXPECT_EQ(viBonusAnim::current(), nullptr) << c.type;
      continue;
    }
    ASSERT_NE(viBonusAnim::current(), nullptr) << c.type;
    auto* amount = dynamic_cast<engine::Label*>(viBonusAnim::starOverlay()
                                                    ->getChildByTag(viBonusAnim::kStarRewardTag)
                                                    ->getChildByTag(viBonusAnim::kAmountTag));
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->getString(), std::to_string(c.shown)) << c.type;
  }
}

}  // namespace
