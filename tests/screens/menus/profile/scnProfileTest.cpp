// The profile screen over the real "08_profile" layout, with a new player's session from the
// reference server: the upgrade rows (prices, maxima, balances), buying a level and taking it
// back when the report fails, pro, the rating and experience texts, the score-card lock, the
// drawer by button and swipe, and replies that arrive after the screen was left.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/HLog.h"
#include "app/HState.h"
#include "app/HostBridge.h"
#include "economy/GLevels.h"
#include "economy/M.h"
#include "engine/Director.h"
#include "protocol/responses/QenJRLevelList.h"
#include "protocol/responses/QenJRUpgradeList.h"
#include "tests/screens/menus/profile/ProfileBench.h"
#include "text/C.h"
#include "text/Localization.h"
#include "ui/events/Events.h"
#include "ui/events/GameCodes.h"

namespace {

using namespace profile_test;

// Tests the profile page by changing the player's data, showing the page and reading labels,
// button states and requests back. The order matters: loadSession fills the shared last user info,
// upgrade and level lists, a test then adjusts them, and showProfile comes after, so the page
// starts from the adjusted values. Benches on Network::Server make real exchanges, while scripted
// ones hold back or fake the "ValuableSave" reply to look at the moments around it. Purchases are
// found by request tag 25. The constants are the tags of the four buy buttons.
constexpr int kExtraTime = 705, kXPBonus = 706, kPro = 708, kAddBonus = 709;

// Counts every request the bench has recorded under the tag, whatever its outcome; the comparison
// adds 1 or 0.
int requestsTagged(const ScreenBench& bench, int tag) {
  int count = 0;
  for (const auto& request : bench.requests()) count += request.tag == tag;
  return count;
}

// The index is the level already owned, so cost(0, 4) is the price of going from extra time 4 to
// 5. Slots 0, 1, 3 and 4 are extra time, XP bonus, pro and add bonus. An index past the list
// throws and fails the test.
int cost(int slot, int index) {
  return std::stoi(QenJRUpgradeList::getLastData()->getItem(slot)->costs.at(static_cast<std::size_t>(index)));
}

TEST(scnProfile, ABalanceEqualToThePriceIsEnoughAndOneLessIsNot) {
  ScreenBench bench(on(Network::Server));
  loadSession(bench, Network::Server);
  // Taken from the loaded list, so the test holds for whatever price the server sets.
  const int price = cost(0, 0);
  for (const auto& [stars, expected, enabled] : std::vector<std::tuple<int, std::string, bool>>{
           {price, "idle", true}, {price - 1, "nofunds", false}}) {
    SCOPED_TRACE(stars);
    // Changes the game's copy only; the page is then shown anew, so that each pass starts from its
    // own balance.
    QenJRUserInfo::getLastData()->stars = stars;
    showProfile(bench);
    QenUIButton* buy = button(bench, page(kExtraTime));
    EXPECT_EQ(state(buy), expected);
    EXPECT_EQ(buy->isEnabled(), enabled);
    // The price stays on the button even when the player cannot pay it.
    EXPECT_EQ(buy->getLabel(0)->getString(), C::CSFDWithFormat(price));
    if (!enabled) bench.screenshot("nofunds");
  }
}

TEST(scnProfile, EachRowShowsItsLevelValueAndNextPrice) {
  ScreenBench bench(on(Network::Server));
  loadSession(bench, Network::Server);
  inventory()->SetDouble("sExtraTime", 4);
  inventory()->SetDouble("sXPBonus", 3);
  // More than enough for the prices here, so a button that is not "idle" points to the row's level
  // and not to the balance.
  QenJRUserInfo::getLastData()->stars = 100000;
  showProfile(bench);
  // One row of the page: its buy button, value label and level indicator by tag, then the text,
  // indicator timeline and price expected. Extra time shows the level itself, XP bonus five per
  // level (3 gives +15) and add bonus one less than its level (1 gives +0).
  struct Case {
    int button, value, indicator;
    std::string shown, timeline;
    int price;
  };
  // "sAddBonus" is absent: the row reads level 1.
  const std::vector<Case> cases = {
      {kExtraTime, 208, 102, "+4\"", "4", cost(0, 4)},
      {kXPBonus, 211, 103, "+15", "3", cost(1, 3)},
      {kAddBonus, 220, 110, "+0", "0", cost(4, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    EXPECT_EQ(text(bench, page(c.value)), c.shown);
    EXPECT_EQ(state(bench.find(page(c.indicator))), c.timeline);
    EXPECT_EQ(button(bench, page(c.button))->getLabel(0)->getString(), C::CSFDWithFormat(c.price));
    EXPECT_EQ(state(button(bench, page(c.button))), "idle");
  }
  EXPECT_EQ(text(bench, page(217)), Localization::ReadString("profilelbl_pro-notactive"));
  EXPECT_EQ(text(bench, page(206)), Localization::ReadString("profilehdr_extratime"));
  EXPECT_EQ(text(bench, page(201)), Localization::ReadString("profilelbl_rating"));
  EXPECT_EQ(profile_test::text(bench, {8, 1982, 502, 201}), Localization::ReadString("profileheader"));
  EXPECT_FALSE(bench.find({8, 1982, 502, 702})->isVisible()) << "no way back but to the menu";
  EXPECT_TRUE(H::isWooden);
  bool reported = false;
  // One matching call is enough. The size is tested first, so that calls with fewer arguments are
  // not indexed past their end.
  for (const auto& call : bench.host().callsOf("analyticsLog"))
    reported |= call.arguments.size() == 2 && call.arguments[1] == HostValue(std::string("Profile"));
  EXPECT_TRUE(reported);
  bench.screenshot("rows");
}

TEST(scnProfile, BuyingTheLastExtraTimeShowsItAtOnceAndTheRowAtItsMaximum) {
  ScreenBench bench(on(Network::Scripted));
  loadSession(bench, Network::Scripted);
  // The reply is prepared but kept back until releaseAll, which lets the checks after the tap see
  // the page before the server has answered.
  bench.script().on("ValuableSave", ScriptedTransport::held(ScriptedTransport::valuableSave("OK", 50, 100)));
  // Level 14 is one below the maximum, so the price is the last of the 15 in the list, index 14.
  // The balance is set to exactly that price.
  inventory()->SetDouble("sExtraTime", 14);
  QenJRUserInfo::getLastData()->stars = cost(0, 14);
  showProfile(bench);
  ASSERT_EQ(QenJRUpgradeList::getLastData()->getItem(0)->costs.size(), 15u);
  bench.tap(page(kExtraTime));
  // Before any reply.
  EXPECT_EQ(inventory()->GetDouble("sExtraTime"), 15);
  EXPECT_EQ(text(bench, page(208)), "+15\"");
  EXPECT_EQ(state(bench.find(page(102))), "15");
  EXPECT_EQ(state(button(bench, page(kExtraTime))), "max");
  EXPECT_FALSE(button(bench, page(kExtraTime))->isEnabled());
  const std::string body = bench.script().requestsNaming("ValuableSave").at(0).body;
  // The change goes out as a negative number, the price taken off the stars.
  EXPECT_NE(body.find("\"starChange\":" + std::to_string(-cost(0, 14))), std::string::npos) << body;
  EXPECT_NE(body.find("1001"), std::string::npos) << body;
  // The count of replies let go: exactly one purchase was waiting.
  EXPECT_EQ(bench.script().releaseAll(), 1);
  bench.step(0.5);
  EXPECT_EQ(inventory()->GetDouble("sExtraTime"), 15);
  EXPECT_EQ(state(button(bench, page(kExtraTime))), "max");
  EXPECT_EQ(infoShown(), 0);
  bench.screenshot("extra-time-max");
  // At the maximum a touch sends nothing.
  bench.step(1.1);
  bench.tap(page(kExtraTime));
  bench.step(0.2);
  EXPECT_EQ(bench.script().requestsNaming("ValuableSave").size(), 1u);
}

TEST(scnProfile, ARowWhoseCostsRunOutBeforeItsMaximumIsDone) {
  ScreenBench bench(on(Network::Server));
  loadSession(bench, Network::Server);
  // A server that sells five levels of extra time, of the fifteen the game knows.
  QenJRUpgradeList::getLastData()->getItem(0)->costs.resize(5);
  // Level 5 would need the price at index 5, but the shortened list ends at index 4. The row must
  // then count as finished instead of reading past the list.
  inventory()->SetDouble("sExtraTime", 5);
  QenJRUserInfo::getLastData()->stars = 100000;
  showProfile(bench);
  EXPECT_EQ(state(button(bench, page(kExtraTime))), "max");
  EXPECT_FALSE(button(bench, page(kExtraTime))->isEnabled());
  EXPECT_EQ(text(bench, page(208)), "+5\"");
  bench.tap(page(kExtraTime));
  bench.step(0.5);
  // The tap on the finished row must not even send a report.
  EXPECT_EQ(requestsTagged(bench, 25), 0);
  EXPECT_EQ(inventory()->GetDouble("sExtraTime"), 5);
}

// Buying raises the level before the server has answered, so every way the report can fail has to
// undo it. Here 3 becomes 4 and the text +20 at the tap, then both return to 3 and +15. A refusal
// by the server ends in the same network pop-up as a lost connection.
TEST(scnProfile, AFailedOrRefusedReportTakesTheLevelBack) {
  struct Case {
    std::string what;
    ScriptedTransport::Reply reply;
  };
  const std::vector<Case> cases = {
      {"refused", ScriptedTransport::valuableSave("ERR_FUNDS", 50, 0)},
      {"server error", ScriptedTransport::serverError()},
      {"no connection", ScriptedTransport::refused()},
      {"no reply within 30 s", ScriptedTransport::held()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenBench bench(on(Network::Scripted));
    loadSession(bench, Network::Scripted);
    bench.script().on("ValuableSave", c.reply);
    inventory()->SetDouble("sXPBonus", 3);
    QenJRUserInfo::getLastData()->stars = 100000;
    showProfile(bench);
    bench.tap(page(kXPBonus));
    EXPECT_EQ(inventory()->GetDouble("sXPBonus"), 4);
    EXPECT_EQ(text(bench, page(211)), "+20");
    // The last case gets no reply at all and ends by timeout, so the limit of 40 has to stay above
    // those 30 seconds.
    ASSERT_TRUE(bench.untilRequestCompleted(25, 1, 40));
    bench.step(0.5);
    EXPECT_EQ(inventory()->GetDouble("sXPBonus"), 3);
    EXPECT_EQ(text(bench, page(211)), "+15");
    EXPECT_EQ(state(bench.find(page(103))), "3");
    EXPECT_EQ(infoShown(), tavlo2::infoPopup::kNetworkError);
    // A failed purchase report is not sent again by itself.
    EXPECT_EQ(bench.requests().back().attempts, 1);
  }
}

TEST(scnProfile, ABoughtLevelReachesTheServerAndTheBalances) {
  ScreenBench bench(on(Network::Server));
  loadSession(bench, Network::Server);
  // Kept from before the purchase, because the reply overwrites the record's balance.
  const double stars = QenJRUserInfo::getLastData()->stars;
  showProfile(bench);
  bench.tap(page(kExtraTime));
  ASSERT_TRUE(bench.settle());
  bench.step(0.5);
  EXPECT_EQ(inventory()->GetDouble("sExtraTime"), 1);
  EXPECT_EQ(QenJRUserInfo::getLastData()->stars, stars - cost(0, 0));
  // The shop button's label must follow the new balance as well as the record.
  EXPECT_EQ(text(bench, {8, 1982, scnProfile::kShopTag, 200}),
            C::CSFDWithFormat(static_cast<long>(stars) - cost(0, 0)));
  EXPECT_EQ(text(bench, page(208)), "+1\"");
  EXPECT_EQ(infoShown(), 0);
}

TEST(scnProfile, ProChangesNothingUntilTheServerConfirmsThenSelectsAvatarOne) {
  ScreenBench bench(on(Network::Server));
  loadSession(bench, Network::Server);
  // A new player has 50 gems; two adverts' rewards make the pro price.
  // One after the other: each reply carries the balance after its own change.
  for (int advert = 0; advert < 2; ++advert) {
    M::getInstance()->AddGem(5);
    ASSERT_TRUE(bench.settle());
  }
  // 50 gems and two rewards of 5 make 60. Stopping here keeps a higher pro price from looking like
  // a fault of the page.
  ASSERT_GE(QenJRUserInfo::getLastData()->gems, cost(3, 0));
  showProfile(bench);
  EXPECT_EQ(state(button(bench, page(kPro))), "idle");
  bench.tap(page(kPro));
  // Unlike the rows bought with stars, pro shows no change at the tap; label, button and avatar
  // wait for the reply.
  EXPECT_EQ(text(bench, page(217)), Localization::ReadString("profilelbl_pro-notactive"));
  EXPECT_NE(state(button(bench, page(kPro))), "max");
  EXPECT_FALSE(bench.heard(tavlo2::ev::kAvatarSelectionChanged));
  ASSERT_TRUE(bench.untilRequestCompleted(25));
  // The confirmed purchase sets off a second request, the avatar's save, so the bench settles
  // again after the purchase itself is done.
  ASSERT_TRUE(bench.settle());
  bench.step(0.5);
  EXPECT_EQ(text(bench, page(217)), Localization::ReadString("profilelbl_pro-active"));
  EXPECT_EQ(state(button(bench, page(kPro))), "max");
  EXPECT_EQ(state(bench.find(page(112))), "1");
  const auto heard = bench.heardEvents(tavlo2::ev::kAvatarSelectionChanged);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].arguments, std::vector<std::string>{"1"});
  EXPECT_EQ(QenJRUserInfo::getLastData()->getAvatar(), 1);
  // The -1 stands in when no screen is running, so the check fails instead of following a null
  // pointer.
  EXPECT_EQ(bench.running()
                ? dynamic_cast<scnProfile*>(bench.running())->getMainPanel()->getAvatar()->shownAvatar()
                : -1,
            1);
  // The avatar's request, tag 6, must have succeeded; having been sent is not enough.
  bool avatarSaved = false;
  for (const auto& request : bench.requests())
    if (request.tag == 6 && request.outcome == testing_support::BenchRequest::Outcome::Succeeded)
      avatarSaved = true;
  EXPECT_TRUE(avatarSaved);
  bench.screenshot("pro-bought");
}

TEST(scnProfile, TheRatingIsSplitIntoItsWholePartAndTwoDecimals) {
  struct Case {
    std::string rating, whole, decimals;
  };
  // The whole part gets dots between thousands. At most two decimals are kept, so 891 shows as 89;
  // a single one is not padded, so 0.5 shows "5", and a rating without a point leaves the label
  // empty.
  const std::vector<Case> cases = {{"1523.47", "1.523", "47"},
                                   {"1523", "1.523", ""},
                                   {"0.5", "0", "5"},
                                   {"1234567.891", "1.234.567", "89"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rating);
    ScreenBench bench(on(Network::Server));
    loadSession(bench, Network::Server);
    QenJRUserInfo::getLastData()->rating = c.rating;
    showProfile(bench);
    EXPECT_EQ(text(bench, page(202)), c.whole);
    EXPECT_EQ(text(bench, page(221)), c.decimals);
  }
}

TEST(scnProfile, TheExperienceBarAndPercentFollowTheProgressInTheLevel) {
  ScreenBench bench(on(Network::Server));
  loadSession(bench, Network::Server);
  const QenJRLevelList* levels = QenJRLevelList::getLastData();
  ASSERT_NE(levels, nullptr);
  // The second level's end is the third level's start, so three entries are needed.
  ASSERT_GE(levels->getItems().size(), 3u);
  // Part way into the second level.
  const double low = levels->getItems()[1]->xpofcurrentlevel, high = levels->getItems()[2]->xpofcurrentlevel;
  // Places the player 45 percent into level 2. If that level ran from 100 to 300 XP, this would be
  // 100 + 200 * 0.45 = 190.
  QenJRUserInfo::getLastData()->XP = low + (high - low) * 0.45;
  showProfile(bench);
  const double progress = G::getExperiencePercentageForLevel(QenJRUserInfo::getLastData()->XP);
  // Checks the helper's figure first, so that a wrong label or bar below can be told from wrong
  // arithmetic.
  ASSERT_NEAR(progress, 45, 0.5);
  EXPECT_EQ(text(bench, page(205)),
            C::Format(Localization::ReadString("generalpercent").c_str(), "45", nullptr));
  // Lets the bar finish growing before its width is measured against the frame.
  bench.step(1.5);
  const float frame = bench.find(page(101))->getContentSize().width;
  EXPECT_NEAR(bench.find({8, 1982, 501, 101, 100})->getContentSize().width, frame * 0.45, 2.0);
}

TEST(scnProfile, TheScoreCardIsLockedBelowItsLevelWithThatLevelShown) {
  for (const bool below : {true, false}) {
    SCOPED_TRACE(below ? "below" : "reached");
    ScreenBench bench(on(Network::Server));
    loadSession(bench, Network::Server);
    const int unlock = QenJRLevelList::GetLevelForBenefit(UNLOCK_SCORECARD);
    // The "below" case relies on a new player not having the benefit yet, which could not hold if
    // level 1 gave it.
    ASSERT_GT(unlock, 1);
    if (!below) {
      // Sets the XP to the very first point of the unlocking level, so the test also covers the
      // boundary: reaching the threshold exactly is enough.
      for (const auto& item : QenJRLevelList::getLastData()->getItems())
        if (item->level == unlock) QenJRUserInfo::getLastData()->XP = item->xpofcurrentlevel;
    }
    showProfile(bench);
    QenUIButton* scoreCard = button(bench, page(703));
    EXPECT_EQ(state(scoreCard), below ? "locked" : "idle");
    EXPECT_EQ(scoreCard->isEnabled(), !below);
    if (below) {
      EXPECT_EQ(scoreCard->getLabel(0)->getString(), C::CSFI(unlock));
      bench.screenshot("score-card-locked");
    }
  }
}

// Across the experience row, where neither the page nor the drawer has a button.
const std::vector<TagPath> kRight = {page(204), page(205)};
// The same two points in reverse; their order gives the swipe its direction.
const std::vector<TagPath> kLeft = {page(205), page(204)};

TEST(scnProfile, TheDrawerOpensAndClosesByButtonAndBySwipe) {
  ScreenBench bench(on(Network::Server));
  loadSession(bench, Network::Server);
  scnProfile* profile = showProfile(bench);
  engine::Node* drawerNode = bench.find({8, 1982, scnProfile::kDrawerTag});
  // Taken before anything moves, as the place the drawer must come back to. It is negative because
  // the closed drawer sits off the left edge.
  const float closedX = drawerNode->getPosition().x;
  ASSERT_LT(closedX, 0);
  // The flag is static and so shared by all profile screens; a newly shown page must start with it
  // false.
  EXPECT_FALSE(scnProfile::isSettingsOpen);

  bench.tap(kSettingsButton);
  // Both timelines run on the screen's own layer, not on the drawer node, so that is the path
  // waited on.
  ASSERT_TRUE(bench.untilTimelineCompleted("open", {8, 1982}));
  bench.step(0.1);
  EXPECT_TRUE(scnProfile::isSettingsOpen);
  // The drawer's tag mirrors the flag: 1 while open, 0 when closed.
  EXPECT_EQ(profile->getDrawer()->getTag(), 1);
  EXPECT_FLOAT_EQ(drawerNode->getPosition().x, 0);
  EXPECT_TRUE(bench.inputOn());

  // A swipe to the right with the drawer out changes nothing.
  bench.step(1.1);
  bench.drag(kRight);
  bench.step(0.5);
  EXPECT_TRUE(scnProfile::isSettingsOpen);
  EXPECT_FLOAT_EQ(drawerNode->getPosition().x, 0);
  // The next button touch closes it.
  bench.step(1.1);
  bench.tap(kSettingsButton);
  ASSERT_TRUE(bench.untilTimelineCompleted("close", {8, 1982}));
  EXPECT_FALSE(scnProfile::isSettingsOpen);
  EXPECT_EQ(profile->getDrawer()->getTag(), 0);
  EXPECT_FLOAT_EQ(drawerNode->getPosition().x, closedX);

  // A swipe to the left with the drawer in does nothing; to the right it opens it.
  bench.drag(kLeft);
  bench.step(0.5);
  EXPECT_FALSE(scnProfile::isSettingsOpen);
  bench.drag(kRight);
  ASSERT_TRUE(bench.untilTimelineCompleted("open", {8, 1982}));
  EXPECT_TRUE(scnProfile::isSettingsOpen);
  bench.drag(kLeft);
  ASSERT_TRUE(bench.untilTimelineCompleted("close", {8, 1982}));
  EXPECT_FALSE(scnProfile::isSettingsOpen);
}

TEST(scnProfile, TheLevelsButtonPushesTheLevelProgressByName) {
  ScreenBench bench(on(Network::Server));
  loadSession(bench, Network::Server);
  showProfile(bench);
  bench.tap(page(704));
  ASSERT_TRUE(bench.untilScreen(tavlo2::screenId::scnLevelProgress));
  EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 2u) << "pushed over the profile";
  // A name with no screen behind it does nothing but log.
  std::vector<std::string> logged;
  H::setLogSink([&logged](const std::string& line) { logged.push_back(line); });
  // Back to the profile, which the push had left underneath; the step gives the return time to
  // finish.
  engine::Director::getInstance()->popScene();
  bench.step(1.5);
  // The entry carries a name and nothing to build a screen with, so tapping the same button now
  // finds the name but gets no scene.
  tavlo2::ScreenEntry missing;
  missing.name = "scnLevelProgress";
  tavlo2::ScreenRegistry::add(std::move(missing));
  engine::Scene* profileScene = engine::Director::getInstance()->getRunningScene();
  bench.tap(page(704));
  bench.step(0.5);
  // Comparing the scene pointer shows that the profile itself is still on top and was not
  // replaced.
  EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), profileScene);
  ASSERT_FALSE(logged.empty());
  EXPECT_NE(logged.back().find("scnLevelProgress"), std::string::npos) << logged.back();
  H::setLogSink(nullptr);
}

