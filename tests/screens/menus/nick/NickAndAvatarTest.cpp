// The profile's settings drawer over the real "08_profile" layout: the nick typed through the
// keyboard's text events (the desktop shell's path), its checks and its saving against the
// reference server and scripted refusals, the nick change bought and used, and the avatar
// choice with owned, available and locked avatars.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/AvatarLocks.h"
#include "engine/Director.h"
#include "engine/KeyboardDispatcher.h"
#include "protocol/responses/QenJRLevelList.h"
#include "screens/menus/nick/viProfilePanelSettings.h"
#include "tests/screens/menus/profile/ProfileBench.h"
#include "text/C.h"
#include "text/HLanguage.h"
#include "ui/events/Events.h"
#include "ui/events/GameCodes.h"

namespace {

using namespace profile_test;

engine::KeyboardDispatcher& keyboard() { return engine::KeyboardDispatcher::instance(); }

// Each string is sent as one insert event, so {"p", "q"} is two key presses while {"pq"} is a
// single event carrying two letters. The length test depends on that difference.
void type(const std::vector<std::string>& keys) {
  for (const std::string& key : keys) keyboard().dispatchInsertText(key);
}

// The profile with its drawer out.
scnProfile* openDrawer(ScreenBench& bench) {
  // Returns the profile so that a test can reach the drawer through it. The drawer reads the
  // inventory and the player record as it opens, so tests set these beforehand.
  scnProfile* profile = showProfile(bench);
  bench.tap(kSettingsButton);
  EXPECT_TRUE(bench.untilTimelineCompleted("open", {8, 1982}));
  bench.step(0.1);
  return profile;
}

// The nick field's place: the nick label it lies over.
const TagPath kNickField = drawer({viProfilePanelSettings::kNickLabelNewTag});
const TagPath kSave = drawer({viProfilePanelSettings::kNickPanelTag, viPanelNickName::kSaveTag});
const TagPath kBuy = drawer({viProfilePanelSettings::kNickPanelTag, viPanelNickName::kBuyTag});
// The avatar ids are added to the first button's tag, so the buttons' tags must be consecutive and
// in id order.
TagPath avatarButton(int id) { return drawer({viProfilePanelSettings::kFirstAvatarButton + id}); }

// With no running scene the answer is false, so it can be asked at any moment, even between
// screens.
bool waitingShown() {
  engine::Scene* running = engine::Director::getInstance()->getRunningScene();
  return running && running->getChildByTag(QenUIHelper::kWaitingTag);
}

int requestsTagged(const ScreenBench& bench, int tag) {
  int count = 0;
  for (const auto& request : bench.requests()) count += request.tag == tag;
  return count;
}

// Opens the keyboard by touching the nick with a nick change at hand.
scnProfile* typing(ScreenBench& bench) {
  // The nick change has to be in the inventory before the touch: without one, touching the nick
  // does not open the keyboard.
  inventory()->SetDouble("sNickChange", 1);
  scnProfile* profile = openDrawer(bench);
  bench.tap(kNickField);
  EXPECT_TRUE(profile->getDrawer()->getTextField()->isAttachedWithIME());
  return profile;
}

TEST(NickTyping, ThreeLettersEnableSaveAndTheSeventeenthIsRefused) {
  ScreenBench bench(on(Network::Server));
  loadSession(bench, Network::Server);
  scnProfile* profile = typing(bench);
  engine::TextField* field = profile->getDrawer()->getTextField();
  EXPECT_EQ(field->getString(), "");
  // The project's bold face, not a font this machine lacks.
  EXPECT_EQ(field->getTextStyle().fontName, "DejaVu Sans Bold");
  EXPECT_EQ(field->getTag(), viProfilePanelSettings::kTextFieldTag);
  type({"a", "b"});
  EXPECT_EQ(H::newNickString, "AB");
  // Two letters are still too few, so no enable event may have been sent. The third letter below
  // sends exactly one.
  EXPECT_TRUE(bench.heardEvents(tavlo2::ev::kEnableSaveNickButton).empty());
  EXPECT_FALSE(button(bench, kSave)->isEnabled());
  type({"c"});
  EXPECT_EQ(bench.heardEvents(tavlo2::ev::kEnableSaveNickButton).size(), 1u);
  EXPECT_TRUE(button(bench, kSave)->isEnabled());
  EXPECT_EQ(state(button(bench, kSave)), "idle");
  EXPECT_TRUE(profile->getDrawer()->getCursor()->isVisible());
  bench.screenshot("drawer-typing");

  // Twelve more letters after ABC make fifteen, one short of the limit of sixteen.
  type({"d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o"});
  ASSERT_EQ(H::newNickString, "ABCDEFGHIJKLMNO");
  // Two letters at once would pass 16: refused whole.
  type({"pq"});
  EXPECT_EQ(H::newNickString, "ABCDEFGHIJKLMNO");
  type({"p"});
  EXPECT_EQ(H::newNickString, "ABCDEFGHIJKLMNOP");
  type({"q"});
  EXPECT_EQ(H::newNickString, "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(field->getString(), "ABCDEFGHIJKLMNOP");
}

TEST(NickTyping, SpacesLineBreaksCaseAndTwoByteLetters) {
  ScreenBench bench(on(Network::Server));
  loadSession(bench, Network::Server);
  // A known nick, changed in the client's record only, so the typed letters can be made to match
  // it.
  QenJRUserInfo::getLastData()->nick = "Kaya";
  scnProfile* profile = typing(bench);
  engine::TextField* field = profile->getDrawer()->getTextField();

  // The current nick in other letter case is no change.
  type({"k", "a", "y"});
  EXPECT_TRUE(button(bench, kSave)->isEnabled());
  // Disable events may already have been sent while the drawer opened or earlier letters were
  // typed, so the test compares against this count and not against zero.
  const std::size_t disabled = bench.heardEvents(tavlo2::ev::kDisableSaveNickButton).size();
  type({"a"});
  EXPECT_EQ(H::newNickString, "KAYA");
  EXPECT_EQ(bench.heardEvents(tavlo2::ev::kDisableSaveNickButton).size(), disabled + 1);
  EXPECT_FALSE(button(bench, kSave)->isEnabled());

  // The space is dropped and the letter after it is kept, so two key presses add one character.
  type({" ", "z"});
  EXPECT_EQ(H::newNickString, "KAYAZ");
  // A line break neither enters the nick nor closes the keyboard.
  type({"\n"});
  EXPECT_EQ(H::newNickString, "KAYAZ");
  EXPECT_TRUE(field->isAttachedWithIME());

  type({"ç"});
  ASSERT_EQ(H::newNickString, "KAYAZÇ");
  // "Ç" takes two bytes in UTF-8. Deleting must remove both, since removing one would leave a
  // broken character behind.
  keyboard().dispatchDeleteBackward();
  EXPECT_EQ(H::newNickString, "KAYAZ");
  EXPECT_EQ(field->getString(), "KAYAZ");
  // Deleting back to the current nick has to disable saving again, just as typing up to it did.
  keyboard().dispatchDeleteBackward();
  EXPECT_EQ(H::newNickString, "KAYA");
  EXPECT_EQ(bench.heardEvents(tavlo2::ev::kDisableSaveNickButton).empty(), false);
  EXPECT_FALSE(button(bench, kSave)->isEnabled());
}

TEST(NickTyping, LettersAreUpperCasedByTheLanguagesRule) {
  // In Turkish and Azerbaijani "i" becomes a dotted capital, in English a plain one. The German
  // letter becomes two, so upper-casing can also change the number of letters.
  for (const auto& [language, typed, shown] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"TR", "i", "İ"}, {"AZ", "i", "İ"}, {"EN", "i", "I"}, {"DE", "ß", "SS"}}) {
    SCOPED_TRACE(language);
    ScreenBench bench(on(Network::Server));
    loadSession(bench, Network::Server);
    // The language is set after the session is loaded and before the first key, since the rule is
    // applied as letters arrive.
    H::setLanguage(language);
    typing(bench);
    type({typed});
    EXPECT_EQ(H::newNickString, shown);
  }
}

