/*
 * Runs purchases, advert rewards and free nick changes against a local HTTP server and checks the
 * commands sent, the user record, the popups and the events. A test installs a user, calls the
 * shop and then settles: main-thread work runs until the expected number of requests has arrived
 * and no exchange is pending. Changes made at once are checked before that point, those that
 * follow the answer after it. The shop, the last user record and H's reward fields are shared
 * static state, so a test sets the values it relies on first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "app/HState.h"
#include "economy/HAdReward.h"
#include "economy/M.h"
#include "economy/Product.h"
#include "economy/UpgradeItem.h"
#include "engine/Clock.h"
#include "protocol/QenNJRequestManager.h"
#include "protocol/responses/QenJRUpgradeList.h"
#include "tests/economy/EconomyFixture.h"
#include "ui/events/Events.h"

namespace economy_test {
namespace {

// The balance is what remains of 500 gems after a price of 120. It is returned for whatever save
// was sent, which lets a test see that the server's balance is taken over.
const char* const kSaved = R"({"ValuableSave":{"gems":380,"stars":10,"status":"OK"}})";
// A refusal arrives as a normal answer: the balances are present and only the status differs from
// OK.
const char* const kRefused = R"({"ValuableSave":{"gems":500,"stars":10,"status":"ERR2"}})";

// Answers every "ValuableSave" with `valuableSave`, anything else with an empty reply.
LoopbackServer::Reply answering(std::string valuableSave) {
  // The text is captured by value because the server calls this later, after answering() has
  // returned. The search relies on the compact form of the body, without spaces around the colon.
  return [valuableSave](const std::string& body) {
    return body.find(R"("function":"ValuableSave")") != std::string::npos ? valuableSave : std::string("{}");
  };
}

// The parsed document ends with this statement, so the Product has to hold copies of what it read.
engine::RefPtr<Product> productOf(const std::string& json) {
  return engine::RefPtr<Product>::adopt(Product::createWith(parse(json)));
}

// Connects the shop to a server that accepts every save unless a test sets another reply or
// status, and counts the two purchase events.
class Purchases : public EconomyTest {
 protected:
  Purchases() { QenNJRequestManager::setServerBaseUrl(server.baseUrl()); }
  void SetUp() override {
    EconomyTest::SetUp();
    QenNJRequestManager::setServerBaseUrl(server.baseUrl());
    events.on(tavlo2::ev::kAvatarBought, [this] { ++avatarsBought; });
    events.on(tavlo2::ev::kNickChangeBought, [this] { ++nickChangesBought; });
  }
  // Runs the exchanges until the server has had `requests` and every completion ran.
  void settle(std::size_t requests) {
    // The failed assertion leaves settle() but not the calling test. `requests` counts from the
    // start of the test, not from the last settle(): two single sends are awaited with settle(1)
    // and then settle(2).
    ASSERT_TRUE(drainUntil([&] { return sentAndSettled(server, requests); }));
    // The wait already ends when at least `requests` have arrived, so this check is what catches a
    // request too many.
    EXPECT_EQ(server.requests(), requests);
  }
  std::vector<std::string> commandLists() const {
    std::vector<std::string> lists;
    for (const std::string& body : server.bodies()) lists.push_back(commandsOf(body));
    return lists;
  }
  // Looked up at each call, because installUser() puts another record in place between checks.
  Inventory* inventory() const { return QenJRUserInfo::getLastData()->getInventory(); }

  LoopbackServer server{answering(kSaved)};
  M* shop = M::getInstance();
  tavlo2::PerInstanceEvents events;
  int avatarsBought = 0;
  int nickChangesBought = 0;
};

// The product's amount, 5, is the avatar number: it is the inventory key and the value of the
// AvatarSave, while productID 2005 goes into the payment. The avatar is selected in a second
// request, which follows an accepted payment, hence settle(2).
TEST_F(Purchases, ABoughtAvatarIsPaidMarkedOwnedAndSelected) {
  installUser(R"({"gems":500,"stars":10,"avatar":1,"inventory":{"0":1,"1":1}})");
  auto fox = productOf(
      R"({"itemName":"avatar_fox","price":120,"amount":5,"productID":2005,"productType":2,"currency":"gem"})");
  shop->BuyAvatar(fox.get());
  EXPECT_TRUE(screens.waitingShown());
  EXPECT_EQ(H::networkErrorId, "99");
  EXPECT_EQ(inventory()->GetDouble("5"), 1.0);  // owned before the server answers
  settle(2);

  // Entries that came from the server keep their integer form in the inventory text, and the new
  // mark is written as 1.0. The inventory itself is JSON text inside a string.
  const std::vector<std::string> expected = {
      R"([{"function":"ValuableSave","parameters":{"gemChange":-120,"starChange":0,"productID":2005,)"
      R"("awardLevel":-1,"inventory":"{\"0\":1,\"1\":1,\"5\":1.0}"}}])",
      R"([{"function":"AvatarSave","parameters":{"avatar":5}}])",
  };
  EXPECT_EQ(commandLists(), expected);
  // A valuable save carries the identity block without the version.
  rapidjson::Document first = parse(server.bodies()[0]);
  EXPECT_TRUE(first["parameters"].HasMember("udid"));
  EXPECT_FALSE(first["parameters"].HasMember("version"));
  EXPECT_EQ(logged("event"), std::vector<std::string>{"Spend 2005 2"});

  QenJRUserInfo* user = QenJRUserInfo::getLastData();
  EXPECT_EQ(user->gems, 380.0);
  EXPECT_EQ(user->getAvatar(), 5);
  EXPECT_EQ(avatarsBought, 1);
  EXPECT_EQ(H::boughtAvatar, "avatar_fox");
  EXPECT_EQ(popups(), std::vector<std::string>{"21"});
  EXPECT_FALSE(screens.waitingShown());
  // The order matters: the waiting screen is hidden before the information popup is shown.
  EXPECT_EQ(screens.calls(), (std::vector<std::string>{"show waiting", "hide waiting", "information 21"}));
}

// A refusing status, an OK without balances and an HTTP error must end alike: popup 22, the old
// avatar still selected and no purchase event.
TEST_F(Purchases, AnAvatarTheServerRefusesIsNeitherOwnedNorSelected) {
  struct Case {
    const char* name;
    int status;
    const char* reply;
  } cases[] = {
      {"refused", 200, kRefused},
      {"no balances", 200, R"({"ValuableSave":{"status":"OK"}})"},
      {"server error", 500, "{}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh host and cleared screens keep one case's calls out of the next one's checks.
    host = std::make_shared<testing_support::RecordingHost>();
    host->answer("analyticsLog", std::monostate{});
    setHostActivity(host);
    screens.clear();
    installUser(R"({"gems":500,"stars":10,"avatar":1,"inventory":{}})");
    server.setStatus(c.status);
    server.setReply(answering(c.reply));
    // The server goes on counting across the cases, so the expected total is taken relative to
    // this.
    const std::size_t before = server.requests();
    // The price of 99.9 is sent as -99: the fraction is cut off, not rounded.
    auto owl = productOf(R"({"itemName":"avatar_owl","price":99.9,"amount":7,"productID":2007})");
    shop->BuyAvatar(owl.get());
    settle(before + 1);  // one attempt, and no avatar save
    EXPECT_EQ(commandsOf(server.bodies().back()),
              R"([{"function":"ValuableSave","parameters":{"gemChange":-99,"starChange":0,"productID":2007,)"
              R"("awardLevel":-1,"inventory":"{\"7\":1.0}"}}])");
    EXPECT_EQ(popups(), std::vector<std::string>{"22"});
    EXPECT_EQ(QenJRUserInfo::getLastData()->getAvatar(), 1);
    EXPECT_EQ(inventory()->GetDouble("7"), 0.0);  // the mark is taken back
    EXPECT_FALSE(screens.waitingShown());
  }
  EXPECT_EQ(avatarsBought, 0);
  EXPECT_EQ(H::boughtAvatar, "");
}

// Undoing a purchase means restoring the earlier mark, not clearing it: an avatar owned before
// stays at 1. If another record has arrived meanwhile, nothing is undone, since writing the old
// record's missing mark into it would take away an avatar the server has just reported as owned.
TEST_F(Purchases, AFailedPurchaseGivesTheMarkBackAsItWasAndLeavesANewerRecordAlone) {
  server.setReply(answering(kRefused));
  auto owl = productOf(R"({"itemName":"avatar_owl","price":10,"amount":7,"productID":2007})");
  // Owned before (bought on another device): a refused second purchase keeps it owned.
  installUser(R"({"gems":500,"inventory":{"7":1}})");
  shop->BuyAvatar(owl.get());
  settle(server.requests() + 1);
  EXPECT_EQ(inventory()->GetDouble("7"), 1.0);
  // A record arriving while the purchase is in flight is the server's word: left as it came.
  installUser(R"({"gems":500,"inventory":{}})");
  const std::size_t before = server.requests();
  shop->BuyAvatar(owl.get());
  // The reply is handed to the main thread only when it is drained, after this record.
  installUser(R"({"gems":500,"inventory":{"7":1}})");
  settle(before + 1);
  EXPECT_EQ(inventory()->GetDouble("7"), 1.0);
  EXPECT_EQ(popups(), (std::vector<std::string>{"22", "22"}));
}

// Without an inventory in the record, the purchase creates one holding just the new mark, and that
// is what the save reports.
TEST_F(Purchases, AUserWithoutAnInventoryStartsOneWithTheAvatar) {
  installUser(R"({"gems":50})");
  auto cat = productOf(R"({"itemName":"avatar_cat","price":20,"amount":3,"productID":2003})");
  shop->BuyAvatar(cat.get());
  settle(2);
  EXPECT_EQ(commandLists()[0],
            R"([{"function":"ValuableSave","parameters":{"gemChange":-20,"starChange":0,"productID":2003,)"
            R"("awardLevel":-1,"inventory":"{\"3\":1.0}"}}])");
  shop->BuyAvatar(nullptr);  // nothing to buy
  EXPECT_FALSE(screens.waitingShown());
  EXPECT_EQ(server.requests(), 2u);
}

// A reward is a save with a positive change and, unlike a purchase, without an inventory. AddGem
// and AddStar each set their own network error number before the answer arrives.
TEST_F(Purchases, AdvertRewardsAreReportedWithTheirProductNumbers) {
  installUser(R"({"gems":5,"stars":1})");
  shop->AddGem(25);
  EXPECT_EQ(H::networkErrorId, "35");
  settle(1);
  shop->AddStar(7);
  EXPECT_EQ(H::networkErrorId, "34");
  settle(2);
  const std::vector<std::string> expected = {
      R"([{"function":"ValuableSave","parameters":{"gemChange":25,"starChange":0,"productID":10084,"awardLevel":-1}}])",
      R"([{"function":"ValuableSave","parameters":{"starChange":7,"gemChange":0,"productID":10083,"awardLevel":-1}}])",
  };
  EXPECT_EQ(commandLists(), expected);
  EXPECT_EQ(logged("event"), (std::vector<std::string>{"Spend 10084 2", "Spend 10083 3"}));
  // 5 + 25 would be 30; 380 is the balance from the reply, which replaces the local one instead of
  // being computed from it.
  EXPECT_EQ(QenJRUserInfo::getLastData()->gems, 380.0);
  EXPECT_TRUE(popups().empty());
}

// Rewards are sent a second time after a failure, unlike an avatar purchase. The popup appears
// once per reward, after the second attempt. The counts run on, so the second reward ends at four
// requests.
TEST_F(Purchases, AFailedRewardIsTriedTwiceThenShowsTheNetworkFailure) {
  server.setStatus(503);
  shop->AddGem(25);
  settle(2);
  EXPECT_EQ(popups(), std::vector<std::string>{"29"});
  shop->AddStar(3);
  settle(4);
  EXPECT_EQ(popups(), (std::vector<std::string>{"29", "29"}));
}

// Each callback clears the pending amount as it pays, so a repeated call finds 0 and sends
// nothing. giveAdGem() pays gems, giveRateGem() pays stars, and AdReward() pays both in separate
// requests.
TEST_F(Purchases, TheHostCallbacksPayThePendingRewardOnce) {
  H::rewardGem = 30;
  giveAdGem();
  EXPECT_EQ(H::rewardGem, 0);
  settle(1);
  giveAdGem();  // nothing pending: nothing paid
  H::rewardStars = 12;
  giveRateGem();
  EXPECT_EQ(H::rewardStars, 0);
  // Had the repeated giveAdGem() sent something, this would see three requests instead of two.
  settle(2);
  H::rewardGem = 4;
  H::rewardStars = 6;
  H::AdReward();
  settle(4);
  std::vector<std::string> lists = commandLists();
  // The last two travel side by side; either may arrive first.
  std::sort(lists.begin() + 2, lists.end());
  const std::vector<std::string> expected = {
      R"([{"function":"ValuableSave","parameters":{"gemChange":30,"starChange":0,"productID":10084,"awardLevel":-1}}])",
      R"([{"function":"ValuableSave","parameters":{"starChange":12,"gemChange":0,"productID":10083,"awardLevel":-1}}])",
      R"([{"function":"ValuableSave","parameters":{"gemChange":4,"starChange":0,"productID":10084,"awardLevel":-1}}])",
      R"([{"function":"ValuableSave","parameters":{"starChange":6,"gemChange":0,"productID":10083,"awardLevel":-1}}])",
  };
  EXPECT_EQ(lists, expected);
}

TEST_F(Purchases, TheDesktopHostsAdvertPaysThroughTheAdvertCallback) {
  testing_support::TempDir folder;
  DesktopHost::SystemFiles files;
  files.machineId = folder.file("machine-id");
  files.fallbackMachineId = folder.file("none");
  files.networkInterfaces = folder.file("net");
  files.osRelease = folder.file("os-release");
  auto desktop = std::make_shared<DesktopHost>(files);
  desktop->setProgramOutput([](const std::vector<std::string>&) { return std::optional<std::string>(); });
  desktop->setProgramLaunch([](const std::vector<std::string>&) { return false; });
  setHostActivity(desktop);
  // The clock is fixed before the advert starts, so its end is reached by advanceMillis() and not
  // by waiting in real time.
  engine::clock::setFixedMillis(5'000'000);
  H::rewardGem = 40;
  showIncentive(1);
  engine::drainMainThreadQueue();
  EXPECT_EQ(H::rewardGem, 40);  // still playing
  engine::clock::advanceMillis(static_cast<int64_t>(DesktopHost::kAdvertSeconds * 1000));
  // The end of the advert takes effect when the main-thread queue is drained, not when the clock
  // moves.
  engine::drainMainThreadQueue();
  EXPECT_EQ(H::rewardGem, 0);
  settle(1);
  EXPECT_EQ(
      commandLists()[0],
      R"([{"function":"ValuableSave","parameters":{"gemChange":40,"starChange":0,"productID":10084,"awardLevel":-1}}])");
  // Takes the host installed by this test out of use before its local objects go away.
  setHostActivity(nullptr);
}

// Prices are compared with their fraction, although a save sends whole gems: 120.01 is not covered
// by 120. A product without a price costs 0.
TEST_F(Purchases, TheBalanceCoversAPriceItEqualsOrExceeds) {
  installUser(R"({"gems":120})");
  struct Case {
    const char* product;
    bool covered;
  } products[] = {{R"({"price":120})", true},
                  {R"({"price":119.5})", true},
                  {R"({"price":120.01})", false},
                  {R"({})", true}};
  for (const Case& c : products)
    EXPECT_EQ(shop->checkBalance(productOf(c.product).get()), c.covered) << c.product;
  // The cast chooses the overload; a bare nullptr would fit both the Product and the UpgradeItem
  // version.
  EXPECT_FALSE(shop->checkBalance(static_cast<const Product*>(nullptr)));

  // Only the first number of the list is the price: "120,300,500" is covered by 120 gems, while
  // "121,10" is not, despite its cheaper second entry. "12e1" reads as 120.
  struct UpgradeCase {
    const char* item;
    bool covered;
  } items[] = {
      {R"({"costs":"120,300,500"})", true},
      {R"({"costs":"121,10"})", false},
      {R"({"costs":"80"})", true},
      {R"({"costs":"12e1"})", true},
      {R"({"costs":"abc"})", true},  // no number reads as 0
      {R"({})", false},              // no price list: nothing to buy
  };
  for (const UpgradeCase& c : items) {
    auto item = engine::RefPtr<UpgradeItem>::adopt(UpgradeItem::createWith(parse(c.item)));
    EXPECT_EQ(shop->checkBalance(item.get()), c.covered) << c.item;
  }
  EXPECT_FALSE(shop->checkBalance(static_cast<const UpgradeItem*>(nullptr)));
}

// Level 3 carries the nick unlock, and the sixth upgrade is the one a free change needs. A test
// takes away one of the two to check that nothing happens without it.
class NickChange : public Purchases {
 protected:
  void SetUp() override {
    Purchases::SetUp();
    installLevels({{0}, {100}, {200, "UNLOCK_NICK"}, {300}});
    installUpgrades(6);
    installUser(R"({"XP":250,"inventory":{"sPro":1}})");
  }
  // Six upgrade slots whose last has `nickUpgradeID` (-1: the list stops before it).
  static void installUpgrades(int nickUpgradeID) {
    std::string items = R"({"upgradeID":0},{"upgradeID":1},{"upgradeID":2},{"upgradeID":3},{"upgradeID":4})";
    if (nickUpgradeID >= 0) items += R"(,{"upgradeID":)" + std::to_string(nickUpgradeID) + "}";
    QenJRUpgradeList::ParseData(parse(R"({"items":[)" + items + "]}"));
  }
};

// The level passed in has to be the unlocking one exactly: 2 is too early, and 4 gives nothing
// although it is higher. The event and the inventory mark come at once, before the save is
// answered.
TEST_F(NickChange, TheNickUnlockLevelGivesOneFreeChangeAndReportsTheInventory) {
  shop->CheckNickChange(2);
  shop->CheckNickChange(4);
  EXPECT_EQ(nickChangesBought, 0);
  EXPECT_EQ(server.requests(), 0u);
  shop->CheckNickChange(3);
  EXPECT_EQ(nickChangesBought, 1);
  EXPECT_EQ(inventory()->GetDouble("sNickChange"), 1.0);
  EXPECT_EQ(H::networkErrorId, "21");
  settle(1);
  EXPECT_EQ(commandLists()[0],
            R"([{"function":"ValuableSave","parameters":{"starChange":0,"gemChange":0,"productID":1006,)"
            R"("awardLevel":-1,"inventory":"{\"sPro\":1,\"sNickChange\":1.0}"}}])");
  EXPECT_TRUE(popups().empty());
}

// The report is not repeated, unlike an advert reward, and the mark is not taken back, unlike that
// of a refused avatar.
TEST_F(NickChange, AFailedReportIsSentOnceAndShowsTheNetworkFailure) {
  server.setStatus(500);
  shop->CheckNickChange(3);
  settle(1);
  EXPECT_EQ(popups(), std::vector<std::string>{"29"});
  EXPECT_EQ(inventory()->GetDouble("sNickChange"), 1.0);  // kept locally for the next inventory text
}

// Two separate gaps are tried: first no level unlocks the nick, then a level does but the upgrade
// list ends after five entries.
TEST_F(NickChange, NoFreeChangeWithoutANickLevelOrANickUpgrade) {
  installLevels({{0}, {100}, {200}});
  shop->CheckNickChange(0);  // no level brings it: level 0 is no nick level
  shop->CheckNickChange(3);
  installLevels({{0}, {100}, {200, "UNLOCK_NICK"}});
  installUpgrades(-1);
  shop->CheckNickChange(3);
  EXPECT_EQ(nickChangesBought, 0);
  EXPECT_EQ(inventory()->GetInventoryString(), R"({"sPro":1})");
  // Both counts are needed: a request still on its way is pending but not yet known to the server.
  EXPECT_EQ(engine::HttpClient::instance().pendingCount(), 0u);
  EXPECT_EQ(server.requests(), 0u);
}

}  // namespace
}  // namespace economy_test
