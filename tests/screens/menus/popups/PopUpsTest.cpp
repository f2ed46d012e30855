// What every pop-up shares: each goes with its buttons, input is off while it animates
// away and back on once it has gone; and the texts the pop-ups show, as the reference server
// serves them, with "%@" exactly where the code fills one.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "economy/HBenefits.h"
#include "engine/Director.h"
#include "protocol/QenNJResponseManager.h"
#include "screens/match/panels/viGamePopupGem.h"
#include "screens/menus/popups/scnInfo.h"
#include "screens/menus/popups/scnPopup.h"
#include "screens/menus/popups/scnRateUs.h"
#include "screens/menus/popups/scnRefill.h"
#include "tests/screens/menus/popups/PopUpBench.h"
#include "text/Localization.h"

namespace {

using namespace popup_test;

// Runs each listed pop-up through the same close sequence, and checks that the served pop-up texts
// hold "%@" only where a value goes in. A case names the layer that appears and the rest of the
// path to a button; the parameterised test shows it over the backdrop, taps the button and follows
// the input switch until the layer has left the scene. Each test has its own bench and starts the
// session before it shows a pop-up or reads a text.
struct ClosingCase {
  const char* name;
  std::function<void()> show;
  int layerTag;
  TagPath button;  // below the layer's layout root
};

// Searches the scene running at the moment of the call, so null after a close means that the layer
// has been taken out; the closing test waits for that null.
engine::Node* layerShown(int tag) {
  return engine::Director::getInstance()->getRunningScene()->getChildByTag(tag);
}

// The list is built on the first call and then kept, so the references the tests take into it stay
// valid. Both refill cases open the same layer and differ only in the button that closes it.
const std::vector<ClosingCase>& closingCases() {
  static const std::vector<ClosingCase> cases = {
      {"information", [] { scnInfo::ShowInfo(10); }, scnInfo::kLayerTag, {500, 700}},
      {"level-up", [] { scnPopup::CreatePopUp()->ShowLevel(3); }, scnPopup::kLayerTag, {100, 700}},
      {"rate-us", [] { scnRateUs::CheckRateUs(); }, scnRateUs::kLayerTag, {100, 700}},
      {"refill-close",
       [] { scnRefill::PopRefill(engine::Director::getInstance()->getRunningScene()); },
       scnRefill::kLayerTag,
       {500, viGamePopupGem::kCloseTag}},
      {"refill-shop",
       [] { scnRefill::PopRefill(engine::Director::getInstance()->getRunningScene()); },
       scnRefill::kLayerTag,
       {500, viGamePopupGem::kShopTag}},
  };
  return cases;
}

class PopUpClosing : public ::testing::TestWithParam<std::size_t> {};

TEST_P(PopUpClosing, TurnsInputOffWhileItLeavesAndBackOnOnceItHasGone) {
  const ClosingCase& c = closingCases()[GetParam()];
  ScreenBench bench(withServer());
  startSession(bench);
  // Parsed after startSession so that these values come last, on top of the record the server
  // sent.
  QenNJResponseManager::ParseData(R"({"UserInfo":{"XP":5000,"gems":50,"stars":0}})");  // the rating level
  showBackdrop(bench);
  c.show();
  // The tap has to wait for the intro, so that input going off afterwards can only be the work of
  // the closing.
  bench.untilTimelineCompleted("intro", {c.layerTag, 1982});
  ASSERT_NE(layerShown(c.layerTag), nullptr);
  ASSERT_TRUE(bench.inputOn());
  // The case's part is appended to the layer and its layout root: "refill-close" gives {kLayerTag,
  // 1982, 500, kCloseTag}.
  TagPath button = {c.layerTag, 1982};
  button.insert(button.end(), c.button.begin(), c.button.end());
  bench.tap(button);
  EXPECT_FALSE(bench.inputOn());
  bench.stepUntil([&] { return layerShown(c.layerTag) == nullptr; }, "the pop-up gone", 2.0);
  EXPECT_TRUE(bench.inputOn());
  ASSERT_FALSE(bench.switchUses().empty());
  EXPECT_TRUE(bench.switchUses().back().enabled);
  // Input being on does not tell who turned it on, so the last use of the switch must also name
  // the pop-up layer as its place.
  EXPECT_NE(bench.switchUses().back().where.find("PopUpLayer"), std::string::npos)
      << bench.switchUses().back().where;
}

// Range leaves out its end: 0 to 5 gives the indices 0 through 4, one for each case. A case added
// to the list runs only if the end grows with it, and an end beyond the list would read past it.
INSTANTIATE_TEST_SUITE_P(EveryPopUp, PopUpClosing, ::testing::Range<std::size_t>(0, 5),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           std::string name = closingCases()[info.param].name;
                           // gtest allows only letters, digits and underscores in these names, so
                           // "level-up" becomes "level_up".
                           for (char& ch : name)
                             if (ch == '-') ch = '_';
                           return name;
                         });

