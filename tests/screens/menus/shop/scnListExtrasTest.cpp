// The extras list on the bench: rows by kind and amount, star packs bought against the
// reference server and against scripted replies, and adverts paid once through the host.
#include "screens/menus/shop/scnListExtras.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/HState.h"
#include "app/HostBridge.h"
#include "economy/M.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "screens/menus/popups/scnInfo.h"
#include "screens/menus/popups/scnRefill.h"
#include "screens/menus/shop/viListExtrasPanelTable.h"
#include "screens/menus/shop/viShopButton.h"
#include "tests/screens/menus/shop/ShopBench.h"
#include "text/C.h"
#include "text/Localization.h"
#include "ui/QenUIHelper.h"
#include "ui/QenUILabel.h"
#include "ui/events/Events.h"
#include "ui/events/GameCodes.h"

namespace shop_test {
namespace {

using testing_support::ScriptedTransport;

// Walks the tags from the screen's root to one button of one row: list, list view, container, row,
// button. Rows are tagged upwards from kFirstRowTag without gaps, so row 0 carries kFirstRowTag
// itself and row 3 carries kFirstRowTag + 3. The same number indexes getCells(), which lets a test
// tap a row and read its product by one index.
TagPath rowPath(int row, int button) {
  return screenPath({scnListExtras::kListTag, viListExtrasPanelTable::kListViewTag,
                     viListExtrasPanelTable::kContainerTag, viListExtrasPanelTable::kFirstRowTag + row,
                     button});
}

// Searches only the direct children of the running scene. A missing layer and a hidden one both
// give null, so a null result means "not shown" rather than "never created".
engine::Node* shownOnScene(int tag) {
  engine::Node* node = engine::Director::getInstance()->getRunningScene()->getChildByTag(tag);
  return node && node->isVisible() ? node : nullptr;
}

// Adverts of provider 1 are ready, those of provider 2 are not.
void onlyTheFirstProviderIsReady(testing_support::RecordingHost& host) {
  host.answerWith("canShowIncentive", [](const std::vector<HostValue>& arguments) -> HostValue {
    // The argument's presence and type are checked first, because std::get throws when the variant
    // holds another type. A call without an int provider is answered with false.
    return !arguments.empty() && std::holds_alternative<int>(arguments[0]) &&
           std::get<int>(arguments[0]) == 1;
  });
}

// Gives the parameters of the body's first command. A body that does not parse, or has no
// commands, gives a null document, so callers can test IsObject() before reading members.
rapidjson::Document parametersOf(const std::string& body) {
  rapidjson::Document document;
  document.Parse(body.c_str());
  // The parameters are copied into a document with its own allocator. The parsed values belong to
  // the local document's memory and would be gone once this function returns.
  rapidjson::Document parameters;
  if (!document.HasParseError() && document.HasMember("commands") && document["commands"].IsArray() &&
      !document["commands"].Empty())
    parameters.CopyFrom(document["commands"][0]["parameters"], parameters.GetAllocator());
  return parameters;
}

// Returns copies in the order the bench recorded them, so a result stays usable while later
// requests are added.
std::vector<testing_support::BenchRequest> requestsTagged(const ScreenBench& bench, int tag) {
  std::vector<testing_support::BenchRequest> tagged;
  for (const auto& request : bench.requests())
    if (request.tag == tag) tagged.push_back(request);
  return tagged;
}

// Each row pairs a product with the icon and button state expected of it, then the built cells are
// compared with the table index by index.
TEST(scnListExtrasBench, RowsShowTheirIconByKindAndAmountAndTheirButtonByReadiness) {
  ScreenBench bench(on(Network::Server));
  onlyTheFirstProviderIsReady(bench.host());
  startSession(bench);
  // Fifty gems put the balance right at a price boundary: the pack costing 50 is still on sale,
  // while the one costing 51 shows "nofunds".
  QenJRUserInfo::getLastData()->gems = 50;
  struct Row {
    ProductSpec product;
    const char* icon;
    const char* button;
  };
  // The amounts sit at the edges of the icon sizes. For gem adverts 249 is still Mini, 250 is Midi
  // and 1000 is Maxi; a pack of 199 stars is Mini and an advert of 200 is Midi. Kind 4 asks for
  // provider 1 and is on sale, kind 5 asks for provider 2 and is disabled whatever its amount.
  const std::vector<Row> rows = {
      {{3, "starpack_small", 199, 20}, "starMini", "idle"},
      {{3, "starpack_medium", 500, 50, "gem", "", 1}, "starMidi", "idle"},
      {{3, "starpack_large", 1000, 51}, "starMaxi", "nofunds"},
      {{4, "advert_stars", 200, 0, "star"}, "adstarMidi", "idle"},
      {{5, "advert_gems", 250, 0, "gem"}, "adgemMidi", "disabled"},
      {{4, "advert_stars", 1000, 0, "star"}, "adstarMaxi", "idle"},
      {{5, "advert_gems", 249, 0, "gem"}, "adgemMini", "disabled"},
      {{5, "advert_gems", 1000, 0, "gem"}, "adgemMaxi", "disabled"},
  };
  std::vector<ProductSpec> products = {{2, "CAT", 2, 20, "gem", "UNLOCK_AVATAR1"}};  // not an extra
  // The avatar stays first in the catalogue. If it were not filtered out, the cell count would be
  // one too high and each expected row would be compared with its neighbour.
  for (const Row& row : rows) products.push_back(row.product);
  installProducts(products);
  for (bool wooden : {true, false}) {  // the extras list leaves the flag as it finds it
    H::isWooden = wooden;
    bench.show<scnListExtras>();
    EXPECT_EQ(H::isWooden, wooden);
  }
  scnListExtras* extras = bench.show<scnListExtras>();
  bench.step(1.0);
  ASSERT_NE(extras, nullptr);
  EXPECT_EQ(H::activeScn, tavlo2::screenId::scnListExtras);
  EXPECT_TRUE(extras->bindingFaults().empty());
  const auto& cells = extras->getList()->getCells();
  ASSERT_EQ(cells.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].icon);
    const auto& cell = cells[i];
    EXPECT_TRUE(cell->bindingFaults().empty());
    EXPECT_EQ(shown(cell->getNode()), rows[i].icon);
    EXPECT_EQ(shown(cell->getBuyButton()->getNode()), rows[i].button);
    // Both "nofunds" and "disabled" must refuse input. The std::string makes this a comparison of
    // text; two char pointers would be compared by address.
    EXPECT_EQ(cell->getBuyButton()->isEnabled(), std::string(rows[i].button) == "idle");
    EXPECT_EQ(cell->find({viListExtrasPanelTableCell::kBadgeTag})->isVisible(), rows[i].product.badge == 1);
    auto* name = dynamic_cast<engine::Label*>(cell->find({viListExtrasPanelTableCell::kNameTag}));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), Localization::ReadStringFromScreen(rows[i].product.name, "shop"));
    // The equality above would also hold with two empty strings, so a missing translation is
    // caught here.
    EXPECT_FALSE(name->getString().empty());
    auto* amount = dynamic_cast<engine::Label*>(cell->find({viListExtrasPanelTableCell::kAmountTag}));
    EXPECT_EQ(amount->getString(), C::CSFI(rows[i].product.amount));
  }
  EXPECT_TRUE(bench.missingTimelines().empty());
}

