// The settings and the language change on the screen bench: the flag of the language button,
// the friends button locked by level or offline, the switches (music fading out over a
// second), mail through the host, and the language change fetched from the new language's
// server, coming back in that language or, when the fetch fails, going back to the old one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HState.h"
#include "engine/Director.h"
#include "engine/SettingsStore.h"
#include "match/GameManager.h"
#include "protocol/QenNJRequestManager.h"
#include "protocol/QenNJResponseManager.h"
#include "protocol/RequestSenders.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "screens/menus/main/scnMain.h"
#include "screens/menus/popups/scnInfo.h"
#include "screens/menus/settings/scnCredits.h"
#include "screens/menus/settings/scnLanguages.h"
#include "sound/SoundManager.h"
#include "tests/support/RecordingScreenPorts.h"
#include "tests/support/ScreenBench.h"
#include "text/HLanguage.h"
#include "text/Localization.h"
#include "ui/QenUIButton.h"
#include "ui/QenUIFlagButton.h"
#include "ui/QenUIHelper.h"
#include "ui/QenUILabel.h"
#include "ui/QenUIOnOffButton.h"
#include "ui/ScreenRegistry.h"
#include "ui/UiScreenPorts.h"
#include "ui/events/GameCodes.h"

namespace {

using testing::Contains;
using testing_support::BenchRequest;
using testing_support::Network;
using testing_support::RecordingScreenPorts;
using testing_support::ScreenBench;
using testing_support::ScriptedTransport;
using testing_support::TagPath;
using Kind = engine::RecordingAudioEngine::Kind;
namespace screenId = tavlo2::screenId;

// Path from the running scene to the screen's layout node. The tests wait on this node's "intro"
// before tapping, so that no tap falls into a screen that is still moving in.
const TagPath kLayout = {QenUIViewController::kControllerTag, QenUIViewController::kLayoutTag};
// These indices serve twice: H::indexToKey turns them into the stored language key, and flag()
// adds them to the first flag's tag. Index 38 is an English too, with the flag "US", so moving
// from 10 to 38 counts as no change of language.
constexpr int kEnglish = 10;
constexpr int kSecondEnglish = 38;
constexpr int kKorean = 22;
// The start-up exchange carries this tag as well. A test that has run startUp must therefore wait
// for the second completion of tag 15, not the first.
constexpr int kFetchTag = 15;

// Path of a node directly below the layout, such as a settings button or the confirm button.
TagPath at(int tag) { return {8, 1982, tag}; }
// The flags sit one level deeper, in their panel, with consecutive tags: Korean, index 22, is at
// kFirstFlagTag + 22.
TagPath flag(int index) {
  return {8, 1982, scnLanguages::kFlagPanelTag, scnLanguages::kFirstFlagTag + index};
}

engine::SettingsStore& settings() { return engine::SettingsStore::instance(); }

// Stores the language the way the game keeps it, as an index and as a key. The key is derived from
// the index, so the two cannot disagree; a caller has to do this before the screen is shown or a
// request is sent.
void chooseLanguage(int index) {
  settings().setInt("hLanguageIndex", index);
  settings().setString("hLanguage", H::indexToKey(static_cast<unsigned>(index)));
  settings().flush();
}

// Everything of the English server, then the player's XP (the server's level 7, from
// 2300 XP, brings the friends).
void startUp(ScreenBench& bench, double xp = 2300) {
  // Comes before the commands are sent, since the language in force decides which server a request
  // goes to.
  chooseLanguage(kEnglish);
  protocol::sendCommands(protocol::senders::scnDefault::startChecked);
  // ASSERT macros return from the enclosing function, which must then be void. A failure here ends
  // startUp alone, not the test that called it.
  ASSERT_TRUE(bench.settle());
  // Parsed after the exchange has settled, so that this XP replaces the one the server sent.
  // std::to_string writes 2300 as "2300.000000", which JSON accepts as a number.
  QenNJResponseManager::ParseData(R"({"UserInfo":{"rating":"1500","nick":"ada","XP":)" + std::to_string(xp) +
                                  "}}");
}

// A few English texts, for a bench without the server.
void englishTexts() {
  // Collects the items of a "StringList" reply. Keys and values go in unescaped, so a text with a
  // quote or a backslash would break the JSON.
  std::string items;
  for (const auto& [key, value] : std::vector<std::pair<const char*, const char*>>{
           {"languageheader", "LANGUAGE"}, {"settingsheader", "SETTINGS"}}) {
    // The comma goes before an item and is left out while the list is empty, so two entries give
    // one comma and none trails.
    items += std::string(items.empty() ? "" : ",") + R"({"screen":"","stringKey":")" + key +
             R"(","stringValue":")" + value + R"("})";
  }
  // Goes through the same parser as a server reply, so the texts arrive in Localization the usual
  // way.
  QenNJResponseManager::ParseData(R"({"StringList":{"items":[)" + items + "]}}");
}

