// The player's own line on the bench, over the real "result_row": the user's standing in the
// high-score lists and in the last match, by list kind.
#include "screens/match/results/viPlayerPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HLayout.h"
#include "engine/Scene.h"
#include "tests/screens/match/results/ResultsBench.h"
#include "ui/QenUILabel.h"
#include "ui/events/GameCodes.h"

namespace results_test {
namespace {

namespace rt = tavlo2::resultType;

// One panel is switched through the kinds in turn, so each case also shows that nothing of the
// kind before it stays behind. The lists outside a match take their numbers from the high-score
// reply, the Survival result from the running game and the result list.
TEST(viPlayerPanelBench, EachKindShowsTheUsersScoreAndRank) {
  ScreenBench bench(scripted());
  installLevels();
  installUser("ME", 5);
  // Ranks in this reply count from zero and are shown one higher: 6 becomes "7" and 40 becomes
  // "41". The rank from the match results is shown as it is, so 9 stays "9". Fractions of points
  // are dropped, so 12345.9 reads "12.345".
  parse(R"({"HighScoreList":{"myStats":{"rating":"1234.56","rank_rating":6,"XP":12345.9,"rank_XP":40,)"
        R"("dailyXP":321,"rank_dailyXP":2,"weeklyXP":900,"rank_weeklyXP":7,"monthlyXP":4567,)"
        R"("rank_monthlyXP":11,"cup":1},"RankList":[],"XPList":[],"XPDailyList":[],"XPWeeklyList":[],)"
        R"("XPMonthlyList":[]}})");
  startMatch(gameType::Survival, 15);
  GameManager::getInstance()->getGame()->classicScore = 1234.7f;
  GameManager::getInstance()->survivalScore = 3;
  installResults({ranked(9), {}, {}, 9, 9, 0});

  engine::RefPtr<engine::Scene> scene = engine::Scene::create();
  engine::RefPtr<engine::Node> place = engine::Node::create();
  place->setContentSize({640, 64});
  scene->addChild(place.get());
  engine::RefPtr<engine::Node> line = H::readFile("result_row");
  // The row must be in the place under this tag before the panel is created over it, because the
  // panel binds to what it finds there. The check that follows reads the first fault only when
  // there is one, since a passing assertion does not evaluate its message.
  place->addChild(line.get(), 0, viPlayerPanel::kRowTag);
  engine::RefPtr<viPlayerPanel> panel = viPlayerPanel::createWithNode(place.get());
  ASSERT_TRUE(panel->bindingFaults().empty()) << panel->bindingFaults().front();
  bench.present(scene);

  struct Case {
    int kind;
    const char* look;
    const char* rank;
    const char* value;  // the score's value label, or the rating's whole part
    const char* extra;
  };
  for (const Case& c : std::vector<Case>{{rt::Rating, "list", "7", "1.234", ""},
                                         {rt::XP, "list", "41", "12.345", ""},
                                         {rt::DailyXP, "list", "3", "321", ""},
                                         {rt::MonthlyXP, "list", "12", "4.567", ""},
                                         {rt::SurvivalResult, "result", "9", "1.234", "3"}}) {
    panel->ChangeType(c.kind);
    bench.frame();
    EXPECT_EQ(panel->getKind(), c.kind);
    EXPECT_EQ(shown(panel->getRow()), c.look) << c.kind;
    EXPECT_EQ(panel->getRankLabel()->getString(), c.rank) << c.kind;
    EXPECT_EQ(panel->getNickLabel()->getString(), "ME");
    // A rating is split over a label for the whole part and one for the decimals, while the other
    // kinds use a single value label. The test therefore has to pick the label by kind.
    QenUILabel* value = c.kind == rt::Rating ? panel->getScore()->getWhole() : panel->getScore()->getValue();
    EXPECT_EQ(value->getString(), c.value) << c.kind;
    if (c.kind == rt::Rating) {
      EXPECT_EQ(panel->getScore()->getDecimals()->getString(), "56");
    }
    if (c.kind == rt::SurvivalResult) {
      EXPECT_EQ(panel->getScore()->getExtra()->getString(), c.extra);
      EXPECT_EQ(shown(panel->getRow()->getChildByTag(viPlayerPanel::kModeBadgeTag)), "survival");
    }
  }
  // Kind 4 has no screen: it changes nothing beyond the user's data.
  panel->ChangeType(rt::WeeklyXP);
  // The rank is still the 9 of the Survival case. Had the weekly kind been drawn, its zero-based
  // rank of 7 would read "8".
  EXPECT_EQ(panel->getRankLabel()->getString(), "9");
  EXPECT_TRUE(bench.missingTimelines().empty());
}

}  // namespace
}  // namespace results_test