TEST(NickTyping, ClosingTheKeyboardWithTwoLettersOrFewerShowsTheNickAgain) {
  ScreenBench bench(on(Network::Server));
  loadSession(bench, Network::Server);
  scnProfile* profile = typing(bench);
  engine::TextField* field = profile->getDrawer()->getTextField();
  type({"a", "b"});
  // Two letters cannot be saved, so closing drops them from the field and puts the player's
  // current nick back.
  keyboard().dispatchKeyboardClose();
  EXPECT_FALSE(field->isAttachedWithIME());
  EXPECT_EQ(field->getString(), QenJRUserInfo::getLastData()->nick);
  EXPECT_FALSE(profile->getDrawer()->getCursor()->isVisible());
}

TEST(NickDrawer, ItsListenerSeesTouchesWithTheDrawerOpenAndClosed) {
  ScreenBench bench(on(Network::Server));
  loadSession(bench, Network::Server);
  inventory()->SetDouble("sNickChange", 1);
  scnProfile* profile = showProfile(bench);
  viProfilePanelSettings* settings = profile->getDrawer();
  EXPECT_TRUE(settings->isListening());
  // Closed: a touch anywhere closes the keyboard.
  tavlo2::emit(tavlo2::ev::kNickChangeKeyPad);
  ASSERT_TRUE(settings->getTextField()->isAttachedWithIME());
  bench.tap(page(204));
  EXPECT_FALSE(settings->getTextField()->isAttachedWithIME());
  // Open (and the drawer object set invisible by "open"): the nick opens it, a touch elsewhere closes it.
  bench.tap(kSettingsButton);
  ASSERT_TRUE(bench.untilTimelineCompleted("open", {8, 1982}));
  // The drawer object is invisible although its contents are on the screen, so a listener that
  // ignored invisible nodes would miss the touches that follow.
  EXPECT_FALSE(settings->isVisible());
  bench.tap(kNickField);
  EXPECT_TRUE(settings->getTextField()->isAttachedWithIME());
  bench.tap(drawer({viProfilePanelSettings::kAvatarSelectTag}));
  EXPECT_FALSE(settings->getTextField()->isAttachedWithIME());
  // Without a nick change the nick stays as it is.
  inventory()->SetDouble("sNickChange", 0);
  bench.tap(kNickField);
  EXPECT_FALSE(settings->getTextField()->isAttachedWithIME());
  // Left: no more touches (the drawer kept here outlives its screen).
  const engine::RefPtr<viProfilePanelSettings> kept(settings);
  bench.present(engine::Scene::create());
  bench.step(0.1);
  EXPECT_FALSE(settings->isListening());
}