// Builds the screen from the state at this moment: language, switches, H::isOnline and XP have to
// be set before the call. It checks with EXPECT because ASSERT cannot be used in a function that
// returns a value.
scnCredits* showSettings(ScreenBench& bench) {
  auto* screen = bench.show<scnCredits>();
  EXPECT_TRUE(bench.untilTimelineCompleted("intro", kLayout));
  return screen;
}

scnLanguages* showLanguages(ScreenBench& bench) {
  auto* screen = bench.show<scnLanguages>();
  EXPECT_TRUE(bench.untilTimelineCompleted("intro", kLayout));
  return screen;
}

// A missing button or label yields "(none)" rather than a null access, so a comparison fails with
// a readable text. It also differs from "", which means that the label exists and is empty.
std::string caption(QenUIButton* button, int index = 0) {
  QenUILabel* label = button ? button->getLabel(index) : nullptr;
  return label ? label->getString() : "(none)";
}

// ---------------------------------------------------------------- the settings screen

struct FlagCase {
  const char* name;
  int index;
  // Name of the flag animation the language button must have completed.
  const char* timeline;
};
// GoogleTest finds PrintTo by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const FlagCase& c, std::ostream* out) { *out << c.name; }

class scnCreditsFlag : public testing::TestWithParam<FlagCase> {};

TEST_P(scnCreditsFlag, TheLanguageButtonShowsTheFlagOfTheCurrentLanguage) {
  ScreenBench bench;
  chooseLanguage(GetParam().index);
  // Offline the language button is disabled whatever the language, so the last expectation needs
  // this.
  H::isOnline = true;
  scnCredits* screen = showSettings(bench);
  ASSERT_NE(screen->getLanguageButton(), nullptr);
  EXPECT_EQ(screen->getLanguageButton()->lastCompletedAnimation(), GetParam().timeline);
  EXPECT_TRUE(screen->getLanguageButton()->isEnabled());
}

// The last argument names each test after its case. The names hold letters only, so they can be
// used as they are.
INSTANTIATE_TEST_SUITE_P(Languages, scnCreditsFlag,
                         testing::Values(FlagCase{"SecondEnglishIsTheUnitedStates", kSecondEnglish, "US"},
                                         FlagCase{"English", kEnglish, "EN"},
                                         FlagCase{"Korean", kKorean, "KO"}, FlagCase{"German", 9, "DE"}),
                         [](const auto& info) { return std::string(info.param.name); });

// One player in one network state, and what the two lockable buttons must show. Friends depend on
// both the level and the network, the language button on the network alone.
struct LockCase {
  const char* name;
  // 2300 XP reaches level 7, which opens the friends; 1130 XP stays below it.
  double xp;
  bool online;
  bool friendsEnabled;
  // Being offline wins over being locked: the player with 1130 XP and no network gets "offline",
  // not "locked".
  const char* friendsLook;
  const char* unlockLevel;  // the friends button's second label
  bool languageEnabled;
};
void PrintTo(const LockCase& c, std::ostream* out) { *out << c.name; }

class scnCreditsLocks : public testing::TestWithParam<LockCase> {};

