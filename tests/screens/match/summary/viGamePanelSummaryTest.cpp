// The end-of-match summary over the game screen's layout: its bonuses, the more-time offer
// bought at the reference server, and the next-game prompt.
#include "screens/match/summary/viGamePanelSummary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/Inventory.h"
#include "protocol/QenNJRequestManager.h"
#include "protocol/responses/QenJRUpgradeList.h"
#include "tests/screens/match/endgame/EndOfMatchStage.h"
#include "tests/support/RecordingScreenPorts.h"
#include "ui/QenUIButton.h"
#include "ui/TimelineAccess.h"

namespace {

using namespace endgame_test;
using Summary = viGamePanelSummary;
using testing_support::RecordingScreenPorts;

// Two tags with nearly the same name take part: the plain one finds the panel on the stage, and
// the one from Summary finds the block inside that panel's container. An empty list of further
// tags gives the path of the block itself, which the tests use to ask whether it is visible.
TagPath inSummary(std::vector<int> below) {
  std::vector<int> path = {Summary::kContainerTag, Summary::kSummaryTag};
  path.insert(path.end(), below.begin(), below.end());
  return inPanel(kSummaryTag, path);
}
TagPath inOffer(std::vector<int> below) {
  std::vector<int> path = {Summary::kContainerTag, Summary::kMoreTimeTag};
  path.insert(path.end(), below.begin(), below.end());
  return inPanel(kSummaryTag, path);
}
TagPath inPrompt(std::vector<int> below) {
  std::vector<int> path = {Summary::kContainerTag, Summary::kNextGameTag};
  path.insert(path.end(), below.begin(), below.end());
  return inPanel(kSummaryTag, path);
}
// A badge is judged by the last animation it has finished, so this is only useful after the bench
// has stepped past the summary's intro. Asked too early, it gives the look from before.
std::string badge(ScreenBench& bench, int tag) {
  return tavlo2::timeline::lastCompleted(bench.find(inSummary({tag})));
}

// The XP of the found words and the bonus are kept apart because the summary shows them in
// separate labels. Their sum is what the total must read and what is sent on.
struct BonusCase {
  const char* name;
  std::vector<BoardWord> board;
  std::vector<std::string> found;
  std::vector<std::string> bonusWords;
  double xpBonusLevel;
  bool freeLife;
  int xp;
  int bonus;
  std::vector<int> badgesOn;  // of 100 (bonus words), 101 (XP bonus), 102 (daily), 103 (bonus stars)
};

class SummaryBonuses : public ::testing::TestWithParam<BonusCase> {};

TEST_P(SummaryBonuses, AreAddedToTheMatchesXPAndShown) {
  const BonusCase& c = GetParam();
  ScreenBench bench(withServer());
  startSession(bench);
  // The free life is either given or used up in every case, because it alone decides the daily
  // bonus. Left as the session brought it, the expected bonus would not be fixed.
  c.freeLife ? giveFreeLife() : spendTodaysFreeLives();
  inventory()->SetDouble("sXPBonus", c.xpBonusLevel);
  GameStage* stage = bench.show<GameStage>();
  ASSERT_NE(startMatch(c.board), nullptr);
  find(c.found, c.bonusWords);
  // The XP of the match is checked before the summary starts, so a board that is worth something
  // else is reported here and not as a wrong bonus later.
  ASSERT_EQ(GameManager::getInstance()->getGameXP(), c.xp);

  playToSummary(bench);
  bench.step(1.0);  // outro, code 5, intro
  ASSERT_EQ(stage->summary->getStateCode(), state::kSummaryShown);
  EXPECT_TRUE(bench.find(inSummary({}))->isVisible());
  EXPECT_FALSE(bench.find(inOffer({}))->isVisible());
  EXPECT_EQ(text(bench, inSummary({Summary::kXPTitleTag})), "XP");
  EXPECT_EQ(text(bench, inSummary({Summary::kXPValueTag})), std::to_string(c.xp));
  EXPECT_EQ(text(bench, inSummary({Summary::kBonusXPTag})), std::to_string(c.bonus));
  EXPECT_EQ(text(bench, inSummary({Summary::kBarTag, Summary::kTotalXPTag})), std::to_string(c.xp + c.bonus));
  for (int tag : {Summary::kBonusWordsBadgeTag, Summary::kXPBonusBadgeTag, Summary::kDailyBonusBadgeTag,
                  Summary::kBonusStarsBadgeTag}) {
    const bool on = std::find(c.badgesOn.begin(), c.badgesOn.end(), tag) != c.badgesOn.end();
    EXPECT_EQ(badge(bench, tag), on ? "on" : "off") << "badge " << tag;
  }
  const auto xpSent = bench.heardEvents(tavlo2::ev::kAddXp);
  // A match worth nothing sends no XP event at all, not one with a zero. Otherwise there is a
  // single event with the whole sum, for example 120 + 12 = 132 in the "xp-bonus" case, and not
  // one event for each part.
  if (c.xp + c.bonus == 0) {
    EXPECT_TRUE(xpSent.empty());
  } else {
    ASSERT_EQ(xpSent.size(), 1u);
    EXPECT_EQ(xpSent[0].arguments, std::vector<std::string>{std::to_string(c.xp + c.bonus)});
  }
  bench.screenshot(std::string("summary-") + c.name);
}

// The first case has upgrade level 3 and the day's free life and still shows no badge, since both
// bonuses are a share of the match's XP and that is 0. With two bonus words the extra is 2 times
// 30, so 60 on top of 2 XP. With upgrade level 2 it is 10 % of 120, so 12.
INSTANTIATE_TEST_SUITE_P(
    Matches, SummaryBonuses,
    ::testing::Values(BonusCase{"nothing", {{"CAT"}, {"DOGFISH", 3, 2}}, {}, {}, 3, true, 0, 0, {}},
                      // 1 + 1 XP and 30 for each bonus word; 2 + 1 bonus stars.
                      BonusCase{"two-bonus-words",
                                {{"CAT", 1, 0, 2}, {"DOG", 1, 0, 1}, {"FISH"}},
                                {"CAT", "DOG"},
                                {"CAT", "DOG"},
                                0,
                                false,
                                2,
                                60,
                                {100, 103}},
                      // 57 + 43 + 13 + 7 XP, counted twice by the day's free life.
                      BonusCase{"daily",
                                {{"ABCDEFGHIJ"}, {"ABCDEFGHI", 2}, {"ABCDEF", 3}, {"ABCDE"}},
                                {"ABCDEFGHIJ", "ABCDEFGHI", "ABCDEF", "ABCDE"},
                                {},
                                0,
                                true,
                                120,
                                120,
                                {102}},
                      // 5 % per upgrade level of 120, then the day's bonus.
                      BonusCase{"xp-bonus",
                                {{"ABCDEFGHIJ"}, {"ABCDEFGHI", 2}, {"ABCDEF", 3}, {"ABCDE"}},
                                {"ABCDEFGHIJ", "ABCDEFGHI", "ABCDEF", "ABCDE"},
                                {},
                                2,
                                false,
                                120,
                                12,
                                {101}}),
    [](const ::testing::TestParamInfo<BonusCase>& info) {
      // A test name may hold only letters, digits and underscores, so the hyphens are taken out:
      // "two-bonus-words" runs as "twobonuswords". The screenshots keep the name with its hyphens.
      std::string name = info.param.name;
      std::erase(name, '-');
      return name;
    });

TEST(SummaryBench, TheStarsGoToTheFooterAtOnceAndSparkleThreeSecondsLater) {
  ScreenBench bench(withServer());
  startSession(bench);
  spendTodaysFreeLives();
  bench.show<GameStage>();
  // GOBLIN brings 1 star and DOGFISH 2. BIRD has 4 bonus stars, which count because it is also
  // named among the bonus words. Together they make the 7 that goes to the footer.
  ASSERT_NE(startMatch({{"GOBLIN", 3, 1}, {"DOGFISH", 3, 2}, {"BIRD", 1, 0, 4}}), nullptr);
  find({"GOBLIN", "DOGFISH", "BIRD"}, {"BIRD"});
  playToSummary(bench);
  // The XP event marks the start of the summary's animation, and the times below are measured from
  // it. The stars must be sent at the very same moment, which is why the two event times are
  // compared for equality.
  ASSERT_TRUE(bench.stepUntil([&] { return bench.heard(tavlo2::ev::kAddXp); }, "the summary's animation"));
  const double start = bench.now();
  const auto stars = bench.heardEvents(tavlo2::ev::kAddStar);
  ASSERT_EQ(stars.size(), 1u);
  EXPECT_EQ(stars[0].arguments, std::vector<std::string>{"7"}) << "3 stars and 4 bonus stars";
  EXPECT_EQ(stars[0].at, bench.heardEvents(tavlo2::ev::kAddXp)[0].at);
  EXPECT_EQ(text(bench, inSummary({Summary::kTotalStarsTag})), "7");
  EXPECT_EQ(text(bench, inSummary({Summary::kBonusStarsTag})), "4");
  EXPECT_EQ(badge(bench, Summary::kBonusStarsBadgeTag), "on");

  // The sounds are read again on every call, so the same helper can be used before and after the
  // sparkle.
  const auto played = [&](const char* file) {
    const auto sounds = bench.sounds();
    return std::count(sounds.begin(), sounds.end(), std::string(file));
  };
  EXPECT_EQ(played("Bar.mp3"), 1);
  EXPECT_EQ(played("StarParticle.mp3"), 0);
  engine::Node* particles = bench.find(inSummary({Summary::kStarParticlesTag}));
  // 2.9 seconds stop just short of the three at which the particles appear, and 0.3 more pass it.
  // The picture and the sound are checked on both sides, so neither may come early.
  bench.step(2.9);
  EXPECT_FALSE(particles->isVisible());
  EXPECT_EQ(played("StarParticle.mp3"), 0);
  bench.step(0.3);
  EXPECT_TRUE(particles->isVisible());
  EXPECT_EQ(played("StarParticle.mp3"), 1);
  bench.screenshot("summary-stars");
  // The bench is taken to 5.2 seconds after the start, whatever has been stepped so far. By then
  // the particles are hidden again and the bar has come to rest.
  bench.step(start + 5.2 - bench.now());
  EXPECT_FALSE(particles->isVisible());
  // The bar has run down to its rest.
  EXPECT_FLOAT_EQ(bench.find(inSummary({Summary::kBarTag, Summary::kBarFillTag}))->getContentSize().width,
                  Summary::kBarRestWidth);
}

// The offer at an extra-time level with a star balance.
struct OfferCase {
  const char* name;
  int level;
  int stars;  // the player's balance at the server
  const char* look;
  bool buyable;
  const char* price;
  const char* lookAfter;  // once bought
};

class MoreTimeOffer : public ::testing::TestWithParam<OfferCase> {};

TEST_P(MoreTimeOffer, ShowsItsPriceOrWhyNotAndBuysWhenItCan) {
  // The offer is reached without playing: the state codes are sent one after another, in the order
  // in which a match ends. The level and the stars are the only things that change between the
  // cases.
  const OfferCase& c = GetParam();
  ScreenBench bench(withServer());
  RecordingScreenPorts ports;
  startSession(bench);
  // The balance and the level are written at the server, since the purchase is decided there. The
  // check on the next line makes sure that the device knows the level too before the stage is
  // shown.
  onServer(bench, "UPDATE players SET stars = " + std::to_string(c.stars) +
                      R"(, inventory = '{"sExtraTime":)" + std::to_string(c.level) + "}'");
  ASSERT_EQ(inventory()->GetDouble("sExtraTime"), c.level);
  GameStage* stage = bench.show<GameStage>();
  ASSERT_NE(startMatch({{"CAT"}}), nullptr);
  tavlo2::emit(tavlo2::ev::kStateChanged, state::kPlayBegins);
  tavlo2::emit(tavlo2::ev::kStateChanged, state::kPlayOver);
  tavlo2::emit(tavlo2::ev::kStateChanged, state::kGamePanelsOut);
  bench.step(2.1);  // the word table holds touches for 2 seconds
  QenUIButton* buy = stage->summary->getBuyButton();
  EXPECT_TRUE(bench.find(inOffer({}))->isVisible());
  EXPECT_EQ(text(bench, inOffer({Summary::kTitleTag})), "MORE TIME?");
  EXPECT_EQ(text(bench, inOffer({Summary::kButtonTag, 1982, Summary::kCaptionTag})), "BUY SECONDS");
  EXPECT_EQ(stage->summary->getBuyLook(), c.look);
  EXPECT_EQ(tavlo2::timeline::lastCompleted(buy->getNode()), c.look);
  EXPECT_EQ(buy->isEnabled(), c.buyable);
  EXPECT_FALSE(stage->summary->getNextButton()->isEnabled());
  // With all levels bought there is no price, so the label is left out of the check.
  if (*c.price) {
    EXPECT_EQ(text(bench, inOffer({Summary::kButtonTag, 1982, Summary::kPriceTag})), c.price);
  }
  bench.screenshot(std::string("offer-") + c.name);

  const double starsBefore = QenJRUserInfo::getLastData()->stars;
  // The button is tapped in every case, also when it is disabled. For those cases the test goes on
  // to show that no request was sent and that the level is unchanged, and it ends there.
  bench.tap(inOffer({Summary::kButtonTag}));
  bench.settle();
  bench.step(0.5);
  // Requests are picked by tag 31, the one the purchase is sent under, because other traffic may
  // be recorded as well.
  const auto saves = std::count_if(bench.requests().begin(), bench.requests().end(),
                                   [](const auto& request) { return request.tag == 31; });
  if (!c.buyable) {
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(inventory()->GetDouble("sExtraTime"), c.level);
    return;
  }
  ASSERT_EQ(saves, 1);
  const std::string body = bench.requests().back().body;
  EXPECT_NE(body.find(R"("starChange":-)" + std::string(c.price)), std::string::npos) << body;
  EXPECT_NE(body.find(R"("productID":1001)"), std::string::npos) << body;
  EXPECT_EQ(ports.information(), std::vector<int>{tavlo2::infoPopup::kExtraTime});
  // A purchase has to agree in several places: the request names the price as a negative change of
  // stars, the device has one level more, and its balance is lower by the same amount. In the
  // first case that is 200 - 100 = 100 stars.
  EXPECT_EQ(inventory()->GetDouble("sExtraTime"), c.level + 1);
  EXPECT_EQ(QenJRUserInfo::getLastData()->stars, starsBefore - std::stoi(c.price));
  EXPECT_EQ(stage->summary->getPrice(), std::stoi(c.price));
  // The next level's price against what is left, or bought out after the last level.
  EXPECT_EQ(tavlo2::timeline::lastCompleted(buy->getNode()), c.lookAfter);
  EXPECT_FALSE(buy->isEnabled());
}

// After the first purchase 100 stars are left and the next level costs 150, so the button turns to
// "nofunds". After the last one the level is 15 and the look is "max", whatever is left. The
// button is disabled either way. The player with 5000 stars shows that being bought out comes
// before having the money.
INSTANTIATE_TEST_SUITE_P(Levels, MoreTimeOffer,
                         ::testing::Values(OfferCase{"first", 0, 200, "idle", true, "100", "nofunds"},
                                           OfferCase{"nofunds", 8, 200, "nofunds", false, "500", ""},
                                           // The last of 15 prices is still for sale.
                                           OfferCase{"last", 14, 900, "idle", true, "800", "max"},
                                           OfferCase{"max", 15, 5000, "max", false, "", ""}),
                         [](const ::testing::TestParamInfo<OfferCase>& info) { return info.param.name; });

// A purchase that did not happen: the connection is refused, or the server refuses it.
class RefusedPurchase : public ::testing::TestWithParam<bool> {};

// Both ways of failing must end in the same place: the old level, the network error popup and a
// button that fits the balance. The levels differ so that the price is within the real balance in
// one case and above it in the other.
TEST_P(RefusedPurchase, TakesTheLevelBackAndOffersTheButtonAgain) {
  const bool serverRefuses = GetParam();
  ScreenBench bench(withServer());
  RecordingScreenPorts ports;
  startSession(bench);
  // 150 stars of the 200 the player has; 250 of 200 when the server refuses, the device
  // believing it has more.
  const int level = serverRefuses ? 3 : 1;
  inventory()->SetDouble("sExtraTime", level);
  // For the refusal only the device's own balance is raised, so the button is enabled for a price
  // of 250 that the server's 200 stars do not cover. For the other case the address is changed
  // after the session has started, to a port where nothing answers.
  if (serverRefuses)
    QenJRUserInfo::getLastData()->stars = 5000;  // more than the server holds: an overdraft
  else
    QenNJRequestManager::setServerBaseUrl("http://127.0.0.1:1");
  GameStage* stage = bench.show<GameStage>();
  ASSERT_NE(startMatch({{"CAT"}}), nullptr);
  for (int code : {state::kPlayBegins, state::kPlayOver, state::kGamePanelsOut})
    tavlo2::emit(tavlo2::ev::kStateChanged, code);
  bench.step(2.1);
  QenUIButton* buy = stage->summary->getBuyButton();
  ASSERT_TRUE(buy->isEnabled());

  bench.tap(inOffer({Summary::kButtonTag}));
  // These two checks come straight after the tap, before the bench settles, so they see the state
  // while the request is open: the button is off against a second tap and the new level is already
  // in the inventory.
  EXPECT_FALSE(buy->isEnabled()) << "one attempt at a time";
  EXPECT_EQ(inventory()->GetDouble("sExtraTime"), level + 1) << "written before the request";
  bench.settle();
  bench.step(0.5);
  EXPECT_EQ(ports.information(), std::vector<int>{tavlo2::infoPopup::kNetworkError});
  // The level written ahead of the request is taken back after the failure. Left in place, it
  // would give the player a level that was never paid for.
  EXPECT_EQ(inventory()->GetDouble("sExtraTime"), level);
  // Offered again, at the balance the device now holds: the server's refusal brings the
  // real one, too low for this level.
  if (serverRefuses) {
    // The refusal replaces the 5000 stars on the device with the server's 200. The button is then
    // judged by the new balance, and 200 against 250 leaves it disabled. When the server cannot be
    // reached the balance stays, and the same level can be tried again.
    EXPECT_EQ(QenJRUserInfo::getLastData()->stars, 200);
    EXPECT_FALSE(buy->isEnabled());
    EXPECT_EQ(tavlo2::timeline::lastCompleted(buy->getNode()), "nofunds");
  } else {
    EXPECT_TRUE(buy->isEnabled());
    EXPECT_EQ(tavlo2::timeline::lastCompleted(buy->getNode()), "idle");
  }
  // The error is stored under the number of the request that failed, the same 31 that marks the
  // purchase.
  EXPECT_EQ(H::networkErrorId, "31");
  bench.screenshot(serverRefuses ? "offer-refused" : "offer-unreachable");
}

INSTANTIATE_TEST_SUITE_P(Refusals, RefusedPurchase, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "ByTheServer" : "Unreachable";
                         });