TEST(NickSave, TheServersAnswersShowTheirPopUps) {
  // A refusal the server can give and the pop-up the player must then see.
  struct Case {
    std::string status;
    int popup;
  };
  for (const Case& c : std::vector<Case>{{"ERR1", tavlo2::infoPopup::kNickDuplicate},
                                         {"ERR2", tavlo2::infoPopup::kNickTooLong}}) {
    SCOPED_TRACE(c.status);
    ScreenBench bench(on(Network::Scripted));
    loadSession(bench, Network::Scripted);
    // Only the nick request gets this scripted refusal; the replies loaded for the session stay as
    // they are.
    bench.script().on("NickSave", ScriptedTransport::ok(R"({"NickSave":{"status":")" + c.status + R"("}})"));
    const std::string nick = QenJRUserInfo::getLastData()->nick;
    typing(bench);
    type({"n", "e", "w"});
    bench.tap(kSave);
    // The waiting sign is up from the tap until the answer has been handled, so it is checked on
    // both sides of the request.
    EXPECT_TRUE(waitingShown());
    ASSERT_TRUE(bench.untilRequestCompleted(19));
    bench.step(0.5);
    EXPECT_FALSE(waitingShown());
    EXPECT_EQ(infoShown(), c.popup);
    // After a refusal nothing may be lost: the old nick stays and the nick change is not spent.
    EXPECT_EQ(QenJRUserInfo::getLastData()->nick, nick);
    EXPECT_EQ(inventory()->GetDouble("sNickChange"), 1);
    EXPECT_EQ(bench.script().requestsNaming("NickSave").size(), 1u);
    // Typed in small letters but sent in capitals: the saved nick is the one shown in the field.
    EXPECT_NE(bench.script().requestsNaming("NickSave")[0].body.find("\"NEW\""), std::string::npos);
  }
}

