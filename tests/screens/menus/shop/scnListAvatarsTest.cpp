// The avatar list and the avatar detail on the bench: locks by level, prices against the
// balance, ownership, and buying from either screen against the reference server.
#include "screens/menus/shop/scnListAvatars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/HState.h"
#include "economy/Inventory.h"
#include "protocol/responses/QenJRProductList.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "screens/menus/popups/scnInfo.h"
#include "screens/menus/shop/scnShopDetail.h"
#include "screens/menus/shop/viAvatarMain.h"
#include "screens/menus/shop/viShopButton.h"
#include "tests/screens/menus/shop/ShopBench.h"
#include "text/C.h"
#include "text/Localization.h"
#include "ui/QenUILabel.h"
#include "ui/events/Events.h"
#include "ui/events/GameCodes.h"

namespace shop_test {
namespace {

// Path from the running scene to a slot, through the scroll view and its grid. The index counts
// from 0 and the slots' tags are consecutive, so slot 2 is at kFirstSlotTag + 2.
TagPath slotPath(int index) {
  return screenPath({scnListAvatars::kScrollPlaceTag, scnListAvatars::kScrollTag, scnListAvatars::kGridTag,
                     viAvatarMain::kFirstSlotTag + index});
}
// A slot has a layout of its own, so the way to its buy button goes through a second kLayoutTag
// below the slot.
TagPath buyPath(int index) {
  TagPath path = slotPath(index);
  path.insert(path.end(), {QenUIViewController::kLayoutTag, viAvatarListButton::kBuyTag});
  return path;
}

// Looks the tag up inside the slot. A missing label, or a node of another type, gives a text that
// no expectation uses, so the comparison fails without a null access.
std::string labelText(viAvatarListButton* slot, int tag) {
  auto* label = dynamic_cast<engine::Label*>(slot->find({tag}));
  return label ? label->getString() : "(no label)";
}

// Levels 1 ... 6; the first two tiers open at 2 and 5.
void installLadder() {
  // Entry i is level i + 1 and starts at i * 100 XP. UNLOCK_AVATAR1 thus comes at level 2 from 100
  // XP, UNLOCK_AVATAR2 at level 5 from 400 and UNLOCK_AVATAR3 at level 6 from 500.
  installLevels({"UNLOCK_CLASSIC", "UNLOCK_SHOP,UNLOCK_AVATAR1", "GIVE_GEMS:5", "UNLOCK_BONUS",
                 "UNLOCK_AVATAR2", "UNLOCK_AVATAR3"});
}

// Replaces the player's figures through the reply parser. The inventory is a JSON object put in as
// it stands, from avatar number to count: {"4":1} owns avatar 4.
void setPlayer(double xp, double gems, const std::string& inventory) {
  std::ostringstream reply;
  reply << "{\"UserInfo\":{\"XP\":" << xp << ",\"gems\":" << gems
        << ",\"stars\":40,\"inventory\":" << inventory << "}}";
  QenNJResponseManager::ParseData(reply.str());
}

TEST(scnListAvatarsBench, SlotsShowLocksPricesAndOwnershipOfTheirProducts) {
  ScreenBench bench(on(Network::Server));
  startSession(bench);
  // Comes after the session, whose own level list it replaces. The products below follow for the
  // same reason.
  installLadder();
  // Seven avatar products, the first one badged. The fourth names its own tier's benefit
  // rather than the slot's, and so opens where its product says: at level 5.
  installProducts({{2, "CAT", 2, 20, "gem", "UNLOCK_AVATAR1", 1, 2002},
                   {2, "BEAR", 3, 120, "gem", "UNLOCK_AVATAR1", 0, 2003},
                   {2, "FOX", 4, 40, "gem", "UNLOCK_AVATAR1", 0, 2004},
                   {2, "OWL", 5, 45, "gem", "UNLOCK_AVATAR2", 0, 2005},
                   {2, "FROG", 6, 60, "gem", "UNLOCK_AVATAR2", 1, 2006},
                   {2, "PANDA", 7, 70, "gem", "UNLOCK_AVATAR3", 0, 2007},
                   {2, "ROBOT", 8, 90, "gem", "UNLOCK_AVATAR3", 0, 2008},
                   {3, "starpack_small", 300, 20}});
  struct Case {
    const char* what;
    // Set against the 120 gems that BEAR costs in slot 1.
    double gems;
    const char* inventory;
    const char* secondButton;  // slot 1, 120 gems
    const char* thirdButton;   // slot 2: owned in the second case
  };
  // 119 gems miss the price of 120 by one, while 120 still suffice, so the comparison has to
  // include equality. Avatar 4 is FOX in slot 2: at 40 gems it is affordable in the first case and
  // owned in the second.
  const Case cases[] = {
      {"one gem short", 119, "{}", "nofunds", "idle"},
      {"exactly enough", 120, R"({"4":1})", "idle", "owned"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setPlayer(250, c.gems, c.inventory);  // level 3
    // 250 XP lies between 200, where level 3 starts, and 300, where level 4 does. The first tier
    // is open and the second still locked.
    ASSERT_EQ(QenJRUserInfo::getLastData()->GetLevel(), 3);
    scnListAvatars* list = bench.show<scnListAvatars>();
    bench.step(1.0);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->bindingFaults().empty());
    EXPECT_TRUE(H::isWooden);
    viAvatarMain* grid = list->getGrid();

    // Unlocked at 2: on sale, its portrait its avatar's.
    viAvatarListButton* first = grid->getSlot(0);
    // The badge and the look go together: a badged product shows "available", one without a badge
    // "availablenew". The locked slots below follow the same pattern.
    EXPECT_EQ(shown(first->getNode()), "available");  // badged
    // The portrait's timelines are named after the avatar's number, so slot 0 with amount 2 shows
    // "2".
    EXPECT_EQ(shown(first->find({viAvatarListButton::kPortraitTag})), "2");
    EXPECT_TRUE(first->find({viAvatarListButton::kBadgeTag})->isVisible());
    EXPECT_EQ(labelText(first, viAvatarListButton::kNameTag), "CAT");
    EXPECT_EQ(shown(first->getBuyButton()->getNode()), "idle");
    EXPECT_EQ(first->getBuyButton()->getLabel(0)->getString(), "20");

    viAvatarListButton* second = grid->getSlot(1);
    EXPECT_EQ(shown(second->getNode()), "availablenew");
    EXPECT_FALSE(second->find({viAvatarListButton::kBadgeTag})->isVisible());
    EXPECT_EQ(shown(second->getBuyButton()->getNode()), c.secondButton);
    // Of the three looks only "idle" can be pressed; "nofunds" and "owned" are disabled.
    EXPECT_EQ(second->getBuyButton()->isEnabled(), std::string(c.secondButton) == "idle");
    viAvatarListButton* third = grid->getSlot(2);
    EXPECT_EQ(shown(third->getBuyButton()->getNode()), c.thirdButton);
    EXPECT_EQ(third->getBuyButton()->isEnabled(), std::string(c.thirdButton) == "idle");

    // Level 3 against level 5: locked, the level shown, nothing to buy or open.
    for (int index : {3, 4}) {
      viAvatarListButton* slot = grid->getSlot(index);
      EXPECT_EQ(slot->getUnlockLevel(), 5);
      // Slot 4 is FROG, which is badged, and slot 3 is OWL, which is not.
      EXPECT_EQ(shown(slot->getNode()), index == 4 ? "locked" : "lockednew");
      EXPECT_EQ(labelText(slot, viAvatarListButton::kLevelTag), "5");
      EXPECT_EQ(labelText(slot, viAvatarListButton::kLevelWordTag),
                Localization::ReadString("generallbl_lvl"));
      EXPECT_FALSE(slot->getBuyButton()->isVisible());
      EXPECT_FALSE(slot->getSlotButton()->isEnabled());
      // The portrait shows although the slot is locked. In this catalogue slot k sells avatar k +
      // 2, so slot 3 shows "5".
      EXPECT_EQ(shown(slot->find({viAvatarListButton::kPortraitTag})), C::CSFI(index + 2));
    }
    // Seven products: the last three slots are hidden.
    for (int index = 0; index < viAvatarMain::kSlotCount; ++index)
      EXPECT_EQ(bench.find(slotPath(index))->isVisible(), index < 7) << index;

    const std::vector<std::string> texts = bench.visibleTexts();
    for (int tier = 1; tier <= 2; ++tier) {
      const std::string heading =
          C::Format(Localization::ReadString("shoplbl_avatar-tier").c_str(), C::CSFI(tier).c_str(), nullptr);
      EXPECT_NE(std::find(texts.begin(), texts.end(), heading), texts.end()) << heading;
    }
    EXPECT_NE(std::find(texts.begin(), texts.end(), Localization::ReadString("shophdr_avatars")),
              texts.end());
    bench.screenshot(c.what);
  }
  // Checked once after both cases, so it covers the timelines of both showings.
  EXPECT_TRUE(bench.missingTimelines().empty());
}

TEST(scnListAvatarsBench, WithoutALevelListEveryAvatarIsOnSale) {
  ScreenBench bench;
  tavlo2::registerGameScreens();
  // The product names a benefit and the player has 0 XP, yet with no level list there is no level
  // to wait for: the unlock level is 0. Badge and id keep their default 0.
  installProducts({{2, "CAT", 2, 20, "gem", "UNLOCK_AVATAR5"}});
  setPlayer(0, 50, "{}");
  scnListAvatars* list = bench.show<scnListAvatars>();
  bench.step(1.0);
  viAvatarListButton* first = list->getGrid()->getSlot(0);
  EXPECT_EQ(first->getUnlockLevel(), 0);
  EXPECT_EQ(shown(first->getNode()), "availablenew");
  EXPECT_EQ(shown(first->getBuyButton()->getNode()), "idle");
}

TEST(scnListAvatarsBench, PortraitAndOwnershipFollowTheProductsAvatarNotTheSlot) {
  ScreenBench bench;
  tavlo2::registerGameScreens();
  // A catalogue out of the usual order: the first slot sells avatar 7, the second avatar 2.
  installProducts({{2, "PANDA", 7, 10}, {2, "CAT", 2, 10}});
  // The inventory is chosen to catch a lookup by position. The usual order would put avatar 2 in
  // the first slot and avatar 3 in the second, which would give "not owned" and "owned". By
  // product it is the reverse: avatar 7 is owned, and avatar 2 with a count of 0 is not.
  setPlayer(0, 50, R"({"2":0,"3":1,"7":1})");
  scnListAvatars* list = bench.show<scnListAvatars>();
  bench.step(1.0);
  viAvatarListButton* first = list->getGrid()->getSlot(0);
  viAvatarListButton* second = list->getGrid()->getSlot(1);
  EXPECT_EQ(shown(first->find({viAvatarListButton::kPortraitTag})), "7");
  EXPECT_EQ(shown(first->getBuyButton()->getNode()), "owned");
  EXPECT_EQ(shown(second->find({viAvatarListButton::kPortraitTag})), "2");
  EXPECT_EQ(shown(second->getBuyButton()->getNode()), "idle");
}

TEST(scnListAvatarsBench, TheBuyButtonBuysTheAvatarFromTheServer) {
  ScreenBench bench(on(Network::Server));
  startSessionAtShopLevel(bench);
  // The server's own catalogue: avatar k + 2 in slot k; the first tier opens at level 3.
  QenJRUserInfo::getLastData()->XP = 400;
  // Taken before the purchase; both the record and the visible balance are compared with it
  // afterwards.
  const double gems = QenJRUserInfo::getLastData()->gems;
  scnListAvatars* list = bench.show<scnListAvatars>();
  bench.step(1.0);
  viAvatarListButton* first = list->getGrid()->getSlot(0);
  ASSERT_NE(first->getProduct(), nullptr);
  // Together with the "idle" check this makes sure that the tap buys avatar 2 and is not swallowed
  // by a disabled button.
  ASSERT_EQ(first->getProduct()->amount, 2);
  ASSERT_EQ(shown(first->getBuyButton()->getNode()), "idle");
  bench.tap(buyPath(0));
  // The purchase travels under tag 99. Its result is checked after the reply has been handled, not
  // right after the tap.
  ASSERT_TRUE(bench.untilRequestCompleted(99));
  bench.settle();
  bench.step(0.5);
  EXPECT_TRUE(bench.heard(tavlo2::ev::kAvatarBought));
  EXPECT_EQ(shown(first->getBuyButton()->getNode()), "owned");
  EXPECT_FALSE(first->getBuyButton()->isEnabled());
  EXPECT_EQ(QenJRUserInfo::getLastData()->gems, gems - first->getProduct()->price);
  // Buying also puts the avatar on: the player's current avatar becomes the one just bought.
  EXPECT_EQ(QenJRUserInfo::getLastData()->getAvatar(), 2);
  // The balance follows the confirmed change.
  const std::vector<std::string> texts = bench.visibleTexts();
  // The 20 is the price of avatar 2 in the server's catalogue. The text is formatted as the
  // balance label formats it.
  EXPECT_NE(std::find(texts.begin(), texts.end(), C::CSFDWithFormat(static_cast<long>(gems) - 20)),
            texts.end());
  bench.screenshot("avatar bought");
}

TEST(scnListAvatarsBench, ADragOverTheSlotsScrollsAndOpensNothing) {
  ScreenBench bench(on(Network::Server));
  startSession(bench);
  QenJRUserInfo::getLastData()->XP = 1e6;  // every tier open: every slot could open its detail
  scnListAvatars* list = bench.show<scnListAvatars>();
  bench.step(1.0);
  engine::ScrollView* scroll = list->getScrollView();
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->getTag(), scnListAvatars::kScrollTag);
  EXPECT_FALSE(scroll->isBounceable());
  // The view must be as tall as the place reserved for it in the layout, so that the list fills
  // it.
  EXPECT_EQ(scroll->getViewSize().height,
            bench.find(screenPath({scnListAvatars::kScrollPlaceTag}))->getContentSize().height);
  const float top = scroll->getContentOffset().y;
  // The lowest offset shows the top of the list, so scrolling down to later tiers makes y grow.
  EXPECT_EQ(top, scroll->minContainerOffset().y);  // the first tier at the top