TEST(SummaryBench, TheNextGamePromptStartsTheNextMatch) {
  ScreenBench bench(withServer());
  startSession(bench);
  spendTodaysFreeLives();
  GameStage* stage = bench.show<GameStage>();
  ASSERT_NE(startMatch({{"CAT"}}, playerType::Training), nullptr);
  playToSummary(bench);
  bench.step(2.0);
  tavlo2::emit(tavlo2::ev::kStateChanged, state::kFinal);
  // The prompt belongs to code 88, which the summary sends by itself some time after the final
  // phase. The test waits for it to be the latest state code and does not rely on a fixed delay.
  ASSERT_TRUE(bench.stepUntil(
      [&] {
        return bench.heardEvents(tavlo2::ev::kStateChanged).back().arguments ==
               std::vector<std::string>{"88"};
      },
      "the summary's code 88"));
  bench.step(1.0);
  EXPECT_TRUE(bench.find(inPrompt({}))->isVisible());
  EXPECT_FALSE(bench.find(inSummary({}))->isVisible());
  EXPECT_EQ(text(bench, inPrompt({Summary::kTitleTag})), "TIME IS UP");
  EXPECT_EQ(text(bench, inPrompt({Summary::kButtonTag, 1982, 200})), "NEXT GAME");
  // The offer's button shares the panel with the prompt, so it has to be off while the prompt is
  // shown.
  EXPECT_FALSE(stage->summary->getBuyButton()->isEnabled());
  bench.screenshot("next-game");
  bench.tap(inPrompt({Summary::kButtonTag}));
  // The tap must send code 11 at once; no step of the bench lies between the tap and the check.
  EXPECT_EQ(bench.heardEvents(tavlo2::ev::kStateChanged).back().arguments, std::vector<std::string>{"11"});
}