TEST_P(scnCreditsLocks, FriendsNeedTheirLevelAndTheNetworkTheLanguageTheNetwork) {
  ScreenBench bench({.network = Network::Server});
  startUp(bench, GetParam().xp);
  // Set after the start-up, so that the offline cases also have the server's levels and texts.
  // Without them there would be no unlock level "7" to show.
  H::isOnline = GetParam().online;
  scnCredits* screen = showSettings(bench);
  QenUIButton* friends = screen->getFriendsButton();
  ASSERT_NE(friends, nullptr);
  EXPECT_EQ(friends->isEnabled(), GetParam().friendsEnabled);
  EXPECT_EQ(friends->lastCompletedAnimation(), GetParam().friendsLook);
  // Label 1 holds the level still to be reached. It stays "7" for a locked player who is offline
  // and is empty, not absent, once the level is reached.
  EXPECT_EQ(caption(friends, 1), GetParam().unlockLevel);
  EXPECT_EQ(caption(friends), "MANAGE FRIENDS");
  EXPECT_EQ(screen->getLanguageButton()->isEnabled(), GetParam().languageEnabled);
  EXPECT_THAT(bench.visibleTexts(), testing::IsSupersetOf({"SETTINGS", "SOUND", "MUSIC", "LANGUAGE"}));

  // What cannot be pressed opens nothing.
  tavlo2::ScreenEntry friendsScreen;
  // A plain controller registered under the friends screen's name, so that a press on the enabled
  // button has a scene to push.
  friendsScreen.name = "scnFriends";
  friendsScreen.scene = [] { return QenUIViewController::sceneWith<QenUIViewController>(); };
  tavlo2::ScreenRegistry::add(std::move(friendsScreen));
  bench.tap(at(scnCredits::kFriendsTag));
  bench.step(0.5);
  // The settings scene alone counts 1. An enabled button pushes a second scene, a disabled one
  // leaves the count as it is.
  EXPECT_EQ(engine::Director::getInstance()->getSceneCount(), GetParam().friendsEnabled ? 2u : 1u);
  // Takes the pushed scene off again, so that the language button is tapped on the settings screen
  // in all four cases.
  if (GetParam().friendsEnabled) engine::Director::getInstance()->popScene();
  ASSERT_TRUE(bench.untilScreen(screenId::scnCredits));
  bench.step(0.5);
  bench.tap(at(scnCredits::kLanguageTag));
  bench.step(0.5);
  EXPECT_EQ(H::activeScn, GetParam().languageEnabled ? screenId::scnLanguages : screenId::scnCredits);
  if (GetParam().languageEnabled) {
    engine::Director::getInstance()->popScene();
    ASSERT_TRUE(bench.untilScreen(screenId::scnCredits));
  }
  EXPECT_TRUE(bench.inputOn()) << "coming back, the screen takes touches again";
  bench.screenshot(GetParam().name);
}

