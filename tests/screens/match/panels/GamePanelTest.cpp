// The game panel, its timer and the word preview over the game screen's layout, on real
// matches: the counts, the meter, the badges, the ring, the Survival streak and the bubble.
#include "screens/match/panels/viGamePanelGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/HDevice.h"
#include "engine/ProgressTimer.h"
#include "tests/screens/match/board/GameStage.h"
#include "tests/support/RecordingScreenPorts.h"
#include "text/HLanguage.h"
#include "text/Localization.h"
#include "ui/QenUIButton.h"
#include "ui/QenUILabel.h"

namespace {

using board_test::GameStage;
namespace gs = tavlo2::gameState;

// A null label gives a text of its own, so a tag that is missing or belongs to another type, which
// the dynamic_cast below turns into null, fails the comparison and doesn't crash.
std::string text(const QenUILabel* label) { return label ? label->getString() : "(no label)"; }

TEST(GamePanelCounts, EachCountLabelShowsTheHiddenWordsOfItsLengthAndStaysEmptyForNone) {
  GameStage stage;
  stage.signIn();
  // Words of 4, 5 and 7 letters only (two of 4).
  stage.installBoard("BIRDTOASFISHDOGX", {"BIRD", "FISH", "TOAST", "DOGFISH"});
  stage.build();
  stage.startMatch(gameType::Classic);
  viGamePanelGame& panel = *stage.panels.gamePanel;
  // Label 241 + k counts the words of 10 - k letters: 244 is 7 letters, 246 five, 247 four.
  struct Case {
    int tag;
    std::string shown;
  };
  const std::vector<Case> cases = {{241, ""}, {242, ""},  {243, ""},  {244, "1"},
                                   {245, ""}, {246, "1"}, {247, "2"}, {248, ""}};
  for (const Case& c : cases) {
    auto* label = dynamic_cast<QenUILabel*>(panel.getHiddenWordsBlock()->getChildByTag(c.tag));
    EXPECT_EQ(text(label), c.shown) << c.tag;
  }
  tavlo2::emit(tavlo2::ev::kBoardWord, std::string("FISH"));
  // This getter takes the length of the word and not a tag. Finding FISH leaves BIRD as the one
  // hidden word of 4 letters, and finding TOAST empties the label for 5 instead of showing 0.
  EXPECT_EQ(text(panel.getCountLabel(4)), "1");
  tavlo2::emit(tavlo2::ev::kBoardWord, std::string("TOAST"));
  EXPECT_EQ(text(panel.getCountLabel(5)), "");
  EXPECT_EQ(text(panel.getScoreLabel()), "10");  // 3 + 7
  // The maximum counts the whole board, found or not: 3 + 3 for BIRD and FISH, 7 for TOAST and 21
  // for DOGFISH make 34.
  EXPECT_EQ(text(panel.getMaximumLabel()), "34");
}

TEST(GamePanelMeter, TheMeterShowsAtLeastFivePercentAndOnSmallScreensEightPoints) {
  GameStage stage;
  stage.signIn();
  // Classic points: 1 each for CAT and DOG, 7 each for two 5-letter words, 21 each for
  // four 7-letter words: 100 in all, so that CAT completes 0.01 of the board.
  stage.installBoard("CATDOGXXXXXXXXXX",
                     {"CAT", "DOG", "TOAST", "ROAST", "DOGFISH", "CATFISH", "BATFISH", "RATFISH"});
  stage.build();
  stage.startMatch(gameType::Classic);
  viGamePanelGame& panel = *stage.panels.gamePanel;
  engine::Node* meter = panel.getMeter();
  const float full = panel.getMeterBack()->getContentSize().width;
  // At zero completion the minimum width doesn't apply: the meter is hidden and has no width at
  // all.
  EXPECT_FALSE(meter->isVisible());  // completion 0
  EXPECT_EQ(meter->getContentSize().width, 0);

  tavlo2::emit(tavlo2::ev::kBoardWord, std::string("CAT"));
  // The width checks rest on this share of 1 point in 100. It lies below the minimum, so the meter
  // shows 0.05 of its back and not 0.01.
  ASSERT_FLOAT_EQ(GameManager::getInstance()->getComplatePercent(), 0.01f);
  EXPECT_TRUE(meter->isVisible());
  EXPECT_FLOAT_EQ(meter->getContentSize().width, 0.05f * full);

  // On a narrow meter 5 % is under 8 points: screens of type 4 and 5 show 8.
  struct Case {
    int screenType;
    float width;
  };
  // A back 100 points wide makes percent and points the same number, so the 5 % minimum is 5
  // points and the 8-point minimum of screen types 4 and 5 can be told apart from it.
  panel.getMeterBack()->setContentSize({100, panel.getMeterBack()->getContentSize().height});
  for (const Case& c : std::vector<Case>{{0, 5}, {1, 5}, {4, 8}, {5, 8}}) {
    H::_screenType = c.screenType;
    panel.RefreshScoreMeter();
    EXPECT_FLOAT_EQ(meter->getContentSize().width, c.width) << "screen type " << c.screenType;
  }
  H::_screenType = 0;
  tavlo2::emit(tavlo2::ev::kBoardWord, std::string("DOGFISH"));
  // CAT's 1 point and DOGFISH's 21 make 22 of 100, well above both minimums, so the meter now
  // follows the true completion.
  EXPECT_FLOAT_EQ(meter->getContentSize().width, 0.22f * 100);
}

struct BadgeCase {
  gameType mode;
  std::vector<std::string> words;
  std::string badge;  // "" when none runs
};

class GamePanelBadge : public ::testing::TestWithParam<BadgeCase> {};

TEST_P(GamePanelBadge, TheBadgeShowsTheModeAndInIdealistTheLongestLengthLeft) {
  const BadgeCase c = GetParam();
  GameStage stage;
  stage.signIn();
  stage.installBoard("ABCDEFGHIJKLMNOP", c.words);
  stage.build();
  stage.startMatch(c.mode);
  stage.run(0.5);
  engine::Node* badge = stage.panels.gamePanel->getBadge();
  // The badge may still be playing or have finished after half a second, so both names are joined.
  // With no badge both are empty, which matches the "" of the last case.
  const std::string shown = tavlo2::timeline::lastCompleted(badge) + tavlo2::timeline::running(badge);
  EXPECT_EQ(shown, c.badge);
  std::string state = "panel-";
  state += getGameTypeString(c.mode);
  state += "-";
  state += c.badge.empty() ? std::string("none") : c.badge;
  stage.bench.screenshot(state);
}

// Idealist has badges for the lengths 10 down to 7. The longest hidden word picks one, so DOGFISH
// beside a nine-letter word still gives "idealist9", and GOBLIN with 6 letters gives none.
INSTANTIATE_TEST_SUITE_P(
    Modes, GamePanelBadge,
    ::testing::Values(BadgeCase{gameType::Classic, {"CAT", "DOGFISH"}, "classic"},
                      BadgeCase{gameType::Rational, {"CAT", "DOGFISH"}, "rational"},
                      BadgeCase{gameType::Survival, {"CAT", "DOGFISH"}, "survival"},
                      BadgeCase{gameType::Idealist, {"CAT", "ABCDEFGHIJ"}, "idealist10"},
                      BadgeCase{gameType::Idealist, {"CAT", "ABCDEFGHI", "DOGFISH"}, "idealist9"},
                      BadgeCase{gameType::Idealist, {"CAT", "ABCDEFGH"}, "idealist8"},
                      BadgeCase{gameType::Idealist, {"CAT", "DOGFISH"}, "idealist7"},
                      BadgeCase{gameType::Idealist, {"CAT", "GOBLIN"}, ""}),
    [](const auto& info) {
      // GoogleTest needs unique, non-empty names of letters, digits and underscores. The mode
      // alone would repeat for Idealist, so the badge is added, or "None" where it is empty.
      std::string name = getGameTypeString(info.param.mode);
      name += info.param.badge.empty() ? std::string("None") : info.param.badge;
      return name;
    });

TEST(GamePanelTeaser, SomePlayersAboveLevelThreeSeeTheTeaserInsteadOfTheCounts) {
  GameStage stage;
  stage.signIn();
  protocol::sendCommands(protocol::senders::RequestLevelsData);
  ASSERT_TRUE(stage.bench.settle());
  testing_support::RecordingScreenPorts ports;
  stage.build();
  stage.startMatch(gameType::Classic);
  viGamePanelGame& panel = *stage.panels.gamePanel;
  QenJRUserInfo* user = QenJRUserInfo::getLastData();
  // A seed whose first draw is odd, and one whose first draw is even.
  long oddSeed = 1, evenSeed = 1;
  // Seeds anew for each try, because what counts is the first draw after seeding. The loop ends as
  // soon as that draw is odd; the next one does the same for even.
  for (srand48(oddSeed); lrand48() % 2 == 0; srand48(++oddSeed)) {
  }
  for (srand48(evenSeed); lrand48() % 2 == 1; srand48(++evenSeed)) {
  }
  struct Case {
    double xp;
    double pro;
    long seed;
    bool teaser;
  };
  user->XP = 0;
  const int lowLevel = user->GetLevel();
  user->XP = 1e9;
  ASSERT_GT(user->GetLevel(), 3);
  ASSERT_LE(lowLevel, 3);
  // The teaser needs three things together: a level above 3, no sPro and an odd draw. The first
  // case has them all, and each of the others changes just one.
  const std::vector<Case> cases = {
      {1e9, 0, oddSeed, true}, {1e9, 0, evenSeed, false}, {1e9, 1, oddSeed, false}, {0, 0, oddSeed, false}};
  for (const Case& c : cases) {
    user->XP = c.xp;
    user->getInventory()->SetDouble("sPro", c.pro);
    // Seeds directly before SetData, which makes the draw, so its first number is the one the seed
    // was chosen for.
    srand48(c.seed);
    panel.SetData();
    EXPECT_EQ(panel.getTeaserBlock()->isVisible(), c.teaser) << c.xp << " " << c.pro << " " << c.seed;
    EXPECT_EQ(panel.getHiddenWordsBlock()->isVisible(), !c.teaser) << c.xp << " " << c.pro << " " << c.seed;
    EXPECT_EQ(panel.getTeaserButton()->isEnabled(), c.teaser);
  }
  // The last case left the teaser hidden, so the winning conditions are set up again before its
  // look and its tap are checked.
  user->XP = 1e9;
  user->getInventory()->SetDouble("sPro", 0);
  srand48(oddSeed);
  panel.SetData();
  stage.bench.step(1.2);
  const std::string title = Localization::ReadString("boardlbl_hiddenwords");
  EXPECT_EQ(panel.getTeaserButton()->getLabel(0)->getString(), title);
  EXPECT_EQ(panel.getTeaserButton()->getLabel(0)->getFontSize(), 26 - 2);  // designed 26
  stage.bench.screenshot("panel-teaser", {{"1982/503/104/1982/200", "1982/503/104/1982/201"}});
  stage.bench.tap({1982, GamePanels::kGamePanelTag, viGamePanelGame::kTeaserTag});
  // Compares the whole list, so the tap must open exactly this one popup and the SetData calls
  // above must have opened none.
  EXPECT_EQ(ports.information(), std::vector<int>{tavlo2::infoPopup::kProHint});
}

}  // namespace