TEST(SummaryBench, OfflineTheNextGameButtonComesAtTheFinalPhase) {
  ScreenBench bench(withServer());
  startSession(bench);
  // The session is started online and the connection is dropped before the stage is shown, so the
  // panel goes through the whole end of the match offline.
  H::isOnline = false;  // the connection was lost since
  GameStage* stage = bench.show<GameStage>();
  ASSERT_NE(startMatch({{"CAT"}}, playerType::Training), nullptr);
  find({"CAT"});
  // Each code gets 0.6 seconds before the next one. After the last of them the prompt is already
  // visible in place of the summary, with the title for training, but its button is not.
  for (int code : {state::kPlayBegins, state::kPlayOver, state::kGamePanelsOut}) {
    tavlo2::emit(tavlo2::ev::kStateChanged, code);
    bench.step(0.6);
  }
  QenUIButton* next = stage->summary->getNextButton();
  EXPECT_TRUE(bench.find(inPrompt({}))->isVisible());
  EXPECT_EQ(text(bench, inPrompt({Summary::kTitleTag})), "TRAINING OVER");
  EXPECT_FALSE(next->isVisible());
  // The remaining phases are sent in their usual order to show that none of them brings out the
  // button early or sends XP for the word that was found. Only the final phase makes the button
  // visible and enabled, and it does so without a step in between.
  tavlo2::emit(tavlo2::ev::kStateChanged, state::kEndPanelsIn);
  tavlo2::emit(tavlo2::ev::kStateChanged, state::kWaiting);
  tavlo2::emit(tavlo2::ev::kStateChanged, state::kSummaryShown);
  bench.step(1.0);
  EXPECT_FALSE(bench.heard(tavlo2::ev::kAddXp)) << "training earns nothing";
  tavlo2::emit(tavlo2::ev::kStateChanged, state::kFinal);
  EXPECT_TRUE(next->isVisible());
  EXPECT_TRUE(next->isEnabled());
  bench.screenshot("next-game-offline");
}

}  // namespace