// The four combinations of two XP values and two network states, so each lock is seen alone and
// together with the other.
INSTANTIATE_TEST_SUITE_P(Players, scnCreditsLocks,
                         testing::Values(LockCase{"online", 2300, true, true, "idle", "", true},
                                         LockCase{"locked", 1130, true, false, "locked", "7", true},
                                         LockCase{"offline", 2300, false, false, "offline", "", false},
                                         LockCase{"offline-and-locked", 1130, false, false, "offline", "7",
                                                  false}),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in a test
                           // name, so "offline-and-locked" becomes "offline_and_locked". The
                           // screenshot keeps the name with its dashes.
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

TEST(scnCredits, AFixedBuildLanguageOffersNoOther) {
  ScreenBench bench;
  // Set before the screen is shown. With H::isOnline true, the disabled button can come from the
  // fixed language only and not from the network.
  tavlo2::defaultLanguage = "KO";
  H::isOnline = true;
  scnCredits* screen = showSettings(bench);
  EXPECT_FALSE(screen->getLanguageButton()->isEnabled());
  EXPECT_EQ(screen->getLanguageButton()->lastCompletedAnimation(), "KO");
  bench.tap(at(scnCredits::kLanguageTag));
  bench.step(0.5);
  EXPECT_EQ(H::activeScn, screenId::scnCredits);
}

TEST(scnCredits, AFriendsScreenNotBuiltYetIsLoggedAndTheSettingsStay) {
  ScreenBench bench({.network = Network::Server});
  startUp(bench);
  H::isOnline = true;
  scnCredits* screen = showSettings(bench);
  // Without an enabled button the tap would do nothing, and the test would pass without ever
  // asking for the missing screen.
  ASSERT_TRUE(screen->getFriendsButton()->isEnabled());
  // The precondition of this test: no scene may be registered under this name, although the lock
  // tests above register one.
  ASSERT_EQ(tavlo2::ScreenRegistry::makeScene("scnFriends"), nullptr);
  bench.tap(at(scnCredits::kFriendsTag));
  bench.step(0.5);
  EXPECT_EQ(H::activeScn, screenId::scnCredits);
  EXPECT_TRUE(bench.inputOn());
  bool logged = false;
  for (const auto& call : bench.host().callsOf("analyticsLog"))
    logged |= testing_support::textOf(call.arguments.at(1)).find("scnFriends") != std::string::npos;
  // The log has to name the screen that could not be made; one matching call among those recorded
  // is enough.
  EXPECT_TRUE(logged);
}

TEST(scnCredits, TurningMusicOffFadesItOutOverASecondAndStoresIt) {
  ScreenBench bench;
  H::isOnline = true;
  // The first call creates the manager, which starts the music. The 1.5 seconds after it outlast
  // the fade-in, so the fade-out below starts from the full volume, 1.0.
  SoundManager::getInstance();  // music on: it fades in
  bench.step(1.5);
  ASSERT_FALSE(bench.audio().volumes().empty());
  ASSERT_FLOAT_EQ(bench.audio().volumes().back(), 1.0f);
  scnCredits* screen = showSettings(bench);
  ASSERT_EQ(screen->getMusicSwitch()->getState(), QenUIOnOffButton::on);
  // Drops what the fade-in recorded. The counts and volumes below then belong to the switch alone.
  bench.audio().clear();
  bench.tap(at(scnCredits::kMusicTag));
  // The default is the opposite of what is expected, so a key that was never written fails here
  // instead of passing by its default.
  EXPECT_FALSE(settings().getBool("pMusic", true));
  EXPECT_EQ(screen->getMusicSwitch()->getState(), QenUIOnOffButton::off);
  // The two steps stand on either side of the one-second fade: 0.9 seconds in, the music must
  // still play more quietly; at 1.2 seconds it must have stopped.
  bench.step(0.9);
  EXPECT_EQ(bench.audio().count(Kind::StopMusic), 0u) << "still fading";
  const std::vector<float> fading = bench.audio().volumes();
  // At least two volumes are needed for the comparison of first and last to show a fall.
  ASSERT_GE(fading.size(), 2u);
  EXPECT_LT(fading.back(), fading.front());
  EXPECT_GT(fading.back(), 0.0f);
  bench.step(0.3);
  EXPECT_EQ(bench.audio().count(Kind::StopMusic), 1u) << "silent after a second";
  EXPECT_FLOAT_EQ(bench.audio().volumes().back(), 0.0f);

  // On again: it starts and fades in.
  bench.step(0.5);
  bench.tap(at(scnCredits::kMusicTag));
  EXPECT_TRUE(settings().getBool("pMusic", false));
  // Counted since the clear() above, so this one start is the restart and not the first start of
  // the music.
  EXPECT_EQ(bench.audio().count(Kind::PlayMusic), 1u);
}

TEST(scnCredits, TheSoundSwitchStoresItsStateAndTheMailGoesThroughTheHost) {
  ScreenBench bench({.network = Network::Server});
  startUp(bench);
  scnCredits* screen = showSettings(bench);
  bench.tap(at(scnCredits::kSoundTag));
  EXPECT_FALSE(settings().getBool("pSound", true));
  EXPECT_EQ(screen->getSoundSwitch()->getState(), QenUIOnOffButton::off);
  bench.step(0.5);
  bench.tap(at(scnCredits::kSoundTag));
  EXPECT_TRUE(settings().getBool("pSound", false));

  bench.tap(at(scnCredits::kMailTag));
  // The mail is not sent by the game but asked of the host, which records the call: the recipient
  // is argument 0, the greeting argument 1.
  const auto mails = bench.host().callsOf("SendMail");
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(testing_support::textOf(mails[0].arguments.at(0)), "support@tavlo.example");
  EXPECT_EQ(testing_support::textOf(mails[0].arguments.at(1)), "Hello tavlo team,");
}

TEST(scnCredits, TheSwitchesShowTheStoredSettings) {
  ScreenBench bench;
  // The two settings get different values, so switches wired to each other's key would be noticed.
  settings().setBool("pMusic", false);
  settings().setBool("pSound", true);
  scnCredits* screen = showSettings(bench);
  EXPECT_EQ(screen->getMusicSwitch()->getState(), QenUIOnOffButton::off);
  EXPECT_EQ(screen->getSoundSwitch()->getState(), QenUIOnOffButton::on);
  // Counts the log calls that name this screen. Exactly one is expected, so logging it twice for
  // one showing fails as well.
  int named = 0;
  for (const auto& call : bench.host().callsOf("analyticsLog"))
    named += testing_support::textOf(call.arguments.at(0)) == "screen" &&
             testing_support::textOf(call.arguments.at(1)) == "Settings";
  EXPECT_EQ(named, 1);
  EXPECT_TRUE(H::isWooden);
}

// ---------------------------------------------------------------- the language change

TEST(scnLanguages, TheCurrentFlagIsChosenAndOnlyAnotherLanguageCanBeConfirmed) {
  ScreenBench bench;
  chooseLanguage(kEnglish);
  englishTexts();
  scnLanguages* screen = showLanguages(bench);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(H::isWooden);
  // The cast gives null both when the node is missing and when it is of another type, hence the
  // check before it is used.
  auto* english = dynamic_cast<QenUIFlagButton*>(bench.find(flag(kEnglish)));
  ASSERT_NE(english, nullptr);
  // The flag of the chosen language is disabled and rests in its "touch" look. Choosing another
  // flag enables it again, as checked below.
  EXPECT_FALSE(english->isEnabled());
  EXPECT_EQ(english->lastCompletedAnimation(), "touch");
  EXPECT_FALSE(screen->getConfirmButton()->isEnabled());
  EXPECT_EQ(caption(screen->getConfirmButton()), "START GAME");
  EXPECT_THAT(bench.visibleTexts(), Contains("LANGUAGE"));
  bench.screenshot("languages-selected");

  bench.tap(flag(kSecondEnglish));
  bench.step(0.5);
  // The tap moves the pending choice even though this choice cannot be confirmed: what is pending
  // and what may be confirmed are separate.
  EXPECT_EQ(screen->getPendingIndex(), kSecondEnglish);
  EXPECT_FALSE(screen->getConfirmButton()->isEnabled()) << "the second English is no change";
  EXPECT_TRUE(english->isEnabled());
  bench.tap(at(scnLanguages::kConfirmTag));
  EXPECT_TRUE(bench.requests().empty());
  bench.screenshot("languages-confirm-off");

  bench.tap(flag(kKorean));
  bench.step(0.5);
  EXPECT_TRUE(screen->getConfirmButton()->isEnabled());
  // The caption follows the pending flag before anything is fetched. Neither it nor "START GAME"
  // is among the two texts installed above.
  EXPECT_EQ(caption(screen->getConfirmButton()), "게임 시작");
  EXPECT_EQ(H::getLanguage(), "EN") << "nothing is stored before confirming";
  bench.tap(flag(kKorean));
  EXPECT_EQ(screen->getPendingIndex(), kKorean) << "touching the chosen flag changes nothing";
  bench.screenshot("languages-confirm-on");
}

TEST(scnLanguages, ConfirmingKoreanFetchesFromTheKoreanServerAndComesBackInKorean) {
  ScreenBench bench({.network = Network::Server});
  startUp(bench);
  H::isOnline = true;
  // The tab and the typed nick get values that are not zero or empty, so that their reset on
  // confirming can be seen.
  settings().setInt("result_selectedtab", 2);
  H::newNickString = "typed";
  GameManager* manager = GameManager::getInstance();
  tavlo2::registerGameScreens();
  bench.show("scnMain");
  ASSERT_TRUE(bench.untilTimelineCompleted("intro", kLayout));
  // The settings are pushed over the main menu, which stays below. The way back at the end returns
  // to that same menu, built in English.
  engine::Director::getInstance()->pushScene(tavlo2::ScreenRegistry::makeScene("scnCredits"));
  ASSERT_TRUE(bench.untilScreen(screenId::scnCredits));
  ASSERT_TRUE(bench.untilTimelineCompleted("intro", kLayout));
  bench.tap(at(scnCredits::kLanguageTag));
  ASSERT_TRUE(bench.untilScreen(screenId::scnLanguages));
  ASSERT_TRUE(bench.untilTimelineCompleted("intro", kLayout));
  bench.tap(flag(kKorean));
  bench.step(0.3);
  // Leaves out the start-up's requests. The fetch is then the request at this index, which is used
  // again once it has completed.
  const std::size_t before = bench.requests().size();
  bench.tap(at(scnLanguages::kConfirmTag));

  // Checked without a step in between: the tap itself sends the fetch, and just one.
  ASSERT_EQ(bench.requests().size(), before + 1);
  const BenchRequest& fetch = bench.requests().back();
  const auto& sender = protocol::senders::scnLanguages::UpdateStrings;
  EXPECT_EQ(fetch.tag, kFetchTag);
  EXPECT_EQ(fetch.body, QenNJRequestManager::commandListText(sender.commands));
  EXPECT_EQ(H::networkErrorId, "15");
  // The new language is stored as soon as it is confirmed, before the answer, since the fetch must
  // already go to the Korean server.
  EXPECT_EQ(H::getLanguage(), "KO");
  EXPECT_EQ(settings().getInt("hLanguageIndex"), kKorean);
  // Default -1 tells a stored 0 from a key that is absent. The version keys go to 0 with the
  // change of language, together with the selected tab.
  for (const char* key : {"result_selectedtab", "stringsVersion", "shopVersion", "levelsVersion",
                          "boardVersion", "upgradeVersion"})
    EXPECT_EQ(settings().getInt(key, -1), 0) << key;
  EXPECT_EQ(GameManager::getInstance(), manager) << "the manager stays";
  EXPECT_EQ(manager->getGame(), nullptr) << "its match is gone";
  EXPECT_TRUE(H::newNickString.empty());
  EXPECT_NE(engine::Director::getInstance()->getRunningScene()->getChildByTag(QenUIHelper::kWaitingTag),
            nullptr);
  bench.screenshot("languages-waiting");

  // The start-up exchange had the same tag: this is the second exchange of it.
  ASSERT_TRUE(bench.untilRequestCompleted(kFetchTag, 2));
  EXPECT_EQ(bench.requests()[before].outcome, BenchRequest::Outcome::Succeeded);
  // The Korean server answered.
  EXPECT_EQ(Localization::ReadString("settingsheader"), "설정");
  // The screen leaves by itself about a second after the answer, so it must still be there after
  // 0.8 seconds.
  bench.step(0.8);
  EXPECT_EQ(H::activeScn, screenId::scnLanguages) << "it waits a second";
  ASSERT_TRUE(bench.untilScreen(screenId::scnCredits));
  EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getChildByTag(QenUIHelper::kWaitingTag),
            nullptr);
  bench.step(0.5);
  EXPECT_THAT(bench.visibleTexts(), testing::IsSupersetOf({"설정", "효과음", "음악", "언어"}));
  auto* settingsScreen = dynamic_cast<scnCredits*>(bench.running());
  ASSERT_NE(settingsScreen, nullptr);
  EXPECT_EQ(settingsScreen->getLanguageButton()->lastCompletedAnimation(), "KO");
  EXPECT_TRUE(bench.inputOn());
  bench.screenshot("settings-in-korean");

  // Calls the header's back handler directly rather than tapping its button.
  settingsScreen->getHeader()->btnBackClick();
  ASSERT_TRUE(bench.untilScreen(screenId::scnMain));
  // The main menu returns with a timeline of its own for coming from the settings, not with
  // "intro".
  ASSERT_TRUE(bench.untilTimelineCompleted("reintroCredits", kLayout));
  // Read from the text table first and then from the visible labels: the menu was built in English
  // and has to renew its texts on return.
  EXPECT_EQ(Localization::ReadString("mainlbl_onlineplayers"), "접속자");
  EXPECT_THAT(bench.visibleTexts(), Contains("접속자")) << "the main menu speaks Korean";
  bench.screenshot("main-menu-in-korean");
}