TEST(RefillBench, TheOfferDarkensTheScreenUnderTheGemPopUp) {
  ScreenBench bench(withServer());
  startSession(bench);
  showBackdrop(bench);
  scnRefill* refill = scnRefill::PopRefill(engine::Director::getInstance()->getRunningScene());
  ASSERT_NE(refill, nullptr);
  bench.untilTimelineCompleted("intro", {scnRefill::kLayerTag, 1982});
  const std::vector<std::string> texts = bench.visibleTexts();
  for (const char* key : {"boardpup_gem-header", "boardpup_gem-description", "boardpup_gem-btn"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), Localization::ReadString(key)), texts.end()) << key;
  const std::string layer = std::to_string(scnRefill::kLayerTag) + "/1982/500/";
  bench.screenshot("refill", {{layer + "200", layer + "201"}});
}

// A filled text without its placeholder would lose the value, and a plain text with one would show
// a raw "%@" to the player.
TEST(PopUpTexts, TemplatesHoldOnePlaceholderAndNoOtherPopUpTextHoldsOne) {
  ScreenBench bench(withServer());
  startSession(bench);
  const std::vector<std::string> templates = {"generalpup_connectionerr-desc", "rateuspup_desc",
                                              "levelsGIVE_GEMS", "levelsGIVE_FREEGAME"};
  std::vector<std::string> plain = {
      "boardpup_dicterror",
      "boardpup_duplicate-header",
      "boardpup_duplicate-description",
      "profilepup_nicksuccesheader",
      "profilepup_nicksuccesdesc",
      "profilepup_nickduplicateheader",
      "profilepup_nickduplicatedesc",
      "profilepup_nicktoolongheader",
      "profilepup_nicktoolongdesc",
      "shoppup_buyavatarsucces-header",
      "shoppup_buyavatarsucces-desc",
      "shoppup_buyavatarfailure-header",
      "shoppup_buyavatarfailure-desc",
      "boardpup_extratime-header",
      "boardpup_extratime-desc",
      "boardpup_prohint-header",
      "boardpup_prohint-desc",
      "generalpup_connectionerr-hdr",
      "popuphdr_level",
      "popuplbl_leveldesc",
      "rateuspup_header",
      "rateuspup_rateus-btn",
      "boardpup_gem-header",
      "boardpup_gem-description",
      "boardpup_gem-btn",
  };
  int benefits = 0;
  // Each benefit type adds the key "levels" plus its name. The two that hold a placeholder are
  // left out here because they already stand among the templates.
  for (int type = 1; type <= 24; ++type) {
    const std::string name = H::GetBenefitTypeName(type);
    ASSERT_FALSE(name.empty()) << type;
    ++benefits;
    if (name != "GIVE_GEMS" && name != "GIVE_FREEGAME") plain.push_back("levels" + name);
  }
  EXPECT_EQ(benefits, 24);
  // The search goes on two characters after each match, just past the marker: "a %@ b %@" matches
  // at 2 and 7 and gives 2.
  auto placeholders = [](const std::string& text) {
    int count = 0;
    for (std::size_t at = text.find("%@"); at != std::string::npos; at = text.find("%@", at + 2)) ++count;
    return count;
  };
  for (const std::string& key : templates) {
    const std::string text = Localization::ReadString(key);
    EXPECT_FALSE(text.empty()) << key;
    EXPECT_EQ(placeholders(text), 1) << key << " = " << text;
  }
  for (const std::string& key : plain) {
    const std::string text = Localization::ReadString(key);
    // An empty text would pass the count of zero below, so it has to be caught on its own.
    EXPECT_FALSE(text.empty()) << key;
    EXPECT_EQ(placeholders(text), 0) << key << " = " << text;
  }
}

}  // namespace
