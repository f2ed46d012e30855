// The level-up pop-up over a plain screen: the new level's benefits, at most two, with the
// gifts' amounts filled in, and a gift of gems credited once at the reference server.
#include "screens/menus/popups/scnPopup.h"

#include "screens/menus/popups/scnInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "app/HState.h"
#include "engine/Director.h"
#include "protocol/QenNJRequestManager.h"
#include "protocol/QenNJResponseManager.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "protocol/responses/QenJRValuableSave.h"
#include "tests/screens/menus/popups/PopUpBench.h"
#include "text/Localization.h"
#include "ui/QenUIHelper.h"
#include "ui/QenUILabel.h"

namespace {

using namespace popup_test;

// Runs the level-up pop-up in a ScreenBench with its own reference server and reads the result
// from the node tree, the recorded requests and the player's last user info. Each test starts a
// session and shows the backdrop before showLevel builds the pop-up and waits for its intro. Tests
// that need particular benefits parse their own level list after the session starts, while the
// gift test uses the server's levels. The pop-up on show is read from QenUIHelper::PopUp, which
// the level-up and information pop-ups share.
const TagPath kLayer = {scnPopup::kLayerTag, 1982};
TagPath inContent(std::vector<int> tags) {
  TagPath path = {scnPopup::kLayerTag, 1982, scnPopup::kContentTag};
  path.insert(path.end(), tags.begin(), tags.end());
  return path;
}
// The same content path as inContent, written as text for the screenshot options: "101/200"
// becomes the layer tag followed by "/1982/100/101/200". The 100 is written out here, so it has to
// stay equal to scnPopup::kContentTag.
std::string shotPath(const std::string& below) {
  return std::to_string(scnPopup::kLayerTag) + "/1982/100/" + below;
}

// The cast is unchecked and the result is used at once, so the row must exist and hold a label
// under kRowLabelTag.
std::string rowText(ScreenBench& bench, int row) {
  return static_cast<engine::Label*>(
             bench.find(inContent({viPopup::kFirstRowTag + row, viPopup::kRowLabelTag})))
      ->getString();
}
// Unused rows stay in the tree and are merely hidden, so this asks for visibility and expects find
// to succeed for every row below kRowCount.
bool rowShown(ScreenBench& bench, int row) {
  return bench.find(inContent({viPopup::kFirstRowTag + row}))->isVisible();
}

// A level list of two levels, the second bringing `benefits`.
void installLevels(const std::string& benefits) {
  // The text is spliced into a JSON string unescaped, so benefits must hold no quotes or
  // backslashes. Level 1 starts at 0 XP and level 2 at 100.
  QenNJResponseManager::ParseData(
      R"({"LevelList":{"items":[)"
      R"({"xpofcurrentlevel":0,"levelID":1,"level":1,"benefits":"UNLOCK_CLASSIC"},)"
      R"({"xpofcurrentlevel":100,"levelID":2,"level":2,"benefits":")" +
      benefits + R"("}]}})");
}

// The local reference ends on return, so the raw pointer is good only while something else, such
// as the scene, holds the pop-up. The tests here just compare it.
scnPopup* showLevel(ScreenBench& bench, int level) {
  engine::RefPtr<scnPopup> popup = scnPopup::CreatePopUp();
  popup->ShowLevel(level);
  bench.untilTimelineCompleted("intro", kLayer);
  bench.frame();
  return popup.get();
}

struct BenefitCase {
  const char* benefits;
  std::vector<std::string> rows;  // the texts shown, in order
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BenefitCase. Failures then name the benefits instead of dumping bytes.
void PrintTo(const BenefitCase& c, std::ostream* out) { *out << c.benefits; }

class LevelUpBenefits : public ::testing::TestWithParam<BenefitCase> {};

TEST_P(LevelUpBenefits, ShowAtMostTwoInBenefitOrderWithTheirAmounts) {
  const BenefitCase& c = GetParam();
  ScreenBench bench(withServer());
  startSession(bench);
  showBackdrop(bench);
  installLevels(c.benefits);
  scnPopup* popup = showLevel(bench, 2);
  EXPECT_EQ(QenUIHelper::PopUp, popup);
  for (int row = 0; row < viPopup::kRowCount; ++row) {
    // With rows {"FRIENDS"}, row 0 must be visible and each later one hidden; the text of a hidden
    // row is not looked at.
    const bool used = row < static_cast<int>(c.rows.size());
    EXPECT_EQ(rowShown(bench, row), used) << "row " << row;
    if (!used) continue;
    EXPECT_EQ(rowText(bench, row), c.rows[static_cast<std::size_t>(row)]);
    EXPECT_EQ(rowText(bench, row).find("%@"), std::string::npos);
  }
  const std::vector<std::string> texts = bench.visibleTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), Localization::ReadString("popuphdr_level")), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "2"), texts.end()) << "the badge shows the level";
  testing_support::ShotOptions options;
  // Header, text and badge label come first, then one label for each used row: row 0 is "101/200",
  // row 1 is "102/200". Hidden rows are left out, since no text is drawn there.
  options.textExpectedAt = {shotPath("200"), shotPath("201"), shotPath("100/200")};
  for (std::size_t row = 0; row < c.rows.size(); ++row)
    options.textExpectedAt.push_back(shotPath(std::to_string(101 + row) + "/200"));
  bench.screenshot("level-up-" + std::to_string(c.rows.size()) + "-rows", options);
}

