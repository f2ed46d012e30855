// The main menu on the screen bench: its network probe and server-information check on the
// virtual clock (against the scripted transport and the reference server), its looks online,
// offline and with the shop locked, paging, navigation by the registry, the rate-us offer and
// the exit request.
#include "screens/menus/main/scnMain.h"
#include "screens/menus/popups/scnRateUs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "app/HState.h"
#include "engine/SettingsStore.h"
#include "match/GameManager.h"
#include "protocol/QenNJRValuableSave.h"
#include "protocol/QenNJResponseManager.h"
#include "protocol/RequestSenders.h"
#include "protocol/responses/QenJRServerInfo.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "protocol/responses/QenJRValuableSave.h"
#include "screens/menus/main/viMainMenuButton.h"
#include "screens/menus/main/viMainPanelProfile.h"
#include "server/app/GameServer.h"
#include "server/storage/SqliteConnection.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScreenBench.h"
#include "ui/QenUILabel.h"
#include "ui/QenUIMenuScrollView.h"
#include "ui/QenUIPager.h"
#include "ui/ScreenRegistry.h"
#include "ui/events/Events.h"
#include "ui/events/GameCodes.h"

namespace {

using testing::Contains;
using testing_support::BenchOptions;
using testing_support::BenchRequest;
using testing_support::Network;
using testing_support::ScreenBench;
using testing_support::ScriptedTransport;
using testing_support::TagPath;

// Tags the bench records with each request. sendTimes() filters on them, which lets probes, checks
// and awards be counted separately although they share one request log.
constexpr int kProbeTag = 2;
constexpr int kCheckTag = 3;
constexpr int kAwardTag = 26;
const TagPath kLayout = {QenUIViewController::kControllerTag, QenUIViewController::kLayoutTag};

// The pages tag stands twice before the card's own tag, so the path passes through two levels
// carrying that tag. Tests change cards by arithmetic, as in card(kOnlineTag + 1), which relies on
// the card tags being consecutive.
TagPath card(int tag) { return {8, 1982, scnMain::kPagesTag, scnMain::kPagesTag, tag}; }
const TagPath kProfileButton = {8, 1982, scnMain::kProfileTag, viMainPanelProfile::kButtonTag};
// Serves as the end point of the swipes: a drag from a card to this badge moves the finger left
// far enough to turn one page.
const TagPath kLevelBadge = {8, 1982, scnMain::kProfileTag, viMainPanelProfile::kLevelTag};

// Sets the network and leaves the other bench options at their defaults.
BenchOptions on(Network network) {
  BenchOptions options;
  options.network = network;
  return options;
}

// Another screen to go to: it only sets its number.
template <int Id>
class OtherScreen : public QenUIViewController {
 public:
  void FirstInit() override { screenId = Id; }
};

// The name must be exactly the one the menu asks the registry for. Id is a template parameter, so
// the scene factory needs no capture and builds a new OtherScreen when it is called.
template <int Id>
void registerStandIn(const std::string& name) {
  tavlo2::ScreenEntry entry;
  entry.name = name;
  entry.scene = [] { return QenUIViewController::sceneWith<OtherScreen<Id>>(); };
  tavlo2::ScreenRegistry::add(std::move(entry));
}

// The menu shown from its cached scene, its intro played to the end.
scnMain* showMenu(ScreenBench& bench) {
  bench.show("scnMain");
  // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and do not
  // compile in a function that returns a pointer. A failed intro is therefore reported, and the
  // test goes on with the controller.
  EXPECT_TRUE(bench.untilTimelineCompleted("intro", kLayout));
  return scnMain::cachedController();
}

// Keeps the order of the request log and the bench's clock, so the result can go straight into
// pauses(). A tag that was not sent gives an empty list.
std::vector<double> sendTimes(const ScreenBench& bench, int tag) {
  std::vector<double> times;
  for (const BenchRequest& request : bench.requests()) {
    if (request.tag == tag) times.push_back(request.sentAt);
  }
  return times;
}

// Turns n times into n - 1 gaps: {0, 2, 6} becomes {2, 4}. Starting at index 1 also covers an
// empty or one-element list, which gives no gaps.
std::vector<double> pauses(const std::vector<double>& times) {
  std::vector<double> between;
  for (std::size_t i = 1; i < times.size(); ++i) between.push_back(times[i] - times[i - 1]);
  return between;
}

// Compares the leading pauses and ignores further ones, so a test that cares about the total must
// check the count itself. The tolerance of one and a half frames leaves room for a request that
// goes out a frame late. A failed ASSERT_GE ends this helper, not the calling test.
void expectPauses(const std::vector<double>& actual, const std::vector<double>& expected) {
  ASSERT_GE(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], 1.5 * ScreenBench::kFrame) << "pause " << i;
}

// A running animation takes precedence over the last completed one, so a button that has just
// begun to change reports its new look instead of the one it is leaving.
std::string look(viMainMenuButton* button) {
  const std::string running = button->runningAnimation();
  return running.empty() ? button->lastCompletedAnimation() : running;
}

// A missing label becomes the text "(none)", so a comparison fails with a readable message instead
// of dereferencing a null pointer.
std::string label(viMainMenuButton* button, int index) {
  QenUILabel* text = button->getLabel(index);
  return text ? text->getString() : "(none)";
}