TEST(NickSave, AnAcceptedNickSpendsOneNickChange) {
  struct Case {
    double held;
    double left;
    std::string panel;
  };
  // The panel after saving depends on what is left: with one change remaining it offers another
  // edit, "update", and with none it turns to buying, "updategem".
  for (const Case& c : std::vector<Case>{{2, 1, "update"}, {1, 0, "updategem"}}) {
    SCOPED_TRACE(c.held);
    ScreenBench bench(on(Network::Server));
    loadSession(bench, Network::Server);
    scnProfile* profile = typing(bench);
    // Set after typing(), which puts one change in the inventory itself and would overwrite the
    // number under test.
    inventory()->SetDouble("sNickChange", c.held);
    type({"f", "r", "e", "s", "h", "n", "i", "c", "k"});
    bench.tap(kSave);
    ASSERT_TRUE(bench.settle());
    bench.step(0.5);
    EXPECT_EQ(QenJRUserInfo::getLastData()->nick, "FRESHNICK");
    EXPECT_EQ(infoShown(), tavlo2::infoPopup::kNickSuccess);
    EXPECT_EQ(inventory()->GetDouble("sNickChange"), c.left);
    EXPECT_EQ(requestsTagged(bench, 21), 1) << "the inventory is reported";
    EXPECT_FALSE(button(bench, kSave)->isEnabled());
    EXPECT_EQ(profile->getDrawer()->getNickPanel()->lastCompletedAnimation(), c.panel);
    EXPECT_FALSE(waitingShown());
    // The page shows the new nick too.
    EXPECT_EQ(text(bench, page(200)), "FRESHNICK");
  }
}

TEST(NickChange, BuyingOneOpensTheKeyboardAndAFailedPurchaseIsNotKept) {
  {
    ScreenBench bench(on(Network::Server));
    loadSession(bench, Network::Server);
    // A count below zero (a damaged record) counts as none.
    inventory()->SetDouble("sNickChange", -2);
    scnProfile* profile = openDrawer(bench);
    // With -2 in the inventory the panel offers the purchase, as it would for zero.
    EXPECT_EQ(profile->getDrawer()->getNickPanel()->lastCompletedAnimation(), "updategem");
    ASSERT_TRUE(button(bench, kBuy)->isEnabled());
    bench.tap(kBuy);
    // The change is credited at the tap, before the server has answered. It is 1 and not -1,
    // because the negative count was taken as zero before adding.
    EXPECT_EQ(inventory()->GetDouble("sNickChange"), 1);
    ASSERT_TRUE(bench.settle());
    bench.step(0.5);
    EXPECT_EQ(inventory()->GetDouble("sNickChange"), 1);
    EXPECT_EQ(profile->getDrawer()->getNickPanel()->lastCompletedAnimation(), "update");
    EXPECT_TRUE(profile->getDrawer()->getTextField()->isAttachedWithIME());
    EXPECT_TRUE(bench.heard(tavlo2::ev::kNickChangeKeyPad));
    EXPECT_EQ(infoShown(), 0);
  }
  // Two ways to fail: the server answers that the funds are missing, or the request is refused.
  // Both must take back the change credited at the tap, so the count returns to 0 and the keyboard
  // stays closed.
  for (const auto& reply :
       {ScriptedTransport::valuableSave("ERR_FUNDS", 0, 200), ScriptedTransport::refused()}) {
    ScreenBench bench(on(Network::Scripted));
    loadSession(bench, Network::Scripted);
    bench.script().on("ValuableSave", reply);
    scnProfile* profile = openDrawer(bench);
    bench.tap(kBuy);
    ASSERT_TRUE(bench.untilRequestCompleted(20));
    bench.step(0.5);
    EXPECT_EQ(inventory()->GetDouble("sNickChange"), 0);
    EXPECT_EQ(infoShown(), tavlo2::infoPopup::kNetworkError);
    EXPECT_EQ(profile->getDrawer()->getNickPanel()->lastCompletedAnimation(), "updategem");
    EXPECT_FALSE(profile->getDrawer()->getTextField()->isAttachedWithIME());
  }
}

