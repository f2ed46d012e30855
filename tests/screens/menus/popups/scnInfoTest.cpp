// The information pop-up over a plain screen: every message with its texts, the network
// error on the first run and after a failed start-up, the dictionary against the reference
// server's meanings, one pop-up at a time, carried over screen changes and dropped by the
// waiting indicator, and input back on once it has gone.
#include "screens/menus/popups/scnInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "app/HState.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/TextMetrics.h"
#include "protocol/QenNJRequestManager.h"
#include "tests/screens/menus/popups/PopUpBench.h"
#include "text/C.h"
#include "text/Localization.h"
#include "ui/QenUIHelper.h"
#include "ui/QenUILabel.h"
#include "ui/events/Events.h"
#include "ui/events/GameCodes.h"

namespace {

using namespace popup_test;
namespace info = tavlo2::infoPopup;

// Drives the information pop-up through its messages, its replacement, screen changes, closing and
// dictionary look-ups. A test puts the backdrop up, usually after starting a server session, shows
// a message by its number and then reads the visible texts, the input switch, the events heard and
// QenUIHelper::PopUp. The error id and the dictionary word are handed over in static fields of H,
// which are set before the pop-up is shown. Nodes are found by tag paths that run through the
// layer and its layout root to the content.
const TagPath kContent = {scnInfo::kLayerTag, 1982, scnInfo::kContentTag};
TagPath inContent(int tag) { return {scnInfo::kLayerTag, 1982, scnInfo::kContentTag, tag}; }
// The same path as inContent, in the slash-separated form the screenshots take. The 500 is written
// out, so the two name the same node only while kContentTag is 500.
std::string shotPath(int tag) {
  return std::to_string(scnInfo::kLayerTag) + "/1982/500/" + std::to_string(tag);
}

// Compares whole texts, so a label that merely contains the text does not count as showing it.
bool shows(const ScreenBench& bench, const std::string& text) {
  const std::vector<std::string> texts = bench.visibleTexts();
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The information layers in the running scene.
int infoLayersShown() {
  // Counts by type and not by tag, because a look-up by tag returns one node and would hide a
  // second layer.
  int count = 0;
  for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
    if (dynamic_cast<scnInfo*>(child)) ++count;
  return count;
}

// Shows `number` and steps until its intro is done.
scnInfo* showUntilIn(ScreenBench& bench, int number) {
  scnInfo* shown = scnInfo::ShowInfo(number);
  // After this the pop-up can be tapped and read. The plain pointer returned does not keep the
  // layer alive, so tests that look at it after it was replaced or dropped hold it in a RefPtr.
  bench.untilTimelineCompleted("intro", {scnInfo::kLayerTag, 1982});
  return shown;
}

// The dictionary leaves both keys empty, since its texts are the word itself and the server's
// answer.
struct MessageCase {
  int number;
  const char* title;  // a key; the network error's is filled by the test
  const char* text;
};

// gtest finds this overload through the argument's type and uses it in its messages; without it a
// failing case would be printed as raw bytes.
void PrintTo(const MessageCase& c, std::ostream* out) { *out << "message " << c.number; }

class InformationMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(InformationMessages, ShowTheirTitleAndTextOverTheScreen) {
  const MessageCase& c = GetParam();
  ScreenBench bench(withServer());
  startSession(bench);
  showBackdrop(bench);
  // Set for every case, before the pop-up is shown. The test looks for the id only in the network
  // error's text and for the word only in the dictionary's.
  H::networkErrorId = "1";  // the start-up exchange failed
  H::wordInfo = "cat";
  scnInfo* shown = showUntilIn(bench, c.number);
  ASSERT_NE(shown, nullptr);
  // The dictionary's answer has to be in before H::wordMeaning is read below.
  bench.settle();
  EXPECT_EQ(QenUIHelper::PopUp, shown);

  std::vector<std::string> expected;
  testing_support::ShotOptions options;
  if (c.number == info::kDictionary) {
    expected = {"cat", H::wordMeaning};
    // Comparing the screen with H::wordMeaning alone would also pass for a wrong meaning, so a
    // phrase of the expected one is checked as well.
    EXPECT_NE(H::wordMeaning.find("feline mammal"), std::string::npos) << H::wordMeaning;
    options.textExpectedAt = {shotPath(viProfileInfoPopUp::kWordTag)};
    EXPECT_FALSE(bench.find(inContent(viProfileInfoPopUp::kLoadingTag))->isVisible());
  } else {
    std::string text = Localization::ReadString(c.text);
    if (c.number == info::kNetworkError) {
      // The id set above takes the place of "%@", which turns the template into a text with
      // "(error 1)" in it.
      text = C::Format(text.c_str(), "1", nullptr);
      EXPECT_NE(text.find("(error 1)"), std::string::npos) << text;
    }
    expected = {Localization::ReadString(c.title), text};
    options.textExpectedAt = {shotPath(viProfileInfoPopUp::kTitleTag),
                              shotPath(viProfileInfoPopUp::kTextTag)};
  }
  for (const std::string& text : expected) {
    // An empty expected text would make the comparison with the screen worthless, so it fails here
    // by itself.
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find("%@"), std::string::npos) << text;
    EXPECT_TRUE(shows(bench, text)) << "not shown: " << text;
  }
  bench.screenshot("message-" + std::to_string(c.number), options);
}

INSTANTIATE_TEST_SUITE_P(
    EveryMessage, InformationMessages,
    ::testing::Values(
        MessageCase{info::kDictionary, "", ""},
        MessageCase{info::kDuplicateGame, "boardpup_duplicate-header", "boardpup_duplicate-description"},
        MessageCase{info::kNickSuccess, "profilepup_nicksuccesheader", "profilepup_nicksuccesdesc"},
        MessageCase{info::kNickDuplicate, "profilepup_nickduplicateheader", "profilepup_nickduplicatedesc"},
        MessageCase{info::kNickTooLong, "profilepup_nicktoolongheader", "profilepup_nicktoolongdesc"},
        MessageCase{info::kAvatarBought, "shoppup_buyavatarsucces-header", "shoppup_buyavatarsucces-desc"},
        MessageCase{info::kAvatarNotBought, "shoppup_buyavatarfailure-header",
                    "shoppup_buyavatarfailure-desc"},
        MessageCase{info::kExtraTime, "boardpup_extratime-header", "boardpup_extratime-desc"},
        MessageCase{info::kProHint, "boardpup_prohint-header", "boardpup_prohint-desc"},
        MessageCase{info::kNetworkError, "generalpup_connectionerr-hdr", "generalpup_connectionerr-desc"}),
    [](const ::testing::TestParamInfo<MessageCase>& info) {
      // Test names must be unique within a suite, so a message number can stand in the list only
      // once. Inside this lambda "info" is the parameter and hides the namespace alias of that
      // name.
      return "Message" + std::to_string(info.param.number);
    });

// Leaves startSession out, so "isFirst" is not turned off and no texts are fetched; the expected
// strings are therefore written out instead of being read by key.
TEST(scnInfoBench, OnTheFirstRunTheNetworkErrorIsInFixedEnglish) {
  ScreenBench bench;  // no language chosen yet, no texts
  showBackdrop(bench);
  H::networkErrorId = "1";
  showUntilIn(bench, info::kNetworkError);
  EXPECT_TRUE(shows(bench, "Network Error"));
  EXPECT_TRUE(shows(bench, "No Connection"));
  bench.screenshot("first-run-network-error",
                   {{shotPath(viProfileInfoPopUp::kTitleTag), shotPath(viProfileInfoPopUp::kTextTag)}});
}

TEST(scnInfoBench, ANumberWithoutAMessageShowsNoContent) {
  ScreenBench bench;
  showBackdrop(bench);
  // This 7 is a message number and has nothing to do with the request tag 7 of the dictionary
  // tests.
  scnInfo* shown = showUntilIn(bench, 7);
  ASSERT_NE(shown, nullptr);
  // No content animation has completed, so the name of the last one is still empty, although the
  // layer's own intro has run.
  EXPECT_EQ(shown->getContent()->lastCompletedAnimation(), "");
  EXPECT_TRUE(bench.find(inContent(viProfileInfoPopUp::kTextTag)) != nullptr);
  // The label is part of the layout for any number; without a message it is there but has no text.
  EXPECT_EQ(static_cast<engine::Label*>(bench.find(inContent(viProfileInfoPopUp::kTextTag)))->getString(),
            "");
}

TEST(scnInfoBench, ASecondPopUpReplacesTheFirstAndOnlyOneIsEverShown) {
  ScreenBench bench(withServer());
  startSession(bench);
  showBackdrop(bench);
  // Keeps the first layer alive after it is replaced, so that its parent can still be read.
  const engine::RefPtr<scnInfo> first(showUntilIn(bench, info::kNickSuccess));
  EXPECT_EQ(infoLayersShown(), 1);
  scnInfo* second = scnInfo::ShowInfo(info::kNickDuplicate);
  EXPECT_EQ(first->getParent(), nullptr);
  EXPECT_EQ(QenUIHelper::PopUp, second);
  // The count is taken before each of 30 frames, so an overlap of the old and new layer that lasts
  // a single frame fails too.
  for (int frame = 0; frame < 30; ++frame) {
    EXPECT_EQ(infoLayersShown(), 1);
    bench.frame();
  }
  EXPECT_FALSE(shows(bench, Localization::ReadString("profilepup_nicksuccesheader")));
  EXPECT_TRUE(shows(bench, Localization::ReadString("profilepup_nickduplicateheader")));
}

TEST(scnInfoBench, ThePopUpSurvivesAScreenChangeAndTheWaitingIndicatorDropsItForGood) {
  ScreenBench bench(withServer());
  startSession(bench);
  showBackdrop(bench);
  // The reference is needed to the end of the test, which reads the layer's parent after the
  // pop-up has been dropped.
  const engine::RefPtr<scnInfo> shown(showUntilIn(bench, info::kExtraTime));
  bench.running()->replaceScene(QenUIViewController::sceneWith<Backdrop>());
  bench.step(1.0);  // the old screen's outro, then the new one comes in
  // Fetched only after the step, because until the change is done the running scene is still the
  // old one.
  engine::Scene* next = engine::Director::getInstance()->getRunningScene();
  EXPECT_EQ(shown->getParent(), next) << "the pop-up did not follow onto the new screen";
  EXPECT_EQ(QenUIHelper::PopUp, shown.get());
  EXPECT_TRUE(shows(bench, Localization::ReadString("boardpup_extratime-header")));
  bench.screenshot("carried-over", {{shotPath(viProfileInfoPopUp::kTitleTag)}});

  // The waiting indicator takes the pop-up out at once: the shared pointer is cleared and the
  // layer has no parent, with no frame in between.
  QenUIHelper::AddWaiting();
  EXPECT_EQ(QenUIHelper::PopUp, nullptr);
  EXPECT_EQ(shown->getParent(), nullptr);
  QenUIHelper::CancelWaiting();
  // A second screen change, because that is the moment when a pop-up still marked for carrying
  // over would reappear.
  bench.present(QenUIViewController::sceneWith<Backdrop>());
  bench.step(1.0);
  EXPECT_EQ(shown->getParent(), nullptr) << "a dropped pop-up came back";
  EXPECT_EQ(infoLayersShown(), 0);
  // Being dropped is not the same as being closed: no exit event may be heard, as the player never
  // pressed the button.
  EXPECT_FALSE(bench.heard(tavlo2::ev::kInfoExit));
}

TEST(scnInfoBench, ACarriedOverPopUpStillClosesWithItsExitButton) {
  ScreenBench bench(withServer());
  startSession(bench);
  showBackdrop(bench);
  showUntilIn(bench, info::kDuplicateGame);
  bench.running()->replaceScene(QenUIViewController::sceneWith<Backdrop>());
  bench.step(2.0);  // the new screen's intro is done, input is on again
  ASSERT_TRUE(bench.inputOn());
  bench.tap(inContent(viProfileInfoPopUp::kExitTag));
  bench.step(0.5);
  EXPECT_EQ(infoLayersShown(), 0);
  // Exactly one event, so the move to another scene has not made the exit button answer twice.
  EXPECT_EQ(bench.heardEvents(tavlo2::ev::kInfoExit).size(), 1u);
  EXPECT_TRUE(bench.inputOn());
}

// Follows one close through its two stages: the tap turns input off and gives up the shared
// pointer, and the end of the outro removes the layer and turns input on.
TEST(scnInfoBench, ClosingTurnsInputOffUntilTheOutroAndBackOnWhenItHasGone) {
  ScreenBench bench(withServer());
  startSession(bench);
  showBackdrop(bench);
  showUntilIn(bench, info::kProHint);
  ASSERT_TRUE(bench.inputOn());
  bench.tap(inContent(viProfileInfoPopUp::kExitTag));
  EXPECT_FALSE(bench.inputOn()) << "input stays on while the pop-up animates away";
  // The pointer is cleared when the closing starts and not when the layer goes, so during the
  // outro nothing counts as the current pop-up.
  EXPECT_EQ(QenUIHelper::PopUp, nullptr);
  bench.step(0.5);
  EXPECT_EQ(infoLayersShown(), 0);
  EXPECT_TRUE(bench.inputOn());
  ASSERT_EQ(bench.heardEvents(tavlo2::ev::kInfoExit).size(), 1u);
  // The last use of the switch must come from the animation handler, which ties the return of
  // input to the end of the outro.
  EXPECT_NE(bench.switchUses().back().where.find("AnimationHandler"), std::string::npos)
      << bench.switchUses().back().where;
}

TEST(scnInfoBench, APopUpDroppedWhileItLeavesStillTurnsInputBackOn) {
  ScreenBench bench(withServer());
  startSession(bench);
  showBackdrop(bench);
  showUntilIn(bench, info::kNickTooLong);
  bench.tap(inContent(viProfileInfoPopUp::kExitTag));
  ASSERT_FALSE(bench.inputOn());
  // A new pop-up takes the leaving one's place before its outro completes.
  scnInfo::ShowInfo(info::kAvatarBought);
  // The replaced layer never gets to finish its outro, the point where input normally returns. One
  // frame later input must be on all the same, or the new pop-up could not be closed.
  bench.frame();
  EXPECT_TRUE(bench.inputOn());
  // The tap had already cleared QenUIHelper::PopUp, and still the leaving layer must not stay
  // beside the new one.
  EXPECT_EQ(infoLayersShown(), 1);
}

TEST(scnInfoBench, TouchesBesideTheExitButtonNeverReachTheScreenBelow) {
  ScreenBench bench(withServer());
  startSession(bench);
  Backdrop* backdrop = showBackdrop(bench);
  // The full path to the backdrop's counting button, which lies under the pop-up.
  const TagPath below = {QenUIViewController::kControllerTag, QenUIViewController::kLayoutTag,
                         Backdrop::kButtonTag};
  showUntilIn(bench, info::kNickSuccess);
  // One touch on the panel's title, one over the screen's button under the darkening.
  for (const TagPath& path : {inContent(viProfileInfoPopUp::kTitleTag), below}) bench.tap(path);
  // Gives a delayed click time to arrive before the counter is read.
  bench.step(0.5);
  EXPECT_EQ(backdrop->clicks, 0) << "a button under the pop-up was pressed";
  // Touches beside the exit button must not close the pop-up either.
  EXPECT_EQ(infoLayersShown(), 1);
  bench.tap(inContent(viProfileInfoPopUp::kExitTag));
  bench.step(1.5);  // gone, and past the button's pause after a click
  bench.tap(below);
  // Proves that the path does reach the button; without this, the zero above would also hold for a
  // tap that hits nothing.
  EXPECT_EQ(backdrop->clicks, 1) << "the button answers once the pop-up has gone";
}

// --- the dictionary ---

class DictionaryTest : public ::testing::Test {
 protected:
  // Shows the dictionary for word and waits for its answer.
  viProfileInfoPopUp* lookUp(const std::string& word) {
    // The word has to be in place before the pop-up is shown, as showing it sends the request.
    H::wordInfo = word;
    scnInfo* shown = showUntilIn(bench, info::kDictionary);
    // Waits for the look-up by its request tag, 7, then runs one frame so that the answer is on
    // the label when the caller reads it. A failed request counts as completed too, which the
    // error test relies on.
    bench.untilRequestCompleted(7);
    bench.frame();
    // Null when no pop-up came up, so callers assert on the result before they use it.
    return shown ? shown->getContent() : nullptr;
  }
  // The height the meaning needs at the label's own size, wrapped to the area's width.
  static float neededHeight(viProfileInfoPopUp* content) {
    // The height of 0 sets no limit, so the result is the full height of the wrapped text,
    // whatever the label's present size.
    const engine::Label& label = *content->getMeaningLabel();
    return engine::TextMetrics::current()
        .measure(label.getString(), label.getFontName(), label.getFontSize(),
                 {content->getMeaningArea()->getViewSize().width, 0})
        .height;
  }