TEST(scnProfile, AReplyAfterLeavingRunsNoCallback) {
  ScreenBench bench(on(Network::Scripted));
  loadSession(bench, Network::Scripted);
  // A refusal, held back, since this is the reply that would take the level back if the page were
  // still there.
  bench.script().on("ValuableSave",
                    ScriptedTransport::held(ScriptedTransport::valuableSave("ERR_FUNDS", 50, 0)));
  QenJRUserInfo::getLastData()->stars = 100000;
  showProfile(bench);
  bench.tap(page(kExtraTime));
  ASSERT_EQ(inventory()->GetDouble("sExtraTime"), 1);
  // Leave for another screen; then the refusal arrives.
  bench.present(engine::Scene::create());
  bench.step(0.2);
  EXPECT_EQ(bench.script().releaseAll(), 1);
  // The request itself still completes after the page has gone, so the checks below are not
  // passing just because the reply never came.
  ASSERT_TRUE(bench.untilRequestCompleted(25));
  bench.step(0.5);
  // Nobody took the level back or showed the network pop-up.
  EXPECT_EQ(inventory()->GetDouble("sExtraTime"), 1);
  EXPECT_EQ(infoShown(), 0);
}

TEST(scnProfile, ArrivingUserInfoDoesNotReplaceTheLocalChangesWhileTheScreenIsShown) {
  ScreenBench bench(on(Network::Server));
  loadSession(bench, Network::Server);
  showProfile(bench);
  // Set in the game's copy alone, so the server's answer cannot contain the 7. If the arriving
  // user info replaced the inventory, the value would be lost.
  inventory()->SetDouble("sExtraTime", 7);
  protocol::sendCommands(protocol::senders::scnDefault::RequestData);
  ASSERT_TRUE(bench.settle());
  EXPECT_EQ(inventory()->GetDouble("sExtraTime"), 7);
}

