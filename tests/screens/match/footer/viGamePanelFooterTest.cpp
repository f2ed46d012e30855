// The game footer over the game screen's layout: the star count-up and the end-of-match
// save at the reference server, the experience bar across a level-up, the level-up pop-up
// and the input switch around them.
#include "screens/match/footer/viGamePanelFooter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HDevice.h"
#include "protocol/QenNJRequestManager.h"
#include "screens/menus/main/viPanelSmallAvatar.h"
#include "screens/menus/popups/scnPopup.h"
#include "screens/menus/profile/viPanelAvatar.h"
#include "tests/screens/match/endgame/EndOfMatchStage.h"
#include "tests/support/RecordingScreenPorts.h"
#include "text/C.h"
#include "ui/QenUIHelper.h"
#include "ui/ScreenRegistry.h"
#include "ui/TimelineAccess.h"

namespace {

using namespace endgame_test;
using Footer = viGamePanelFooter;
using testing_support::RecordingScreenPorts;
using testing_support::SwitchUse;

TagPath inFooter(std::vector<int> below) { return inPanel(kFooterTag, below); }

// The pointers refer to the bench's own request records. The tests therefore call this once the
// traffic has settled, and read the result before sending anything more.
std::vector<const testing_support::BenchRequest*> saves(ScreenBench& bench) {
  std::vector<const testing_support::BenchRequest*> found;
  for (const auto& request : bench.requests())
    if (request.tag == protocol::senders::viGamePanelFooter::AddBoth.tag) found.push_back(&request);
  return found;
}

// The footer's own uses of the input switch since `from`.
std::vector<SwitchUse> footerSwitches(ScreenBench& bench, double from) {
  // The bench records switch uses from the whole program, so they are filtered by the place that
  // made them. Times are absolute bench times, and callers subtract their own start to get
  // offsets.
  std::vector<SwitchUse> uses;
  for (const SwitchUse& use : bench.switchUses())
    if (use.at >= from && use.where.find("viGamePanelFooter") != std::string::npos) uses.push_back(use);
  return uses;
}

// SetData fills the strip from the last user info, so a test that needs a certain balance,
// experience or avatar must set it before calling this.
GameStage* showFooter(ScreenBench& bench) {
  GameStage* stage = bench.show<GameStage>();
  stage->footer->SetData();
  bench.step(1.2);
  return stage;
}

// The time is walked in pieces around the footer's schedule: 2.9 s is just before the count
// starts, 3.9 s is inside it, and 5.2 s is after both its end and the return of input.
TEST(FooterBench, AStarGainCountsUpFromTheShownBalanceAndIsSavedOnce) {
  ScreenBench bench(withServer());
  startSession(bench);
  QenJRUserInfo::getLastData()->stars = 1234;
  GameStage* stage = showFooter(bench);
  ASSERT_EQ(text(bench, inFooter({Footer::kStarsTag})), "1.234");
  ASSERT_NE(startMatch({{"CAT"}}), nullptr);

  // Taken before the event is emitted, so that the switch times below can be compared with
  // kStarLock and kStarUnlock as offsets from the gain.
  const double start = bench.now();
  tavlo2::emit(tavlo2::ev::kAddStar, 25);
  EXPECT_TRUE(stage->footer->starLockHeld());
  bench.step(2.9);
  EXPECT_EQ(text(bench, inFooter({Footer::kStarsTag})), "1.234") << "the count waits 3 seconds";
  bench.step(1.0);
  const std::string midway = text(bench, inFooter({Footer::kStarsTag}));
  // Excluding both ends, 1.234 and 1.234 plus 25, proves that the label passes through values in
  // between instead of jumping to the new balance.
  EXPECT_NE(midway, "1.234");
  EXPECT_NE(midway, "1.259");
  bench.step(1.3);
  EXPECT_EQ(text(bench, inFooter({Footer::kStarsTag})), "1.259");

  // Input went off at 2 seconds and on again at 5.
  const auto uses = footerSwitches(bench, start);
  // Exactly two uses means one off and one on. A third would mean that something else in the
  // footer also touched the switch during the count.
  ASSERT_EQ(uses.size(), 2u);
  EXPECT_FALSE(uses[0].enabled);
  EXPECT_NEAR(uses[0].at - start, Footer::kStarLock, 0.05);
  EXPECT_TRUE(uses[1].enabled);
  EXPECT_NEAR(uses[1].at - start, Footer::kStarUnlock, 0.05);
  EXPECT_TRUE(ScreenBench::inputOn());

  // The save travels over the network, so the request list is read only after the bench has
  // settled. One entry then shows that the count-up did not save step by step.
  bench.settle();
  const auto sent = saves(bench);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0]->body.find(R"("starChange":25,"gemChange":0,"productID":999)"), std::string::npos)
      << sent[0]->body;
  EXPECT_EQ(H::networkErrorId, "39");
  // The save's reply does not refresh the strip while the count-up owns it.
  EXPECT_EQ(text(bench, inFooter({Footer::kStarsTag})), "1.259");
}

