// The way from launch to the main menu on the screen bench: the start-up screen with its
// logo and start-up exchange, the first-run language choice with its 39 flags, the fetch of
// a fixed build language, and the sign-in screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "app/HState.h"
#include "engine/Director.h"
#include "engine/SettingsStore.h"
#include "match/GameManager.h"
#include "protocol/QenNJRequestManager.h"
#include "protocol/RequestSenders.h"
#include "protocol/responses/QenJRGameInfo.h"
#include "screens/menus/startup/scnDefault.h"
#include "screens/menus/startup/scnLogin.h"
#include "screens/menus/startup/scnStartLanguages.h"
#include "tests/support/RecordingScreenPorts.h"
#include "tests/support/ScreenBench.h"
#include "text/HLanguage.h"
#include "text/Localization.h"
#include "ui/QenUIButton.h"
#include "ui/QenUIFlagButton.h"
#include "ui/QenUIHelper.h"
#include "ui/QenUILabel.h"
#include "ui/ScreenRegistry.h"
#include "ui/TimelineAccess.h"
#include "ui/events/Events.h"
#include "ui/events/GameCodes.h"

namespace {

using testing_support::BenchOptions;
using testing_support::BenchRequest;
using testing_support::Network;
using testing_support::RecordingScreenPorts;
using testing_support::ScreenBench;
using testing_support::ScriptedTransport;
using testing_support::TagPath;
namespace screenId = tavlo2::screenId;

// Tag paths are followed node by node from the running scene. This one ends at the screen's
// layout, whose timelines the tests wait for; the two below go one step further, to a button.
const TagPath kLayout = {QenUIViewController::kControllerTag, QenUIViewController::kLayoutTag};
const TagPath kStart = {8, 1982, scnStartLanguages::kStartTag};
const TagPath kGuest = {8, 1982, scnLogin::kGuestTag};
// Positions in the language table. They serve as flag index, as the stored hLanguageIndex and,
// through flag(), as part of a tag.
constexpr int kEnglish = 10;
constexpr int kKorean = 22;

// A flag's tag is the first flag's tag plus its table index. English, index 10, has tag 710, so
// Korean, index 22, has 722.
TagPath flag(int index) {
  return {8, 1982, scnStartLanguages::kFlagPanelTag, scnStartLanguages::kFirstFlagTag + index};
}

// The main menu is another screen's work: a stand-in under its name, numbered as it is.
class MainMenuStandIn : public QenUIViewController {
 public:
  static engine::RefPtr<engine::Scene> scene() { return sceneWith<MainMenuStandIn>(); }
  static const tavlo2::LayoutContract& contract() {
    static const tavlo2::LayoutContract standIn{"sample_screen", {}, {"intro"}};
    return standIn;
  }
  void FirstInit() override {
    loadLayout(contract());
    screenId = tavlo2::screenId::scnMain;
  }
};

void registerScreens() {
  tavlo2::registerGameScreens();
  tavlo2::ScreenRegistry::add(tavlo2::screenEntry<MainMenuStandIn>("scnMain"));
}

engine::SettingsStore& settings() { return engine::SettingsStore::instance(); }

// What the settings file on disk says, as the next launch would read it.
bool isFirstOnDisk() {
  // A second store is read from the same path, so a value that was set in the shared store but not
  // flushed does not show here. A missing key reads as true: a device without the setting is on
  // its first run.
  return engine::SettingsStore(engine::SettingsStore::settingsPath()).getBool("isFirst", true);
}

// A device that has chosen its language before.
void secondLaunch(const std::string& gcID = "") {
  // Call this before startUp(): the start-up screen takes its way from these settings. With
  // isFirst false it skips the language choice and sends its exchange.
  settings().setBool("isFirst", false);
  settings().setString("hLanguage", "EN");
  settings().setInt("hLanguageIndex", kEnglish);
  // Without an id the key is left alone, and the start-up then ends at the sign-in screen instead
  // of the main menu.
  if (!gcID.empty()) settings().setString("gcID", gcID);
  settings().flush();
}

// Requests with this tag, in sending order.
std::vector<BenchRequest> tagged(const ScreenBench& bench, int tag) {
  // The result holds copies, a snapshot of the moment. After waiting for a request, call this
  // again to see its outcome, as the tests below do.
  std::vector<BenchRequest> found;
  for (const BenchRequest& request : bench.requests())
    if (request.tag == tag) found.push_back(request);
  return found;
}

// Looks at direct children only, so the parent matters: the language choice hangs its indicator on
// the running scene, the start-up screen on its own controller. A null parent gives null, like a
// missing indicator.
engine::Node* waitingOn(engine::Node* parent) {
  return parent ? parent->getChildByTag(QenUIHelper::kWaitingTag) : nullptr;
}
engine::Node* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

// Registration has to come before the screen is presented, since the screens that follow are found
// by name. The result is null if the running controller is not the start-up screen.
scnDefault* startUp(ScreenBench& bench) {
  registerScreens();
  bench.present(scnDefault::scene());
  return dynamic_cast<scnDefault*>(bench.running());
}

// The language choice, entered and touchable.
scnStartLanguages* languageChoice(ScreenBench& bench) {
  // Works on a device whose isFirst is still unset or true; after secondLaunch() the choice would
  // not come up and the wait would fail.
  startUp(bench);
  // EXPECT and not ASSERT, because a fatal assertion returns without a value and this helper
  // returns a pointer. Callers that use the pointer check it for null themselves.
  EXPECT_TRUE(bench.untilScreen(screenId::scnStartLanguages));
  auto* choice = dynamic_cast<scnStartLanguages*>(bench.running());
  EXPECT_TRUE(bench.untilTimelineCompleted("intro", kLayout));
  return choice;
}

std::string startCaption(const scnStartLanguages* choice) {
  // With no label the fallback text makes the comparison fail with a readable message instead of a
  // crash on a null pointer.
  QenUILabel* caption = choice->getStartButton()->getLabel(0);
  return caption ? caption->getString() : "(no caption)";
}

TEST(StartupScreens, AFreshInstallationChoosesKoreanFetchesItFromTheKoreanServerAndSignsIn) {
  ScreenBench bench({.network = Network::Server});
  scnDefault* start = startUp(bench);
  ASSERT_NE(start, nullptr);
  ASSERT_NE(start->getLogo(), nullptr);
  // The timeline's name ends in the language key: "introEN" here, and "idleKO" once Korean is
  // chosen.
  EXPECT_EQ(tavlo2::timeline::running(start->getLogo()), "introEN");
  EXPECT_EQ(start->getLogo()->getTag(), scnDefault::kLogoHolderTag)
      << "the logo took the place holder's place";
  // Dictionary values carry a suffix that is filled in at start-up: an index for the avatar
  // entries, the language key for the logo. The logo's entry changes to loader_logo_KO with the
  // choice further down.
  EXPECT_EQ(H::getDictValue("avatar_preview"), "avatar_preview_0");
  EXPECT_EQ(H::getDictValue("content_avatar_settings"), "content_avatar_settings_0");
  EXPECT_EQ(H::getDictValue("loader_logo"), "loader_logo_EN");

  ASSERT_TRUE(bench.untilScreen(screenId::scnStartLanguages));
  auto* choice = dynamic_cast<scnStartLanguages*>(bench.running());
  ASSERT_NE(choice, nullptr);
  EXPECT_TRUE(bench.requests().empty()) << "a first run asks nothing before a language is chosen";
  ASSERT_TRUE(bench.untilTimelineCompleted("intro", kLayout));
  EXPECT_EQ(choice->getSelectedIndex(), kEnglish);
  auto* english = dynamic_cast<QenUIFlagButton*>(bench.find(flag(kEnglish)));
  ASSERT_NE(english, nullptr);
  // The chosen flag is the disabled one. That is how a second touch on it comes to nothing, and
  // why it must be enabled again when another flag takes over.
  EXPECT_FALSE(english->isEnabled());
  EXPECT_EQ(english->getTag(), 710);
  EXPECT_EQ(startCaption(choice), "START GAME");
  EXPECT_THAT(bench.visibleTexts(), testing::Contains("START GAME"));
  bench.screenshot("language-choice-english");

  bench.tap(flag(kEnglish));
  // Half a second gives a wrong reaction, such as a request or a changed selection, time to show
  // before the checks.
  bench.step(0.5);
  EXPECT_TRUE(bench.requests().empty());
  EXPECT_EQ(choice->getSelectedIndex(), kEnglish) << "touching the chosen flag changes nothing";

  bench.tap(flag(kKorean));
  bench.step(0.5);
  EXPECT_EQ(choice->getSelectedIndex(), kKorean);
  EXPECT_EQ(startCaption(choice), "게임 시작");
  EXPECT_EQ(H::getLanguage(), "KO");
  EXPECT_EQ(settings().getInt("hLanguageIndex"), kKorean);
  EXPECT_TRUE(english->isEnabled()) << "the previous flag can be chosen again";
  EXPECT_EQ(H::getDictValue("loader_logo"), "loader_logo_KO");
  EXPECT_EQ(tavlo2::timeline::running(choice->getLogoNode()), "idleKO") << "the logo follows the language";
  // Touching a flag changes settings, caption and logo on the device alone. The texts are fetched
  // when the start button is touched.
  EXPECT_TRUE(bench.requests().empty());
  bench.screenshot("language-choice-korean");

  bench.tap(kStart);
  // The sender's own description supplies tag and commands, so the expected body follows any
  // change made to the command list.
  const auto& fetch = protocol::senders::scnStartLanguages::UpdateStrings;
  // Checked without a step in between: the request goes out while the touch is being handled.
  ASSERT_EQ(tagged(bench, fetch.tag).size(), 1u);
  EXPECT_EQ(tagged(bench, fetch.tag)[0].body, QenNJRequestManager::commandListText(fetch.commands));
  // Set when the fetch is sent, before any reply. The fetch of a fixed build language sets "15"
  // instead, so the two can be told apart.
  EXPECT_EQ(H::networkErrorId, "16");
  ASSERT_TRUE(bench.untilRequestCompleted(fetch.tag));
  EXPECT_EQ(tagged(bench, fetch.tag)[0].outcome, BenchRequest::Outcome::Succeeded);
  // The Korean server answered: its texts are the ones now in use.
  EXPECT_EQ(Localization::ReadString("loginheader"), "환영합니다");
  // The first run ends on disk once the fetch has succeeded, before the player signs in. A failed
  // fetch leaves it true, as a later test shows.
  EXPECT_FALSE(isFirstOnDisk());

  ASSERT_TRUE(bench.untilScreen(screenId::scnLogin)) << "not signed in to the game service";
  ASSERT_TRUE(bench.untilTimelineCompleted("intro", kLayout));
  EXPECT_THAT(bench.visibleTexts(), testing::IsSupersetOf({"환영합니다", "게스트로 플레이", "로그인"}));
  EXPECT_EQ(tavlo2::timeline::running(bench.running()->getLogoNode()), "idleKO");
  bench.screenshot("sign-in-korean");
  bench.tap(kGuest);
  ASSERT_TRUE(bench.untilScreen(screenId::scnMain));
  EXPECT_FALSE(isFirstOnDisk());
  // One question to the host for the whole way: its answer picks sign-in or main menu after the
  // fetch, and the guest button does not ask again.
  EXPECT_EQ(bench.host().callsOf("isGameCenterLoginAlready").size(), 1u);
}

TEST(StartupScreens, TheLanguageChoiceGoesToTheMainMenuWhenTheHostSaysThePlayerIsSignedIn) {
  ScreenBench bench({.network = Network::Server});
  // The answer has to be in place before the start button is touched. Without it the same way ends
  // at the sign-in screen, as in the test above.
  bench.host().answer("isGameCenterLoginAlready", true);
  languageChoice(bench);
  bench.tap(kStart);
  ASSERT_TRUE(bench.untilScreen(screenId::scnMain));
  EXPECT_FALSE(isFirstOnDisk());
}

TEST(StartupScreens, EveryFlagChoosesTheLanguageOfItsPositionInTheTable) {
  ScreenBench bench;
  scnStartLanguages* choice = languageChoice(bench);
  ASSERT_NE(choice, nullptr);
  // Nine positions, with both ends of the 39 flags, 0 and 38. English comes last because its flag
  // is disabled at the start: as the first touch it would do nothing and the click count would be
  // eight.
  for (int index : {0, 2, 15, 20, 22, 30, 37, 38, kEnglish}) {
    SCOPED_TRACE(index);
    bench.tap(flag(index));
    bench.step(0.3);
    EXPECT_EQ(choice->getSelectedIndex(), index);
    // The default of -1 keeps a missing setting from passing for index 0.
    EXPECT_EQ(settings().getInt("hLanguageIndex", -1), index);
    EXPECT_EQ(settings().getString("hLanguage"), H::indexToKey(static_cast<unsigned>(index)));
    EXPECT_EQ(startCaption(choice), H::getLabel(static_cast<unsigned>(index)));
  }
  EXPECT_TRUE(bench.requests().empty());
  // Choosing a language stores it but does not end the first run; only a completed fetch does.
  EXPECT_TRUE(isFirstOnDisk());
  EXPECT_EQ(bench.sounds(), std::vector<std::string>(9, "WoodenClick.mp3")) << "one click a flag";
  EXPECT_FALSE(H::isWooden);
}

TEST(StartupScreens, AFailedFirstRunFetchAsksForTheNetworkPopUpAndTheNextLaunchChoosesAgain) {
  ScreenBench bench({.network = Network::Scripted});
  // Every request is refused, so repeated attempts cannot succeed either and the fetch ends as
  // failed.
  bench.script().otherwise(ScriptedTransport::refused());
  // Records which pop-up is asked for, so the test can check its number. The next test leaves this
  // out to see the real pop-up.
  RecordingScreenPorts ports;
  languageChoice(bench);
  bench.tap(kStart);
  EXPECT_NE(waitingOn(runningScene()), nullptr) << "the indicator covers the screen while the fetch runs";
  bench.screenshot("language-choice-waiting");
  ASSERT_TRUE(bench.untilRequestCompleted(protocol::senders::scnStartLanguages::UpdateStrings.tag));
  EXPECT_EQ(ports.information(), std::vector<int>{tavlo2::infoPopup::kNetworkError});
  EXPECT_EQ(waitingOn(runningScene()), nullptr);
  EXPECT_TRUE(isFirstOnDisk());
  // Leaves time for a wrong change of screen to happen and for the flag's "touch" animation to
  // complete, which is checked below.
  bench.step(1);
  EXPECT_EQ(H::activeScn, screenId::scnStartLanguages) << "the choice stays";
  auto* english = dynamic_cast<QenUIFlagButton*>(bench.find(flag(kEnglish)));
  ASSERT_NE(english, nullptr);
  EXPECT_EQ(english->lastCompletedAnimation(), "touch") << "its flag is shown chosen again";
  EXPECT_FALSE(english->isEnabled());
  // A second try sends the fetch again.
  bench.tap(kStart);
  // Two in all, the failed fetch and this one: the failure has left the start button working.
  EXPECT_EQ(tagged(bench, protocol::senders::scnStartLanguages::UpdateStrings.tag).size(), 2u);
}

// The game's own ports: the network pop-up itself comes up over the choice, in its fixed
// English form, since no texts have been fetched on a first run.
TEST(StartupScreens, AFailedFirstRunFetchShowsTheNetworkPopUpOverTheChoice) {
  ScreenBench bench({.network = Network::Scripted});
  bench.script().otherwise(ScriptedTransport::refused());
  languageChoice(bench);
  bench.tap(kStart);
  ASSERT_TRUE(bench.untilRequestCompleted(protocol::senders::scnStartLanguages::UpdateStrings.tag));
  // The pop-up is asked for when the fetch fails; this second lets it come up before the texts are
  // read.
  bench.step(1);
  const std::vector<std::string> texts = bench.visibleTexts();
  EXPECT_THAT(texts, testing::IsSupersetOf({"Network Error", "No Connection"}));
  bench.screenshot("language-choice-network-popup");
}

TEST(StartupScreens, ASecondLaunchSendsTheStartUpExchangeAndSignsInWithoutAGameServiceId) {
  ScreenBench bench({.network = Network::Scripted});
  secondLaunch();
  // The texts of the last run, from the settings cache.
  settings().setString("QenJRStringList",
                       R"({"items":[{"screen":"login","stringKey":"header","stringValue":"WELCOME BACK"}]})");
  // A held reply stays out until releaseAll(), so "up" is certain to complete first. The next test
  // covers the opposite order.
  bench.script().otherwise(ScriptedTransport::held());
  scnDefault* start = startUp(bench);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(tavlo2::timeline::running(start->getLogo()), "introEN");

  const auto& exchange = protocol::senders::scnDefault::RequestData;
  // The exchange goes out within the first frame, long before the logo's animation is over.
  bench.step(ScreenBench::kFrame);
  ASSERT_EQ(bench.requests().size(), 1u) << "only the start-up exchange: the catalogues come from the cache";
  EXPECT_EQ(bench.requests()[0].tag, exchange.tag);
  EXPECT_EQ(bench.requests()[0].body, QenNJRequestManager::commandListText(exchange.commands));
  EXPECT_EQ(bench.script().requests()[0].readSeconds, exchange.timeout);

  // "up" completes first: the indicator shows until the reply arrives.
  ASSERT_TRUE(bench.untilTimelineCompleted("up", kLayout));
  // The screen moves on when both flags are true, whichever comes last. Here the animation is done
  // and the data is missing, which is the state that shows the indicator.
  EXPECT_TRUE(start->isAnimationDone());
  EXPECT_FALSE(start->isDataDone());
  EXPECT_NE(waitingOn(start), nullptr);
  bench.screenshot("logo-waiting");
  bench.step(2);
  EXPECT_EQ(H::activeScn, screenId::scnDefault);

  // The count confirms that the start-up exchange was the one request being held.
  EXPECT_EQ(bench.script().releaseAll(), 1);
  ASSERT_TRUE(bench.untilScreen(screenId::scnLogin));
  EXPECT_TRUE(H::isOnline);
  ASSERT_TRUE(bench.untilTimelineCompleted("intro", kLayout));
  // A text's key is its screen name followed by its stringKey, so the cached "login" and "header"
  // are read as "loginheader".
  EXPECT_THAT(bench.visibleTexts(), testing::Contains("WELCOME BACK"));
}

TEST(StartupScreens, AReplyBeforeUpWaitsForItAndAGameServiceIdLeadsToTheMainMenu) {
  struct Case {
    const char* gcID;
    int next;
  };
  // The same start-up with and without a stored id: the empty one leads to sign-in, "player-7"
  // straight to the main menu. Each case has a bench of its own.
  for (const Case& c : {Case{"", screenId::scnLogin}, Case{"player-7", screenId::scnMain}}) {
    SCOPED_TRACE(c.gcID);
    ScreenBench bench({.network = Network::Server});
    secondLaunch(c.gcID);
    scnDefault* start = startUp(bench);
    ASSERT_NE(start, nullptr);
    const auto& exchange = protocol::senders::scnDefault::RequestData;
    ASSERT_TRUE(bench.untilRequestCompleted(exchange.tag));
    EXPECT_EQ(tagged(bench, exchange.tag)[0].outcome, BenchRequest::Outcome::Succeeded);
    EXPECT_TRUE(start->isDataDone());
    EXPECT_FALSE(start->isAnimationDone());
    EXPECT_EQ(H::activeScn, screenId::scnDefault) << "the reply waits for \"up\"";
    // No indicator in this order: it belongs to an animation that is over while the data is still
    // awaited.
    EXPECT_EQ(waitingOn(start), nullptr);
    // The logo's own timeline ends before the layout's "up", and its end alone does not let the
    // screen move on.
    ASSERT_TRUE(bench.untilTimelineCompleted("introEN", {8, 1982, scnDefault::kLogoHolderTag}));
    EXPECT_EQ(H::activeScn, screenId::scnDefault);
    bench.screenshot("logo");
    ASSERT_TRUE(bench.untilScreen(c.next));
    EXPECT_EQ(waitingOn(start), nullptr);
    EXPECT_TRUE(H::isOnline);
  }
}

TEST(StartupScreens, AFailedStartUpExchangeGoesOnOfflineAndTakesTheIndicatorAway) {
  const auto& exchange = protocol::senders::scnDefault::RequestData;
  struct Case {
    const char* name;
    ScriptedTransport::Reply reply;
  };
  // Late enough that "up" completes first, so the indicator is up when the failure arrives.
  const Case cases[] = {{"refused", ScriptedTransport::after(2, ScriptedTransport::refused())},
                        {"500", ScriptedTransport::after(2, ScriptedTransport::serverError())}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenBench bench({.network = Network::Scripted});
    secondLaunch();
    bench.script().otherwise(c.reply);
    scnDefault* start = startUp(bench);
    ASSERT_TRUE(bench.untilTimelineCompleted("up", {8, 1982}));
    EXPECT_NE(waitingOn(start), nullptr);
    ASSERT_TRUE(bench.untilRequestCompleted(exchange.tag));
    const BenchRequest request = tagged(bench, exchange.tag)[0];
    EXPECT_EQ(request.outcome, BenchRequest::Outcome::Failed);
    // The failure is reported after the last allowed attempt, so a refused connection and a server
    // error are both tried again up to the sender's limit.
    EXPECT_EQ(request.attempts, exchange.attempts);
    EXPECT_FALSE(H::isOnline);
    // Checked before the change of screen, so it is the failure itself that takes the indicator
    // down.
    EXPECT_EQ(waitingOn(start), nullptr);
    ASSERT_TRUE(bench.untilScreen(screenId::scnLogin));
    EXPECT_FALSE(H::isOnline) << "the game goes on offline";
  }
}

TEST(StartupScreens, AFixedLanguageFetchesItsDataOnceAndTriesAgainWhenTheNetworkPopUpCloses) {
  ScreenBench bench({.network = Network::Scripted});
  RecordingScreenPorts ports;
  // A fixed language replaces the choice: the start-up screen fetches that language's data itself,
  // even on a first run.
  tavlo2::defaultLanguage = "KO";
  // Values other than zero are planted here so that the resets checked below can be seen.
  settings().setInt("result_selectedtab", 2);
  settings().setInt("stringsVersion", 7);
  H::newNickString = "half typed";
  // A match of another language was in play.
  rapidjson::Document info;
  info.Parse(R"({"nextGame":1,"gameID":2,"board":"abcdefghijklmnop","words":[]})");
  QenJRGameInfo::ParseData(info);
  GameManager::getInstance()->setPlayerType(playerType::Online);
  // There has to be a match, or the null checks at the end would prove nothing.
  ASSERT_TRUE(GameManager::getInstance()->CreateGame());
  const auto& fetch = protocol::senders::scnDefault::startChecked;
  // The first request is refused and later ones get an empty object, so the first fetch fails and
  // the second succeeds.
  bench.script().next(ScriptedTransport::refused()).otherwise(ScriptedTransport::ok("{}"));

  scnDefault* start = startUp(bench);
  ASSERT_TRUE(bench.untilRequestCompleted(fetch.tag));
  EXPECT_EQ(H::getLanguage(), "KO");
  EXPECT_EQ(settings().getInt("hLanguageIndex"), kKorean);
  EXPECT_EQ(settings().getInt("result_selectedtab", -1), 0);
  for (const char* version :
       {"stringsVersion", "shopVersion", "levelsVersion", "boardVersion", "upgradeVersion"})
    EXPECT_EQ(settings().getInt(version, -1), 0) << version;
  EXPECT_EQ(H::newNickString, "");
  EXPECT_EQ(H::networkErrorId, "15");
  // One request on the wire: this fetch does not repeat by itself but waits for the pop-up to
  // close.
  ASSERT_EQ(bench.script().requests().size(), 1u);
  EXPECT_NE(bench.script().requests()[0].url.find("KO"), std::string::npos)
      << bench.script().requests()[0].url;
  EXPECT_EQ(bench.requests()[0].body, QenNJRequestManager::commandListText(fetch.commands));
  EXPECT_EQ(ports.information(), std::vector<int>{tavlo2::infoPopup::kNetworkError});
  EXPECT_EQ(waitingOn(start), nullptr);
  EXPECT_TRUE(isFirstOnDisk());
  EXPECT_EQ(H::activeScn, screenId::scnDefault);

  // Closing the pop-up tries again; this time the data arrives and the first run is over.
  tavlo2::emit(tavlo2::ev::kInfoExit);
  // The 2 asks for the second completed request with this tag; the first, failed one would
  // otherwise satisfy the wait at once.
  ASSERT_TRUE(bench.untilRequestCompleted(fetch.tag, 2));
  EXPECT_EQ(tagged(bench, fetch.tag)[1].outcome, BenchRequest::Outcome::Succeeded);
  EXPECT_FALSE(isFirstOnDisk());
  ASSERT_TRUE(bench.untilScreen(screenId::scnLogin));
  tavlo2::emit(tavlo2::ev::kInfoExit);
  bench.step(1);
  EXPECT_EQ(tagged(bench, fetch.tag).size(), 2u) << "a pop-up closed later sends nothing";

  // The game manager let go of its match but still checks the words drawn.
  EXPECT_EQ(GameManager::getInstance()->getGame(), nullptr);
  EXPECT_EQ(GameManager::getInstance()->getGameInfo(), nullptr);
  // Sent with no match left, so an answer shows that the game manager is still listening for
  // words.
  tavlo2::emit(tavlo2::ev::kBoardWord, std::string("WORD"));
  EXPECT_TRUE(bench.heard(tavlo2::ev::kBoardUpdate));
}

TEST(StartupScreens, TheSignInScreenShowsItsTextsAndOnlyTheGuestButtonActs) {
  ScreenBench bench;
  settings().setString(
      "QenJRStringList",
      R"({"items":[{"screen":"login","stringKey":"header","stringValue":"HELLO"},)"
      R"({"screen":"login","stringKey":"btn_guestmain","stringValue":"GUEST"},)"
      R"({"screen":"login","stringKey":"hdr_gamecenter","stringValue":"GAME SERVICE"},)"
      R"({"screen":"login","stringKey":"lbl_gamecenterdesc","stringValue":"Keep your progress."}]})");
  registerScreens();
  // The sign-in screen is presented directly, with its texts from the settings cache, so no
  // start-up exchange takes part.
  bench.present(scnLogin::scene());
  ASSERT_TRUE(bench.untilTimelineCompleted("intro", kLayout));
  EXPECT_EQ(H::activeScn, screenId::scnLogin);
  EXPECT_FALSE(H::isWooden);
  EXPECT_THAT(bench.visibleTexts(),
              testing::IsSupersetOf({"HELLO", "GUEST", "GAME SERVICE", "Keep your progress."}));
  auto* gameService = dynamic_cast<QenUIButton*>(bench.find({8, 1982, scnLogin::kGameServiceTag}));
  ASSERT_NE(gameService, nullptr);
  EXPECT_FALSE(gameService->isEnabled());
  bench.screenshot("sign-in");
  // The button is shown but disabled. The touch and the second after it must leave the screen
  // where it is.
  bench.tap({8, 1982, scnLogin::kGameServiceTag});
  bench.step(1);
  EXPECT_EQ(H::activeScn, screenId::scnLogin);
  bench.tap(kGuest);
  ASSERT_TRUE(bench.untilScreen(screenId::scnMain));
  EXPECT_TRUE(bench.requests().empty());
}

}  // namespace
