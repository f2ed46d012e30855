// The header bar over test screens with and without the in-match and the other exit
// timelines: which timeline leads out, pop against pop-to-root, "before-exit", the
// in-match outro by the window's phase, and the clock from the virtual time of day.
#include "ui/viPanelHeader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/HLayout.h"
#include "engine/Director.h"
#include "match/GameManager.h"
#include "protocol/RequestSenders.h"
#include "tests/support/ScreenBench.h"
#include "ui/QenUIButton.h"
#include "ui/QenUILabel.h"
#include "ui/QenUIVCWithHeader.h"
#include "ui/events/Events.h"

namespace {

using testing_support::BenchOptions;
using testing_support::Network;
using testing_support::ScreenBench;
using testing_support::TagPath;

// These are routes of node tags, and the later ones extend kLayout down into the header. If the
// nesting of a test layout changes, they have to change with it.
const TagPath kLayout = {8, 1982};
const TagPath kBack = {8, 1982, 502, viPanelHeader::kBackTag};
const TagPath kExit = {8, 1982, 502, viPanelHeader::kExitTag};
const TagPath kTime = {8, 1982, 502, viPanelHeader::kClockTag, viPanelHeader::kTimeTag};

// The layout of the next HeaderScreen made.
std::string nextLayout = "hdr_outro";

// sceneWith creates this screen without arguments, so the layout name comes in through the global
// nextLayout, which has to be set before the scene is made.
class HeaderScreen : public QenUIVCWithHeader {
 public:
  void FirstInit() override {
    loadLayout(contract_);
    screenId = 9;
    InitHeader();
    // A layout may yield no header. The description is then skipped, and tests that need the bar
    // assert that it exists.
    if (header) header->setLblDescription("PROFILE");
  }
  viPanelHeader* bar() const { return getHeader(); }