TEST(scnListExtrasBench, AStarPackIsBoughtFromTheServerAndTheListIsMadeAgain) {
  ScreenBench bench(on(Network::Server));
  bench.host().answer("analyticsLog", std::monostate{});
  onlyTheFirstProviderIsReady(bench.host());
  startSessionAtShopLevel(bench);
  const double gems = QenJRUserInfo::getLastData()->gems;
  const double stars = QenJRUserInfo::getLastData()->stars;
  scnListExtras* extras = pushOverBelow<scnListExtras>(bench);
  ASSERT_NE(extras, nullptr);
  EXPECT_EQ(shown(bench.find(screenPath({scnListExtras::kBalanceTag}))), "nobuttun");
  const std::vector<std::string> texts = bench.visibleTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), Localization::ReadString("shophdr_extras")), texts.end());
  bench.screenshot("extras");

  // A copy on purpose: its handles keep the old rows alive through the rebuild, so a new row
  // cannot be given an old row's address and the pointer comparison below stays meaningful.
  const auto before = extras->getList()->getCells();
  ASSERT_FALSE(before.empty());
  Product* pack = before[0]->getProduct();
  ASSERT_EQ(pack->productType, 3);
  // The account must be able to pay, otherwise the button would show "nofunds" and the tap could
  // not start a purchase.
  ASSERT_LE(pack->price, gems);
  bench.tap(rowPath(0, viListExtrasPanelTableCell::kBuyTag));
  EXPECT_NE(shownOnScene(QenUIHelper::kWaitingTag), nullptr);
  ASSERT_TRUE(bench.untilRequestCompleted(30));
  bench.step(0.5);
  EXPECT_EQ(shownOnScene(QenUIHelper::kWaitingTag), nullptr);
  EXPECT_TRUE(bench.heard(tavlo2::ev::kGemCountChanged));
  EXPECT_EQ(QenJRUserInfo::getLastData()->gems, gems - pack->price);
  EXPECT_EQ(QenJRUserInfo::getLastData()->stars, stars + pack->amount);
  // New rows, and the balances the server confirmed.
  const auto& after = extras->getList()->getCells();
  ASSERT_EQ(after.size(), before.size());
  EXPECT_NE(after[0].get(), before[0].get());
  const std::vector<std::string> now = bench.visibleTexts();
  EXPECT_NE(std::find(now.begin(), now.end(), C::CSFDWithFormat(static_cast<long>(gems - pack->price))),
            now.end());
  bench.screenshot("star pack bought");
}