TEST(scnLanguages, AFailedFetchGoesBackToTheOldLanguageAndShowsTheNetworkPopUp) {
  ScreenBench bench({.network = Network::Scripted});
  // Answers any request with a refused connection, so no server is involved.
  bench.script().otherwise(ScriptedTransport::refused());
  // Records the pop-ups that are asked for instead of showing them, which lets the test compare
  // their numbers.
  RecordingScreenPorts ports;
  chooseLanguage(kEnglish);
  englishTexts();
  scnLanguages* screen = showLanguages(bench);
  bench.tap(flag(kKorean));
  bench.step(0.3);
  bench.tap(at(scnLanguages::kConfirmTag));
  ASSERT_EQ(bench.script().requests().size(), 1u);
  EXPECT_NE(bench.script().requests()[0].url.find("KO"), std::string::npos)
      << "sent to the Korean server: " << bench.script().requests()[0].url;
  EXPECT_EQ(bench.script().requests()[0].readSeconds, 60);
  ASSERT_TRUE(bench.untilRequestCompleted(kFetchTag));
  EXPECT_EQ(bench.requests().back().attempts, 1) << "one attempt";
  // Compares the whole list, so a second pop-up would fail as much as a missing one.
  EXPECT_EQ(ports.information(), std::vector<int>{tavlo2::infoPopup::kNetworkError});
  // The change had been stored before the request was sent. Key and index both have to go back, or
  // the next request would go to the Korean server.
  EXPECT_EQ(H::getLanguage(), "EN");
  EXPECT_EQ(settings().getInt("hLanguageIndex"), kEnglish);
  EXPECT_EQ(screen->getPreviousIndex(), kEnglish);
  for (const char* key : {"stringsVersion", "shopVersion", "levelsVersion", "boardVersion", "upgradeVersion"})
    EXPECT_EQ(settings().getInt(key, -1), 0) << key << " stays 0 for the next start";
  EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getChildByTag(QenUIHelper::kWaitingTag),
            nullptr);
  // Longer than the second after which a successful change leaves the screen, so a delayed
  // departure would show here.
  bench.step(1.5);
  EXPECT_EQ(H::activeScn, screenId::scnLanguages) << "the screen stays";
  EXPECT_TRUE(screen->getConfirmButton()->isEnabled()) << "Korean can be tried again";
  EXPECT_EQ(dynamic_cast<QenUIFlagButton*>(bench.find(flag(kKorean)))->lastCompletedAnimation(), "touch");
}

