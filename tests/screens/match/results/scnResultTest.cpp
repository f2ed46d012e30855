// The results screen on the bench: its sound by rank, the gem reward, the tabs with their
// lists, notes and locks, friends added from the list and saved once on leaving, and the
// countdown that takes the screen away before the next window.
#include "screens/match/results/scnResult.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/HState.h"
#include "engine/SettingsStore.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "screens/match/missions/viBonusAnim.h"
#include "tests/screens/match/results/ResultsBench.h"
#include "text/C.h"
#include "ui/QenUILabel.h"
#include "ui/QenUISwitchButton.h"
#include "ui/events/GameCodes.h"

namespace results_test {
namespace {

using ::testing::Contains;
using ::testing::Not;

// The whole text has to match, so a search for "1 PLAYERS" does not find "11 PLAYERS". It looks at
// what is visible at the moment of the call, so a test that has just tapped something steps the
// bench first.
bool shows(const ScreenBench& bench, const std::string& text) {
  const std::vector<std::string> texts = bench.visibleTexts();
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The last turn of the input switch by the results screen: it leaves input on for the
// screen below (which may turn it off again as it enters).
bool leftInputOn(const ScreenBench& bench) {
  // The uses are walked from the newest to the oldest and the first one made in scnResult.cpp
  // decides, whatever other screens did with the switch afterwards. With no use from that file the
  // answer is false, so a results screen that never touched the switch fails the same check as one
  // that left input off.
  const std::vector<testing_support::SwitchUse>& uses = bench.switchUses();
  for (auto use = uses.rbegin(); use != uses.rend(); ++use)
    if (use->where.find("scnResult.cpp") != std::string::npos) return use->enabled;
  return false;
}

int count(const std::vector<std::string>& items, const std::string& item) {
  return static_cast<int>(std::count(items.begin(), items.end(), item));
}

// A friend list save names the friends in its parameters.
std::vector<ScriptedTransport::Sent> friendSaves(ScreenBench& bench) {
  return bench.script().requestsNaming("FriendSave");
}

// What the results tests start from: screens, texts, levels and the user "ME" installed, with a
// friend save answered by success. The bench is built in the initializer list because the body
// already scripts its transport. The default level of 5 is high enough for both the network and
// the friends tab, which the tab tests open by tapping.
struct Visit {
  explicit Visit(int level = 5, const std::vector<std::string>& friends = {}) : bench(scripted()) {
    installScreens();
    bench.script().on("FriendSave", ScriptedTransport::ok(R"({"FriendSave":{}})"));
    installTexts();
    installLevels();
    installUser("ME", level, friends);
  }
  ScreenBench bench;
};

// The ranks sit on both sides of each limit: 3 and 4 part the two sounds, 10 and 11 part the
// second sound from silence. Both sounds are counted for each rank, so an entry at rank 3 that
// also played the top-ten sound would fail, as would one that played its own sound twice.
TEST(scnResultBench, EntryPlaysTheSoundOfTheRank) {
  struct Case {
    int rank;
    const char* sound;  // "" none
  };
  for (const Case& c : std::vector<Case>{{1, "ResultTop3.mp3"},
                                         {3, "ResultTop3.mp3"},
                                         {4, "ResultTop10.mp3"},
                                         {10, "ResultTop10.mp3"},
                                         {11, ""}}) {
    Visit visit;
    startMatch(gameType::Classic, 15);
    // The values are, in order, the whole list, the same-network list, the friends list, the
    // user's rank, the number of players and the gems earned. The rank is given on its own and
    // need not agree with a row in the list.
    installResults({ranked(12), {}, {}, c.rank, 12, 0});
    ASSERT_NE(pushResults(visit.bench), nullptr);
    const std::vector<std::string> sounds = visit.bench.sounds();
    EXPECT_EQ(count(sounds, "ResultTop3.mp3"), std::string(c.sound) == "ResultTop3.mp3" ? 1 : 0) << c.rank;
    EXPECT_EQ(count(sounds, "ResultTop10.mp3"), std::string(c.sound) == "ResultTop10.mp3" ? 1 : 0) << c.rank;
  }
}

// A run with no gems and a run with 2 go through the same steps. The user starts with 50 gems, so
// the balance stays at 50 in the first run and becomes 52 in the second, where the bonus animation
// is also present.
TEST(scnResultBench, TheGemRewardComesAfterTwoSecondsAndGrowsTheCachedBalance) {
  for (int earned : {0, 2}) {
    Visit visit;
    startMatch(gameType::Classic, 15);
    installResults({ranked(3), {}, {}, 2, 3, earned});
    visit.bench.show<Below>();
    visit.bench.step(0.5);
    // The screen is pushed here by hand so that the time since the push is known exactly: 1.8
    // seconds for the check before the reward, then 0.4 more, which makes 2.2 and lies past the
    // two seconds.
    engine::Director::getInstance()->pushScene(scnResult::scene());
    visit.bench.step(1.8);
    EXPECT_EQ(QenJRUserInfo::getLastData()->gems, 50) << "before two seconds";
    EXPECT_EQ(viBonusAnim::current(), nullptr);
    visit.bench.step(0.4);
    EXPECT_EQ(QenJRUserInfo::getLastData()->gems, 50 + earned);
    EXPECT_EQ(viBonusAnim::current() != nullptr, earned > 0);
    if (earned > 0) visit.bench.screenshot("gem-reward");
  }
}

TEST(scnResultBench, EachTabShowsItsListNoteTitleAndCount) {
  Visit visit;
  startMatch(gameType::Classic, 15);
  std::vector<PlayerSpec> all = ranked(6);
  // The second player becomes the user himself and is the one row in both shorter lists. A list
  // that holds nobody but the user still shows its row, and the note about missing friends or
  // network players appears with it.
  all[1].nick = "ME";
  all[1].udid = "self-udid";
  installResults({all, {all[1]}, {all[1]}, 2, 480, 0});
  scnResult* screen = pushResults(visit.bench);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(shows(visit.bench, "CLASSIC RESULTS"));
  struct Case {
    int tab;
    int tag;
    int rows;
    bool noFriends;
    bool noNetwork;
    const char* title;
    const char* count;
    const char* shot;
  };
  // The tab of all players comes last because the screen opens on it when no tab is remembered, so
  // each of the three taps is a real change. The 480 is the number of players given with the
  // results, while the table has 6 rows. The other two tabs count their own single row.
  for (const Case& c :
       std::vector<Case>{{1, 702, 1, false, true, "SAME NETWORK", "1 PLAYERS", "tab-network"},
                         {2, 703, 1, true, false, "FRIENDS", "1 PLAYERS", "tab-friends"},
                         {0, 701, 6, false, false, "ALL PLAYERS", "480 PLAYERS", "tab-all"}}) {
    visit.bench.tap(tabPath(c.tag));
    visit.bench.step(0.3);
    EXPECT_EQ(screen->getTable()->getTableView()->numberOfCells(), c.rows) << c.shot;
    EXPECT_EQ(screen->getNoFriendsNote()->isVisible(), c.noFriends) << c.shot;
    EXPECT_EQ(screen->getNoNetworkNote()->isVisible(), c.noNetwork) << c.shot;
    EXPECT_TRUE(shows(visit.bench, c.title)) << c.shot;
    EXPECT_TRUE(shows(visit.bench, c.count)) << c.shot;
    // The fallback of -1 is no valid tab. With 0 as the fallback, a choice that was never stored
    // would pass for the tab of all players.
    EXPECT_EQ(engine::SettingsStore::instance().getInt(scnResult::kSelectedTabKey, -1), c.tab);
    EXPECT_EQ(screen->getResultPanel()->getTabs()->getState(), c.tab);
    visit.bench.screenshot(c.shot);
  }
  EXPECT_TRUE(visit.bench.missingTimelines().empty());
}

TEST(scnResultBench, TheRememberedTabOpensTheScreen) {
  Visit visit;
  // The setting has to be written before the screen is pushed, since the tab is chosen on entry
  // and nothing is tapped in this test. The friends list has 3 rows against 5 in the whole list,
  // so the row count and "3 PLAYERS" both tell which list is open.
  engine::SettingsStore::instance().setInt(scnResult::kSelectedTabKey, 2);
  startMatch(gameType::Classic, 15);
  std::vector<PlayerSpec> all = ranked(5);
  installResults({all, {}, {all[0], all[2], all[3]}, 2, 5, 0});
  scnResult* screen = pushResults(visit.bench);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->getResultPanel()->getTabs()->getState(), 2);
  EXPECT_EQ(screen->getTable()->getTableView()->numberOfCells(), 3);
  EXPECT_FALSE(screen->getNoFriendsNote()->isVisible());
  EXPECT_TRUE(shows(visit.bench, "FRIENDS"));
  EXPECT_TRUE(shows(visit.bench, "3 PLAYERS"));
}

TEST(scnResultBench, TabsStayLockedBelowTheirLevels) {
  struct Case {
    int level;
    bool networkLocked;
    bool friendsLocked;
    const char* shot;
  };
  // The levels are the ones where something changes: one below the network level both tabs are
  // locked, at the network level only the friends tab is, and at the friends level neither. The
  // order of the cases relies on the network level being the lower of the two.
  for (const Case& c : std::vector<Case>{{kNetworkLevel - 1, true, true, "locked-tabs"},
                                         {kNetworkLevel, false, true, "friends-locked"},
                                         {kFriendsLevel, false, false, ""}}) {
    Visit visit(c.level);
    startMatch(gameType::Classic, 15);
    // The three lists have different lengths, 4, 2 and 3, so that the number of cells shows which
    // one the table holds. After the tap on a locked friends tab it must still be 4.
    installResults({ranked(4), ranked(2), ranked(3), 2, 4, 0});
    scnResult* screen = pushResults(visit.bench);
    ASSERT_NE(screen, nullptr);
    viResultPanelResult* panel = screen->getResultPanel();
    EXPECT_EQ(panel->getTab(1)->isEnabled(), !c.networkLocked) << c.level;
    EXPECT_EQ(panel->getTab(2)->isEnabled(), !c.friendsLocked) << c.level;
    if (c.networkLocked) {
      EXPECT_EQ(shown(panel->getTab(1)->getNode()), "locked");
      // A locked tab carries the level that opens it in place of its usual caption, as a bare
      // number.
      EXPECT_EQ(panel->getTab(1)->getLabel()->getString(), std::to_string(kNetworkLevel));
    }
    if (c.friendsLocked) {
      EXPECT_EQ(shown(panel->getTab(2)->getNode()), "locked");
      EXPECT_EQ(panel->getTab(2)->getLabel()->getString(), std::to_string(kFriendsLevel));
      // A locked tab answers no touch.
      visit.bench.tap(tabPath(viResultPanelResult::kFriendsTab));
      visit.bench.step(0.3);
      EXPECT_EQ(panel->getTabs()->getState(), 0);
      EXPECT_EQ(screen->getTable()->getTableView()->numberOfCells(), 4);
    }
    if (c.shot[0]) visit.bench.screenshot(c.shot);
  }
}

// Locking stops a tab from being chosen by touch but does not overrule the remembered choice. The
// friends tab is therefore disabled and on at the same time, with its 2 rows in the table, until
// another tab is tapped. From then on it looks locked and a tap leaves the 4 rows of the whole
// list in place.
TEST(scnResultBench, ARememberedTabThatIsLockedIsStillShownAsSelected) {
  Visit visit(kFriendsLevel - 1);
  engine::SettingsStore::instance().setInt(scnResult::kSelectedTabKey, 2);
  startMatch(gameType::Classic, 15);
  std::vector<PlayerSpec> all = ranked(4);
  installResults({all, {}, {all[1], all[2]}, 2, 4, 0});
  scnResult* screen = pushResults(visit.bench);
  ASSERT_NE(screen, nullptr);
  viResultPanelResult* panel = screen->getResultPanel();
  EXPECT_FALSE(panel->getTab(2)->isEnabled());
  EXPECT_EQ(panel->getTabs()->getState(), 2);
  EXPECT_EQ(panel->getTab(2)->getState(), QenUISwitchButton::on);
  EXPECT_EQ(screen->getTable()->getTableView()->numberOfCells(), 2);
  // The open tab is left by another one, and the locked one cannot be chosen again.
  visit.bench.tap(tabPath(viResultPanelResult::kAllTab));
  visit.bench.step(0.3);
  EXPECT_EQ(panel->getTabs()->getState(), 0);
  EXPECT_EQ(panel->getTab(2)->getState(), QenUISwitchButton::off);
  EXPECT_EQ(shown(panel->getTab(2)->getNode()), "locked");
  visit.bench.tap(tabPath(viResultPanelResult::kFriendsTab));
  visit.bench.step(0.3);
  EXPECT_EQ(panel->getTabs()->getState(), 0);
  EXPECT_EQ(screen->getTable()->getTableView()->numberOfCells(), 4);
}

// The same results screen is visited twice. In the first visit one friend is added and the user's
// own row is tapped as well. In the second visit nothing is touched. The match clock is set to
// only 6 seconds so that the countdown itself ends each visit.
TEST(scnResultBench, AFriendAddedFromTheListIsSavedOnceOnLeavingAndAnUnchangedListNever) {
  Visit visit;
  startMatch(gameType::Classic, 6);
  std::vector<PlayerSpec> all = ranked(5);
  all[0].nick = "ME";
  installResults({all, {}, {}, 1, 5, 0});
  scnResult* screen = pushResults(visit.bench);
  ASSERT_NE(screen, nullptr);
  // Row 2 is the third player, "udid-3", which is the name looked for in the saved request later
  // on.
  visit.bench.tap(rowPath(2));
  visit.bench.step(0.3);
  EXPECT_EQ(shown(screen->getTable()->cellAt(2)->getNode()), "friend");
  // The user himself is no friend of his.
  visit.bench.tap(rowPath(0));
  visit.bench.step(0.3);
  EXPECT_EQ(shown(screen->getTable()->cellAt(0)->getNode()), "self");
  EXPECT_TRUE(friendSaves(visit.bench).empty()) << "nothing is sent while the screen shows";
  visit.bench.screenshot("self-and-friend-rows");
  // The save belongs to leaving, so the test waits for the screen below and then lets the bench
  // settle before it counts requests. Counting earlier could miss a request that is still under
  // way.
  ASSERT_TRUE(visit.bench.untilScreen(Below::kId));
  visit.bench.settle();
  const std::vector<ScriptedTransport::Sent> saves = friendSaves(visit.bench);
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_NE(saves[0].body.find("udid-3"), std::string::npos) << saves[0].body;
  EXPECT_TRUE(leftInputOn(visit.bench));

  // The next visit changes nothing and sends nothing.
  startMatch(gameType::Classic, 6);
  installResults({all, {}, {}, 1, 5, 0});
  engine::Director::getInstance()->pushScene(scnResult::scene());
  visit.bench.step(1.0);
  // The same object is running again, so anything it kept from the first visit is still there. A
  // mark for unsaved friends that was not cleared after the first save would send a second one
  // here.
  ASSERT_EQ(visit.bench.running(), screen) << "the one results screen, shown again";
  EXPECT_EQ(shown(screen->getTable()->cellAt(2)->getNode()), "friend") << "a friend now";
  ASSERT_TRUE(visit.bench.untilScreen(Below::kId));
  visit.bench.settle();
  // The count covers both visits, so 1 means that the second visit added nothing to the save of
  // the first.
  EXPECT_EQ(friendSaves(visit.bench).size(), 1u);
}

TEST(scnResultBench, TheCountdownRunsUntilHalfASecondIsLeftThenTheScreenLeaves) {
  Visit visit;
  startMatch(gameType::Classic, 8);
  installResults({ranked(3), {}, {}, 2, 3, 0});
  scnResult* screen = pushResults(visit.bench);
  ASSERT_NE(screen, nullptr);
  QenUILabel* time = screen->getResultPanel()->getTimer()->getTimeLabel();
  ASSERT_NE(time, nullptr);
  // Part of the 8 seconds has gone by when pushResults returns, so the label starts at 6 here.
  // Three more seconds on the bench must take exactly 3 off it, which ties the label to the match
  // clock.
  EXPECT_EQ(time->getString(), "6");
  visit.bench.step(3.0);
  EXPECT_EQ(time->getString(), "3");
  ASSERT_TRUE(visit.bench.untilTimelineCompleted("outro", screenPath({})));
  // The time left is compared with "at most" because the bench moves in frames and the outro
  // starts on the first frame at or below the limit, not exactly on it. The label already shows 0
  // while a fraction of a second remains.
  EXPECT_LE(G::getRemaningTime(), scnResult::kOutroBefore);
  EXPECT_EQ(time->getString(), "0");
  visit.bench.step(0.2);
  EXPECT_EQ(H::activeScn, Below::kId);
  EXPECT_TRUE(leftInputOn(visit.bench));
}

TEST(scnResultBench, WithLessThanHalfASecondLeftTheOutroRunsAtOnce) {
  Visit visit;
  startMatch(gameType::Classic, 0.3);
  installResults({ranked(3), {}, {}, 2, 3, 0});
  visit.bench.show<Below>();
  visit.bench.step(0.1);
  // The match begins with 0.3 seconds and the screen below uses 0.1 of them, so about 0.2 are left
  // at the push. That is under the half second the outro needs, and there is no countdown to wait
  // for.
  engine::Director::getInstance()->pushScene(scnResult::scene());
  visit.bench.step(0.2);
  EXPECT_FALSE(ScreenBench::inputOn()) << "nothing is touched while the screen leaves";
  ASSERT_TRUE(visit.bench.untilScreen(Below::kId, 2.0));
  EXPECT_TRUE(leftInputOn(visit.bench));
}

// One match of each mode is shown with the same players, and the table, the user's own line, the
// row badges and the header must all agree on the kind. The user is the second player and "udid-3"
// the third, so rows 1 and 2 have to look like "self" and "friend" in every mode.
TEST(scnResultBench, EveryMatchKindShowsItsRowsAndThePlayersOwnLine) {
  struct Case {
    gameType mode;
    int kind;
    const char* badge;
    const char* header;
    const char* shot;
  };
  for (const Case& c :
       std::vector<Case>{{gameType::Classic, 6, "classic", "CLASSIC RESULTS", "kind-6-classic"},
                         {gameType::Rational, 7, "rational", "RATIONAL RESULTS", "kind-7-rational"},
                         {gameType::Idealist, 8, "idealist", "IDEALIST RESULTS", "kind-8-idealist"},
                         {gameType::Survival, 9, "survival", "SURVIVAL RESULTS", "kind-9-survival"}}) {
    Visit visit(5, {"udid-3"});
    startMatch(c.mode, 15);
    // The score is written into the running game, so this has to come after startMatch. The old
    // version of the sixth player and the idealist time of the seventh are there for the
    // screenshot; no check below reads those rows.
    GameManager::getInstance()->getGame()->classicScore = 7;
    std::vector<PlayerSpec> all = ranked(8, static_cast<int>(c.mode));
    all[1].nick = "ME";
    all[5].old = true;
    all[6].idealist = 95000;
    installResults({all, {}, {}, 2, 8, 0});
    scnResult* screen = pushResults(visit.bench);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getTable()->getResultType(), c.kind);
    EXPECT_EQ(screen->getPlayerPanel()->getKind(), c.kind);
    EXPECT_EQ(shown(screen->getPlayerPanel()->getRow()), "result");
    EXPECT_EQ(screen->getPlayerPanel()->getRankLabel()->getString(), "2");
    EXPECT_EQ(
        shown(screen->getTable()->cellAt(0)->getRow()->getChildByTag(viResultPanelTableCell::kModeBadgeTag)),
        c.badge);
    EXPECT_EQ(shown(screen->getTable()->cellAt(1)->getNode()), "self");
    EXPECT_EQ(shown(screen->getTable()->cellAt(2)->getNode()), "friend");
    EXPECT_TRUE(shows(visit.bench, c.header));
    visit.bench.screenshot(c.shot);
    EXPECT_TRUE(visit.bench.missingTimelines().empty());
  }
}

}  // namespace
}  // namespace results_test