// What a match on the server's board hands the footer at its end, through the summary.
struct EndCase {
  // The name becomes the suffix of the test's name, so it may hold only letters, digits and
  // underscores.
  const char* name;
  std::vector<std::string> found;
  std::vector<std::string> bonusWords;
  // Set on the match by hand, since no letters are bought here. It is expected back negated as the
  // save's gemChange: 2 gems used give -2.
  int gemsUsed;
  int starChange;  // of the one save; -1: no save
  bool locks;      // the star lock (input off 2 to 5 seconds)
};

// One run for each EndCase, with a fresh bench and session each time, so balances do not carry
// over from one case to the next.
class MatchEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(MatchEnd, SavesGemsAndStarsOnceAndLocksInputOnlyForStars) {
  const EndCase& c = GetParam();
  ScreenBench bench(withServer());
  startSession(bench);
  // A daily bonus would add to the result and break the exact star sums below.
  spendTodaysFreeLives();
  // A second client with the player's own udid reads the balances from the server, so the checks
  // do not rely on the app's copy of the user info.
  server_test::TestClient device = bench.server().client(QenJRUserInfo::getLastData()->udid);
  const auto balance = [&](const char* kind) {
    return device.send({{"UserInfo", ""}})["UserInfo"][kind].GetInt();
  };
  // Baselines are taken before the match, because the reference server's starting balances are not
  // fixed here. The later checks compare differences only.
  const int gemsBefore = balance("gems");
  const int starsBefore = balance("stars");
  GameStage* stage = showFooter(bench);
  Game* game = startServerMatch(bench);
  ASSERT_NE(game, nullptr);
  find(c.found, c.bonusWords);
  game->gemsUsed = c.gemsUsed;
  // Shows the balance less the gems used while the server has not yet been charged. It has to
  // follow the assignment to gemsUsed, from which the shown value is derived.
  stage->footer->SetTempGemCount();
  EXPECT_EQ(text(bench, inFooter({Footer::kGemsTag})), std::to_string(gemsBefore - c.gemsUsed));
  submitMatch(bench);

  playToSummary(bench);
  // playToSummary stops at the waiting code. The summary moves on to code 5 by itself, so the test
  // waits for that state instead of emitting it.
  ASSERT_TRUE(
      bench.stepUntil([&] { return stage->summary->getStateCode() == state::kSummaryShown; }, "code 5"));
  // Counted from the summary being shown. The 6 seconds that follow reach past the unlock at 5, so
  // a lock that was never released would show up in the last check.
  const double start = bench.now();
  bench.step(6.0);
  bench.settle();
  const auto sent = saves(bench);
  if (c.starChange < 0) {
    EXPECT_TRUE(sent.empty());
  } else {
    ASSERT_EQ(sent.size(), 1u);
    // For the third case this reads starChange 3 and gemChange -2. The second case still expects a
    // save, with starChange 0 and gemChange -3, because spent gems have to be charged even when no
    // stars were earned.
    const std::string change = R"("starChange":)" + std::to_string(c.starChange) + R"(,"gemChange":)" +
                               std::to_string(-c.gemsUsed) + R"(,"productID":999)";
    EXPECT_NE(sent[0]->body.find(change), std::string::npos) << sent[0]->body;
  }
  // The server charged the gems and paid the stars, once.
  EXPECT_EQ(balance("gems"), gemsBefore - c.gemsUsed);
  // max turns the "no save" marker -1 into 0, so that case expects an unchanged balance.
  EXPECT_EQ(balance("stars"), starsBefore + std::max(c.starChange, 0));
  // Only a use that turns input off counts as a lock. A footer that merely turns input on again
  // does not fail the cases without stars.
  bool wentOff = false;
  for (const SwitchUse& use : footerSwitches(bench, start)) wentOff = wentOff || !use.enabled;
  EXPECT_EQ(wentOff, c.locks);
  EXPECT_TRUE(ScreenBench::inputOn());
}