TEST(scnLanguages, AFailedFetchShowsTheNetworkPopUpOverTheScreen) {
  ScreenBench bench({.network = Network::Scripted});
  bench.script().otherwise(ScriptedTransport::serverError());
  // The pop-ups as the game shows them.
  tavlo2::UiScreenPorts ports;
  // Installed by pointer, not handed over: the ports are a local of this test and must stay alive
  // while they are installed.
  app::installScreenPorts(&ports);
  chooseLanguage(kEnglish);
  englishTexts();
  showLanguages(bench);
  bench.tap(flag(kKorean));
  bench.step(0.3);
  bench.tap(at(scnLanguages::kConfirmTag));
  ASSERT_TRUE(bench.untilRequestCompleted(kFetchTag));
  bench.step(1);
  // The pop-up is a layer in the running scene and not a scene of its own, so it is looked up by
  // its tag there.
  EXPECT_NE(engine::Director::getInstance()->getRunningScene()->getChildByTag(scnInfo::kLayerTag), nullptr)
      << "the information pop-up is up";
  EXPECT_EQ(H::getLanguage(), "EN");
  bench.screenshot("languages-failure");
  // Uninstalls the ports before the local object goes out of scope; otherwise the pointer would be
  // left dangling.
  app::installScreenPorts(nullptr);
}

}  // namespace