 private:
  tavlo2::LayoutContract contract_{nextLayout, {{kHeaderTag}}, {"intro"}};
};

// The screens underneath: the main menu at the root and one pushed screen.
class PlainScreen : public QenUIViewController {
 public:
  void FirstInit() override {
    H::readFile("bench_first", this);
    screenId = 4;
  }
};

// Runs without a network unless the caller asks for one; only the in-match test needs the server.
BenchOptions testLayouts(Network network = Network::None) {
  BenchOptions options;
  options.network = network;
  options.layoutFolders = {std::string(TAVLO_TEST_DATA_DIR) + "/ui/layouts"};
  return options;
}

// A root screen, a pushed one and the header screen over layout on top of them.
struct Stack {
  // These pointers own nothing. Once the header screen has been popped, screen must not be used,
  // and the tests compare only root and middle with the scene they land on.
  engine::Scene* root = nullptr;
  engine::Scene* middle = nullptr;
  HeaderScreen* screen = nullptr;
};

// Three levels are needed to tell the two ways out apart: a single pop lands on middle, while a
// pop to the root lands on root. With only two levels both would end on the same scene.
Stack buildStack(ScreenBench& bench, const std::string& layout) {
  Stack stack;
  stack.root = bench.present(QenUIViewController::sceneWith<PlainScreen>());
  engine::Director* director = engine::Director::getInstance();
  engine::RefPtr<engine::Scene> middle = QenUIViewController::sceneWith<PlainScreen>();
  director->pushScene(middle);
  bench.frame();
  stack.middle = middle.get();
  // Must come before the next sceneWith, because HeaderScreen reads the name while it is being
  // constructed.
  nextLayout = layout;
  director->pushScene(QenUIViewController::sceneWith<HeaderScreen>());
  bench.frame();
  // Gives null if another kind of screen is running, which is why callers assert on screen before
  // using it.
  stack.screen = dynamic_cast<HeaderScreen*>(bench.running());
  // Waits for the intro to finish, so that a test's first tap meets a screen that already takes
  // input.
  if (stack.screen) bench.untilTimelineCompleted("intro", kLayout);
  return stack;
}

bool played(const ScreenBench& bench, const std::string& file) {
  const std::vector<std::string> sounds = bench.sounds();
  return std::find(sounds.begin(), sounds.end(), file) != sounds.end();
}

// One row of the table: the button tapped on a layout, the timeline it should leave through and
// where it should land.
struct ExitCase {
  std::string layout;
  bool exit;             // the exit button, else back
  std::string timeline;  // "" when the screen has none to leave through
  bool toRoot;
};

TEST(viPanelHeader, BackAndExitLeaveThroughTheScreensPreferredTimeline) {
  // Each layout appears once per button, since the two may prefer different timelines: hdr_reoutro
  // leaves through "outro" on back but "reoutro" on exit, while hdr_outro uses "outro" for both.
  const std::vector<ExitCase> cases = {
      // Outside a match (no board: the window is over), the in-match outro ends the game.
      {"hdr_in_match", false, "outroEndgame", false},
      {"hdr_in_match", true, "outroEndgame", true},
      {"hdr_back_main", false, "outroBack", false},
      {"hdr_back_main", true, "outroMain", true},
      {"hdr_reoutro", false, "outro", false},
      {"hdr_reoutro", true, "reoutro", true},
      {"hdr_outro", false, "outro", false},
      {"hdr_outro", true, "outro", true},
      {"hdr_no_exit", false, "", false},
      {"hdr_no_exit", true, "", true},
  };
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(c.layout + (c.exit ? " exit" : " back"));
    // A new bench per case keeps the sounds and events of one case out of the checks of the next.
    ScreenBench bench(testLayouts());
    const Stack stack = buildStack(bench, c.layout);
    ASSERT_NE(stack.screen, nullptr);
    ASSERT_NE(stack.screen->bar(), nullptr);
    EXPECT_TRUE(stack.screen->bar()->bindingFaults().empty());
    ASSERT_TRUE(bench.inputOn());

    bench.tap(c.exit ? kExit : kBack);
    EXPECT_EQ(stack.screen->bar()->leavingThrough(), c.timeline);
    // Without a timeline there is nothing to wait for, and the single frame below is enough to
    // reach the next scene.
    if (!c.timeline.empty()) {
      EXPECT_EQ(stack.screen->runningAnimation(), c.timeline);
      EXPECT_FALSE(bench.inputOn()) << "no touch while the screen leaves";
      bench.tap(c.exit ? kBack : kExit);  // ignored: the screen is on its way out
      ASSERT_TRUE(bench.untilTimelineCompleted(c.timeline, kLayout));
    }
    bench.frame();
    engine::Scene* landed = engine::Director::getInstance()->getRunningScene();
    // This also shows that the second tap was ignored. In a back case that tap hits exit, which
    // would otherwise lead to the root, emit the before-exit event and play WoodenClick.mp3.
    EXPECT_EQ(landed, c.toRoot ? stack.root : stack.middle);
    EXPECT_EQ(bench.heard(tavlo2::ev::kBeforeExit), c.exit);
    EXPECT_EQ(played(bench, "BackClick.mp3"), !c.exit);
    EXPECT_EQ(played(bench, "WoodenClick.mp3"), c.exit) << "back sounds once, with its own sound";
    EXPECT_EQ(bench.heard(tavlo2::ev::kGameBoardOutro), c.layout == "hdr_in_match");
    if (c.layout == "hdr_in_match") {
      const auto outro = bench.heardEvents(tavlo2::ev::kGameBoardOutro);
      ASSERT_EQ(outro.size(), 1u);
      // The argument is the phase code, the same "1" that the in-match test expects once play is
      // over.
      EXPECT_EQ(outro[0].arguments, std::vector<std::string>{"1"});
    }
  }
}

TEST(viPanelHeader, InAMatchTheOutroFollowsThePhaseOfTheWindow) {
  // The window position is 10 s plus playedFor: 1 gives 11 s and 69 gives 79 s, both still in
  // play, while 71 gives 81 s, past the end at 80 s. The last two rows thus bracket the boundary.
  struct Case {
    double playedFor;  // virtual seconds into the match
    std::string timeline;
    std::string code;
  };
  // The bench starts 10 s into a window: play lasts until 80 s into it.
  for (const Case& c :
       std::vector<Case>{{1, "outroMain1", "0"}, {69, "outroMain1", "0"}, {71, "outroEndgame", "1"}}) {
    SCOPED_TRACE(c.playedFor);
    ScreenBench bench(testLayouts(Network::Server));
    protocol::sendCommands(protocol::senders::scnDefault::RequestData);
    // The requested data has to arrive before the game is created, and the player type is set
    // before that as well.
    ASSERT_TRUE(bench.settle());
    GameManager::getInstance()->setPlayerType(playerType::Online);
    ASSERT_TRUE(GameManager::getInstance()->CreateGame());
    const Stack stack = buildStack(bench, "hdr_in_match");
    ASSERT_NE(stack.screen, nullptr);
    // Building the stack has already used some virtual time, so only the remainder is stepped.
    // This puts the tap at playedFor itself and not at playedFor plus the setup time.
    bench.step(c.playedFor - bench.now());
    bool ticked = false;
    // Stands in for a job of the match. At an interval of 0.1 s it would fire within the 0.2 s
    // step below if the outro had left it scheduled.
    stack.screen->schedule([&](float) { ticked = true; }, 0.1f, "TimerJob");

    bench.tap(kBack);
    EXPECT_EQ(stack.screen->runningAnimation(), c.timeline);
    const auto outro = bench.heardEvents(tavlo2::ev::kGameBoardOutro);
    ASSERT_EQ(outro.size(), 1u);
    EXPECT_EQ(outro[0].arguments, std::vector<std::string>{c.code});
    bench.step(0.2);
    EXPECT_FALSE(ticked) << "the match's jobs stop with its outro";
    ASSERT_TRUE(bench.untilTimelineCompleted(c.timeline, kLayout));
    bench.frame();
    // Even during a match, back goes down one screen and not to the root.
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), stack.middle);
  }
}