INSTANTIATE_TEST_SUITE_P(Matches, MatchEnd,
                         ::testing::Values(EndCase{"NothingEarnedNothingSpent", {"CAT"}, {}, 0, -1, false},
                                           // Gems bought bonus-word letters; the match earned no stars.
                                           EndCase{"GemsSpentNoStars", {"CAT", "DOG"}, {}, 3, 0, false},
                                           // GOBLIN's star and BIRD's 2 bonus stars.
                                           EndCase{"StarsAndGems", {"GOBLIN", "BIRD"}, {"BIRD"}, 2, 3, true}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

// The bar has to pass through three stages in one gain, so the test samples each frame instead of
// comparing only the start and the end.
TEST(FooterBench, ALevelUpFillsEmptiesAndRefillsTheBarThenShowsTheNextLevel) {
  ScreenBench bench(withServer());
  startSession(bench);
  tavlo2::registerGameScreens();
  QenJRUserInfo* user = QenJRUserInfo::getLastData();
  user->XP = 90;  // level 1 of a level list that starts level 2 at 100 XP
  ASSERT_EQ(user->GetLevel(), 1);
  H::lastLevel = 1;  // recorded at the submission; the user info is not refreshed yet
  showFooter(bench);
  engine::Node* fill = bench.find(inFooter({Footer::kBarTag, Footer::kBarFillTag}));
  // The bar node's own width is the 100% mark. With 90 of the 100 XP of level 1 the fill starts at
  // nine tenths of it.
  const float full = bench.find(inFooter({Footer::kBarTag}))->getContentSize().width;
  EXPECT_NEAR(fill->getContentSize().width, full * 0.9f, 0.5f);
  EXPECT_EQ(text(bench, inFooter({Footer::kLevelTag, Footer::kLevelLabelTag})), "1");
  bench.screenshot("footer-before-level-up");

  const double start = bench.now();
  // Input starts off here, so the enabled switch checked below must be the footer's own doing at
  // the end of the level-up.
  tavlo2::setEventDispatcherEnabled(false);  // as the game screen leaves it
  // 90 + 130 = 220 XP. Level 2 begins at 100, which leaves 120 of its 240 XP, so the bar must end
  // half full.
  tavlo2::emit(tavlo2::ev::kAddXp, 130);     // 220 XP: 120 of the 240 of level 2
  EXPECT_EQ(text(bench, inFooter({Footer::kLevelTag, Footer::kLevelLabelTag})), "2");
  // Frame by frame: it grows to the end, drops to nothing, and grows again to its share.
  float widest = 0;
  // Starts at the full width and is lowered only once the bar has been full. The narrow widths
  // before that, such as the initial 90%, cannot pass for the emptying.
  float narrowestAfterFull = full;
  float at1 = 0;
  while (bench.now() < start + 3.4) {
    bench.frame();
    const float width = fill->getContentSize().width;
    // Overwritten on each frame up to one second, so it ends as the width of the frame nearest to
    // that moment. Half a frame of tolerance absorbs rounding in the clock.
    if (bench.now() <= start + 1.0 + ScreenBench::kFrame / 2) at1 = width;
    // Runs before widest is updated, so the frame that first fills the bar is not itself counted
    // as one after it.
    if (widest >= full - 0.5f) narrowestAfterFull = std::min(narrowestAfterFull, width);
    widest = std::max(widest, width);
  }
  EXPECT_GT(at1, full * 0.9f);
  EXPECT_LT(at1, full);
  EXPECT_NEAR(widest, full, 0.5f) << "filled to the end";
  EXPECT_LT(narrowestAfterFull, 0.5f) << "emptied";
  // The expected width is cut to whole units before the comparison, and the tolerance of 0.5
  // covers the rest.
  EXPECT_NEAR(fill->getContentSize().width, std::trunc(full * 0.5f), 0.5f)
      << "refilled to the new level's share";
  EXPECT_EQ(QenUIHelper::PopUp, nullptr) << "the pop-up waits 3.5 seconds";
  const auto uses = footerSwitches(bench, start);
  ASSERT_FALSE(uses.empty());
  EXPECT_TRUE(uses.back().enabled);
  EXPECT_NEAR(uses.back().at - start, Footer::kLevelUpUnlock, 0.05);

  // Steps only what is left up to 3.6 s after the gain, whatever the frame loop overshot. That
  // lands just past the pop-up's delay of 3.5 s.
  bench.step(start + 3.6 - bench.now());
  auto* popup = dynamic_cast<scnPopup*>(QenUIHelper::PopUp);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getContent()->getLevel(), 2) << "the recorded level plus one";
  bench.settle();
  bench.step(1.0);
  // The pop-up's gift is saved; its reply, with the experience from before the match, does
  // not take the strip back.
  EXPECT_EQ(text(bench, inFooter({Footer::kLevelTag, Footer::kLevelLabelTag})), "2");
  EXPECT_NEAR(fill->getContentSize().width, std::trunc(full * 0.5f), 0.5f);
  bench.screenshot("footer-after-level-up");
}

// 1600 + 100 = 1700 XP crosses the 1670 of level 6. The free change must reach the inventory, be
// announced by its event and be saved in a single request.
TEST(FooterBench, TheLevelThatUnlocksNickChangesGivesOneFree) {
  ScreenBench bench(withServer());
  startSession(bench);
  tavlo2::registerGameScreens();
  QenJRUserInfo* user = QenJRUserInfo::getLastData();
  user->XP = 1600;  // level 5; level 6 (at 1670 XP) unlocks nick changes
  H::lastLevel = user->GetLevel();
  ASSERT_EQ(H::lastLevel, 5);
  // Read before the gain, because the test depends on the increase of one and not on what the
  // server's record starts with.
  const double changes = inventory()->GetDouble("sNickChange");
  showFooter(bench);
  tavlo2::emit(tavlo2::ev::kAddXp, 100);
  bench.step(3.6);
  auto* popup = dynamic_cast<scnPopup*>(QenUIHelper::PopUp);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getContent()->getLevel(), 6);
  EXPECT_TRUE(bench.heard(tavlo2::ev::kNickChangeBought));
  EXPECT_EQ(inventory()->GetDouble("sNickChange"), changes + 1);
  bench.settle();
  const auto sent = std::count_if(bench.requests().begin(), bench.requests().end(), [](const auto& request) {
    return request.tag == protocol::senders::M::InventorySaveRequest.tag;
  });
  EXPECT_EQ(sent, 1);
}

