// The main menu's display panels over their real layouts: the top-player badge, trophy,
// level badge, small avatar and the profile panel's nick and experience bar.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/HLayout.h"
#include "protocol/QenNJResponseManager.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "screens/menus/main/scnMain.h"
#include "screens/menus/main/viMainPanelProfile.h"
#include "screens/menus/main/viPaneLevel.h"
#include "screens/menus/main/viPanelSmallAvatar.h"
#include "screens/menus/main/viPanelTopPlayer.h"
#include "screens/menus/main/viPanelTrophies.h"
#include "tests/support/ScreenBench.h"
#include "ui/QenUILabel.h"
#include "ui/TimelineAccess.h"

namespace {

using testing_support::ScreenBench;

// Three levels: 0, 100 and 300 XP.
const char* kLevels = R"("LevelList":{"items":[{"xpofcurrentlevel":0,"levelID":1,"level":1,"benefits":""},)"
                      R"({"xpofcurrentlevel":100,"levelID":2,"level":2,"benefits":"GIVE_GEMS:5"},)"
                      R"({"xpofcurrentlevel":300,"levelID":3,"level":3,"benefits":"UNLOCK_SHOP"}]})";

// Takes the inside of the UserInfo object, without its braces. The level list is sent along every
// time, so progress within a level can be worked out whatever the test sets. Passing
// "rating":"999" gives {"LevelList":{...},"UserInfo":{"rating":"999"}}.
void userInfo(const std::string& members) {
  QenNJResponseManager::ParseData(std::string("{") + kLevels + R"(,"UserInfo":{)" + members + "}}");
}

// A standalone layout shown in the bench's scene, so that its timelines advance.
engine::Node* showLayout(ScreenBench& bench, const std::string& name) {
  engine::RefPtr<engine::Scene> scene = engine::Scene::create();
  engine::RefPtr<engine::Node> root = H::readFile(name);
  root->setPosition(320, 480);
  scene->addChild(root.get());
  bench.present(scene);
  return root.get();
}

// Prefers the running timeline and falls back to the last completed one, so a check holds whether
// or not the animation has ended by then. An empty string means that no timeline has run.
std::string shownTimeline(engine::Node* root) {
  const std::string running = tavlo2::timeline::running(root);
  return running.empty() ? tavlo2::timeline::lastCompleted(root) : running;
}

struct RatingCase {
  const char* rating;
  const char* timeline;  // "" leaves the badge as it was
};
// Found by the test framework through the argument's type; without it a failing case would be
// printed as raw bytes.
void PrintTo(const RatingCase& c, std::ostream* out) { *out << "rating " << c.rating; }

class TopPlayerBadge : public testing::TestWithParam<RatingCase> {};

// Each case starts from a badge already showing "10" for 1600, then applies its own rating. That
// earlier state is what makes "left as it was" visible for ratings that pick no timeline.
TEST_P(TopPlayerBadge, ShowsTheShareOfTheRating) {
  ScreenBench bench;
  engine::Node* root = showLayout(bench, viPanelTopPlayer::kLayout);
  engine::RefPtr<viPanelTopPlayer> badge = viPanelTopPlayer::createWithNode(root);
  EXPECT_TRUE(badge->bindingFaults().empty());
  // A badge that already shows a share keeps it when the rating falls below 1000.
  userInfo(R"("rating":"1600")");
  badge->setRatingPercantage();
  bench.step(0.5);
  ASSERT_EQ(shownTimeline(root), "10");

  userInfo(std::string(R"("rating":")") + GetParam().rating + "\"");
  badge->setRatingPercantage();
  bench.step(0.5);
  // An empty expectation turns into "10", the share left over from 1600. The case 1500 also
  // expects "10", but by its own rating.
  const std::string expected = *GetParam().timeline ? GetParam().timeline : "10";
  EXPECT_EQ(shownTimeline(root), expected) << "rating " << GetParam().rating;
  EXPECT_TRUE(root->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Ratings, TopPlayerBadge,
                         testing::Values(RatingCase{"999", ""}, RatingCase{"1000", "50"},
                                         RatingCase{"1249", "50"}, RatingCase{"1250", "25"},
                                         RatingCase{"1500", "10"}, RatingCase{"2000", "5"},
                                         RatingCase{"2299.5", "5"}, RatingCase{"2300", "1"},
                                         RatingCase{"not a number", ""}),
                         [](const auto& info) { return "Rating" + std::to_string(info.index); });

// The same rating of 999 as above, but on a fresh badge: with no earlier share to keep, it stays
// hidden and starts no timeline.
TEST(TopPlayerBadge, StaysHiddenForAPlayerBelow1000) {
  ScreenBench bench;
  engine::Node* root = showLayout(bench, viPanelTopPlayer::kLayout);
  engine::RefPtr<viPanelTopPlayer> badge = viPanelTopPlayer::createWithNode(root);
  userInfo(R"("rating":"999")");
  badge->setRatingPercantage();
  bench.step(0.5);
  EXPECT_FALSE(root->isVisible());
  EXPECT_EQ(shownTimeline(root), "");
}

TEST(Trophies, StartEmptyAndShowOnlyTheTwoKnownCups) {
  ScreenBench bench;
  engine::Node* root = showLayout(bench, viPanelTrophies::kLayout);
  engine::RefPtr<viPanelTrophies> trophy = viPanelTrophies::createWithNode(root);
  EXPECT_TRUE(trophy->bindingFaults().empty());
  EXPECT_EQ(shownTimeline(root), "empty");
  // The order of the steps matters, as each unknown number follows a known one and must leave its
  // cup in place: 0 and 3 keep rating1 from 1, and -1 keeps xp1 from 2.
  for (auto [n, shown] : {std::pair{1, "rating1"}, {0, "rating1"}, {3, "rating1"}, {2, "xp1"}, {-1, "xp1"}}) {
    trophy->SetTrophy(n);
    bench.step(0.2);
    EXPECT_EQ(shownTimeline(root), shown) << "after SetTrophy(" << n << ")";
  }
}

TEST(LevelBadge, PopsInWithTheLevel) {
  ScreenBench bench;
  engine::Node* root = showLayout(bench, viPaneLevel::kLayout);
  engine::RefPtr<viPaneLevel> badge = viPaneLevel::createWithNode(root);
  EXPECT_TRUE(badge->bindingFaults().empty());
  badge->SetLevel("12");
  // Read with no step in between, while the timeline is still running. The timeline is "lvl1" even
  // for level 12; only the label carries the number.
  EXPECT_EQ(tavlo2::timeline::running(root), "lvl1");
  EXPECT_EQ(static_cast<QenUILabel*>(root->getChildByTag(viPaneLevel::kLevelLabelTag))->getString(), "12");
  // No other text may be visible, such as a placeholder left in the layout.
  EXPECT_EQ(bench.visibleTexts(), std::vector<std::string>{"12"});
}

TEST(SmallAvatar, RunsTheAvatarsTimelineAndHidesForNone) {
  ScreenBench bench;
  engine::Node* root = showLayout(bench, viPanelSmallAvatar::kLayout);
  engine::RefPtr<viPanelSmallAvatar> avatar = viPanelSmallAvatar::createWithNode(root);
  // The timeline is named after the avatar's number, so 7 runs "7".
  avatar->SetAvatar(7);
  bench.step(0.2);
  EXPECT_EQ(shownTimeline(root), "7");
  // Hiding takes effect at once, with no step needed.
  avatar->SetAvatar(-1);
  EXPECT_FALSE(root->isVisible());
  // A real avatar after -1 has to make the panel visible again, not just run its timeline.
  avatar->SetAvatar(3);
  bench.step(0.2);
  EXPECT_TRUE(root->isVisible()) << "a panel reused for another player shows that one's avatar";
  EXPECT_EQ(shownTimeline(root), "3");
  avatar->SetAvatar(99);  // no such avatar: the last one stays
  bench.step(0.2);
  EXPECT_EQ(shownTimeline(root), "3");
}

struct NickCase {
  const char* nick;
  bool shrinks;
};
// Prints the length instead of the nick, because the byte count is what decides the case.
void PrintTo(const NickCase& c, std::ostream* out) { *out << std::string(c.nick).size() << " bytes"; }

class ProfileNick : public testing::TestWithParam<NickCase> {};

// Counted in bytes, not letters: eight Turkish letters of two bytes each are a long nick.
TEST_P(ProfileNick, ALongNickGetsASmallerFont) {
  ScreenBench bench;
  // The nick goes into the JSON unescaped, so a case must not contain quotes or backslashes.
  userInfo(std::string(R"("nick":")") + GetParam().nick + "\"");
  engine::RefPtr<engine::Node> menu = H::readFile("03_main");
  engine::Node* panelNode = menu->getChildByTag(scnMain::kProfileTag);
  // The designed size is read before the panel is created, because creating it already measures
  // the nick and may shrink the font of this same label.
  const float designed =
      static_cast<QenUILabel*>(panelNode->getChildByTag(viMainPanelProfile::kNickTag))->getFontSize();
  engine::RefPtr<viMainPanelProfile> panel = viMainPanelProfile::createWithNode(panelNode);
  EXPECT_TRUE(panel->bindingFaults().empty());
  EXPECT_FLOAT_EQ(panel->getNickLabel()->getFontSize(),
                  GetParam().shrinks ? designed - viMainPanelProfile::kLongNickShrink : designed)
      << GetParam().nick << " is " << std::string(GetParam().nick).size() << " bytes";
}

// The limit lies between 14 and 15 bytes. ÇAĞRI has five letters in 7 bytes and keeps its size;
// the eight two-byte letters make 16 bytes and shrink, though a count of letters would let them
// pass.
INSTANTIATE_TEST_SUITE_P(Nicks, ProfileNick,
                         testing::Values(NickCase{"ABCDEFGHIJKLMN", false}, NickCase{"ABCDEFGHIJKLMNO", true},
                                         NickCase{"ÇAĞRI", false}, NickCase{"ÖĞÜŞÇİĞÜ", true},
                                         NickCase{"", false}),
                         [](const auto& info) {
                           // The byte count serves as the name, so two nicks of equal length in
                           // bytes would clash. The present cases give 14, 15, 7, 16 and 0.
                           return std::to_string(std::string(info.param.nick).size()) + "Bytes";
                         });

// The menu is built once: a nick changed later is measured again at the refresh.
TEST(ProfileNickRefresh, ANickChangedLaterIsMeasuredAgain) {
  ScreenBench bench;
  userInfo(R"("nick":"SHORT")");
  engine::RefPtr<engine::Node> menu = H::readFile("03_main");
  engine::RefPtr<viMainPanelProfile> panel =
      viMainPanelProfile::createWithNode(menu->getChildByTag(scnMain::kProfileTag));
  // SHORT is only 5 bytes, so the label still has its designed size here and can serve as the base
  // for every later comparison.
  const float designed = panel->getNickLabel()->getFontSize();
  // Two long nicks in a row show that the shrink is taken from the designed size and does not add
  // up from one refresh to the next. The last nick, 11 bytes, must bring the full size back.
  for (auto [nick, size] : {std::pair{"ABCDEFGHIJKLMNO", designed - viMainPanelProfile::kLongNickShrink},
                            {"ABCDEFGHIJKLMNOP", designed - viMainPanelProfile::kLongNickShrink},
                            {"SHORT AGAIN", designed}}) {
    userInfo(std::string(R"("nick":")") + nick + "\"");
    panel->Refresh();
    EXPECT_EQ(panel->getNickLabel()->getString(), nick);
    EXPECT_FLOAT_EQ(panel->getNickLabel()->getFontSize(), size) << nick;
  }
}

struct BarCase {
  double xp;
  float share;  // of the frame's width; 0 stands for "the bar's height"
};
void PrintTo(const BarCase& c, std::ostream* out) { *out << c.xp << " XP"; }

class ExperienceBar : public testing::TestWithParam<BarCase> {};

// Progress is the XP gained within the level divided by the level's span, applied to the frame's
// width. The bar's own height is the lower limit, so the width never drops below it.
TEST_P(ExperienceBar, IsTheProgressWithinTheLevelButAtLeastItsHeight) {
  ScreenBench bench;
  // The number is written without quotes, unlike the rating, and with decimals: 150 becomes
  // 150.000000.
  userInfo(R"("XP":)" + std::to_string(GetParam().xp));
  engine::RefPtr<engine::Node> menu = H::readFile("03_main");
  engine::RefPtr<viMainPanelProfile> panel =
      viMainPanelProfile::createWithNode(menu->getChildByTag(scnMain::kProfileTag));
  engine::Node* frame =
      menu->getChildByTag(scnMain::kProfileTag)->getChildByTag(viMainPanelProfile::kBarFrameTag);
  engine::Node* bar = panel->getBar();
  ASSERT_NE(bar, nullptr);
  // Taken before the refresh, since it is both the smallest width allowed and the value that must
  // not change.
  const float height = bar->getContentSize().height;
  panel->Refresh();  // not on the main menu: set at once
  // For 200 XP this is (200 - 100) / (300 - 100) = 0.5 of the frame. 5000 XP lies beyond the last
  // level's 300, and the bar stops at the full width instead of growing past the frame. For 101 XP
  // the share would be 0.005, so the height is used.
  const float expected = GetParam().share > 0 ? frame->getContentSize().width * GetParam().share : height;
  EXPECT_FLOAT_EQ(bar->getContentSize().width, expected);
  EXPECT_FLOAT_EQ(bar->getContentSize().height, height) << "the height stays";
}

// 150 XP is a quarter of level 2 (100 to 300); 101 XP leaves less than the bar's height.
INSTANTIATE_TEST_SUITE_P(Progress, ExperienceBar,
                         testing::Values(BarCase{150, 0.25f}, BarCase{200, 0.5f}, BarCase{101, 0},
                                         BarCase{5000, 1.0f}),
                         [](const auto& info) {
                           // The cast drops the decimals, since a dot is not allowed in a test
                           // name: 150 becomes 150XP.
                           return std::to_string(static_cast<int>(info.param.xp)) + "XP";
                         });

}  // namespace
