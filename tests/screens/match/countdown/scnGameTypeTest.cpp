// The mode screen on the bench: its locks by the levels of the mode benefits, its header
// for online and training play, one caption size, the start of a match for each kind of
// play, the way back, and its entry replayed when the main menu opens it again.
#include "screens/match/countdown/scnGameType.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "screens/match/countdown/scnCountdown.h"
#include "screens/menus/main/scnMain.h"
#include "tests/screens/match/countdown/CountdownStage.h"
#include "text/Localization.h"

namespace {

using countdown_test::labelText;
using countdown_test::Stage;
using testing_support::TagPath;

// The mode buttons have consecutive tags in the order of their types, counted from 1: Classic is
// kClassicTag itself and Survival, type 4, is kClassicTag + 3.
TagPath modePath(int type) { return {8, 1982, scnGameType::kClassicTag + type - 1}; }
const TagPath kBack = {8, 1982, scnGameType::kBackTag};

// Looks the text up at the time of the call, so expectations follow the language data loaded by
// sign-in.
std::string text(const char* key) { return Localization::ReadString(key); }

// The player type has to be set before the screen is shown, since the header and the way a match
// starts depend on it. The result is null if another screen came up, and the wait for the intro is
// then skipped.
scnGameType* showModes(Stage& stage, playerType player) {
  GameManager::getInstance()->setPlayerType(player);
  stage.bench.show("scnGameType");
  auto* modes = dynamic_cast<scnGameType*>(stage.bench.running());
  EXPECT_NE(modes, nullptr);
  if (modes) {
    EXPECT_TRUE(stage.bench.untilTimelineCompleted("intro", {8, 1982}));
  }
  return modes;
}

// An XP amount and the locks it should leave, against a level list that opens a mode every 100 XP.
struct LockCase {
  const char* name;
  int xp;
  std::vector<int> lockedAt;  // the unlocking level of Rational, Idealist, Survival; 0: open
};
// Lets GoogleTest print the case by name rather than as raw bytes.
void PrintTo(const LockCase& c, std::ostream* out) { *out << c.name; }

class scnGameTypeLocks : public testing::TestWithParam<LockCase> {};

// Checks each button in both directions: a locked one is disabled and shows its level, an open one
// is enabled and shows no level text at all.
TEST_P(scnGameTypeLocks, ModesBelowTheirLevelAreLockedAndShowTheLevel) {
  Stage stage;
  stage.signIn();
  // Levels and XP must be in place before the screen opens, because the locks are read right after
  // its intro.
  countdown_test::installLevels();
  stage.setXP(GetParam().xp);
  scnGameType* modes = showModes(stage, playerType::Online);
  ASSERT_NE(modes, nullptr);
  ASSERT_FALSE(text("generallbl_lvl").empty());
  // Indexed by type - 2, since Classic is checked apart. Survival's caption has the key
  // "gamemodeshdr_marginal".
  const char* captions[] = {"gamemodeshdr_rational", "gamemodeshdr_idealist", "gamemodeshdr_marginal"};
  EXPECT_TRUE(modes->getModeButton(1)->isEnabled()) << "Classic is always open";
  EXPECT_EQ(labelText(modes->getModeButton(1), 0), text("gamemodeshdr_classic"));
  for (int type = 2; type <= 4; ++type) {
    QenUIButton* button = modes->getModeButton(type);
    // Types 2 to 4 map to entries 0 to 2; a level of 0 means the mode is open.
    const int level = GetParam().lockedAt[static_cast<std::size_t>(type - 2)];
    EXPECT_EQ(labelText(button, 0), text(captions[type - 2])) << type;
    if (level > 0) {
      EXPECT_FALSE(button->isEnabled()) << type;
      EXPECT_EQ(button->lastCompletedAnimation(), "locked") << type;
      EXPECT_EQ(labelText(button, 1), text("generallbl_lvl")) << type;
      EXPECT_EQ(labelText(button, 2), std::to_string(level)) << type;
    } else {
      EXPECT_TRUE(button->isEnabled()) << type;
      EXPECT_EQ(button->lastCompletedAnimation(), "idle") << type;
      EXPECT_EQ(labelText(button, 1), "") << type;
    }
  }
  // A locked Survival cannot be pressed.
  if (GetParam().lockedAt[2] > 0) {
    const gameType before = GameManager::getInstance()->getGameType();
    stage.bench.tap(modePath(4));
    // A full second leaves time for a wrongly started change of screen to show itself.
    stage.bench.step(1);
    EXPECT_EQ(H::activeScn, tavlo2::screenId::scnGameType);
    EXPECT_EQ(GameManager::getInstance()->getGameType(), before);
  }
  stage.bench.screenshot(GetParam().name);
}

// 250 XP is past level 3 at 200 but short of level 4 at 300, so only Survival stays locked; 320 XP
// opens all three.
INSTANTIATE_TEST_SUITE_P(Levels, scnGameTypeLocks,
                         testing::Values(LockCase{"all-locked", 0, {2, 3, 4}},
                                         LockCase{"survival-locked", 250, {0, 0, 4}},
                                         LockCase{"all-open", 320, {0, 0, 0}}),
                         [](const auto& info) {
                           // Dashes are not allowed in test names; the screenshot still uses the
                           // name as written in the table.
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

// One kind of play, the key of the header it should show, and the name of its screenshot.
struct HeaderCase {
  playerType player;
  const char* key;
  const char* shot;
};

// Each pass builds a new Stage, so the second header is not read from a screen set up for the
// first.
TEST(scnGameTypeTexts, TheHeaderNamesTheKindOfPlayAndTheCaptionsShareOneSize) {
  for (const HeaderCase& c : {HeaderCase{playerType::Training, "mainhdr_trainning", "training-header"},
                              HeaderCase{playerType::Online, "mainhdr_onlinegame", "online-header"}}) {
    Stage stage;
    stage.signIn();
    countdown_test::installLevels();
    stage.setXP(320);
    scnGameType* modes = showModes(stage, c.player);
    ASSERT_NE(modes, nullptr);
    ASSERT_FALSE(text(c.key).empty()) << c.key;
    EXPECT_EQ(modes->getHeader()->getString(), text(c.key));
    // Classic's size is the reference. The other three must equal it exactly, which means one size
    // is worked out for all captions rather than one for each.
    const float size = modes->getModeButton(1)->getLabel(0)->getFontSize();
    EXPECT_LE(size, scnGameType::kLargestCaption);
    for (int type = 2; type <= 4; ++type)
      EXPECT_EQ(modes->getModeButton(type)->getLabel(0)->getFontSize(), size) << type;
    stage.bench.screenshot(c.shot);
    // If both headers had the same text, the check above could not tell a wrong kind of play from
    // the right one.
    EXPECT_NE(text("mainhdr_trainning"), text("mainhdr_onlinegame"));
  }
}

// Training has no window to wait for, so the tap leads straight to the game screen without a
// countdown between.
TEST(scnGameTypeStart, TrainingPushesTheGameScreenAtOnceWithTheModeAndNoSurvivalCarry) {
  Stage stage;
  stage.signIn();
  countdown_test::installLevels();
  stage.setXP(320);
  // Values other than zero stand for an earlier Survival run; without them the checks for 0 below
  // would prove nothing.
  GameManager::getInstance()->survivalScore = 7;
  GameManager::getInstance()->survivalCarry = 12;
  showModes(stage, playerType::Training);
  stage.bench.tap(modePath(3));
  ASSERT_TRUE(stage.bench.untilScreen(tavlo2::screenId::scnGame));
  EXPECT_EQ(GameManager::getInstance()->getGameType(), gameType::Idealist);
  EXPECT_EQ(GameManager::getInstance()->survivalScore, 0);
  EXPECT_EQ(GameManager::getInstance()->survivalCarry, 0);
  // The mode screen stays below the game, unlike an online start, where the countdown is replaced
  // by the game screen.
  EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 2u) << "pushed over the mode screen";
}

// The match has to exist before the countdown opens, since that screen works on the game info the
// manager holds.
TEST(scnGameTypeStart, OnlineMakesTheMatchAndPushesTheCountdown) {
  Stage stage;
  stage.signIn();
  countdown_test::installLevels();
  stage.setXP(320);
  // Releases any match held so far, so the game info found below must come from this tap.
  GameManager::getInstance()->ReleaseMatch();
  showModes(stage, playerType::Online);
  stage.bench.tap(modePath(4));
  ASSERT_TRUE(stage.bench.untilScreen(tavlo2::screenId::scnCountdown));
  EXPECT_EQ(GameManager::getInstance()->getGameType(), gameType::Survival);
  ASSERT_NE(GameManager::getInstance()->getGameInfo(), nullptr);
  EXPECT_EQ(GameManager::getInstance()->getGameInfo()->getBoard(), QenJRGameInfo::getLastData()->getBoard());
  EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 2u);
}

TEST(scnGameTypeBack, BackPlaysItsSoundRunsReoutroAndPops) {
  Stage stage;
  stage.signIn();
  countdown_test::registerStandIn<tavlo2::screenId::scnMain>("scnBelow");
  stage.bench.show("scnBelow");
  GameManager::getInstance()->setPlayerType(playerType::Online);
  engine::Director::getInstance()->pushScene(scnGameType::scene());
  stage.bench.step(1);
  ASSERT_EQ(H::activeScn, tavlo2::screenId::scnGameType);
  stage.bench.tap(kBack);
  // Short enough that "reoutro" is still running when it is read.
  stage.bench.step(0.1);
  EXPECT_EQ(scnGameType::cachedController()->runningAnimation(), "reoutro");
  ASSERT_TRUE(stage.bench.untilScreen(tavlo2::screenId::scnMain));
  EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 1u);
  const std::vector<std::string> sounds = stage.bench.sounds();
  int backClicks = 0;
  // Adds 1 for each match; an exact count of 1 also catches a second sound for the same press.
  for (const std::string& sound : sounds) backClicks += sound == "BackClick.mp3";
  EXPECT_EQ(backClicks, 1) << "the back button plays its own sound, once";
}