// Both gains start at the same moment, but the experience gain would finish with input on while
// the star gain still needs it off. The star gain has to win.
TEST(FooterBench, AnExperienceGainDoesNotTurnInputOnWhileAStarGainHoldsItOff) {
  ScreenBench bench(withServer());
  startSession(bench);
  spendTodaysFreeLives();
  // 10 + 20 = 30 XP stays below the 100 of level 2, so no level-up with its own unlock and pop-up
  // interferes.
  QenJRUserInfo::getLastData()->XP = 10;
  showFooter(bench);
  ASSERT_NE(startMatch({{"CAT"}}), nullptr);
  const double start = bench.now();
  tavlo2::emit(tavlo2::ev::kAddXp, 20);
  tavlo2::emit(tavlo2::ev::kAddStar, 4);
  for (double at = 0.1; at < 6.5; at += 0.1) {
    // Steps to an absolute time after the start, so rounding to frames does not add up over the
    // 6.5 seconds.
    bench.step(start + at - bench.now());
    // The margin of 0.05 s on both sides leaves out the moments of switching themselves, where one
    // frame decides the state.
    const bool locked = at > Footer::kStarLock + 0.05 && at < Footer::kStarUnlock - 0.05;
    if (locked) {
      EXPECT_FALSE(ScreenBench::inputOn()) << "at " << at;
    }
  }
  EXPECT_TRUE(ScreenBench::inputOn());
  const auto uses = footerSwitches(bench, start);
  ASSERT_FALSE(uses.empty());
  EXPECT_TRUE(uses.back().enabled);
  // The last footer switch is the star unlock, so the experience gain neither released input
  // earlier for good nor switched it again later.
  EXPECT_NEAR(uses.back().at - start, Footer::kStarUnlock, 0.05);
}