TEST(scnListExtrasBench, RowsFollowAConfirmedChangeMadeElsewhere) {
  ScreenBench bench(on(Network::Server));
  startSession(bench);
  const double gems = QenJRUserInfo::getLastData()->gems;
  // The price lies three gems above the balance, so a reward of five is enough to cross it. With
  // 100 gems the pack costs 103, and the reward brings the balance to 105.
  installProducts({{3, "starpack_large", 2000, gems + 3}});
  scnListExtras* extras = bench.show<scnListExtras>();
  bench.step(1.0);
  const auto* row = extras->getList()->getCells().front().get();
  ASSERT_EQ(shown(row->getBuyButton()->getNode()), "nofunds");
  // An advert's reward arrives: the same row, now on sale.
  M::getInstance()->AddGem(5);
  bench.settle();
  bench.step(0.5);
  EXPECT_EQ(QenJRUserInfo::getLastData()->gems, gems + 5);
  // The row must be updated in place here, unlike after a purchase. This is asserted before the
  // row is used again, since a rebuilt list could leave the bare pointer dangling.
  ASSERT_EQ(extras->getList()->getCells().front().get(), row);
  EXPECT_EQ(shown(row->getBuyButton()->getNode()), "idle");
  EXPECT_TRUE(row->getBuyButton()->isEnabled());
}

// One purchase is run to each of its three endings, with the rows replaced between request and
// reply. The pending state and the waiting layer belong to the purchase, so they must clear even
// though the tapped row is gone.
TEST(scnListExtrasBench, AStarPackPurchaseEndsByItsReplyEvenWhenTheRowsWereMadeAgain) {
  struct Case {
    const char* what;
    ScriptedTransport::Reply reply;
    bool gemCountChanged;
    int popUp;  // the layer shown on the scene, 0 for none
  };
  // The player starts with 100 gems and 40 stars and buys 300 stars for 50 gems. A confirmed reply
  // therefore carries 100 - 50 = 50 gems and 40 + 300 = 340 stars, while the refusal carries the
  // starting balances.
  const Case cases[] = {
      {"confirmed", ScriptedTransport::valuableSave("OK", 50, 340), true, 0},
      {"refused", ScriptedTransport::valuableSave("ERR_FUNDS", 100, 40), false, scnRefill::kLayerTag},
      {"not answered", ScriptedTransport::refused(), false, scnInfo::kLayerTag},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenBench bench(on(Network::Scripted));
    installScreens();
    // The reply is held until releaseAll(), which opens the gap in which the request is inspected
    // and the rows are made again. It has to be scripted before the tap sends the request.
    bench.script().on("ValuableSave", ScriptedTransport::held(c.reply));
    QenNJResponseManager::ParseData(R"({"UserInfo":{"XP":0,"gems":100,"stars":40}})");
    installProducts({{3, "starpack_small", 300, 50, "gem", "", 0, 3001}});
    scnListExtras* extras = bench.show<scnListExtras>();
    bench.step(1.0);
    bench.tap(rowPath(0, viListExtrasPanelTableCell::kSecondBuyTag));  // the icon's button buys as well
    ASSERT_EQ(bench.script().heldCount(), 1u);
    EXPECT_TRUE(extras->getList()->purchasePending());

    // The request: the price taken, the stars given, the product's number; tag 30.
    const auto sent = requestsTagged(bench, 30);
    ASSERT_EQ(sent.size(), 1u);
    const rapidjson::Document parameters = parametersOf(sent[0].body);
    ASSERT_TRUE(parameters.IsObject()) << sent[0].body;
    EXPECT_EQ(parameters["gemChange"].GetInt(), -50);
    EXPECT_EQ(parameters["starChange"].GetInt(), 300);
    EXPECT_EQ(parameters["productID"].GetInt(), 3001);
    EXPECT_EQ(H::networkErrorId, "30");

    // The rows are made again while the reply is on its way (another change confirmed).
    tavlo2::emit(tavlo2::ev::kGemCountChanged);
    // Counted after the test's own emit, so that event is not mistaken for one caused by the
    // reply.
    const std::size_t heardBefore = bench.heardEvents(tavlo2::ev::kGemCountChanged).size();
    bench.script().releaseAll();
    bench.settle();
    bench.step(1.0);
    EXPECT_FALSE(extras->getList()->purchasePending());
    EXPECT_EQ(shownOnScene(QenUIHelper::kWaitingTag), nullptr);
    EXPECT_EQ(bench.heardEvents(tavlo2::ev::kGemCountChanged).size() > heardBefore, c.gemCountChanged);
    // Both layers are checked in every case, so the expected one must be there and the other must
    // not; with popUp 0 neither may appear. A layer may hang on the scene or on the screen itself,
    // hence the two lookups.
    for (int layer : {scnRefill::kLayerTag, scnInfo::kLayerTag})
      EXPECT_EQ(shownOnScene(layer) != nullptr || extras->getChildByTag(layer) != nullptr, layer == c.popUp)
          << layer;
  }
}

