// The level progress on the screen bench: how many rows it shows for a level, what each row
// says about its level from the player's (texts, "?", icons), the threshold label shrinking
// once for long thresholds also in reused rows, and the balances.
#include "screens/menus/rankings/scnLevelProgress.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/HState.h"
#include "protocol/QenNJResponseManager.h"
#include "protocol/RequestSenders.h"
#include "protocol/responses/QenJRLevelList.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "screens/menus/rankings/viLevelProgressPanelTable.h"
#include "tests/support/ScreenBench.h"
#include "text/Localization.h"
#include "ui/QenUILabel.h"
#include "ui/TimelineAccess.h"
#include "ui/events/GameCodes.h"

namespace {

using testing::Contains;
using testing_support::Network;
using testing_support::ScreenBench;
using Cell = viLevelProgressPanelTableCell;

const testing_support::TagPath kLayout = {QenUIViewController::kControllerTag,
                                          QenUIViewController::kLayoutTag};

// The record goes through the same parser as a server reply. std::to_string writes 1130 as
// "1130.000000", which is still a valid JSON number. The 1250 gems and 80 stars are the balances
// the last test looks for.
void setXP(double xp) {
  QenNJResponseManager::ParseData(
      R"({"UserInfo":{"rating":"1500","nick":"ada","gems":1250,"stars":80,"XP":)" + std::to_string(xp) +
      "}}");
}

// Everything of the English server, then the player's record as the test wants it.
void startUp(ScreenBench& bench, double xp) {
  // The player's record is set only after the replies have settled, so that it is the last one
  // parsed. A failed ASSERT leaves only this helper: the test itself runs on, without the wanted
  // XP.
  protocol::sendCommands(protocol::senders::scnDefault::startChecked);
  ASSERT_TRUE(bench.settle());
  setXP(xp);
}

// The XP at which the server's level `level` begins.
double thresholdOf(int level) {
  // Levels count from 1 and the items from 0: in a list with steps of 100, level 5 is item 4 and
  // begins at 400. A level outside the list makes at() throw.
  return QenJRLevelList::getLastData()->getItems().at(static_cast<std::size_t>(level - 1))->xpofcurrentlevel;
}

// A level list of `count` levels, level n from (n - 1) * step XP, each with `benefits`.
void levelList(int count, double step, const std::string& benefits) {
  // With count 3 and step 1000 the levels begin at 0, 1000 and 2000. The benefits go into the JSON
  // unescaped, so they must not contain quotes. The stream writes six significant digits, enough
  // for the largest threshold used here, 59 * 12500 = 737500.
  std::ostringstream reply;
  reply << R"({"LevelList":{"items":[)";
  for (int n = 1; n <= count; ++n) {
    reply << (n > 1 ? "," : "") << R"({"xpofcurrentlevel":)" << (n - 1) * step << R"(,"levelID":)" << n
          << R"(,"level":)" << n << R"(,"benefits":")" << benefits << R"("})";
  }
  reply << "]}}";
  QenNJResponseManager::ParseData(reply.str());
}

// A failed wait is reported with EXPECT because ASSERT cannot be used in a function that returns a
// value. The rows' timelines and texts are read only once the layout's "intro" is over.
scnLevelProgress* showLevels(ScreenBench& bench) {
  auto* screen = bench.show<scnLevelProgress>();
  EXPECT_TRUE(bench.untilTimelineCompleted("intro", kLayout));
  return screen;
}

// Row index is the level minus one. The table reuses its cells, so a returned pointer stands for
// this level only until the next scroll; fetch it again afterwards.
Cell* row(scnLevelProgress* screen, int index) {
  return dynamic_cast<Cell*>(screen->getTable()->getTableView()->cellAtIndex(index));
}

// "(none)" marks a missing cell or label, so it cannot be mistaken for a label that is there but
// empty.
std::string labelText(Cell* cell, int tag) {
  auto* label = cell ? dynamic_cast<QenUILabel*>(cell->find({tag})) : nullptr;
  return label ? label->getString() : "(none)";
}
// A missing cell or node counts as hidden, so a check for false does not prove that the node
// exists.
bool shown(Cell* cell, int tag) {
  engine::Node* node = cell ? cell->find({tag}) : nullptr;
  return node && node->isVisible();
}

struct RowsCase {
  const char* name;
  int level;  // on a list of 120 levels
  // The player's level plus three, at most 100.
  int rows;
};
// GoogleTest finds this by the argument's type and prints the case's name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const RowsCase& c, std::ostream* out) { *out << c.name; }

class scnLevelProgressRows : public testing::TestWithParam<RowsCase> {};

TEST_P(scnLevelProgressRows, ShowLevelsFromOneToThreeAboveThePlayersAtMostAHundred) {
  ScreenBench bench({.network = Network::Server});
  startUp(bench, 0);
  // The list has to be in place before thresholdOf reads it. XP exactly on a threshold already
  // belongs to that level: 400 XP is level 5, which the assertion below confirms before the rows
  // are counted.
  levelList(120, 100, "GIVE_GEMS:5");
  setXP(thresholdOf(GetParam().level));
  ASSERT_EQ(QenJRUserInfo::getLastData()->GetLevel(), GetParam().level);
  scnLevelProgress* screen = showLevels(bench);
  ASSERT_NE(screen, nullptr);
  engine::TableView* table = screen->getTable()->getTableView();
  EXPECT_EQ(table->numberOfCells(), GetParam().rows);
  // Every row, the first too, is a full row; the table starts a little below the area's top.
  EXPECT_FLOAT_EQ(table->rectForIndex(0).size.height, viLevelProgressPanelTable::kRowHeight);
  // The container is exactly as high as its rows together, so the gap at the top comes from a
  // shorter view and not from an extra or taller row.
  EXPECT_FLOAT_EQ(table->getContainerSize().height, GetParam().rows * viLevelProgressPanelTable::kRowHeight);
  EXPECT_FLOAT_EQ(table->getViewSize().height,
                  bench.find({8, 1982, scnLevelProgress::kTableTag})->getContentSize().height -
                      viLevelProgressPanelTable::kTopInset);
  EXPECT_EQ(H::activeScn, tavlo2::screenId::scnLevelProgress);
  EXPECT_TRUE(H::isWooden);
}

// Levels 1, 5 and 96 get three rows more: 4, 8 and 99. For 98 and 100 the sums would be 101 and
// 103, and both are cut to 100 although the list has 120 levels.
INSTANTIATE_TEST_SUITE_P(Levels, scnLevelProgressRows,
                         testing::Values(RowsCase{"LevelOne", 1, 4}, RowsCase{"LevelFive", 5, 8},
                                         RowsCase{"LevelNinetySix", 96, 99},
                                         RowsCase{"LevelNinetyEight", 98, 100},
                                         RowsCase{"LevelHundred", 100, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(scnLevelProgress, AShortListGivesNoMoreRowsThanItHasLevels) {
  ScreenBench bench({.network = Network::Server});
  startUp(bench, 0);
  levelList(3, 1000, "");
  // 2500 XP lies past the last threshold of 2000, so the player is at level 3. Three levels above
  // that would make six rows, but the list ends at three.
  QenNJResponseManager::ParseData(R"({"UserInfo":{"rating":"1500","XP":2500}})");
  ASSERT_EQ(QenJRUserInfo::getLastData()->GetLevel(), 3);
  scnLevelProgress* screen = showLevels(bench);
  EXPECT_EQ(screen->getTable()->getTableView()->numberOfCells(), 3);
}

TEST(scnLevelProgress, AtLevelFiveTheNextLevelsBenefitsAreNamedAndTheOnesAfterAreSecrets) {
  ScreenBench bench({.network = Network::Server});
  startUp(bench, 1130);
  scnLevelProgress* screen = showLevels(bench);
  ASSERT_EQ(QenJRUserInfo::getLastData()->GetLevel(), 5);
  // Rows are filled from the top: the first levels are in sight.
  Cell* first = row(screen, 0);
  // Row 4 is fetched here and again after the scroll, since the cell that shows it may be another
  // one by then.
  Cell* current = row(screen, 4);
  ASSERT_NE(first, nullptr);
  // Each row tells its place relative to the player's level by the timeline it last played:
  // "previous", "current" or "next".
  EXPECT_EQ(first->lastCompletedAnimation(), "previous");
  EXPECT_EQ(labelText(first, Cell::kLevelTextTag), "LEVEL");
  EXPECT_EQ(labelText(first, Cell::kThresholdTag), "0 XP");
  // Level 1: UNLOCK_CLASSIC, GIVE_FREEGAME:1 (stored twice over), in ascending type.
  EXPECT_EQ(labelText(first, 201), "2 DOUBLE-XP GAMES A DAY");
  EXPECT_EQ(labelText(first, 202), "CLASSIC MODE");
  EXPECT_TRUE(shown(first, 101));
  EXPECT_TRUE(shown(first, 102));
  EXPECT_FALSE(shown(first, 301));
  EXPECT_FALSE(shown(first, 302));
  bench.screenshot("levels-previous-current-next");

  // The player's own level and the two after it lie further down.
  screen->getTable()->getTableView()->setContentOffset(
      {0, screen->getTable()->getTableView()->minContainerOffset().y +
              4 * viLevelProgressPanelTable::kRowHeight});
  // The offset set above is the table's top position moved on by four rows, which brings row 4,
  // the player's level, to the top. The table gets time to fill the rows now in sight before they
  // are fetched.
  bench.step(0.5);
  current = row(screen, 4);
  Cell* next = row(screen, 5);
  Cell* later = row(screen, 6);
  ASSERT_NE(current, nullptr);
  ASSERT_NE(next, nullptr);
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(current->lastCompletedAnimation(), "current");
  EXPECT_EQ(next->lastCompletedAnimation(), "next");
  // Level 6: UNLOCK_NICK, GIVE_GEMS:10.
  EXPECT_EQ(labelText(next, 201), "10 GEMS");
  EXPECT_EQ(labelText(next, 202), "NICK CHANGE");
  EXPECT_EQ(labelText(later, 201), "?");
  EXPECT_EQ(labelText(later, 202), "?");
  // Both rows ahead of the player show the icons 301 and 302 in place of 101 and 102. They differ
  // only in their texts: the next level names its benefits, the one after it shows "?".
  for (Cell* ahead : {next, later}) {
    EXPECT_TRUE(shown(ahead, 301));
    EXPECT_TRUE(shown(ahead, 302));
    EXPECT_FALSE(shown(ahead, 101));
    EXPECT_FALSE(shown(ahead, 102));
  }
  EXPECT_TRUE(shown(current, 101));
  EXPECT_THAT(bench.visibleTexts(), Contains("1.670 XP")) << "level 6's threshold with its separator";
  bench.screenshot("levels-current-and-next");
}

TEST(scnLevelProgress, GemAndFreeGameBenefitsShowTheirAmountsWithSeparators) {
  ScreenBench bench({.network = Network::Server});
  startUp(bench, 0);
  levelList(4, 100, "GIVE_GEMS:1500,GIVE_FREEGAME:3");
  // The four levels begin at 0, 100, 200 and 300, so 150 XP is level 2. Rows 0 to 2 are the
  // previous, current and next level and name their benefits; row 3 is two levels ahead and keeps
  // its secret.
  QenNJResponseManager::ParseData(R"({"UserInfo":{"rating":"1500","XP":150}})");
  scnLevelProgress* screen = showLevels(bench);
  for (int index : {0, 1, 2}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(labelText(row(screen, index), 201), "1.500 GEMS");
    // The stored number of free games is shown doubled, 3 as 6, while the gems are shown as
    // stored.
    EXPECT_EQ(labelText(row(screen, index), 202), "6 DOUBLE-XP GAMES A DAY");
  }
  EXPECT_EQ(labelText(row(screen, 3), 201), "?");
}

TEST(scnLevelProgress, ALongThresholdShrinksItsLabelOnceAlsoInAReusedRow) {
  ScreenBench bench({.network = Network::Server});
  startUp(bench, 0);
  // Levels 1 to 60 at 12500 XP apart: every threshold but the first is long.
  levelList(60, 12500, "GIVE_GEMS:5");
  // Level 60 begins at 737500 XP, so 800000 puts the player on the last level, and all 60 rows are
  // shown.
  QenNJResponseManager::ParseData(R"({"UserInfo":{"rating":"1500","XP":800000}})");
  ASSERT_EQ(QenJRUserInfo::getLastData()->GetLevel(), 60);
  scnLevelProgress* screen = showLevels(bench);
  engine::TableView* table = screen->getTable()->getTableView();
  ASSERT_EQ(table->numberOfCells(), 60);
  Cell* shortRow = row(screen, 0);
  Cell* longRow = row(screen, 1);
  ASSERT_NE(shortRow, nullptr);
  ASSERT_NE(longRow, nullptr);
  const float designed = longRow->layoutThresholdSize();
  // Makes sure a real size was read from the layout, since every later comparison is made against
  // it.
  ASSERT_GT(designed, 20);
  EXPECT_EQ(labelText(shortRow, Cell::kThresholdTag), "0 XP");
  EXPECT_FLOAT_EQ(shortRow->getThreshold()->getFontSize(), designed) << "\"0\" is not longer than 3";
  EXPECT_EQ(labelText(longRow, Cell::kThresholdTag), "12.500 XP");
  // "12.500" is longer than three characters, so the label is two points smaller than designed.
  EXPECT_FLOAT_EQ(longRow->getThreshold()->getFontSize(), designed - 2);

  // Scroll down and back: the rows in sight are reused for other long thresholds and
  // for the short one again.
  std::vector<Cell*> seen;
  // The top is the smallest offset, a negative one, and the bottom is 0, so the loop moves down
  // the list by 300 at a time.
  for (float offset = table->minContainerOffset().y; offset < 0; offset += 300) {
    table->setContentOffset({0, offset});
    bench.frame();
    for (int index : table->visibleIndices()) {
      Cell* cell = row(screen, index);
      ASSERT_NE(cell, nullptr);
      SCOPED_TRACE(index);
      // Were the two points taken from the label's current size, a cell used for a second long
      // threshold would stand at designed - 4. The size therefore has to start from the designed
      // one at every reuse.
      EXPECT_FLOAT_EQ(cell->getThreshold()->getFontSize(), index == 0 ? designed : designed - 2);
    }
  }
  EXPECT_GT(table->reuseQueueSize() + table->visibleIndices().size(), 0u);
  table->setContentOffset(table->minContainerOffset());
  bench.frame();
  // Back at the top, row 0 may get a cell that has just shown a long threshold, so this catches a
  // small size carried over.
  Cell* again = row(screen, 0);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(labelText(again, Cell::kThresholdTag), "0 XP");
  EXPECT_FLOAT_EQ(again->getThreshold()->getFontSize(), designed) << "a reused row gets its full size back";
  EXPECT_FLOAT_EQ(row(screen, 1)->getThreshold()->getFontSize(), designed - 2) << "and shrinks only once";
  // Cells never grow in number while scrolling: the same few are reused.
  EXPECT_LE(table->visibleIndices().size() + table->reuseQueueSize(), 8u);
}

TEST(scnLevelProgress, EachEntryNamesTheScreenAndShowsTheBalancesWithoutTheShopButton) {
  ScreenBench bench({.network = Network::Server});
  startUp(bench, 1130);
  showLevels(bench);
  int named = 0;
  // Each comparison adds 1 or 0, so the sum counts the calls that log "screen" with "Levels"; a
  // second report of the same visit would make it 2.
  for (const auto& call : bench.host().callsOf("analyticsLog"))
    named += testing_support::textOf(call.arguments.at(0)) == "screen" &&
             testing_support::textOf(call.arguments.at(1)) == "Levels";
  EXPECT_EQ(named, 1);
  EXPECT_THAT(bench.visibleTexts(), testing::IsSupersetOf({"LEVELS", "1.250", "80"}));
  // The balance bar drops its shop button by playing this timeline. The name is spelled this way
  // and has to match letter for letter.
  EXPECT_EQ(tavlo2::timeline::lastCompleted(bench.find({8, 1982, scnLevelProgress::kBalanceTag})),
            "nobuttun");
}

}  // namespace