// The avatar: the display on screens of type 3, the small avatar on the others.
class FooterAvatar : public ::testing::TestWithParam<int> {};

TEST_P(FooterAvatar, ShowsThePlayersAvatarInTheKindOfTheScreenType) {
  const int screenType = GetParam();
  ScreenBench bench(withServer());
  startSession(bench);
  // Screen type and avatar number are set before the stage is shown, since building and filling
  // the footer is what selects the kind of avatar.
  H::_screenType = screenType;
  QenJRUserInfo::getLastData()->avatar = 4;
  GameStage* stage = showFooter(bench);
  engine::Node* avatar = bench.find(inFooter({Footer::kAvatarTag}));
  if (screenType == Footer::kDisplayScreenType) {
    ASSERT_NE(stage->footer->getAvatar(), nullptr);
    EXPECT_EQ(stage->footer->getSmallAvatar(), nullptr);
    EXPECT_EQ(stage->footer->getAvatar()->shownAvatar(), 4);
    EXPECT_EQ(avatar, stage->footer->getAvatar()->getNode());
  } else {
    ASSERT_NE(stage->footer->getSmallAvatar(), nullptr);
    EXPECT_EQ(stage->footer->getAvatar(), nullptr);
    EXPECT_EQ(avatar, stage->footer->getSmallAvatar()->getNode());
    // Joining the finished and the running timeline accepts "4" in either state, but fails if a
    // different one is also present.
    EXPECT_EQ(tavlo2::timeline::lastCompleted(avatar) + tavlo2::timeline::running(avatar), "4");
  }
  EXPECT_TRUE(stage->footer->bindingFaults().empty());
  bench.screenshot(screenType == Footer::kDisplayScreenType ? "footer-avatar-display"
                                                            : "footer-small-avatar");
}

// 3 is the display type, and 0 stands for the other screen types.
INSTANTIATE_TEST_SUITE_P(ScreenTypes, FooterAvatar, ::testing::Values(0, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Type" + std::to_string(info.param);
                         });

TEST(FooterBench, AFailedSaveShowsTheNetworkError) {
  ScreenBench bench(withServer());
  RecordingScreenPorts ports;
  startSession(bench);
  showFooter(bench);
  ASSERT_NE(startMatch({{"CAT"}}), nullptr);
  // Changed only after the session has loaded, so the start-up requests succeed and the save is
  // the one that cannot connect.
  QenNJRequestManager::setServerBaseUrl("http://127.0.0.1:1");
  tavlo2::emit(tavlo2::ev::kAddStar, 3);
  bench.settle();
  bench.step(6.0);
  EXPECT_EQ(ports.information(), std::vector<int>{tavlo2::infoPopup::kNetworkError});
  // The user info still holds the balance without the gain, so the 3 stars are added here before
  // formatting. The strip keeps its count-up result although the save failed.
  EXPECT_EQ(text(bench, inFooter({Footer::kStarsTag})),
            C::CSFDWithFormat(static_cast<long>(QenJRUserInfo::getLastData()->stars) + 3))
      << "the balance shown is not rolled back";
}

}  // namespace