// Compares the two ends of every row. At the maximum all four buttons show "max" and are disabled;
// untouched, none shows "max" and only pro is disabled, for want of gems.
TEST(scnProfile, TheUntouchedPageAndEveryRowAtItsMaximum) {
  for (const bool full : {false, true}) {
    ScreenBench bench(on(Network::Server));
    loadSession(bench, Network::Server);
    if (full) {
      // The top level of each upgrade. The values shown follow from them: 15 gives +15, 20 times
      // five gives +100, and 6 less one gives +5. For pro, 1 means owned.
      inventory()->SetDouble("sExtraTime", 15);
      inventory()->SetDouble("sXPBonus", 20);
      inventory()->SetDouble("sPro", 1);
      inventory()->SetDouble("sAddBonus", 6);
    }
    showProfile(bench);
    for (int tag : {kExtraTime, kXPBonus, kPro, kAddBonus}) {
      SCOPED_TRACE(tag);
      EXPECT_EQ(state(button(bench, page(tag))) == "max", full);
      EXPECT_EQ(button(bench, page(tag))->isEnabled(), !full && tag != kPro);  // 50 gems: pro costs more
    }
    if (full) {
      EXPECT_EQ(text(bench, page(208)), "+15\"");
      EXPECT_EQ(text(bench, page(211)), "+100");
      EXPECT_EQ(text(bench, page(220)), "+5");
    }
    bench.screenshot(full ? "rows-at-maximum" : "rows-at-zero");
  }
}

}  // namespace