// The start-up exchange the start-up screen runs: strings, levels, the player, game info.
void startUp(ScreenBench& bench) {
  // Sending only starts the exchange. settle() then lets it finish, so the player record and level
  // list are in place before a test shows the menu or changes the record on the server.
  protocol::sendCommands(protocol::senders::scnDefault::startChecked);
  ASSERT_TRUE(bench.settle());
}

// Changes the player's record on the reference server, as matches would have.
void onServer(ScreenBench& bench, const std::string& sql) { bench.server().changeRecords(sql); }

TEST(scnMainProbe, OfflineItProbesAfter2_4_6_8_10And10Seconds) {
  ScreenBench bench(on(Network::Scripted));
  bench.script().otherwise(ScriptedTransport::serverError());
  H::isOnline = false;
  scnMain* menu = showMenu(bench);
  ASSERT_NE(menu, nullptr);
  // With pauses of 2, 4, 6, 8, 10 and 10 s the probes fall at 0, 2, 6, 12, 20, 30 and 40 s. 41 s
  // therefore takes in seven of them and stops well before the next, due at 50 s.
  bench.step(41);
  const std::vector<double> probes = sendTimes(bench, kProbeTag);
  ASSERT_EQ(probes.size(), 7u) << "one at entry and one after each pause";
  EXPECT_LT(probes.front(), ScreenBench::kFrame * 2) << "the first probe goes out at entry";
  expectPauses(pauses(probes), {2, 4, 6, 8, 10, 10});
  // Counts requests of any tag. Together with the seven probes above, it shows that a 500 is not
  // retried by the sender and that nothing else was sent.
  EXPECT_EQ(bench.script().requests().size(), 7u) << "one attempt each, every one answered with 500";
  EXPECT_TRUE(sendTimes(bench, kCheckTag).empty()) << "no server-information check while offline";
  viMainMenuButton* online = menu->getButton(scnMain::kOnlineTag);
  EXPECT_FALSE(online->isEnabled());
  EXPECT_EQ(look(online), "offline");
}

TEST(scnMainProbe, WhenTheServerIsBackTheOnlineLookReturnsAndChecksFollowEvery20Seconds) {
  ScreenBench bench(on(Network::Scripted));
  bench.script().otherwise(ScriptedTransport::serverError());
  H::isOnline = false;
  scnMain* menu = showMenu(bench);
  bench.step(13);  // probes at 0, 2, 6 and 12 s have failed
  ASSERT_EQ(sendTimes(bench, kProbeTag).size(), 4u);
  // The reply is exchanged during the 8 s pause that follows the failure at 12 s, so the next
  // probe is the first request to see it.
  bench.script().otherwise(ScriptedTransport::ok(R"({"ServerInfo":{"onlineUserCount":1234.4}})"));
  bench.step(8);  // the probe at 20 s answers
  ASSERT_EQ(sendTimes(bench, kProbeTag).size(), 5u);
  EXPECT_TRUE(H::isOnline);
  // The clock now stands at about 21 s and moves on to 66 s. Checks at 20, 40 and 60 s fit in; a
  // fourth would come at 80 s.
  bench.step(45);
  const std::vector<double> checks = sendTimes(bench, kCheckTag);
  ASSERT_EQ(checks.size(), 3u) << "one at once, then every 20 s";
  // The first check follows the answered probe within a frame or so; it does not wait for the 20 s
  // interval to pass.
  EXPECT_NEAR(checks.front(), sendTimes(bench, kProbeTag).back(), 1.5 * ScreenBench::kFrame);
  expectPauses(pauses(checks), {20, 20});
  EXPECT_EQ(sendTimes(bench, kProbeTag).size(), 5u) << "no probe while online";
  for (int tag : {scnMain::kOnlineTag, scnMain::kTopPlayersTag}) {
    EXPECT_TRUE(menu->getButton(tag)->isEnabled()) << tag;
    EXPECT_EQ(look(menu->getButton(tag)), "idle") << tag;
  }
  EXPECT_EQ(label(menu->getButton(scnMain::kOnlineTag), 0), "1234") << "the players online, a whole number";
}

// One outcome of a probe that is still under way when the player leaves the menu: its name in the
// test list and the reply let through afterwards.
struct LateProbe {
  const char* name;
  ScriptedTransport::Reply reply;
};
// GoogleTest finds PrintTo through the argument's namespace, so it has to stay beside the struct.
// Without it a failure would show the parameter as raw bytes.
void PrintTo(const LateProbe& c, std::ostream* out) { *out << c.name; }

class scnMainLateProbe : public testing::TestWithParam<LateProbe> {};

TEST_P(scnMainLateProbe, AProbeCompletingAfterTheMenuWasLeftChangesNothing) {
  ScreenBench bench(on(Network::Scripted));
  registerStandIn<tavlo2::screenId::scnGameType>("scnGameType");
  // The first request, the probe at entry, is held back without an answer. Any later request would
  // get a 500 and show up in the request count.
  bench.script().next(ScriptedTransport::held(GetParam().reply)).otherwise(ScriptedTransport::serverError());
  H::isOnline = false;
  scnMain* menu = showMenu(bench);
  // Makes sure the probe really is in flight before the menu is left; otherwise the rest of the
  // test would prove nothing.
  ASSERT_EQ(bench.script().heldCount(), 1u);
  bench.tap(card(scnMain::kTrainingTag));  // training works offline
  ASSERT_TRUE(bench.untilScreen(tavlo2::screenId::scnGameType));
  EXPECT_EQ(GameManager::getInstance()->getPlayerType(), playerType::Training);

  bench.script().releaseAll();
  // 30 s is longer than the 20 s between checks and the longest probe pause of 10 s, so a timer
  // wrongly started by the late reply would have sent a request by now.
  bench.step(30);
  EXPECT_EQ(bench.requests().size(), 1u) << "neither a check nor another probe from a menu not shown";
  EXPECT_EQ(H::activeScn, tavlo2::screenId::scnGameType);
  EXPECT_FALSE(menu->getButton(scnMain::kOnlineTag)->isEnabled()) << "the menu kept its offline look";
  // Expected for the failed reply too: while the menu is shown a failure leads to the next, longer
  // pause, but after leaving it the pause must stay at zero.
  EXPECT_EQ(menu->getRetryPause(), 0);
}