  // Runs before each test, so the session's texts and the backdrop are there before the first
  // look-up.
  void SetUp() override {
    startSession(bench);
    showBackdrop(bench);
  }

  // A member, so that SetUp, lookUp and the test body work on the same bench; it talks to the
  // server because the meanings come from there.
  ScreenBench bench{withServer()};
};

TEST_F(DictionaryTest, AskesOnceWithTag7AndShowsTheServersMeaning) {
  viProfileInfoPopUp* content = lookUp("tile");
  ASSERT_NE(content, nullptr);
  int asked = 0;
  // The log also holds the session's requests, so only those with the dictionary's tag are
  // counted.
  for (const auto& request : bench.requests()) {
    if (request.tag != 7) continue;
    ++asked;
    // One attempt means that the answer came without a retry.
    EXPECT_EQ(request.attempts, 1);
    EXPECT_NE(request.body.find(R"("word":"tile")"), std::string::npos) << request.body;
  }
  EXPECT_EQ(asked, 1);
  EXPECT_NE(content->getMeaningLabel()->getString().find("flat thin rectangular slab"), std::string::npos);
  const engine::Size area = content->getMeaningArea()->getViewSize();
  // The area's height is the label's smallest height: a text that needs less still gets the whole
  // area.
  EXPECT_EQ(content->getMeaningLabel()->getDimensions().height, area.height)
      << "a short meaning needs no growth";
  EXPECT_EQ(area, bench.find(inContent(viProfileInfoPopUp::kMeaningAreaTag))->getContentSize());
  bench.screenshot("dictionary-short", {{shotPath(viProfileInfoPopUp::kWordTag)}});
}

// With an area 200 high and a meaning that needs 310, the label grows by 50 at a time to 250, 300
// and 350, and stops at the first height that fits.
TEST_F(DictionaryTest, ALongMeaningGrowsTheScrollAreaInQuarterStepsUntilItFits) {
  viProfileInfoPopUp* content = lookUp("gravity");
  ASSERT_NE(content, nullptr);
  const engine::Size area = content->getMeaningArea()->getViewSize();
  // A step is a quarter of the area but at least 20: an area 200 high grows by 50, one 60 high by
  // 20 and not by 15.
  const float step = std::max(area.height / 4, 20.0f);
  const float height = content->getMeaningLabel()->getDimensions().height;
  const float needed = neededHeight(content);
  // A meaning that fits would never grow the label, and the checks below would say nothing about
  // growth.
  ASSERT_GT(needed, area.height) << "pick a longer meaning: " << content->getMeaningLabel()->getString();
  EXPECT_GE(height, needed);
  // One step less must not have been enough: in the example 350 - 50 = 300, which is below 310.
  EXPECT_LT(height - step, needed) << "grown further than needed";
  // The growth must be a whole number of steps; the example gives (350 - 200) / 50 = 3.
  const float steps = (height - area.height) / step;
  EXPECT_FLOAT_EQ(steps, std::round(steps));
  // The scrolled container must be as high as the label, or the end of the meaning could not be
  // reached.
  EXPECT_EQ(content->getMeaningArea()->getContainerSize().height, height);
  EXPECT_EQ(content->getMeaningLabel()->getFontSize(), 26) << "the meaning keeps the label's size";
  bench.screenshot("dictionary-long", {{shotPath(viProfileInfoPopUp::kWordTag)}});

  // The finger scrolls the rest of the meaning into view.
  const engine::Vec2 before = content->getMeaningArea()->getContentOffset();
  engine::Node* areaNode = content->getMeaningArea();
  // Touches are given in world coordinates, so the middle of the area is converted from the area's
  // own.
  const engine::Vec2 middle = areaNode->convertToWorldSpace({area.width / 2, area.height / 2});
  engine::Director::getInstance()->getEventDispatcher()->handleTouchesBegin({1}, {middle});
  // Moves the finger up by 10 a frame, 60 in all, so the scroll area sees a drag and not one jump;
  // the release comes at the point of the last move.
  for (int i = 1; i <= 6; ++i) {
    engine::Director::getInstance()->getEventDispatcher()->handleTouchesMove(
        {1}, {middle + engine::Vec2(0, 10.0f * i)});
    bench.frame();
  }
  engine::Director::getInstance()->getEventDispatcher()->handleTouchesEnd({1},
                                                                          {middle + engine::Vec2(0, 60)});
  bench.step(1.0);
  // Dragging upwards must raise the offset, which brings the lower part of the meaning into view.
  EXPECT_GT(content->getMeaningArea()->getContentOffset().y, before.y);
}

TEST_F(DictionaryTest, AFailedRequestShowsTheDictionaryErrorText) {
  // Nothing answers there: the connection is refused at once.
  QenNJRequestManager::setServerBaseUrl("http://127.0.0.1:1");
  // The address is changed only now, after SetUp has fetched the session from the real one, so the
  // error text is loaded and just the look-up fails.
  viProfileInfoPopUp* content = lookUp("tile");
  ASSERT_NE(content, nullptr);
  const std::string error = Localization::ReadString("boardpup_dicterror");
  // An empty error text would equal an empty label and let the next check pass without any
  // message.
  ASSERT_FALSE(error.empty());
  EXPECT_EQ(content->getMeaningLabel()->getString(), error);
  EXPECT_TRUE(shows(bench, error));
  // The spinner has to stop after a failure as well, not only when a meaning arrives.
  EXPECT_FALSE(bench.find(inContent(viProfileInfoPopUp::kLoadingTag))->isVisible());
  bench.screenshot("dictionary-error", {{shotPath(viProfileInfoPopUp::kWordTag)}});
}

TEST_F(DictionaryTest, TheSpinnerTurnsWhileTheMeaningIsOnItsWay) {
  H::wordInfo = "tile";
  // Shown directly and not through lookUp, which returns only after the answer, when the spinner
  // is already hidden.
  scnInfo::ShowInfo(info::kDictionary);
  EXPECT_TRUE(bench.find(inContent(viProfileInfoPopUp::kLoadingTag))->isVisible());
  bench.untilRequestCompleted(7);
  // The frame gives the answer the chance to reach the pop-up before the spinner is checked.
  bench.frame();
  EXPECT_FALSE(bench.find(inContent(viProfileInfoPopUp::kLoadingTag))->isVisible());
}

}  // namespace