TEST(viPanelHeader, TheClockShowsTheTimeOfDayAndKeepsUp) {
  // The expected times are in UTC, so the zone is fixed before the clock is first read; otherwise
  // the result would depend on the machine's own zone.
  setenv("TZ", "UTC", 1);
  tzset();
  ScreenBench bench(testLayouts());
  const Stack stack = buildStack(bench, "hdr_outro");
  ASSERT_NE(stack.screen, nullptr);
  engine::Node* box = bench.find({8, 1982, 502, viPanelHeader::kClockTag});
  EXPECT_FALSE(box->isVisible()) << "hidden until a screen shows it";

  // The bench's virtual time 0 is 1 800 000 010 s after the epoch: 08:00:10 UTC.
  stack.screen->bar()->ShowClock();
  EXPECT_TRUE(box->isVisible());
  auto* time = dynamic_cast<QenUILabel*>(bench.find(kTime));
  ASSERT_NE(time, nullptr);
  EXPECT_EQ(time->getString(), "08:00");
  // Time starts 10 s past the minute, so 49 s more leads to 08:00:59 plus whatever the setup took.
  // The label stays at 08:00 only if that setup took less than a second; the next 2 s then cross
  // into 08:01.
  bench.step(49);
  EXPECT_EQ(time->getString(), "08:00");
  bench.step(2);
  EXPECT_EQ(time->getString(), "08:01");
  // Looks at what is actually visible, so it covers the description set in FirstInit as well as
  // the clock.
  const std::vector<std::string> texts = bench.visibleTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "PROFILE"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "08:01"), texts.end());
  bench.screenshot("header-with-clock");
}

TEST(viPanelHeader, AHiddenButtonTakesNoTouch) {
  ScreenBench bench(testLayouts());
  const Stack stack = buildStack(bench, "hdr_back_main");
  ASSERT_NE(stack.screen, nullptr);
  stack.screen->bar()->setbtnBackHidden(true);
  bench.tap(kBack);
  // Leaves a full second in which a wrongly accepted tap would show up as a scene change.
  bench.step(1);
  // The screen is a child of its scene, so the parent is what gets compared with the running
  // scene.
  EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), stack.screen->getParent());
  EXPECT_EQ(stack.screen->bar()->pending(), viPanelHeader::Pending::None);
  bench.screenshot("header-without-back");
  // Swaps the hidden button, to show that each setter affects its own button alone.
  stack.screen->bar()->setbtnBackHidden(false);
  stack.screen->bar()->setbtnExitHidden(true);
  bench.tap(kExit);
  bench.step(1);
  EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), stack.screen->getParent());
  // Back works again after being shown, and the earlier taps on hidden buttons have not left the
  // bar in a leaving state.
  bench.tap(kBack);
  EXPECT_EQ(stack.screen->bar()->leavingThrough(), "outroBack");
}

TEST(viPanelHeader, TheClockIsWrittenHoursAndMinutes) {
  // Zero-initialised, so only the hour and minute set below differ from zero. 7 and 5 show the
  // padding to two digits, 23 the 24-hour form.
  std::tm time{};
  time.tm_hour = 7;
  time.tm_min = 5;
  EXPECT_EQ(viPanelHeader::clockText(time), "07:05");
  time.tm_hour = 23;
  time.tm_min = 59;
  EXPECT_EQ(viPanelHeader::clockText(time), "23:59");
}

}  // namespace