// The last argument turns each case's name into the test's suffix. GoogleTest requires these names
// to be unique within the suite and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Outcomes, scnMainLateProbe,
                         testing::Values(LateProbe{"Answered", ScriptedTransport::ok("{}")},
                                         LateProbe{"Failed", ScriptedTransport::serverError()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(scnMainLooks, OnlineItShowsThePlayersAndLocksTheShopBelowItsLevel) {
  ScreenBench bench(on(Network::Server));
  startUp(bench);
  scnMain* menu = showMenu(bench);
  viMainMenuButton* online = menu->getButton(scnMain::kOnlineTag);
  EXPECT_TRUE(online->isEnabled());
  EXPECT_EQ(look(online), "idle");
  // The reference server decides the number, so the expected text is derived from the value the
  // client holds, rounded to a whole number as the label shows it.
  const long players = std::lround(QenJRServerInfo::getOnlineUserCount());
  EXPECT_EQ(label(online, 0), std::to_string(players));
  EXPECT_EQ(label(online, 1), "PLAYERS ONLINE");
  // The second label of the top players card is empty while online; the same label reads "NO
  // CONNECTION" when the menu goes offline.
  EXPECT_EQ(label(menu->getButton(scnMain::kTopPlayersTag), 1), "");

  // A new player is on level 1; the shop opens at level 3.
  viMainMenuButton* shop = menu->getButton(scnMain::kShopTag);
  EXPECT_FALSE(shop->isEnabled());
  EXPECT_EQ(look(shop), "locked");
  EXPECT_EQ(label(shop, 0), "SHOP");
  EXPECT_EQ(label(shop, 2), "LEVEL");
  EXPECT_EQ(label(shop, 3), "3");

  // Indexed by tag minus kTrainingTag, so the order here must match the order of the tags. The
  // online card is left out because its first label shows the player count.
  const std::vector<std::string> mains = {"TRAINING", "TOP PLAYERS", "SHOP", "SETTINGS"};
  for (int tag = scnMain::kTrainingTag; tag <= scnMain::kSettingsTag; ++tag)
    EXPECT_EQ(label(menu->getButton(tag), 0), mains[static_cast<std::size_t>(tag - scnMain::kTrainingTag)]);
  bench.screenshot("online");

  // The next check gives the same looks without replaying them.
  ASSERT_TRUE(bench.untilRequestCompleted(kCheckTag));
  // An empty running animation is what proves the point: look() alone would return "locked" for a
  // card that had been locked again as well as for one left untouched.
  EXPECT_EQ(shop->runningAnimation(), "") << "the locked card did not fade in again";
  EXPECT_EQ(online->runningAnimation(), "");
  EXPECT_EQ(look(shop), "locked");
  EXPECT_EQ(sendTimes(bench, kCheckTag).size(), 1u) << "the first check comes 20 s after the first entry";
}

// A drawing surface and the width the paged view must get on it; the height is the same 420 in
// each case.
struct ViewCase {
  float width, height;
  float viewWidth;
};
void PrintTo(const ViewCase& c, std::ostream* out) { *out << c.width << "x" << c.height; }

class scnMainViewWidth : public testing::TestWithParam<ViewCase> {};

// Wider than 0.71 of its height, the drawing surface gets the wider paged view.
TEST_P(scnMainViewWidth, FollowsTheDrawingSurfacesShape) {
  ScreenBench bench;
  // The size is set before the menu is shown, so that the menu is laid out for this surface from
  // the start.
  engine::Director::getInstance()->setFrameSize({GetParam().width, GetParam().height});
  scnMain* menu = showMenu(bench);
  ASSERT_NE(menu->getMenu(), nullptr);
  EXPECT_FLOAT_EQ(menu->getMenu()->getContentSize().width, GetParam().viewWidth);
  EXPECT_FLOAT_EQ(menu->getMenu()->getContentSize().height, 420) << "the strip's height";
}

// The width-to-height ratios are 0.667, 0.71, 0.72, 0.75 and 0.5625. The second lies exactly on
// the limit and still gets 640; 0.72 is just past it and gets 768.
INSTANTIATE_TEST_SUITE_P(Surfaces, scnMainViewWidth,
                         testing::Values(ViewCase{640, 960, 640}, ViewCase{710, 1000, 640},
                                         ViewCase{720, 1000, 768}, ViewCase{768, 1024, 768},
                                         ViewCase{1080, 1920, 640}),
                         [](const auto& info) {
                           // The cast to int matters for the test name: std::to_string of a float
                           // gives "640.000000", and a dot is not allowed there.
                           return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                  std::to_string(static_cast<int>(info.param.height));
                         });

TEST(scnMainLooks, WhenTheCheckFailsTheMenuTurnsOfflineAndProbes) {
  ScreenBench bench(on(Network::Server));
  startUp(bench);
  scnMain* menu = showMenu(bench);
  // Declared in the test's own scope so that it lasts until the end, through the failed check and
  // the probes that follow.
  testing_support::RefusingPort gone;  // the server can no longer be reached
  // The address changes only after the start-up exchange and the menu's entry have succeeded, so
  // the test sees a menu that was online lose its server.
  QenNJRequestManager::setServerBaseUrl(gone.baseUrl());
  // The first check is due 20 s after entry. One second more lets it fail and the offline looks
  // finish playing.
  bench.step(21);
  EXPECT_FALSE(H::isOnline);
  viMainMenuButton* online = menu->getButton(scnMain::kOnlineTag);
  EXPECT_FALSE(online->isEnabled());
  EXPECT_EQ(label(online, 0), "PLAY ONLINE");
  EXPECT_EQ(label(online, 1), "NO CONNECTION");
  EXPECT_EQ(label(menu->getButton(scnMain::kTopPlayersTag), 1), "NO CONNECTION");
  // The profile panel's button goes offline together with the two cards, so the profile cannot be
  // opened from here either.
  EXPECT_FALSE(menu->getProfile()->getButton()->isEnabled());
  EXPECT_EQ(menu->getProfile()->getButton()->lastCompletedAnimation(), "offline");
  EXPECT_FALSE(sendTimes(bench, kProbeTag).empty()) << "probing began";
  bench.screenshot("offline");
}

// The sizes stand in card order, from the online card to the settings card, because the test
// indexes them by tag minus kOnlineTag.
struct FontCase {
  const char* name;
  std::vector<float> before;  // the five main labels' sizes when the refresh comes
  float after;
};
void PrintTo(const FontCase& c, std::ostream* out) { *out << c.name; }

class scnMainMainLabels : public testing::TestWithParam<FontCase> {};

// A label that had to shrink to its text sets the size of all five at the next refresh, and
// none is ever larger than 120.
TEST_P(scnMainMainLabels, ShareTheSmallestSizeAtMost120) {
  ScreenBench bench(on(Network::Scripted));
  // An empty object counts as a successful answer, so the check completes and refreshes the labels
  // without bringing any new values.
  bench.script().otherwise(ScriptedTransport::ok("{}"));
  H::isOnline = true;
  scnMain* menu = showMenu(bench);
  // The sizes are set after the intro, in place of those the labels got when the menu was shown.
  // The next check's refresh then has to even them out.
  for (int tag = scnMain::kOnlineTag; tag <= scnMain::kSettingsTag; ++tag)
    menu->getButton(tag)->getLabel(0)->setFontSize(
        GetParam().before[static_cast<std::size_t>(tag - scnMain::kOnlineTag)]);
  ASSERT_TRUE(bench.untilRequestCompleted(kCheckTag));
  for (int tag = scnMain::kOnlineTag; tag <= scnMain::kSettingsTag; ++tag)
    EXPECT_FLOAT_EQ(menu->getButton(tag)->getLabel(0)->getFontSize(), GetParam().after) << tag;
}

// OneShrunk takes its minimum, 30, for all five. AllLarge has a minimum of 121, which the limit
// cuts to 120. Designed is already even and below the limit, so it stays at 40.
INSTANTIATE_TEST_SUITE_P(Sizes, scnMainMainLabels,
                         testing::Values(FontCase{"OneShrunk", {40, 40, 30, 40, 40}, 30},
                                         FontCase{"AllLarge", {150, 130, 200, 121, 140}, 120},
                                         FontCase{"Designed", {40, 40, 40, 40, 40}, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(scnMainLooks, TheShopOpensAtItsLevel) {
  ScreenBench bench(on(Network::Server));
  startUp(bench);
  // The statement has no WHERE clause and changes every player row. The award level is raised
  // along with the experience so that no level gems are due. The start-up exchange runs again
  // afterwards because the client would otherwise keep the old record.
  onServer(bench, "UPDATE players SET xp = 400, award_level = 3");
  startUp(bench);
  scnMain* menu = showMenu(bench);
  viMainMenuButton* shop = menu->getButton(scnMain::kShopTag);
  EXPECT_TRUE(shop->isEnabled());
  EXPECT_EQ(look(shop), "idle");
}

TEST(scnMainPaging, ASwipePagesTheMenuMovesThePagerAndSlides) {
  ScreenBench bench(on(Network::Server));
  startUp(bench);
  scnMain* menu = showMenu(bench);
  QenUIMenuScrollView* pages = menu->getMenu();
  ASSERT_NE(pages, nullptr);
  // The drag begins on a card on purpose: it has to be taken as a swipe and must not press the
  // card under the finger.
  bench.drag({card(scnMain::kOnlineTag), kLevelBadge});  // the finger moves left
  bench.step(1);
  EXPECT_EQ(pages->getCurrentPage(), 1);
  // Turning to the next page moves the container left, so its x is negative: one page on is one
  // page width below zero.
  EXPECT_FLOAT_EQ(pages->getContainer()->getPosition().x, -QenUIMenuScrollView::pageWidth());
  // The second page has three numberings: index 1 in the scroll view, -1 in the pager, and "idle2"
  // for the pager's animation, which counts from one.
  EXPECT_EQ(menu->getPager()->getPage(), -1);
  EXPECT_EQ(menu->getPager()->lastCompletedAnimation(), "idle2");
  EXPECT_THAT(bench.sounds(), Contains("MMSlider1.mp3"));
  EXPECT_EQ(H::activeScn, tavlo2::screenId::scnMain) << "the drag started on a card but clicked nothing";
  bench.screenshot("second-page");

  // The shop's page, locked.
  for (int page = 2; page <= 3; ++page) {
    // The start must be the card now in view: for page 2 it is kOnlineTag + 1, the card on the
    // page being left. A card that has been swiped away could not be the start of the drag.
    bench.drag({card(scnMain::kOnlineTag + page - 1),
                {8, 1982, scnMain::kProfileTag, viMainPanelProfile::kLevelTag}});
    bench.step(1);
  }
  EXPECT_EQ(pages->getCurrentPage(), 3);
  EXPECT_EQ(menu->getPager()->lastCompletedAnimation(), "idle4");
  bench.screenshot("shop-locked");
}

TEST(scnMainProfile, OnTheMenuTheExperienceBarGrowsAfterAPause) {
  ScreenBench bench(on(Network::Server));
  startUp(bench);
  onServer(bench, "UPDATE players SET xp = 220, award_level = 2");  // half way from 100 to 340
  startUp(bench);
  tavlo2::registerGameScreens();
  // showMenu() would wait for the whole intro, and the bar could grow during that time. Showing
  // the screen directly keeps the bar's start observable.
  bench.show("scnMain");
  viMainPanelProfile* profile = scnMain::cachedController()->getProfile();
  engine::Node* bar = profile->getBar();
  const float start = bar->getContentSize().width;
  const float target = profile->experienceBarWidth();
  // Guards the checks below: if the bar started at its target, there would be no growth to
  // observe.
  ASSERT_GT(target, start);
  // 220 XP is 120 of the 240 points between 100 and 340, so half of 300, which is 150.
  EXPECT_FLOAT_EQ(target, 150) << "half of the 300-point frame";
  bench.step(0.25);
  EXPECT_FLOAT_EQ(bar->getContentSize().width, start) << "the bar waits 0.3 s";
  // 0.8 s after the start the bar must be somewhere between its two widths; 0.6 s later, at 1.4 s,
  // it must have arrived.
  bench.step(0.55);
  EXPECT_GT(bar->getContentSize().width, start);
  EXPECT_LT(bar->getContentSize().width, target);
  bench.step(0.6);
  EXPECT_FLOAT_EQ(bar->getContentSize().width, target);
  EXPECT_THAT(bench.visibleTexts(), Contains("2")) << "the level badge";
}

// One kind of player and the screen the online card must open for them. The user info is raw JSON,
// pasted unchanged into the reply the test parses.
struct OnlineChoice {
  const char* name;
  const char* userInfo;
  bool tutorialPlayed;
  int screen;
};
void PrintTo(const OnlineChoice& c, std::ostream* out) { *out << c.name; }

class scnMainOnlineButton : public testing::TestWithParam<OnlineChoice> {};

TEST_P(scnMainOnlineButton, OpensTheTutorialForANewPlayerElseTheGameTypes) {
  ScreenBench bench(on(Network::Scripted));
  bench.script().otherwise(ScriptedTransport::ok("{}"));
  registerStandIn<tavlo2::screenId::scnTutorial>("scnTutorial");
  registerStandIn<tavlo2::screenId::scnGameType>("scnGameType");
  // Two levels are enough here: from 0 XP the player is on level 1, from 100 XP on level 2. The
  // record goes in through the same parser that handles server replies, before the menu is shown.
  QenNJResponseManager::ParseData(
      std::string(R"({"LevelList":{"items":[{"xpofcurrentlevel":0,"levelID":1,"level":1,"benefits":""},)"
                  R"({"xpofcurrentlevel":100,"levelID":2,"level":2,"benefits":""}]},"UserInfo":)") +
      GetParam().userInfo + "}");
  // Set explicitly in both directions, so that the case does not depend on a value already in the
  // settings store.
  engine::SettingsStore::instance().setBool("pTutorial", GetParam().tutorialPlayed);
  H::isOnline = true;
  showMenu(bench);
  bench.tap(card(scnMain::kOnlineTag));
  ASSERT_TRUE(bench.untilScreen(GetParam().screen));
  EXPECT_EQ(GameManager::getInstance()->getPlayerType(), playerType::Online);
}

// The tutorial needs both conditions: level 1 and a tutorial not yet played. The second case
// removes one and the third removes the other, with 150 XP giving level 2; either is enough to
// lead to the game types.
INSTANTIATE_TEST_SUITE_P(
    Players, scnMainOnlineButton,
    testing::Values(OnlineChoice{"NewPlayer", R"({"XP":0})", false, tavlo2::screenId::scnTutorial},
                    OnlineChoice{"TutorialPlayed", R"({"XP":0})", true, tavlo2::screenId::scnGameType},
                    OnlineChoice{"LevelTwo", R"({"XP":150})", false, tavlo2::screenId::scnGameType}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(scnMainNavigation, AScreenNotBuiltYetIsLoggedAndTheMenuStays) {
  ScreenBench bench(on(Network::Scripted));
  bench.script().otherwise(ScriptedTransport::ok("{}"));
  H::isOnline = true;
  showMenu(bench);
  // A screen that is registered but cannot be made stands for one not built yet.
  tavlo2::ScreenEntry credits;
  credits.name = "scnCredits";
  credits.scene = [] { return engine::RefPtr<engine::Scene>(); };
  tavlo2::ScreenRegistry::add(std::move(credits));
  // Confirms the premise that the registry now uses this entry for the name and gets no scene from
  // it.
  ASSERT_EQ(tavlo2::ScreenRegistry::makeScene("scnCredits"), nullptr);
  // Four swipes lead from the online card to the settings card. The first is made here; the loop
  // waits a second before each further one so that the page has come to rest and the next card can
  // be dragged.
  bench.drag({card(scnMain::kOnlineTag), kLevelBadge});
  for (int page = 1; page < 4; ++page) {
    bench.step(1);
    bench.drag({card(scnMain::kOnlineTag + page), kLevelBadge});
  }
  bench.step(1.5);
  bench.tap(card(scnMain::kSettingsTag));
  bench.step(1);
  EXPECT_EQ(H::activeScn, tavlo2::screenId::scnMain);
  EXPECT_TRUE(bench.inputOn()) << "a screen that is not there must not leave the menu untouchable";
  // The name may be in any of the analytics calls, so the loop gathers over all of them and looks
  // for the screen's name inside the second argument.
  bool logged = false;
  for (const auto& call : bench.host().callsOf("analyticsLog"))
    logged |= testing_support::textOf(call.arguments.at(1)).find("scnCredits") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST(scnMainNavigation, TheShopButtonPushesTheProductTypes) {
  ScreenBench bench(on(Network::Server));
  startUp(bench);
  onServer(bench, "UPDATE players SET xp = 400, award_level = 3");
  startUp(bench);
  scnMain* menu = showMenu(bench);
  ASSERT_TRUE(menu->getButton(scnMain::kShopTag)->isEnabled());
  // Three swipes, starting on the online, training and top players cards in turn, bring the shop
  // card into view.
  for (int page = 0; page < 3; ++page) {
    bench.drag({card(scnMain::kOnlineTag + page), kLevelBadge});
    bench.step(1);
  }
  bench.tap(card(scnMain::kShopTag));
  ASSERT_TRUE(bench.untilScreen(tavlo2::screenId::scnProductType));
  // Two scenes on the stack mean the menu is still beneath the product types and can be returned
  // to by popping.
  EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 2u) << "pushed over the menu";
}

TEST(scnMainNavigation, TheProfilePanelPushesTheProfile) {
  ScreenBench bench(on(Network::Server));
  startUp(bench);
  showMenu(bench);
  bench.tap(kProfileButton);
  ASSERT_TRUE(bench.untilScreen(tavlo2::screenId::scnProfile));
  EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), 2u) << "pushed over the menu";
  bench.step(1);
  bench.screenshot("profile from the menu");
}

TEST(scnMainEntry, EveryEntryAnnouncesTheMenuAndNamesItToAnalytics) {
  ScreenBench bench(on(Network::Scripted));
  bench.script().otherwise(ScriptedTransport::ok("{}"));
  registerStandIn<tavlo2::screenId::scnGameType>("scnGameType");
  H::isOnline = true;
  showMenu(bench);
  EXPECT_EQ(bench.heardEvents(tavlo2::ev::kMainMenu).size(), 1u);
  EXPECT_TRUE(H::newGameExist);
  bench.tap(card(scnMain::kTrainingTag));
  ASSERT_TRUE(bench.untilScreen(tavlo2::screenId::scnGameType));
  // Popping brings back the same menu instead of building another, so what follows tests a second
  // entry and not a first one.
  engine::Director::getInstance()->popScene();
  ASSERT_TRUE(bench.untilScreen(tavlo2::screenId::scnMain));
  bench.step(0.5);
  EXPECT_EQ(bench.heardEvents(tavlo2::ev::kMainMenu).size(), 2u);
  int named = 0;
  for (const auto& call : bench.host().callsOf("analyticsLog")) {
    // The comparison yields 0 or 1, so the sum counts the calls whose first argument is "screen"
    // and whose second is "Menu".
    named += testing_support::textOf(call.arguments.at(0)) == "screen" &&
             testing_support::textOf(call.arguments.at(1)) == "Menu";
  }
  EXPECT_EQ(named, 2);
  // The first entry sends no check, since its first one is due after 20 s, so the one counted here
  // belongs to the return.
  EXPECT_EQ(sendTimes(bench, kCheckTag).size(), 1u) << "coming back online checks the server at once";
  EXPECT_TRUE(bench.inputOn()) << "the layout's \"reintro\" gives input back at once";
}

// The settings screen is drawn in the wooden frame; coming back from it, the menu slides in.
class WoodenScreen : public QenUIViewController {
 public:
  void FirstInit() override { screenId = tavlo2::screenId::scnCredits; }
  // Leaves the flag set when the menu comes back; the menu itself has to clear it, which the test
  // checks.
  void SetData() override { H::isWooden = true; }
};

TEST(scnMainEntry, BackFromAWoodenScreenTheMenuSlidesInBeforeInputReturns) {
  ScreenBench bench(on(Network::Scripted));
  bench.script().otherwise(ScriptedTransport::ok("{}"));
  tavlo2::ScreenEntry credits;
  credits.name = "scnCredits";
  credits.scene = [] { return QenUIViewController::sceneWith<WoodenScreen>(); };
  tavlo2::ScreenRegistry::add(std::move(credits));
  H::isOnline = true;
  scnMain* menu = showMenu(bench);
  // Four page turns to the last card, settings, whose screen is replaced above by WoodenScreen
  // under the same name.
  for (int page = 0; page < 4; ++page) {
    bench.drag({card(scnMain::kOnlineTag + page), kLevelBadge});
    bench.step(1);
  }
  bench.tap(card(scnMain::kSettingsTag));
  ASSERT_TRUE(bench.untilScreen(tavlo2::screenId::scnCredits));
  engine::Director::getInstance()->popScene();
  ASSERT_TRUE(bench.untilScreen(tavlo2::screenId::scnMain));
  // The return from this screen plays its own timeline and keeps input off until it ends; a return
  // from an ordinary screen gives input back at once.
  EXPECT_EQ(menu->runningAnimation(), "reintroCredits");
  EXPECT_FALSE(bench.inputOn());
  EXPECT_FALSE(H::isWooden) << "the menu is not wooden";
  ASSERT_TRUE(bench.untilTimelineCompleted("reintroCredits", kLayout));
  EXPECT_TRUE(bench.inputOn());
  EXPECT_EQ(menu->getMenu()->getPosition(), engine::Vec2(60, 330)) << "the strip is back in its place";
}

TEST(scnMainEntry, ExitGameIsHandedToTheHost) {
  ScreenBench bench(on(Network::Scripted));
  bench.script().otherwise(ScriptedTransport::ok("{}"));
  // Gives the host an answer without a value for this call before the menu can make it.
  bench.host().answer("ExitGame", std::monostate{});
  H::isOnline = true;
  showMenu(bench);
  EXPECT_TRUE(bench.host().callsOf("ExitGame").empty());
  tavlo2::emit(tavlo2::ev::kExitGame);
  EXPECT_EQ(bench.host().callsOf("ExitGame").size(), 1u);
}

// Levels 1 to 3, the rating benefit on level 2.
const char* kRateLevels =
    R"("LevelList":{"items":[{"xpofcurrentlevel":0,"levelID":1,"level":1,"benefits":""},)"
    R"({"xpofcurrentlevel":100,"levelID":2,"level":2,"benefits":"UNLOCK_RATE:20"},)"
    R"({"xpofcurrentlevel":300,"levelID":3,"level":3,"benefits":""}]})";

// A server reply together with whether a rate-us layer can be made, and whether the offer must
// then appear.
struct RateCase {
  const char* name;
  std::string reply;
  bool registered;  // a rate-us layer exists
  bool offered;
};
void PrintTo(const RateCase& c, std::ostream* out) { *out << c.name; }

class scnMainRateUs : public testing::TestWithParam<RateCase> {};

// Kept outside the test so the layer factory can count without a capture. It outlives a single
// case, so each run sets it back to zero.
int offersMade = 0;
constexpr int kOfferTag = 2727;

TEST_P(scnMainRateUs, TheOfferComesOnceWhenItsLevelIsReached) {
  ScreenBench bench(on(Network::Scripted));
  bench.script().otherwise(ScriptedTransport::ok("{}"));
  offersMade = 0;
  tavlo2::ScreenEntry offer;
  offer.name = "scnRateUs";
  // Without this the entry has a name but nothing to make a layer from, which is the NotBuiltYet
  // case.
  if (GetParam().registered) {
    offer.layer = [] {
      ++offersMade;
      engine::RefPtr<engine::Node> layer = engine::Node::create();
      layer->setTag(kOfferTag);
      return layer;
    };
  }
  tavlo2::ScreenRegistry::add(std::move(offer));
  QenNJResponseManager::ParseData(GetParam().reply);
  H::isOnline = true;
  scnMain* menu = showMenu(bench);  // the intro's completion asks
  menu->AnimationHandler();         // and any later completion asks again
  // The setting must agree with what was really shown. If no layer could be made it stays false,
  // so the offer is not used up and can still come later.
  EXPECT_EQ(engine::SettingsStore::instance().getBool("pRateUsShowned", false), GetParam().offered);
  EXPECT_EQ(offersMade, GetParam().offered ? 1 : 0);
  EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getChildByTag(kOfferTag) != nullptr,
            GetParam().offered);
}

// The benefit sits on level 2, which starts at 100 XP: 150 XP reaches it and 50 XP does not. The
// remaining cases lack the level list, the benefit or the layer, and each of these alone is enough
// to keep the offer away.
INSTANTIATE_TEST_SUITE_P(
    Players, scnMainRateUs,
    testing::Values(
        RateCase{"LevelReached", std::string("{") + kRateLevels + R"(,"UserInfo":{"XP":150}})", true, true},
        RateCase{"BelowItsLevel", std::string("{") + kRateLevels + R"(,"UserInfo":{"XP":50}})", true, false},
        RateCase{"NoLevelList", R"({"UserInfo":{"XP":150}})", true, false},
        RateCase{"NoRatingBenefit",
                 R"({"LevelList":{"items":[{"xpofcurrentlevel":0,"levelID":1,"level":1,"benefits":""}]},)"
                 R"("UserInfo":{"XP":150}})",
                 true, false},
        RateCase{"NotBuiltYet", std::string("{") + kRateLevels + R"(,"UserInfo":{"XP":150}})", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// With the game's own offer registered, the menu shows the real layer, once.
TEST(scnMainRateUs, TheRealOfferComesUpOverTheMenu) {
  ScreenBench bench(on(Network::Scripted));
  bench.script().otherwise(ScriptedTransport::ok("{}"));
  QenNJResponseManager::ParseData(std::string("{") + kRateLevels + R"(,"UserInfo":{"XP":150}})");
  H::isOnline = true;
  scnMain* menu = showMenu(bench);
  menu->AnimationHandler();
  engine::Scene* running = engine::Director::getInstance()->getRunningScene();
  int offers = 0;
  // Counting the children shows a second offer if there is one; getChildByTag() would find the
  // first and hide the duplicate.
  for (const auto& child : running->getChildren()) offers += child->getTag() == scnRateUs::kLayerTag ? 1 : 0;
  EXPECT_EQ(offers, 1);
  bench.step(1);
  bench.screenshot("rate-us over the menu");
}

// Level-up gems have two payers: the level-up pop-up (product 10003, its level) and the
// menu's check (product 40003, every level above the recorded award). The server pays
// each level once.
TEST(scnMainLevelGems, TheCheckPaysTheLevelsAboveTheRecordedAward) {
  ScreenBench bench(on(Network::Server));
  startUp(bench);
  // Level 4 (680 XP) with the award recorded at level 1: levels 2 and 4 give 5 gems each.
  onServer(bench, "UPDATE players SET xp = 700, award_level = 1");
  startUp(bench);
  const double gemsBefore = QenJRUserInfo::getLastData()->gems;
  showMenu(bench);
  // The first check comes 20 s after entry, and its answer is what leads to the award request.
  bench.step(21);  // the first check, and the award it starts
  ASSERT_TRUE(bench.untilRequestCompleted(kAwardTag));
  const std::vector<double> awards = sendTimes(bench, kAwardTag);
  ASSERT_EQ(awards.size(), 1u);
  const BenchRequest* award = nullptr;
  for (const BenchRequest& request : bench.requests()) {
    if (request.tag == kAwardTag) award = &request;
  }
  // Two levels at 5 gems each make 10, paid in one request that names the highest level reached,
  // 4, as the new award level.
  EXPECT_THAT(award->body,
              testing::HasSubstr(R"("gemChange":10,"starChange":0,"productID":40003,"awardLevel":4)"));
  EXPECT_EQ(award->outcome, BenchRequest::Outcome::Succeeded);
  EXPECT_DOUBLE_EQ(QenJRUserInfo::getLastData()->gems, gemsBefore + 10);
  EXPECT_THAT(bench.visibleTexts(), Contains(std::to_string(static_cast<int>(gemsBefore) + 10)))
      << "the profile panel shows the balance the reply brought";
  // The award level is now 4, equal to the player's level, so the check at about 40 s finds no
  // level above it.
  bench.step(20);  // the next check brings the new award level: nothing more to pay
  EXPECT_EQ(sendTimes(bench, kAwardTag).size(), 1u);
  EXPECT_EQ(QenJRUserInfo::getLastData()->awardLevel, 4);
  EXPECT_DOUBLE_EQ(QenJRUserInfo::getLastData()->gems, gemsBefore + 10);
}

// The pop-up's payment and the check's overlap: whichever reaches the server second, for
// the same level, is refused with "ERR_AWARDED" and pays nothing.
TEST(scnMainLevelGems, APopUpPaymentAndTheCheckForTheSameLevelPayOnce) {
  // A new bench for each order gives both runs the same starting point, with level 2 unpaid.
  for (bool popUpFirst : {true, false}) {
    SCOPED_TRACE(popUpFirst ? "pop-up first" : "check first");
    ScreenBench bench(on(Network::Server));
    startUp(bench);
    onServer(bench, "UPDATE players SET xp = 150, award_level = 1");  // level 2: 5 gems
    startUp(bench);
    QenJRUserInfo* user = QenJRUserInfo::getLastData();
    const double gemsBefore = user->gems;
    auto popUpPays = [&] {
      auto request = QenNJRValuableSave::CreateRequest();
      // The same payment as the menu's check would make: 5 gems for level 2, but under the
      // pop-up's product 10003.
      request->AddGem(5, 10003, 2);
      protocol::sendDocument(protocol::senders::viPopup::AddGem, request->getDocument(), user, nullptr,
                             &QenJRUserInfo::ValidateGemsFail);
      // A failed ASSERT inside a lambda returns from the lambda only; the test itself carries on.
      ASSERT_TRUE(bench.settle());
    };
    auto checkPays = [&] {
      user->ValidateGems();  // with the award level the client last heard: 1
      ASSERT_TRUE(bench.settle());
    };
    if (popUpFirst) {
      popUpPays();
      // Status 0 means the server accepted the payment. It is checked after the first payment so
      // that the non-zero status further down can only come from the second.
      EXPECT_EQ(QenJRValuableSave::lastStatus, 0);
      checkPays();
    } else {
      checkPays();
      EXPECT_EQ(QenJRValuableSave::lastStatus, 0);
      popUpPays();
    }
    EXPECT_NE(QenJRValuableSave::lastStatus, 0) << "the second payment was refused";
    EXPECT_DOUBLE_EQ(QenJRUserInfo::getLastData()->gems, gemsBefore + 5) << "paid once";
    // Fetches the player's record from the server again, to show that the balance and the award
    // level agree there too and are not merely the client's own count.
    protocol::sendCommands(protocol::senders::scnMain::CheckServerInfo);
    ASSERT_TRUE(bench.settle());
    EXPECT_EQ(QenJRUserInfo::getLastData()->awardLevel, 2);
    EXPECT_DOUBLE_EQ(QenJRUserInfo::getLastData()->gems, gemsBefore + 5);
  }
}

}  // namespace