// Goes through the real main menu twice: each opening must run "intro", even though the screen has
// been left once with "reoutro".
TEST(scnGameTypeEntry, TheMainMenuOpensItWithItsEntryTimelineEveryTime) {
  Stage stage;
  stage.signIn();
  H::isOnline = true;
  stage.bench.show("scnMain");
  ASSERT_TRUE(stage.bench.untilTimelineCompleted("intro", {8, 1982}));
  for (int visit = 0; visit < 2; ++visit) {
    // The path passes through two nested nodes that both have the tag kPagesTag, so the repetition
    // is needed.
    stage.bench.tap({8, 1982, scnMain::kPagesTag, scnMain::kPagesTag, scnMain::kTrainingTag});
    ASSERT_TRUE(stage.bench.untilScreen(tavlo2::screenId::scnGameType)) << visit;
    stage.bench.step(0.1);
    EXPECT_EQ(scnGameType::cachedController()->runningAnimation(), "intro") << visit;
    ASSERT_TRUE(stage.bench.untilTimelineCompleted("intro", {8, 1982})) << visit;
    stage.bench.tap(kBack);
    ASSERT_TRUE(stage.bench.untilScreen(tavlo2::screenId::scnMain)) << visit;
    // Gives the main menu time to come back before the next pass taps it.
    stage.bench.step(1.5);
  }
}

}  // namespace