// The cases list benefits out of display order on purpose: SURVIVOR before SHOP comes out as shop
// first. With three benefits the last in order, the free games, is dropped. Amounts get a dot
// between thousands, and 600 free games read as 1.200, twice the number.
INSTANTIATE_TEST_SUITE_P(
    Benefits, LevelUpBenefits,
    ::testing::Values(BenefitCase{"UNLOCK_FRIEND", {"FRIENDS"}},
                      BenefitCase{"UNLOCK_SURVIVOR,UNLOCK_SHOP", {"SHOP", "SURVIVAL MODE"}},
                      // Gems (2) and the shop (3) come before the free games (23).
                      BenefitCase{"GIVE_FREEGAME:600,UNLOCK_SHOP,GIVE_GEMS:1500", {"1.500 GEMS", "SHOP"}},
                      BenefitCase{"UNLOCK_CLASSIC,GIVE_FREEGAME:600",
                                  {"1.200 DOUBLE-XP GAMES A DAY", "CLASSIC MODE"}}),
    [](const ::testing::TestParamInfo<BenefitCase>& info) { return "Case" + std::to_string(info.index); });

// The bench device's id, as its requests carry it.
std::string deviceUdid(const ScreenBench& bench) {
  static const std::regex udid(R"re("udid":"([0-9a-f]+)")re");
  std::smatch found;
  // Gives the id from the first request that carries one, or an empty string when none does, which
  // the caller must check before using it.
  for (const auto& request : bench.requests())
    if (std::regex_search(request.body, found, udid)) return found[1];
  return "";
}

TEST(scnPopupBench, AGiftOfGemsIsCreditedOnceAtTheServer) {
  ScreenBench bench(withServer());
  startSession(bench);
  showBackdrop(bench);
  const std::string udid = deviceUdid(bench);
  ASSERT_FALSE(udid.empty());
  // A match of 160 XP on the server: level 2, which gives 5 gems.
  server_test::TestClient device = bench.server().client(udid);
  device.send({{"GameInfo", ""}});
  server_test::Result match;
  match.gameId = server_test::ServerHarness::kFirstWindow;
  match.classic = 50;
  match.rational = 8;
  match.xp = 160;
  match.longestWord = "DOGFISH";
  ASSERT_STREQ(device.send({{"SubmitGame", match.json(false)}})["SubmitGame"]["submitResult"].GetString(),
               "OK");
  // Read after the match and before the pop-up, so that the gift alone can account for the
  // difference of 5.
  const int before = device.send({{"UserInfo", ""}})["UserInfo"]["gems"].GetInt();
  // The match was sent by the test's client, not by the game, so the session is started again to
  // bring the new level into the game's own record.
  startSession(bench);
  ASSERT_EQ(QenJRUserInfo::getLastData()->GetLevel(), 2);

  showLevel(bench, 2);
  bench.settle();
  std::vector<std::string> saves;
  for (const auto& request : bench.requests())
    if (request.tag == 26) saves.push_back(request.body);
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_NE(saves[0].find(R"("gemChange":5)"), std::string::npos) << saves[0];
  EXPECT_NE(saves[0].find(R"("productID":10003)"), std::string::npos) << saves[0];
  EXPECT_NE(saves[0].find(R"("awardLevel":2)"), std::string::npos) << saves[0];
  EXPECT_EQ(device.send({{"UserInfo", ""}})["UserInfo"]["gems"].GetInt(), before + 5);
  EXPECT_EQ(QenJRUserInfo::getLastData()->gems, before + 5) << "the reply's balance is the player's";
  EXPECT_EQ(rowText(bench, 0), "5 GEMS");

  // The same level shown again pays nothing more: the server refuses ("ERR_AWARDED").
  showLevel(bench, 2);
  bench.settle();
  // An unchanged balance would also be seen if no reply had come at all; the status shows that the
  // refusal arrived and was read as one.
  EXPECT_EQ(QenJRValuableSave::lastStatus, 7) << "the reply's status was taken for OK";
  EXPECT_EQ(device.send({{"UserInfo", ""}})["UserInfo"]["gems"].GetInt(), before + 5);
  EXPECT_EQ(QenJRUserInfo::getLastData()->gems, before + 5);
}

TEST(scnPopupBench, AGiftThatCannotBeSavedShowsTheNetworkError) {
  ScreenBench bench(withServer());
  startSession(bench);
  showBackdrop(bench);
  installLevels("GIVE_GEMS:5");
  // Changed after the session has loaded, so the gift's save is what meets the dead address.
  QenNJRequestManager::setServerBaseUrl("http://127.0.0.1:1");  // refused at once
  showLevel(bench, 2);
  bench.settle();
  auto* info = dynamic_cast<scnInfo*>(QenUIHelper::PopUp);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->getNumber(), 29);
  // The id is the tag of the failed request as text, the same 26 that marks the gift's save in the
  // test above.
  EXPECT_EQ(H::networkErrorId, "26");
}

TEST(scnPopupBench, ALevelUpTakesTheInformationPopUpsPlaceAndGoesWithItsExitButton) {
  ScreenBench bench(withServer());
  startSession(bench);
  showBackdrop(bench);
  installLevels("UNLOCK_FRIEND");
  // Holding a reference keeps the information pop-up alive after it leaves the scene, so its
  // parent can still be asked for.
  const engine::RefPtr<engine::Node> info(scnInfo::ShowInfo(6));
  scnPopup* popup = showLevel(bench, 2);
  EXPECT_EQ(info->getParent(), nullptr);
  EXPECT_EQ(QenUIHelper::PopUp, popup);
  bench.tap(inContent({viPopup::kExitTag}));
  // Input is off from the tap until the exit has run, and must be back once the pop-up is gone.
  EXPECT_FALSE(bench.inputOn());
  bench.step(0.5);
  EXPECT_EQ(QenUIHelper::PopUp, nullptr);
  EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getChildByTag(scnPopup::kLayerTag), nullptr);
  EXPECT_TRUE(bench.inputOn());
}

}  // namespace
