// The shop's first screen on the bench: its texts and balances, the two ways on, and back.
#include "screens/menus/shop/scnProductType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/HState.h"
#include "screens/menus/shop/scnListAvatars.h"
#include "screens/menus/shop/scnListExtras.h"
#include "tests/screens/menus/shop/ShopBench.h"
#include "text/C.h"
#include "text/HLanguage.h"
#include "text/Localization.h"
#include "ui/QenUIButton.h"
#include "ui/QenUILabel.h"
#include "ui/events/GameCodes.h"

namespace shop_test {
namespace {

// Looks through all logged calls, not just the latest, for one with exactly this kind and value.
// Calls without two arguments are skipped before they are indexed.
bool calledWith(const testing_support::RecordingHost& host, const std::string& kind,
                const std::string& value) {
  for (const auto& call : host.callsOf("analyticsLog")) {
    if (call.arguments.size() == 2 && testing_support::textOf(call.arguments[0]) == kind &&
        testing_support::textOf(call.arguments[1]) == value)
      return true;
  }
  return false;
}

TEST(scnProductTypeBench, ItShowsTheShopAndLeadsToBothLists) {
  ScreenBench bench(on(Network::Server));
  bench.host().answer("analyticsLog", std::monostate{});
  startSession(bench);
  // Set to true beforehand so that the false expected below can only come from the screen, which
  // clears the flag where the extras list leaves it alone.
  H::isWooden = true;  // as the profile, say, left it
  scnProductType* shop = pushOverBelow<scnProductType>(bench);
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->bindingFaults().empty());
  EXPECT_EQ(H::activeScn, tavlo2::screenId::scnProductType);
  EXPECT_FALSE(H::isWooden);
  EXPECT_TRUE(calledWith(bench.host(), "screen", "Shop"));
  EXPECT_EQ(shown(bench.find(screenPath({scnProductType::kBalanceTag}))), "nobuttun");
  // The logo has one timeline per language, named "idle" followed directly by the language code.
  EXPECT_EQ(shown(shop->getLogoNode()), "idle" + H::getLanguage());

  const std::vector<std::string> texts = bench.visibleTexts();
  for (const char* key : {"shopheader", "shopbtn_avatars", "shopbtn_extras"}) {
    const std::string text = Localization::ReadString(key);
    // An empty text could match some empty label, so a missing translation has to fail before the
    // search.
    ASSERT_FALSE(text.empty()) << key;
    EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << key;
  }
  const long gems = static_cast<long>(QenJRUserInfo::getLastData()->gems);
  EXPECT_NE(std::find(texts.begin(), texts.end(), C::CSFDWithFormat(gems)), texts.end());
  // The two captions end at one size, at most 120.
  const float avatars = shop->getAvatarsButton()->getLabel(0)->getFontSize();
  EXPECT_EQ(avatars, shop->getExtrasButton()->getLabel(0)->getFontSize());
  EXPECT_LE(avatars, scnProductType::kLargestEntryFontSize);
  bench.screenshot("product types");

  // On to the avatars and back: the screen answers at once ("reintro").
  bench.tap(screenPath({scnProductType::kAvatarsTag}));
  ASSERT_TRUE(bench.untilScreen(tavlo2::screenId::scnListAvatars));
  bench.step(1.0);
  bench.tap(screenPath({scnListAvatars::kHeaderTag, viPanelHeader::kBackTag}));
  ASSERT_TRUE(bench.untilScreen(tavlo2::screenId::scnProductType));
  // A single frame is all the screen gets here: input must already be on, without waiting for an
  // intro to play out.
  bench.frame();
  EXPECT_TRUE(ScreenBench::inputOn());
  bench.tap(screenPath({scnProductType::kExtrasTag}));
  ASSERT_TRUE(bench.untilScreen(tavlo2::screenId::scnListExtras));
  bench.step(1.0);
  bench.tap(screenPath({scnListExtras::kHeaderTag, viPanelHeader::kBackTag}));
  ASSERT_TRUE(bench.untilScreen(tavlo2::screenId::scnProductType));
  bench.step(1.5);

  // Back: the back sound, "reoutro", then the screen below.
  bench.tap(screenPath({scnProductType::kBackTag}));
  // Read straight after the tap, before any time is stepped, because the screen is left once the
  // outro is over. The pointer dates from the first push: both lists were opened on top of this
  // screen, and returning from them did not replace it.
  EXPECT_EQ(tavlo2::timeline::running(shop->getNode()), "reoutro");
  ASSERT_TRUE(bench.untilScreen(Below::kId));
  const std::vector<std::string> sounds = bench.sounds();
  ASSERT_FALSE(sounds.empty());
  // Only the last sound is compared, since the earlier taps may have left sounds of their own in
  // the record.
  EXPECT_EQ(sounds.back(), "BackClick.mp3");
  EXPECT_TRUE(bench.missingTimelines().empty());
}

}  // namespace
}  // namespace shop_test
