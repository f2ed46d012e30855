// The ranking rows on the bench, over the real "panel_resultlist": looks by standing and kind,
// scores and shares by mode, ratings, and the look of rows the table hands out again.
#include "screens/match/results/viResultPanelTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HState.h"
#include "economy/Player.h"
#include "engine/Scene.h"
#include "protocol/responses/QenJRResultList.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "screens/match/results/viAllScore.h"
#include "tests/screens/match/results/ResultsBench.h"
#include "text/C.h"
#include "ui/QenUILabel.h"
#include "ui/events/GameCodes.h"

namespace results_test {
namespace {

namespace rt = tavlo2::resultType;

// A missing label gives a text no row would show, so the check fails with a readable message and
// the test does not follow a null pointer.
std::string text(const QenUILabel* label) { return label ? label->getString() : "<no label>"; }

// A table over a place of its own in a scene the bench shows.
struct TableStage {
  // The place gets its size before the table is created over it, since the table's view is
  // measured from it: 448 high less the top inset. The scene is presented last, when the table is
  // already in it.
  explicit TableStage(ScreenBench& bench) {
    scene = engine::Scene::create();
    place = engine::Node::create();
    place->setContentSize({640, 448});
    scene->addChild(place.get());
    table = viResultPanelTable::createWithNode(place.get());
    bench.present(scene);
  }
  void show(int kind, const std::vector<Player*>& players) {
    table->SetType(kind, players);
    table->reloadTable();
  }
  // The row for index, as the table makes it (reusing a waiting row when it has one).
  viResultPanelTableCell* row(int index) {
    // The stage keeps a reference to the row it returns, because the caller only gets a plain
    // pointer. The next call replaces that reference, so a row from an earlier call should not be
    // used after it. A cell of another type gives null.
    kept = table->tableCellAtIndex(table->getTableView(), index);
    return dynamic_cast<viResultPanelTableCell*>(kept.get());
  }
  engine::RefPtr<engine::Scene> scene;
  engine::RefPtr<engine::Node> place;
  engine::RefPtr<viResultPanelTable> table;
  engine::RefPtr<engine::TableViewCell> kept;
};

// The limits are tested from both sides: index 2 is rank 3 and the last of the top three, index 9
// is rank 10 and the last of the top ten. The player at index 3 has an old version and gets a look
// of his own.
TEST(viResultPanelTableBench, RowsTakeTheLookOfTheirStandingAndThePlayersVersion) {
  ScreenBench bench(scripted());
  installLevels();
  installUser("ME", 5);
  startMatch(gameType::Classic, 15);
  std::vector<PlayerSpec> players = ranked(12);
  players[3].old = true;
  installResults({players, {}, {}, 1, 12, 0});
  TableStage stage(bench);
  stage.show(rt::ClassicResult, QenJRResultList::getLastData()->getResults());
  struct Case {
    int index;
    const char* row;
  };
  for (const Case& c : std::vector<Case>{{0, "resultTop3"},
                                         {2, "resultTop3"},
                                         {3, "resultTop10Old"},
                                         {4, "resultTop10"},
                                         {9, "resultTop10"},
                                         {10, "result"},
                                         {11, "result"}}) {
    viResultPanelTableCell* row = stage.row(c.index);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(shown(row->getRow()), c.row) << "rank " << c.index + 1;
    EXPECT_EQ(text(row->getRankLabel()), std::to_string(c.index + 1));
  }
  // The same standings in a list outside a match.
  stage.show(rt::XP, QenJRResultList::getLastData()->getResults());
  // Outside a match the row looks change from "result" to "list" with the same limits. The old
  // version of the player at index 3 no longer matters there: his row is plain "listTop10".
  EXPECT_EQ(shown(stage.row(2)->getRow()), "listTop3");
  EXPECT_EQ(shown(stage.row(3)->getRow()), "listTop10");
  EXPECT_EQ(shown(stage.row(10)->getRow()), "list");
  EXPECT_TRUE(bench.missingTimelines().empty());
}

TEST(viResultPanelTableBench, EveryRowIsFullHeightUnderTheTopInset) {
  ScreenBench bench(scripted());
  installUser("ME", 5);
  startMatch(gameType::Classic, 15);
  // One, two and seven rows are the cases that differ: a row that is first and last at once, a
  // list with no middle, and a full one. A single row counts as first, not as last, which is why
  // the last position is only checked from two rows on and the middle one from three.
  for (int count : {1, 2, 7}) {
    installResults({ranked(count), {}, {}, 1, count, 0});
    TableStage stage(bench);
    stage.show(rt::ClassicResult, QenJRResultList::getLastData()->getResults());
    engine::TableView* view = stage.table->getTableView();
    ASSERT_EQ(view->numberOfCells(), count);
    for (int i = 0; i < count; ++i)
      EXPECT_EQ(view->rectForIndex(i).size.height, viResultPanelTable::kRowHeight);
    EXPECT_EQ(view->getViewSize().height, 448 - viResultPanelTable::kTopInset);
    // The first row starts at the top of the view, the inset above it.
    const engine::Rect first = view->rectForIndex(0);
    // Rows are placed from the bottom up, so the top edge of a row is its y plus its height.
    // Adding the scroll offset turns that into a position in the view, and it must equal the
    // view's height. This holds for a single row too, which would otherwise sit at the bottom of a
    // mostly empty view.
    EXPECT_FLOAT_EQ(first.origin.y + first.size.height + view->getContentOffset().y,
                    view->getViewSize().height);
    EXPECT_EQ(stage.row(0)->getCellPosition(), viResultPanelTableCell::kFirst);
    if (count > 1) {
      EXPECT_EQ(stage.row(count - 1)->getCellPosition(), viResultPanelTableCell::kLast);
    }
    if (count > 2) {
      EXPECT_EQ(stage.row(1)->getCellPosition(), viResultPanelTableCell::kMiddle);
    }
  }
}

TEST(viResultPanelTableBench, ScoresAndSharesByMode) {
  ScreenBench bench(scripted());
  installUser("ME", 5);
  // CAT, DOGS and BIRDS: a Classic maximum of their points, three words.
  startMatch(gameType::Classic, 15);
  GameManager* manager = GameManager::getInstance();
  // The maximum depends on the words of the board, so it is asked for here and the scores and
  // shares below are worked out from it. It has to be above zero because it is divided by in the
  // expected shares.
  const double maximum = manager->getGameMaxXP();
  ASSERT_GT(maximum, 0);
  const double words = manager->getGame()->wordCount;
  ASSERT_EQ(words, 3);
  struct Case {
    const char* why;
    int kind;
    PlayerSpec player;
    const char* score;
    const char* extra;
    double share;
  };
  // Each player is set to give a share that is easy to check. A quarter of the maximum is 25 %,
  // and 2 of 3 words are 66.67 %. For Idealist a smaller time is better: 47500 of 95000 gives 50
  // %, while the full 95000 gives 0 % and a dash for the score. Survival takes its share from the
  // points, like Classic, and shows its time apart.
  PlayerSpec classic{"C", "c", 1, maximum / 4, 0, 95000, 0, "CAT"};
  PlayerSpec rational{"R", "r", 2, 0, words * 2 / 3, 95000, 0, "DOGS"};
  PlayerSpec idealist{"I", "i", 3, 0, 0, 47500, 0, "BIRDS"};
  PlayerSpec nothing{"N", "n", 3, 0, 0, 95000, 0, ""};
  PlayerSpec survival{"S", "s", 4, 1234, 0, 95000, 7, "BIRDS"};
  PlayerSpec big{"B", "b", 1, 1234567, 0, 95000, 0, "CAT"};
  const std::vector<Case> cases = {
      {"Classic, a quarter of the maximum", rt::ClassicResult, classic, "", "", 25},
      {"Rational, two of three words", rt::RationalResult, rational, "2", "", 200.0 / 3},
      {"Idealist, half the time", rt::IdealistResult, idealist, "47\"500", "", 50},
      {"Idealist, nothing found", rt::IdealistResult, nothing, "-", "", 0},
      {"Survival, with its time", rt::SurvivalResult, survival, "1.234", "7", 1234 * 100 / maximum},
      {"Classic, thousands separated", rt::ClassicResult, big, "1.234.567", "", 1234567 * 100 / maximum},
  };
  for (const Case& c : cases) {
    installResults({{c.player}, {}, {}, 1, 1, 0});
    TableStage stage(bench);
    stage.show(c.kind, QenJRResultList::getLastData()->getResults());
    viResultPanelTableCell* row = stage.row(0);
    ASSERT_NE(row, nullptr) << c.why;
    // The first case leaves its score empty because a quarter of the maximum is only known when
    // the test runs. The expected text is then made with the game's own number format, after the
    // fraction is cut off.
    const std::string expectedScore =
        c.score[0] ? c.score : C::CSFDWithFormat(static_cast<long>(c.player.classic));
    EXPECT_EQ(text(row->getScore()->getValue()), expectedScore) << c.why;
    if (c.kind == rt::SurvivalResult) {
      EXPECT_EQ(text(row->getScore()->getExtra()), c.extra) << c.why;
    }
    char share[32];
    std::snprintf(share, sizeof share, "%.2f%%", c.share);
    // The share always has two decimals, so 200 / 3 reads "66.67%". The longest word follows the
    // dash, and for the player who found nothing the text ends right after the dash and its space.
    EXPECT_EQ(text(row->getDetailLabel()), std::string(share) + " - " + c.player.longest) << c.why;
  }
}

TEST(viResultPanelTableBench, ABoardWithoutWordsGivesEveryRowANoughtShare) {
  ScreenBench bench(scripted());
  installUser("ME", 5);
  for (gameType mode : {gameType::Classic, gameType::Rational, gameType::Idealist}) {
    // The empty list gives a board without words and so a maximum of 0. The player still has
    // points, words and a time, so a share worked out by plain division would be infinite or not a
    // number. All three modes have to show "0.00%" in its place.
    startMatch(mode, 15, {});
    ASSERT_EQ(GameManager::getInstance()->getGameMaxXP(), 0);
    PlayerSpec player{"A", "a", static_cast<int>(mode), 10, 2, 30000, 0, "CAT"};
    installResults({{player}, {}, {}, 1, 1, 0});
    TableStage stage(bench);
    stage.show(GameManager::getInstance()->getResultType(), QenJRResultList::getLastData()->getResults());
    EXPECT_EQ(text(stage.row(0)->getDetailLabel()), "0.00% - CAT") << "mode " << static_cast<int>(mode);
  }
}

TEST(viResultPanelTableBench, RatingsShowTheirWholePartGroupedAndTwoDecimals) {
  ScreenBench bench(scripted());
  installUser("ME", 5);
  struct Case {
    const char* rating;
    const char* whole;
    const char* decimals;
  };
  // The whole part is grouped with a dot and the decimals are shown as they come, with no zeros
  // added: "987.5" gives "5" and "1500" gives an empty text. More than two are shortened, so
  // "1500.123" gives "12".
  for (const Case& c : std::vector<Case>{{"1234.56", "1.234", "56"},
                                         {"12345.67", "12.345", "67"},
                                         {"987.5", "987", "5"},
                                         {"1500", "1.500", ""},
                                         {"1500.123", "1.500", "12"}}) {
    PlayerSpec player{"A", "a"};
    player.rating = c.rating;
    installResults({{player}, {}, {}, 1, 1, 0});
    TableStage stage(bench);
    stage.show(rt::Rating, QenJRResultList::getLastData()->getResults());
    viAllScore* score = stage.row(0)->getScore();
    EXPECT_EQ(text(score->getWhole()), c.whole) << c.rating;
    EXPECT_EQ(text(score->getDecimals()), c.decimals) << c.rating;
    EXPECT_TRUE(score->getWhole()->isVisible());
    EXPECT_FALSE(score->getValue()->isVisible());
  }
}

TEST(viResultPanelTableBench, ReusedRowsTakeTheLookOfTheirNewPlayer) {
  ScreenBench bench(scripted());
  installLevels();
  installUser("ME", 5, {"udid-2"});
  startMatch(gameType::Classic, 15);
  std::vector<PlayerSpec> players = ranked(3);
  players[0].nick = "ME";
  installResults({players, {}, {}, 1, 3, 0});
  TableStage stage(bench);
  stage.show(rt::ClassicResult, QenJRResultList::getLastData()->getResults());
  // A single row is made by hand and filled six times, which is what happens to a row that scrolls
  // out and is handed out again. A look or a friend mark left over from the player before would
  // show in the next case.
  engine::RefPtr<viResultPanelTableCell> row = viResultPanelTableCell::Create();
  const std::vector<Player*> list = QenJRResultList::getLastData()->getResults();
  struct Case {
    int index;
    int cellPosition;
    const char* look;
  };
  // One row shows in turn the user, a friend, others, and the friend again.
  for (const Case& c : std::vector<Case>{{0, 1, "self"},
                                         {2, 3, "defaultlast"},
                                         {1, 2, "friend"},
                                         {2, 2, "default"},
                                         {0, 1, "self"},
                                         {2, 1, "defaultfirst"}}) {
    row->AssignData(list[static_cast<std::size_t>(c.index)], rt::ClassicResult, c.index + 1, c.cellPosition,
                    1);
    EXPECT_EQ(shown(row->getNode()), c.look) << "player " << c.index + 1 << " at " << c.cellPosition;
    // The flag is checked next to the look because it must also go back to false once the row
    // passes from the friend to somebody else.
    EXPECT_EQ(row->getIsFriend(), std::string(c.look) == "friend");
  }
}

TEST(viResultPanelTableBench, TouchingARowTogglesAFriendOnlyWhereItMay) {
  ScreenBench bench(scripted());
  installLevels();
  startMatch(gameType::Classic, 15);
  std::vector<PlayerSpec> players = ranked(4);
  players[0].nick = "ME";
  players[2].old = true;
  installResults({players, {}, {}, 1, 4, 0});
  struct Case {
    const char* why;
    int level;
    int index;
    bool changes;
  };
  // Only the first case may change anything; each other one breaks a single condition. With 4
  // players the index 4 is the first one past the end, and -1 lies before the start, so both ends
  // of the range check are covered.
  for (const Case& c : std::vector<Case>{{"another player", kFriendsLevel, 1, true},
                                         {"below the friends' level", kFriendsLevel - 1, 1, false},
                                         {"oneself", kFriendsLevel, 0, false},
                                         {"an old version's player", kFriendsLevel, 2, false},
                                         {"beyond the list", kFriendsLevel, 4, false},
                                         {"before the list", kFriendsLevel, -1, false}}) {
    // The user is installed anew for each case with no friends, and the save mark is cleared by
    // hand. Without both, the friend added in the first case would make the later ones fail.
    installUser("ME", c.level);
    H::saveFriends = false;
    TableStage stage(bench);
    stage.show(rt::ClassicResult, QenJRResultList::getLastData()->getResults());
    bench.frame();
    // The row is touched through the table's method and not by a tap on the screen, since there is
    // no place to tap for an index outside the list.
    stage.table->touchRow(c.index);
    EXPECT_EQ(H::saveFriends, c.changes) << c.why;
    EXPECT_EQ(QenJRUserInfo::getLastData()->friends.size(), c.changes ? 1u : 0u) << c.why;
    if (c.changes) {
      // The player is stored by his id, and index 1 is "udid-2". A second touch takes the same id
      // out again, and the row returns to "default" as a middle row.
      EXPECT_EQ(QenJRUserInfo::getLastData()->friends[0], "udid-2");
      EXPECT_EQ(shown(stage.table->cellAt(c.index)->getNode()), "friend");
      // Touched again: no longer a friend.
      stage.table->touchRow(c.index);
      EXPECT_TRUE(QenJRUserInfo::getLastData()->friends.empty());
      EXPECT_EQ(shown(stage.table->cellAt(c.index)->getNode()), "default");
    }
  }
}

}  // namespace
}  // namespace results_test