TEST(scnListExtrasBench, AnAdvertPaysItsRewardOnceAlsoWhenTheHostEndsItAtOnce) {
  struct Case {
    const char* what;
    int row;        // in the server's catalogue: 3 the star advert (provider 1), 4 the gem advert (2)
    int rewardTag;  // M::AddStar 34, M::AddGem 35
    bool atOnce;    // the host reports the advert watched inside showIncentive
    const char* analytics;
  };
  const Case cases[] = {
      {"stars, at once", 3, 34, true, "Ad Provider Vungle"},
      {"stars, later", 3, 34, false, "Ad Provider Vungle"},
      {"gems, at once", 4, 35, true, "Ad Provider Colony"},
      {"gems, later", 4, 35, false, "Ad Provider Colony"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenBench bench(on(Network::Server));
    bench.host().answer("analyticsLog", std::monostate{});
    bench.host().answer("canShowIncentive", true);
    // In the "at once" cases the reward is reported before showIncentive has returned, so the
    // screen must cope with the advert's end arriving in the middle of its own call.
    bench.host().answerWith("showIncentive", [&c](const std::vector<HostValue>&) -> HostValue {
      if (c.atOnce) giveAdGem();
      return std::monostate{};
    });
    startSession(bench);
    scnListExtras* extras = bench.show<scnListExtras>();
    bench.step(1.0);
    Product* advert = extras->getList()->getCells().at(static_cast<std::size_t>(c.row))->getProduct();
    ASSERT_TRUE(advert->productType == 4 || advert->productType == 5);
    const double gems = QenJRUserInfo::getLastData()->gems;
    const double stars = QenJRUserInfo::getLastData()->stars;

    engine::ListView* view = extras->getList()->getListView();
    // Rows 3 and 4 may lie below the visible part of the list, so the row is scrolled to the top
    // before it is tapped. The same offset is compared after the rebuild.
    view->setContentOffset(view->offsetShowingItemAtTop(static_cast<std::size_t>(c.row)));
    bench.tap(rowPath(c.row, viListExtrasPanelTableCell::kBuyTag));
    const auto shows = bench.host().callsOf("showIncentive");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(std::get<int>(shows[0].arguments.at(0)), advert->productType == 4 ? 1 : 2);
    bench.step(1.0);
    if (!c.atOnce) giveAdGem();  // the player watched to the end
    giveAdGem();                 // a second report pays nothing more
    bench.settle();
    const auto rewards = requestsTagged(bench, c.rewardTag);
    ASSERT_EQ(rewards.size(), 1u);
    const rapidjson::Document parameters = parametersOf(rewards[0].body);
    EXPECT_EQ(parameters[c.rewardTag == 34 ? "starChange" : "gemChange"].GetInt(), advert->amount);
    // The other currency's tag must stay unused, so a star advert never pays gems as well, nor a
    // gem advert stars.
    EXPECT_TRUE(requestsTagged(bench, c.rewardTag == 34 ? 35 : 34).empty());
    EXPECT_EQ(H::rewardGem, 0);
    EXPECT_EQ(H::rewardStars, 0);
    EXPECT_EQ(QenJRUserInfo::getLastData()->gems, gems + (c.rewardTag == 35 ? advert->amount : 0));
    EXPECT_EQ(QenJRUserInfo::getLastData()->stars, stars + (c.rewardTag == 34 ? advert->amount : 0));
    // Other events may be logged too, so all calls are searched. The argument count is tested
    // before the second argument is read.
    bool logged = false;
    for (const auto& call : bench.host().callsOf("analyticsLog"))
      logged =
          logged || (call.arguments.size() == 2 && testing_support::textOf(call.arguments[1]) == c.analytics);
    EXPECT_TRUE(logged);
    // Three seconds after the advert was asked for, the rows are made again, the list
    // still showing the advert's row at its top.
    const auto* first = extras->getList()->getCells().front().get();
    const float offset = view->getContentOffset().y;
    // With the 1.0 second stepped after the tap, these 2.5 make 3.5, which passes the three-second
    // mark. The row pointer and the offset were therefore taken before the rebuild.
    bench.step(2.5);
    EXPECT_TRUE(bench.heard(tavlo2::ev::kGemCountChanged));
    EXPECT_NE(extras->getList()->getCells().front().get(), first);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, offset);
  }
}

}  // namespace
}  // namespace shop_test
