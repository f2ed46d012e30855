// The screen bench on two small test screens over their own layouts: entry and exit
// timelines gating input, navigation by taps at tag paths, the one virtual clock shared with
// the in-process server, faults from the scripted transport, and strict timelines.
#include "tests/support/ScreenBench.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HLayout.h"
#include "app/HState.h"
#include "engine/Clock.h"
#include "engine/Label.h"
#include "protocol/RequestSenders.h"
#include "protocol/responses/QenJRServerInfo.h"
#include "ui/QenUIButton.h"
#include "ui/QenUIHelper.h"
#include "ui/TimelineAccess.h"
#include "ui/events/Events.h"

namespace {

using testing_support::BenchOptions;
using testing_support::BenchRequest;
using testing_support::Network;
using testing_support::ScreenBench;
using testing_support::ScriptedTransport;
using testing_support::TagPath;

// The ids must differ, as untilScreen and H::activeScn tell the two screens apart by them alone.
constexpr int kFirstId = 5;
constexpr int kSecondId = 7;
// The same prefix as the 8, 1982 written out in the paths below: controller first, then the
// layout's root. Failure messages print it as {8/1982}.
const TagPath kLayout = {QenUIViewController::kControllerTag, QenUIViewController::kLayoutTag};
const TagPath kForward = {8, 1982, 10};
const TagPath kBack = {8, 1982, 11};
const TagPath kTitle = {8, 1982, 20};

// Without an argument the bench gets no network, which suits the tests that send nothing. The
// folder makes the bench_ layouts available to H::readFile.
BenchOptions withTestLayouts(Network network = Network::None) {
  BenchOptions options;
  options.network = network;
  options.layoutFolders = {std::string(TAVLO_TEST_DATA_DIR) + "/ui/layouts"};
  return options;
}

// Comes in with "intro" and pops itself after its own "outro"; its back button announces it.
class SecondScreen : public QenUIViewController {
 public:
  void FirstInit() override {
    // The layout has to be read first, because the lookup of tag 11 below finds only nodes that it
    // created.
    H::readFile("bench_second", this);
    screenId = kSecondId;
    QenUIButton* back = QenUIButton::createWithNode(getNode()->getChildByTag(11));
    back->setTag(11);  // the widget answers to its designer node's tag
    back->callback = [this] {
      // Input goes off before anything else, so a second tap cannot start the exit again while the
      // outro runs.
      tavlo2::setEventDispatcherEnabled(false);
      tavlo2::emit(tavlo2::ev::kBeforeExit);
      RunAnimation("outro");
    };
  }
  void AnimationHandler() override {
    // The base handling comes first, as it is what turns input on when the intro completes. The
    // name check then lets only the outro pop the scene; without it the finished intro would close
    // the screen at once.
    QenUIViewController::AnimationHandler();
    if (tavlo2::timeline::lastCompleted(getNode()) == "outro") engine::Director::getInstance()->popScene();
  }
};

// Its button pushes the second screen; it asks the server for its information and shows
// "offline" in its title when that fails.
class FirstScreen : public QenUIViewController {
 public:
  void FirstInit() override {
    H::readFile("bench_first", this);
    screenId = kFirstId;
    QenUIButton* forward = QenUIButton::createWithNode(getNode()->getChildByTag(10));
    forward->setTag(10);
    // Pushing leaves this screen beneath the new one, so popping returns to the same object rather
    // than to a rebuilt one.
    forward->callback = [this] { pushScene(sceneWith<SecondScreen>()); };
  }
  void fetch() {
    // The outcome arrives later through one of the two member functions, and failed() runs only
    // once the attempts are used up.
    protocol::sendCommands(protocol::senders::scnMain::CheckServerInfo, this, &FirstScreen::fetched,
                           &FirstScreen::failed);
  }
  void fetched() { title()->setString("online"); }
  void failed() { title()->setString("offline"); }
  // The cast is unchecked, so the node with tag 20 in bench_first must be an engine label.
  engine::Label* title() const { return static_cast<engine::Label*>(getNode()->getChildByTag(20)); }
};

// A screen over a layout without "intro", which its entry runs without asking.
class ScreenWithoutIntro : public QenUIViewController {
 public:
  void FirstInit() override {
    H::readFile("bench_no_intro", this);
    screenId = kFirstId;
  }
};

TEST(ScreenBench, TheIntroKeepsInputOffUntilItCompletes) {
  ScreenBench bench(withTestLayouts());
  FirstScreen* first = bench.show<FirstScreen>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(H::activeScn, kFirstId);
  EXPECT_FALSE(bench.inputOn());
  bench.tap(kForward);
  // 0.4 seconds stays short of the 0.5 second intro, yet gives a tap that got through time to
  // change the screen.
  bench.step(0.4);
  EXPECT_EQ(bench.running(), first) << "a tap during the intro reached the button";
  EXPECT_FALSE(bench.inputOn());

  ASSERT_TRUE(bench.untilTimelineCompleted("intro", kLayout));
  EXPECT_TRUE(bench.inputOn());
  // Completion is noticed at a frame boundary, hence a tolerance of one frame.
  EXPECT_NEAR(bench.now(), 0.5, ScreenBench::kFrame);
  // Who turned input off and on: the entry, then the intro's completion.
  ASSERT_GE(bench.switchUses().size(), 2u);
  // The first and last recorded switches are compared; the size check above makes sure that they
  // are two different entries.
  const auto& off = bench.switchUses().front();
  const auto& on = bench.switchUses().back();
  EXPECT_FALSE(off.enabled);
  EXPECT_NE(off.where.find("onEnter"), std::string::npos) << off.where;
  EXPECT_TRUE(on.enabled);
  EXPECT_NE(on.where.find("AnimationHandler"), std::string::npos) << on.where;
  EXPECT_EQ(on.screen, kFirstId);
  bench.screenshot("first-shown");
}

TEST(ScreenBench, ATapPushesTheSecondScreenWhoseOutroPopsBackToAReintro) {
  ScreenBench bench(withTestLayouts());
  FirstScreen* first = bench.show<FirstScreen>();
  ASSERT_TRUE(bench.untilTimelineCompleted("intro", kLayout));
  EXPECT_THAT(bench.visibleTexts(), testing::UnorderedElementsAre("First", "Play"));

  bench.drag({kForward, kTitle});  // pressed, then slid off the button: no click
  bench.step(0.2);
  EXPECT_EQ(bench.running(), first);

  bench.tap(kForward);
  // The screen becomes active before its intro has finished, so input must still be off here and
  // come on only after the second wait.
  ASSERT_TRUE(bench.untilScreen(kSecondId));
  auto* second = dynamic_cast<SecondScreen*>(bench.running());
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(bench.inputOn());
  ASSERT_TRUE(bench.untilTimelineCompleted("intro", kLayout));
  EXPECT_TRUE(bench.inputOn());
  EXPECT_THAT(bench.visibleTexts(), testing::Contains("Second"));
  // Exactly one sound over the whole test so far: the real tap clicked, and the press that slid
  // off the button did not.
  EXPECT_EQ(bench.sounds(), std::vector<std::string>{"WoodenClick.mp3"});
  bench.screenshot("second-shown");

  bench.tap(kBack);
  // Checked straight after the tap: the callback has turned input off, announced the exit and
  // started the outro, while the scene is popped only when the outro completes.
  EXPECT_TRUE(bench.heard(tavlo2::ev::kBeforeExit));
  EXPECT_FALSE(bench.inputOn());
  EXPECT_EQ(tavlo2::timeline::running(second->getNode()), "outro");
  ASSERT_TRUE(bench.untilScreen(kFirstId));
  EXPECT_EQ(bench.running(), first);
  // The first screen has "reintro": input is on at once, and no timeline runs.
  EXPECT_TRUE(bench.inputOn());
  EXPECT_EQ(tavlo2::timeline::running(first->getNode()), "");
  bench.screenshot("first-again");
}

TEST(ScreenBench, AReplyHeldPastItsTimeOutEndsInTheFailurePathOnTheVirtualClock) {
  ScreenBench bench(withTestLayouts(Network::Scripted));
  // Held answers never arrive by themselves, so each attempt can end only by its time-out.
  bench.script().otherwise(ScriptedTransport::held());
  FirstScreen* first = bench.show<FirstScreen>();
  ASSERT_TRUE(bench.untilTimelineCompleted("intro", kLayout));
  const double sentAt = bench.now();
  first->fetch();

  const auto& sender = protocol::senders::scnMain::CheckServerInfo;
  // One second short of the first time-out, so the request must still be in its first attempt.
  bench.step(sender.timeout - 1);
  ASSERT_EQ(bench.requests().size(), 1u);
  EXPECT_EQ(bench.requests()[0].outcome, BenchRequest::Outcome::Pending);
  EXPECT_NONFATAL_FAILURE(bench.settle(1), "for no request pending");  // a held reply stays pending

  ASSERT_TRUE(bench.untilRequestCompleted(sender.tag));
  const BenchRequest& request = bench.requests()[0];
  EXPECT_EQ(request.outcome, BenchRequest::Outcome::Failed);
  // Retries count as attempts of one request, so there is still a single entry in requests().
  EXPECT_EQ(request.attempts, sender.attempts);
  // Each attempt waited out its whole time-out, on the virtual clock only.
  EXPECT_GE(bench.now() - sentAt, sender.timeout * sender.attempts);
  // With a 10 second time-out and 3 attempts, for example, the failure must come from 30 up to,
  // but not including, 31 seconds after sending.
  EXPECT_LT(bench.now() - sentAt, sender.timeout * sender.attempts + 1);
  EXPECT_THAT(bench.visibleTexts(), testing::Contains("offline"));
  bench.screenshot("offline");
  // The bench books one request with a count of attempts, whereas the script sees each attempt as
  // a request of its own.
  EXPECT_EQ(bench.script().requests().size(), static_cast<std::size_t>(sender.attempts));
}

TEST(ScreenBench, ScriptedFaultsEndInTheFailurePathAfterEveryAttempt) {
  struct Case {
    const char* name;
    ScriptedTransport::Reply reply;
    const char* title;
  };
  const auto& sender = protocol::senders::scnMain::CheckServerInfo;
  // The late reply is a good one, but it comes a second after the time-out and so must count as a
  // failure like the others.
  const Case cases[] = {
      {"refused", ScriptedTransport::refused(), "offline"},
      {"500", ScriptedTransport::serverError(), "offline"},
      {"late", ScriptedTransport::after(sender.timeout + 1, ScriptedTransport::ok("{}")), "offline"},
      {"answered", ScriptedTransport::ok("{}"), "online"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new bench for each case, so that requests()[0] below belongs to this case and not to an
    // earlier one.
    ScreenBench bench(withTestLayouts(Network::Scripted));
    bench.script().otherwise(c.reply);
    FirstScreen* first = bench.show<FirstScreen>();
    // Sent without waiting for the intro, which holds back taps but not requests made from code.
    first->fetch();
    ASSERT_TRUE(bench.untilRequestCompleted(sender.tag));
    EXPECT_EQ(first->title()->getString(), c.title);
    // A failure must have used every attempt, while a good answer ends the request at the first.
    const bool failed = std::string(c.title) == "offline";
    EXPECT_EQ(bench.requests()[0].attempts, failed ? sender.attempts : 1);
  }
}

TEST(ScreenBench, TheGameAndTheServerShareOneVirtualClock) {
  ScreenBench bench(withTestLayouts(Network::Server));
  FirstScreen* first = bench.show<FirstScreen>();
  EXPECT_EQ(engine::clock::nowSeconds(), bench.server().clock.nowSeconds());

  std::vector<double> sent;
  // The first fetch goes out at once and the second 7.5 seconds later, so the server's time has to
  // move along with the game's to pass twice.
  for (double pause : {0.0, 7.5}) {
    bench.step(pause);
    sent.push_back(engine::clock::nowSeconds());
    first->fetch();
    ASSERT_TRUE(bench.settle());
    // The server answers within the frame it was asked in, on the same clock.
    EXPECT_EQ(QenJRServerInfo::getServerTime(), sent.back());
  }
  // Not an exact 7.5, because the frames that settle() runs after the first fetch also advance the
  // clock.
  EXPECT_GE(sent[1] - sent[0], 7.5);
  EXPECT_EQ(engine::clock::uptimeMillis(), std::llround(bench.now() * 1000))
      << "uptime counts from the bench's start";
  int fetches = 0;
  for (const BenchRequest& request : bench.requests()) {
    // Requests under other tags may be booked as well; only those made by fetch() are judged.
    if (request.tag != protocol::senders::scnMain::CheckServerInfo.tag) continue;
    ++fetches;
    EXPECT_EQ(request.outcome, BenchRequest::Outcome::Succeeded);
    EXPECT_EQ(request.attempts, 1);
  }
  // Without this count the loop would also pass if no request had matched the tag.
  EXPECT_EQ(fetches, 2);
  EXPECT_EQ(first->title()->getString(), "online");
}

TEST(ScreenBench, ATimelineRunByNameThatTheLayoutLacksFailsTheTest) {
  ScreenBench bench(withTestLayouts());
  FirstScreen* first = bench.show<FirstScreen>();
  engine::Node* root = first->getNode();
  // The macro wants exactly one failure with this text, so a missing timeline must be reported
  // once and not repeatedly.
  EXPECT_NONFATAL_FAILURE(tavlo2::timeline::run(root, "sideways"), "timeline \"sideways\" is run by name");
  // Asked for by name first, a missing timeline is the code's own choice.
  if (QenUIHelper::hasSequence(root, "maybe")) ADD_FAILURE() << "the layout has no \"maybe\"";
  // Returns false without failing the test, because hasSequence has asked for this name before.
  // The list below therefore holds only "sideways".
  EXPECT_FALSE(tavlo2::timeline::run(root, "maybe"));
  EXPECT_EQ(bench.missingTimelines(), std::vector<std::string>{"sideways"});
  // An entry that runs "intro" without asking, on a layout without one.
  EXPECT_NONFATAL_FAILURE(bench.show<ScreenWithoutIntro>(), "timeline \"intro\"");
}

TEST(ScreenBench, ARegisteredScreenIsShownByName) {
  ScreenBench bench(withTestLayouts());
  // Showing by name hands back the scene instead of a controller, since a registered screen need
  // not have one.
  engine::Scene* scene = bench.show("scnLoading");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->getChildren().size(), 1u);
  EXPECT_EQ(bench.running(), nullptr) << "the waiting indicator is a layer, not a controller";
  bench.step(1);
  EXPECT_EQ(bench.missingTimelines(), std::vector<std::string>{}) << "its layout has every timeline it runs";
}

TEST(ScreenBench, WaitsFailWithWhatTheyWaitedForOnceTheirBoundPasses) {
  ScreenBench bench(withTestLayouts());
  bench.show<FirstScreen>();
  // The last argument bounds the wait in virtual seconds, so the test does not really wait two
  // seconds for a screen that never comes.
  EXPECT_NONFATAL_FAILURE(bench.untilScreen(99, 2), "screen 99 to be active");
  // This screen never starts "outro" here, so the wait can only end at its bound of one second.
  EXPECT_NONFATAL_FAILURE(bench.untilTimelineCompleted("outro", kLayout, 1),
                          "timeline \"outro\" to complete on {8/1982}");
  EXPECT_NONFATAL_FAILURE(bench.find({8, 1982, 404}), "no node at tag path {8/1982/404}");
  EXPECT_NONFATAL_FAILURE(bench.show("noSuchScreen"), "no registered screen named noSuchScreen");
}

}  // namespace
