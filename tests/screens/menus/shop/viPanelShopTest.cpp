// The balance panel over the real balance_panel layout: it shows the current user's stars
// and gems with thousands separators and follows every confirmed "ValuableSave" reply, from
// the reference server and from scripted replies, for as long as it lives.
#include "screens/menus/shop/viPanelShop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HLayout.h"
#include "economy/M.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "protocol/RequestSenders.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "tests/support/ScreenBench.h"
#include "text/C.h"
#include "ui/TimelineAccess.h"

namespace {

using testing_support::BenchOptions;
using testing_support::Network;
using testing_support::ScreenBench;
using testing_support::ScriptedTransport;

BenchOptions stageLayouts(Network network) {
  BenchOptions options;
  options.network = network;
  options.layoutFolders = {std::string(TAVLO_TEST_DATA_DIR) + "/screens/menus/shop/layouts"};
  return options;
}

struct Stage {
  explicit Stage(ScreenBench& bench) {
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    node = H::readFile("balance_stage", scene.get())->getChildByTag(503);
    bench.present(scene);
    panel = viPanelShop::createWithNode(node);
  }
  std::string text(int tag) const {
    auto* label = dynamic_cast<engine::Label*>(node->getChildByTag(tag));
    return label ? label->getString() : "(no label)";
  }
  std::string stars() const { return text(viPanelShop::kStarsTag); }
  std::string gems() const { return text(viPanelShop::kGemsTag); }
  engine::Node* node = nullptr;
  engine::RefPtr<viPanelShop> panel;
};

TEST(viPanelShop, ItShowsTheBalancesAndFollowsTheServersConfirmedChange) {
  ScreenBench bench(stageLayouts(Network::Server));
  protocol::sendCommands(protocol::senders::scnDefault::RequestData);
  ASSERT_TRUE(bench.settle());
  Stage stage(bench);
  ASSERT_TRUE(stage.panel->bindingFaults().empty());
  stage.panel->SetData();
  const long gems = static_cast<long>(QenJRUserInfo::getLastData()->gems);
  const long stars = static_cast<long>(QenJRUserInfo::getLastData()->stars);
  EXPECT_EQ(stage.gems(), C::CSFDWithFormat(gems));
  EXPECT_EQ(stage.stars(), C::CSFDWithFormat(stars));
  EXPECT_EQ(tavlo2::timeline::running(stage.node->getChildByTag(viPanelShop::kGemIconTag)), "idle");
  EXPECT_EQ(tavlo2::timeline::running(stage.node->getChildByTag(viPanelShop::kStarIconTag)), "idle");

  // An advert's reward: the server pays exactly the advert product's 100 stars.
  M::getInstance()->AddStar(100);
  ASSERT_TRUE(bench.settle());
  EXPECT_EQ(stage.gems(), C::CSFDWithFormat(gems));
  EXPECT_EQ(stage.stars(), C::CSFDWithFormat(stars + 100));
  bench.screenshot("balances");
}

TEST(viPanelShop, OnlyAConfirmedChangeIsShown) {
  struct Case {
    std::string status;
    double gems, stars;
    std::string shownGems, shownStars;
  };
  const std::vector<Case> cases = {
      {"OK", 12345, 678, "12.345", "678"},
      {"OK", 999.9, 1000, "999", "1.000"},  // truncated, not rounded
      {"ERR", 55555, 66666, "0", "0"},      // refused: the balances stay as they were
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status + " " + c.shownGems);
    ScreenBench bench(stageLayouts(Network::Scripted));
    bench.script().on("ValuableSave", ScriptedTransport::valuableSave(c.status, c.gems, c.stars));
    QenJRUserInfo::getLastData()->gems = 0;
    QenJRUserInfo::getLastData()->stars = 0;
    Stage stage(bench);
    stage.panel->SetData();
    M::getInstance()->AddGem(5);
    ASSERT_TRUE(bench.settle());
    EXPECT_EQ(stage.gems(), c.shownGems);
    EXPECT_EQ(stage.stars(), c.shownStars);
  }
}

TEST(viPanelShop, ItListensForItsWholeLifeAndNoLonger) {
  ScreenBench bench(stageLayouts(Network::Scripted));
  bench.script().on("ValuableSave", ScriptedTransport::valuableSave("OK", 40, 50), 1);
  bench.script().on("ValuableSave", ScriptedTransport::valuableSave("OK", 4000, 5000), 1);
  Stage stage(bench);
  stage.panel->SetData();
  // Off the screen for a while, the panel still follows the balances.
  engine::RefPtr<engine::Node> keep(stage.node);
  stage.node->removeFromParent();
  M::getInstance()->AddGem(5);
  ASSERT_TRUE(bench.settle());
  EXPECT_EQ(stage.gems(), "40");
  EXPECT_EQ(stage.stars(), "50");
  // Once the panel is gone its labels are left alone.
  stage.panel = nullptr;
  M::getInstance()->AddGem(5);
  ASSERT_TRUE(bench.settle());
  EXPECT_EQ(QenJRUserInfo::getLastData()->gems, 4000);
  EXPECT_EQ(stage.gems(), "40");
}

}  // namespace
