// The rate-us offer: shown once per installation to a player whose level has the rating
// benefit, even when closed without rating; rating saves the reward, then opens the store.
#include "screens/menus/popups/scnRateUs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/SettingsStore.h"
#include "protocol/QenNJRequestManager.h"
#include "protocol/QenNJResponseManager.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "screens/menus/popups/scnInfo.h"
#include "tests/screens/menus/popups/PopUpBench.h"
#include "text/C.h"
#include "text/Localization.h"
#include "ui/QenUIHelper.h"

namespace {

using namespace popup_test;

// Exercises the rate-us offer through CheckRateUs, which both decides whether to offer and puts
// the layer on the running scene. The fixture builds a new bench and session for each test;
// playerWithXP then sets the game's copy of the player, and showOffer waits for the intro before
// buttons are tapped. Results are read from the stored "pRateUsShowned" mark, the save requests
// with tag 23 and the host's "RateUs" calls.
TagPath inContent(int tag) { return {scnRateUs::kLayerTag, 1982, scnRateUs::kContentTag, tag}; }
// Looks only among the running scene's direct children and gives null when no offer is up.
engine::Node* shownOffer() {
  return engine::Director::getInstance()->getRunningScene()->getChildByTag(scnRateUs::kLayerTag);
}

class RateUsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    startSession(bench);
    showBackdrop(bench);
  }
  // The player's record with this much XP (level 10, where the reference server's levels
  // give the rating reward, begins at 4680).
  static void playerWithXP(int xp) {
    // Replaces the game's record alone; the server's row for the player keeps its old XP. For 5000
    // the text parsed is {"UserInfo":{"XP":5000,"gems":50,"stars":0}}.
    QenNJResponseManager::ParseData(R"({"UserInfo":{"XP":)" + std::to_string(xp) +
                                    R"(,"gems":50,"stars":0}})");
  }
  // A failed ASSERT here leaves this helper only, and the calling test carries on.
  void showOffer() {
    ASSERT_TRUE(scnRateUs::CheckRateUs());
    bench.untilTimelineCompleted("intro", {scnRateUs::kLayerTag, 1982});
  }

  ScreenBench bench{withServer()};
};

TEST_F(RateUsTest, BelowTheRatingLevelNothingIsOfferedAndNothingIsMarked) {
  playerWithXP(4000);
  EXPECT_FALSE(scnRateUs::CheckRateUs());
  EXPECT_EQ(shownOffer(), nullptr);
  // The mark must stay unset below the level, or the player would lose the offer on reaching it
  // later.
  EXPECT_FALSE(engine::SettingsStore::instance().getBool("pRateUsShowned", false));
}

TEST_F(RateUsTest, ItIsOfferedOnceEvenWhenClosedWithoutRating) {
  playerWithXP(5000);
  showOffer();
  // The mark is already set while the offer is still open and before a button is touched, which is
  // why closing it without rating uses it up too.
  EXPECT_TRUE(engine::SettingsStore::instance().getBool("pRateUsShowned", false));
  const std::string text = C::Format(Localization::ReadString("rateuspup_desc").c_str(), "20", nullptr);
  bench.screenshot("rate-us", {{std::to_string(scnRateUs::kLayerTag) + "/1982/100/200",
                                std::to_string(scnRateUs::kLayerTag) + "/1982/100/201"}});
  const std::vector<std::string> texts = bench.visibleTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
  EXPECT_NE(std::find(texts.begin(), texts.end(), Localization::ReadString("rateuspup_rateus-btn")),
            texts.end());

  bench.tap(inContent(viRateUsPopUp::kExitTag));
  bench.step(0.5);
  EXPECT_EQ(shownOffer(), nullptr);
  EXPECT_TRUE(bench.host().callsOf("RateUs").empty());
  for (int again = 0; again < 3; ++again) EXPECT_FALSE(scnRateUs::CheckRateUs());
  EXPECT_EQ(shownOffer(), nullptr);
  EXPECT_TRUE(engine::SettingsStore::instance().flush());
}

TEST_F(RateUsTest, RatingSavesTheRewardAtTheServerThenOpensTheStore) {
  playerWithXP(5000);
  // The server pays the reward only from the level that gives it.
  bench.server().changeRecords("UPDATE players SET xp = 5000");
  // The balance that playerWithXP put in the record, so the reward of 20 has to end at 70.
  const double gems = 50;
  showOffer();
  // The host's answer is set up before the tap, because the store call follows the save without
  // the test stepping in. It carries no value.
  bench.host().answer("RateUs", std::monostate{});
  bench.tap(inContent(viRateUsPopUp::kRateTag));
  bench.settle();
  EXPECT_EQ(QenUIHelper::lastParentNode, engine::Director::getInstance()->getRunningScene())
      << "the save did not wait under the indicator";
  // Gives the closing offer time to leave the scene before the checks on it below.
  bench.step(0.5);
  int saves = 0;
  for (const auto& request : bench.requests()) {
    if (request.tag != 23) continue;
    ++saves;
    EXPECT_NE(request.body.find(R"("gemChange":20)"), std::string::npos) << request.body;
    EXPECT_NE(request.body.find(R"("productID":10002)"), std::string::npos) << request.body;
  }
  EXPECT_EQ(saves, 1);
  // Together with the single save above, this shows that one tap pays once and opens the store
  // once.
  EXPECT_EQ(bench.host().callsOf("RateUs").size(), 1u);
  EXPECT_EQ(QenJRUserInfo::getLastData()->gems, gems + 20) << "the server's new balance";
  EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getChildByTag(QenUIHelper::kWaitingTag),
            nullptr);
  EXPECT_EQ(shownOffer(), nullptr);
  EXPECT_TRUE(bench.inputOn());
}

TEST_F(RateUsTest, AFailedSaveClosesTheOfferAndShowsTheNetworkError) {
  playerWithXP(5000);
  showOffer();
  // Switched after the offer is up, so the reward's save is the request that fails.
  QenNJRequestManager::setServerBaseUrl("http://127.0.0.1:1");  // refused at once
  bench.tap(inContent(viRateUsPopUp::kRateTag));
  bench.settle();
  bench.step(0.5);
  EXPECT_EQ(shownOffer(), nullptr);
  // The store is opened only after a successful save, so a failed one must leave the host
  // uncalled.
  EXPECT_TRUE(bench.host().callsOf("RateUs").empty());
  auto* info = dynamic_cast<scnInfo*>(QenUIHelper::PopUp);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->getNumber(), 29);
  // The tag of the reward's save as text, matching the 23 counted in the test above.
  EXPECT_EQ(H::networkErrorId, "23");
}

}  // namespace