  // From a slot of the second tier up to where the first one stood.
  bench.drag({slotPath(2), buyPath(2), slotPath(0)});
  bench.step(1.0);
  // The margin of 100 asks for a real scroll, not a few units of movement.
  EXPECT_GT(scroll->getContentOffset().y, top + 100);
  EXPECT_EQ(H::activeScn, tavlo2::screenId::scnListAvatars);
  // One tier down: the first slot is under the balances and the header, where a touch is not its.
  scroll->setContentOffset({0, top + 364});
  // The slot is still there but covered, so its position belongs to what lies above it. The touch
  // must not reach the slot.
  bench.tap(slotPath(0));
  bench.step(1.0);
  EXPECT_EQ(H::activeScn, tavlo2::screenId::scnListAvatars);
  // A slot in sight opens its detail.
  scroll->setContentOffset({0, top});
  // The counterpart of the refusals above: the same slot that was dragged over does open its
  // detail when tapped.
  bench.tap(slotPath(2));
  EXPECT_TRUE(bench.untilScreen(tavlo2::screenId::scnShopDetail));
}

TEST(scnShopDetailBench, TheDetailShowsTheAvatarAndBuysIt) {
  ScreenBench bench(on(Network::Server));
  startSessionAtShopLevel(bench);
  QenJRUserInfo::getLastData()->XP = 400;
  // Starts from false, so the true seen on the detail must have been set on the way through the
  // list.
  H::isWooden = false;
  // The list lies above another screen, as in the game. It stays on the stack below the detail,
  // which keeps the pointers to the list and its slots usable until the end of the test.
  scnListAvatars* list = pushOverBelow<scnListAvatars>(bench);
  ASSERT_NE(list, nullptr);
  viAvatarListButton* second = list->getGrid()->getSlot(1);
  ASSERT_EQ(second->getProduct()->amount, 3);

  // The slot opens the detail after the list's "reoutro".
  bench.tap(slotPath(1));
  // Checked right after the tap: the list first plays its exit, and the detail appears afterwards.
  EXPECT_EQ(tavlo2::timeline::running(list->getNode()), "reoutro");
  ASSERT_TRUE(bench.untilScreen(tavlo2::screenId::scnShopDetail));
  EXPECT_TRUE(H::isWooden);  // the detail leaves it as the avatar list set it
  auto* detail = dynamic_cast<scnShopDetail*>(bench.running());
  ASSERT_NE(detail, nullptr);
  bench.step(1.0);
  EXPECT_TRUE(detail->bindingFaults().empty());
  // Compares pointers: the detail works on the very product of the slot, not on a copy.
  EXPECT_EQ(detail->getProduct(), second->getProduct());
  EXPECT_EQ(shown(detail->find({scnShopDetail::kPortraitTag})), "3");
  const std::vector<std::string> texts = bench.visibleTexts();
  for (const std::string& text :
       {second->getProduct()->itemName, Localization::ReadString("shopdetail_avatardesc"),
        Localization::ReadString("shopbtn_avatarbuy"),
        C::CSFD(static_cast<long>(second->getProduct()->price))})
    EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
  EXPECT_EQ(shown(detail->getBuyButton()->getNode()), "idle");
  bench.screenshot("detail");

  bench.tap(screenPath({scnShopDetail::kBuyTag}));
  ASSERT_TRUE(bench.untilRequestCompleted(99));
  bench.settle();
  bench.step(0.5);
  // A purchase from the detail announces itself with an event of its own, not the one used when
  // buying from the list.
  EXPECT_TRUE(bench.heard(tavlo2::ev::kBoughtFromDetails));
  EXPECT_EQ(shown(detail->getBuyButton()->getNode()), "owned");
  EXPECT_FALSE(detail->getBuyButton()->isEnabled());
  // The information pop-up of a bought avatar is up; closing it, then back to the list.
  bench.screenshot("detail bought");
  engine::Node* info = engine::Director::getInstance()->getRunningScene()->getChildByTag(scnInfo::kLayerTag);
  ASSERT_NE(info, nullptr);
  // The cast is unchecked and relies on the tag: the node with kLayerTag is taken to be a scnInfo.
  EXPECT_EQ(static_cast<scnInfo*>(info)->getNumber(), tavlo2::infoPopup::kAvatarBought);
  // Lets the pop-up finish moving in before it is tapped.
  bench.untilTimelineCompleted("intro", {scnInfo::kLayerTag, 1982});
  bench.tap({scnInfo::kLayerTag, 1982, scnInfo::kContentTag, 700});
  bench.step(1.0);
  bench.tap(screenPath({scnShopDetail::kHeaderTag, viPanelHeader::kBackTag}));
  ASSERT_TRUE(bench.untilScreen(tavlo2::screenId::scnListAvatars));
  // One frame is enough for the list to begin its "reintro"; a longer step could run past it.
  bench.frame();
  EXPECT_EQ(tavlo2::timeline::running(list->getNode()), "reintro");
  bench.step(1.0);
  // The purchase was made on the detail, yet the list's slot has to show it too after the return.
  EXPECT_EQ(shown(second->getBuyButton()->getNode()), "owned");
  EXPECT_TRUE(bench.missingTimelines().empty());
}

TEST(scnShopDetailBench, AnOwnedOrTooDearAvatarCannotBeBoughtThere) {
  ScreenBench bench(on(Network::Server));
  startSession(bench);
  // OWL is avatar 5, badged and 45 gems; RABBIT is avatar 10, without a badge and 130 gems. The
  // player below has 100 gems and owns avatar 5.
  installProducts({{2, "OWL", 5, 45, "gem", "", 1, 2005}, {2, "RABBIT", 10, 130, "gem", "", 0, 2010}});
  setPlayer(0, 100, R"({"5":1})");
  for (int index : {0, 1}) {
    Product* product = QenJRProductList::getLastData()->getList()[static_cast<std::size_t>(index)];
    // The reference keeps the scene alive until it is presented, while the test still works on its
    // controller.
    engine::RefPtr<engine::Scene> scene = scnShopDetail::scene();
    auto* detail = dynamic_cast<scnShopDetail*>(scene->getChildByTag(QenUIViewController::kControllerTag));
    ASSERT_NE(detail, nullptr);
    // The product is handed over before the scene is presented, the order in which the detail
    // needs it: what it shows depends on the product.
    detail->AssignData(product);
    bench.present(scene);
    bench.step(1.0);
    // OWL would be affordable at 45 of 100 gems, so "owned" takes precedence over the price.
    // RABBIT, at 130, is out of reach.
    EXPECT_EQ(shown(detail->getBuyButton()->getNode()), index == 0 ? "owned" : "nofunds");
    EXPECT_FALSE(detail->getBuyButton()->isEnabled());
    EXPECT_EQ(detail->find({scnShopDetail::kBadgeTag})->isVisible(), index == 0);
    bench.screenshot(index == 0 ? "detail owned" : "detail nofunds");
  }
}

}  // namespace
}  // namespace shop_test
