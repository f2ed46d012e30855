// The game's own purchases and rewards against the server that decides them: avatars, star
// packs, upgrades, adverts within their daily cap, the rating reward once, level awards and the
// free nick change, each accepted as the game sends it and refused when repeated.
#include <string>
#include <vector>

#include "app/HState.h"
#include "economy/HAdReward.h"
#include "economy/Inventory.h"
#include "economy/M.h"
#include "economy/ProductNumbers.h"
#include "engine/SettingsStore.h"
#include "protocol/QenNJRValuableSave.h"
#include "protocol/responses/QenJRProductList.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "protocol/responses/QenJRValuableSave.h"
#include "tests/roundtrip/RoundTripFixture.h"

namespace {

using roundtrip::RoundTripTest;
namespace senders = protocol::senders;

class EconomyRoundTripTest : public RoundTripTest {
 protected:
  void SetUp() override {
    RoundTripTest::SetUp();
    // The start-up exchange: the catalogues and the player's record.
    ASSERT_TRUE(exchange(senders::scnDefault::startChecked));
    ASSERT_NE(QenJRUserInfo::getLastData(), nullptr);
  }
  bool fetchUser() { return exchange(senders::scnMain::CheckServerInfo); }
  // The player plays `windows` matches (from a second connection of his own) and the game
  // reads his record again.
  void play(int windows) {
    server_test::TestClient device = server.client(engine::SettingsStore::instance().getString("md5udid"));
    server.earnXP(device, windows);
    ASSERT_TRUE(fetchUser());
  }
  Product* product(int productID) {
    for (Product* p : QenJRProductList::getLastData()->getList())
      if (p->productID == productID) return p;
    return nullptr;
  }
  bool send(const protocol::RequestSender& sender, const std::function<void(QenNJRValuableSave&)>& build) {
    auto request = QenNJRValuableSave::CreateRequest();
    build(*request);
    return exchange(sender, request->getDocument());
  }
  QenJRUserInfo* user() { return QenJRUserInfo::getLastData(); }
};

TEST_F(EconomyRoundTripTest, ShopPurchasesAndUpgradesAreTakenAtTheirPrices) {
  play(1);  // level 3: the shop and the first avatars
  Product* owl = product(2002);
  ASSERT_NE(owl, nullptr);
  const double gems = user()->gems;
  M::getInstance()->BuyAvatar(owl);
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(QenJRValuableSave::lastStatus, 0);
  EXPECT_EQ(user()->gems, gems - owl->price);
  ASSERT_TRUE(settleAll());  // the avatar save that follows the purchase
  ASSERT_TRUE(fetchUser());
  EXPECT_EQ(user()->getAvatar(), owl->amount);
  EXPECT_EQ(user()->getInventory()->GetDouble("2"), 1.0);

  // A star pack from the extras list, then the extra-time upgrade from the end-of-match panel.
  Product* pack = product(3001);
  ASSERT_NE(pack, nullptr);
  const double stars = user()->stars;
  ASSERT_TRUE(send(senders::viListExtrasPanelTableCell::btnBuyClick, [&](QenNJRValuableSave& r) {
    r.AddBoth(-static_cast<int>(pack->price), pack->amount, pack->productID);
  }));
  EXPECT_EQ(QenJRValuableSave::lastStatus, 0);
  EXPECT_EQ(user()->stars, stars + pack->amount);
  user()->getInventory()->SetDouble("sExtraTime", 1);
  ASSERT_TRUE(send(senders::viGamePanelSummary::InventorySaveReq,
                   [](QenNJRValuableSave& r) { r.AddScorecardStar(-100, ProductNumber::forUpgrade(1)); }));
  EXPECT_EQ(QenJRValuableSave::lastStatus, 0);
  EXPECT_EQ(user()->stars, stars + pack->amount - 100);

  // Bought twice, the avatar is refused and costs nothing.
  const double before = user()->gems;
  M::getInstance()->BuyAvatar(owl);
  ASSERT_TRUE(settleAll());
  EXPECT_NE(QenJRValuableSave::lastStatus, 0);
  EXPECT_EQ(user()->gems, before);
  ASSERT_TRUE(fetchUser());
  EXPECT_EQ(user()->getInventory()->GetDouble("sExtraTime"), 1.0);
  EXPECT_EQ(protocolErrors(), std::vector<std::string>{});
}

TEST_F(EconomyRoundTripTest, AdvertsPayUntilTheDailyCap) {
  double gems = user()->gems, stars = user()->stars;
  // products.json allows 10 rewarded adverts a day: 5 gems or 100 stars each.
  for (int i = 0; i < 10; ++i) {
    if (i % 2 == 0)
      H::rewardGem = 5;
    else
      H::rewardStars = 100;
    H::AdReward();
    ASSERT_TRUE(settleAll());
    EXPECT_EQ(QenJRValuableSave::lastStatus, 0) << i;
    (i % 2 == 0 ? gems : stars) += i % 2 == 0 ? 5 : 100;
    EXPECT_EQ(user()->gems, gems) << i;
    EXPECT_EQ(user()->stars, stars) << i;
  }
  H::rewardGem = 5;
  H::AdReward();
  ASSERT_TRUE(settleAll());
  EXPECT_NE(QenJRValuableSave::lastStatus, 0);
  EXPECT_EQ(user()->gems, gems);
  EXPECT_EQ(protocolErrors(), std::vector<std::string>{});
}

TEST_F(EconomyRoundTripTest, LevelRewardsArePaidOnce) {
  play(14);  // level 10: the rating reward of 20 gems
  // The level-up award of every level reached since level 1.
  const double before = user()->gems;
  user()->ValidateGems();
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(QenJRValuableSave::lastStatus, 0);
  const double awarded = user()->gems - before;
  EXPECT_GT(awarded, 0);
  ASSERT_TRUE(fetchUser());
  EXPECT_EQ(user()->awardLevel, 10);

  auto rate = [&] {
    return send(senders::viRateUsPopUp::btnRateClicked,
                [](QenNJRValuableSave& r) { r.AddGem(20, ProductNumber::kRateUsReward); });
  };
  ASSERT_TRUE(rate());
  EXPECT_EQ(QenJRValuableSave::lastStatus, 0);
  EXPECT_EQ(user()->gems, before + awarded + 20);
  ASSERT_TRUE(rate());
  EXPECT_NE(QenJRValuableSave::lastStatus, 0);
  EXPECT_EQ(user()->gems, before + awarded + 20);

  // The free nick change of the nick-unlock level, reported as the game does at level-up.
  M::getInstance()->CheckNickChange(6);
  ASSERT_TRUE(settleAll());
  EXPECT_EQ(QenJRValuableSave::lastStatus, 0);
  ASSERT_TRUE(fetchUser());
  EXPECT_EQ(user()->getInventory()->GetDouble("sNickChange"), 1.0);
  M::getInstance()->CheckNickChange(6);
  ASSERT_TRUE(settleAll());
  EXPECT_NE(QenJRValuableSave::lastStatus, 0);
  ASSERT_TRUE(fetchUser());
  EXPECT_EQ(user()->getInventory()->GetDouble("sNickChange"), 1.0);
  EXPECT_EQ(protocolErrors(), std::vector<std::string>{});
}

}  // namespace
