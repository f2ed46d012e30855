// The gem pop-up over the real popup_gem layout, with the English texts the reference
// server serves: its title, reason and shop caption, and buttons that the offer around it
// gives their actions.
#include "screens/match/panels/viGamePopupGem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/HLayout.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "protocol/RequestSenders.h"
#include "tests/support/ScreenBench.h"
#include "text/Localization.h"
#include "ui/QenUIButton.h"
#include "ui/QenUILabel.h"

namespace {

using testing_support::BenchOptions;
using testing_support::Network;
using testing_support::ScreenBench;

// The pop-up's node carries this tag in the gem_stage layout. The screenshot paths below spell it
// out as 500, so the two must change together.
constexpr int kPopupTag = 500;

TEST(viGamePopupGem, ItShowsTheOffersTextsAndLeavesTheButtonsToItsOwner) {
  BenchOptions options;
  options.network = Network::Server;
  options.layoutFolders = {std::string(TAVLO_TEST_DATA_DIR) + "/screens/match/panels/layouts"};
  ScreenBench bench(options);
  protocol::sendCommands(protocol::senders::RequestStringData);
  ASSERT_TRUE(bench.settle());
  // Stops here if the header text did not arrive, since the comparisons below read their expected
  // texts from the same Localization table.
  ASSERT_FALSE(Localization::ReadString("boardpup_gem-header").empty());

  engine::RefPtr<engine::Scene> scene = engine::Scene::create();
  // A plain pointer into the scene's tree, so the scene reference above has to outlive its use.
  engine::Node* node = H::readFile("gem_stage", scene.get())->getChildByTag(kPopupTag);
  bench.present(scene);
  engine::RefPtr<viGamePopupGem> popup = viGamePopupGem::createWithNode(node);
  ASSERT_TRUE(popup->bindingFaults().empty());
  // Fatal checks, because both buttons are dereferenced below.
  ASSERT_NE(popup->getCloseButton(), nullptr);
  ASSERT_NE(popup->getShopButton(), nullptr);

  const std::vector<std::string> texts = bench.visibleTexts();
  for (const char* key : {"boardpup_gem-header", "boardpup_gem-description", "boardpup_gem-btn"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), Localization::ReadString(key)), texts.end()) << key;
  }
  // The loop accepts a text anywhere on screen; this ties the caption to the shop button itself.
  EXPECT_EQ(popup->getShopButton()->getLabel(0)->getString(), Localization::ReadString("boardpup_gem-btn"));

  // The test plays the owner: each callback counts its own button's taps, so a tap that reached
  // the wrong button would show in the other counter.
  int closed = 0, shop = 0;
  popup->getCloseButton()->callback = [&] { ++closed; };
  popup->getShopButton()->callback = [&] { ++shop; };
  bench.step(0.5);
  bench.screenshot("gem-popup", {{"1982/500/200", "1982/500/201"}});
  bench.tap({1982, kPopupTag, viGamePopupGem::kShopTag});
  EXPECT_EQ(shop, 1);
  bench.step(1.1);
  bench.tap({1982, kPopupTag, viGamePopupGem::kCloseTag});
  EXPECT_EQ(closed, 1);
  // Still 1 from the first tap: closing must not run the shop action as well.
  EXPECT_EQ(shop, 1);
}

}  // namespace