TEST(AvatarChoice, EachAvatarShowsWhetherItIsOwnedForSaleOrLocked) {
  for (const bool pro : {false, true}) {
    SCOPED_TRACE(pro ? "pro" : "no pro");
    ScreenBench bench(on(Network::Server));
    loadSession(bench, Network::Server);
    inventory()->SetDouble("sPro", pro ? 1 : 0);
    // The inventory key is the avatar's id as text, so this makes avatar 2 an owned one.
    inventory()->SetDouble("2", 1);
    inventory()->SetDouble("sNickChange", 1);
    // Level 3 or so: the first avatar tier unlocked, the second not.
    const int tierOne = economy::avatarLockLevel(3), tierTwo = economy::avatarLockLevel(4);
    ASSERT_LT(tierOne, tierTwo);
    // Takes the experience at which that level begins, so the player is on it with nothing to
    // spare.
    for (const auto& item : QenJRLevelList::getLastData()->getItems())
      if (item->level == tierOne) QenJRUserInfo::getLastData()->XP = item->xpofcurrentlevel;
    scnProfile* profile = openDrawer(bench);
    const auto& buttons = profile->getDrawer()->getAvatarButtons();
    ASSERT_EQ(buttons.size(), 12u);
    // Two states are read for each avatar: content() gives that of its content, with the id in
    // front as in "3available", and look() gives that of its button, such as "idle" or "locked".
    auto content = [&](int id) { return state(buttons[static_cast<std::size_t>(id)]->getContent()); };
    auto look = [&](int id) { return state(bench.find(avatarButton(id))); };
    EXPECT_EQ(look(0), "selected");
    EXPECT_EQ(content(0), "0owned");
    // Avatar 1 depends on the pro item: with it the avatar is owned, without it the button is
    // locked and labelled "PRO" where avatar 4 shows a level.
    if (pro) {
      EXPECT_EQ(content(1), "1owned");
      EXPECT_EQ(look(1), "idle");
    } else {
      EXPECT_EQ(look(1), "locked");
      EXPECT_EQ(text(bench, avatarButton(1)), "(no label)");  // the button, not its label
      EXPECT_EQ(buttons[1]->getButton()->getLabel(0)->getString(), "PRO");
    }
    EXPECT_EQ(content(2), "2owned");
    EXPECT_EQ(content(3), "3available");
    EXPECT_EQ(look(3), "idle");
    EXPECT_EQ(look(4), "locked");
    // The level shown is the level the lock is decided by: the product's required benefit.
    EXPECT_EQ(buttons[4]->getButton()->getLabel(0)->getString(), C::CSFI(tierTwo));
    EXPECT_EQ(tierTwo, QenJRLevelList::GetLevelForBenefit(economy::avatarBenefit(4)));
    // Only an owned avatar that is not selected can be pressed as a choice. Avatar 3 is still to
    // be bought and avatar 0 is already in use, so both buttons are disabled.
    EXPECT_TRUE(buttons[2]->getButton()->isEnabled());
    EXPECT_FALSE(buttons[3]->getButton()->isEnabled());
    EXPECT_FALSE(buttons[0]->getButton()->isEnabled());
    // With the keyboard attached and a nick being typed.
    bench.tap(kNickField);
    type({"n", "e", "w", "n", "i", "c", "k"});
    EXPECT_TRUE(profile->getDrawer()->getTextField()->isAttachedWithIME());
    bench.screenshot(pro ? "avatars-with-pro-typing" : "avatars-typing");
  }
}

TEST(AvatarChoice, TouchingTheSelectedOneDoesNothingAndAnOwnedOneIsSelectedAndSaved) {
  ScreenBench bench(on(Network::Server));
  loadSession(bench, Network::Server);
  inventory()->SetDouble("2", 1);
  scnProfile* profile = openDrawer(bench);
  bench.tap(avatarButton(0));
  bench.step(0.5);
  // Neither the event nor a save request may follow, since the choice would not change.
  EXPECT_FALSE(bench.heard(tavlo2::ev::kAvatarSelectionChanged));
  EXPECT_EQ(requestsTagged(bench, 6), 0);

  bench.tap(avatarButton(2));
  const auto heard = bench.heardEvents(tavlo2::ev::kAvatarSelectionChanged);
  ASSERT_EQ(heard.size(), 1u);
  // The event carries the chosen id as text.
  EXPECT_EQ(heard[0].arguments, std::vector<std::string>{"2"});
  ASSERT_TRUE(bench.untilRequestCompleted(6));
  bench.step(1.0);
  // The two buttons exchange roles: the new avatar is marked and disabled, while the old one
  // becomes free to choose again.
  EXPECT_EQ(state(bench.find(avatarButton(2))), "selected");
  EXPECT_EQ(state(bench.find(avatarButton(0))), "idle");
  EXPECT_TRUE(button(bench, avatarButton(0))->isEnabled());
  EXPECT_FALSE(button(bench, avatarButton(2))->isEnabled());
  EXPECT_EQ(QenJRUserInfo::getLastData()->getAvatar(), 2);
  // The picture is shown in the drawer and on the profile's main panel, and both must follow the
  // choice.
  EXPECT_EQ(profile->getDrawer()->getAvatar()->shownAvatar(), 2);
  EXPECT_EQ(profile->getMainPanel()->getAvatar()->shownAvatar(), 2);
  for (const auto& request : bench.requests()) {
    if (request.tag == 6) {
      EXPECT_EQ(request.outcome, testing_support::BenchRequest::Outcome::Succeeded);
    }
  }
}

}  // namespace
