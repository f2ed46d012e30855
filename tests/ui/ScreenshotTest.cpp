/*
 * Checks the content check that runs with every shot, and the reading of visible texts. Real
 * layouts and faint but intended drawing must pass; then the sample screen is broken in one way at
 * a time, and the shot must report exactly that fault. Most tests let the intro play to its end
 * before they change anything, because its texts start outside the frame. The last test covers the
 * text rules for raw keys and placeholders without any screen.
 */
#include "tests/support/Screenshot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/LayerColor.h"
#include "engine/ProcessReset.h"
#include "engine/Sprite.h"
#include "tests/support/ScreenshotChecks.h"
#include "tests/support/ScreenshotFixture.h"
#include "ui/QenUILabel.h"

namespace {

using testing_support::Shot;
using testing_support::visibleTexts;

class ScreenshotTest : public ScreenshotFixture {
 protected:
  // The sample screen once its intro has brought everything in.
  engine::Node* sampleScreen() {
    engine::Node* root = show("sample_screen");
    play(1.0);
    return root;
  }
  static QenUILabel* title(engine::Node* root) {
    // Tag 10 is the title in the sample layout, the node that faults name as label 1982/10.
    return QenUILabel::LabelCreateWithNode(root->getChildByTag(10));
  }
};

TEST_F(ScreenshotTest, RealLayoutsPassTheContentCheck) {
  struct Case {
    const char* layout;
    double seconds;
  };
  for (const Case& c : {Case{"sample_screen", 1.0}, Case{"28_loading", 0.5}}) {
    SCOPED_TRACE(c.layout);
    // The scene is shared by both cases, so the first layout has to go before the second is shown.
    scene->removeAllChildren();
    show(c.layout);
    play(c.seconds);
    const Shot shot = shoot(c.layout);
    EXPECT_TRUE(shot.ok()) << shot;
  }
}

TEST_F(ScreenshotTest, FaintButDeliberateDrawingPasses) {
  engine::Node* root = sampleScreen();
  // A highlight that moves the backdrop by a few levels only, and the title turned a little.
  root->addChild(engine::LayerColor::create({255, 255, 255}, 6, {300, 100}).get());
  // White at alpha 6 lifts the backdrop's red from 29 to only about 34, so the check has to notice
  // changes of a few levels. The turned title shows that glyphs are also found in a rotated label.
  title(root)->setRotation(-8);
  const Shot shot = shoot("faint");
  EXPECT_TRUE(shot.ok()) << shot;
}

TEST_F(ScreenshotTest, APopUpInTheOverlayPassesAndIsChecked) {
  sampleScreen();
  engine::RefPtr<engine::Node> overlay = engine::Node::create();
  H::readFile("28_loading", overlay.get());
  // The overlay is not a child of the scene, so its nodes are reported under a path that starts
  // with "overlay".
  director->setNotificationNode(overlay);
  play(0.5);
  Shot shot = shoot("waiting");
  EXPECT_TRUE(shot.ok()) << shot;

  // The same pop-up with its dimming pushed down: the check finds it in the overlay.
  overlay->getChildByTag(H::kLayoutRootTag)->getChildByTag(100)->setPosition(0, -200);
  shot = shoot("waiting-dim-moved");
  // Pushed down by 200, the layer reaches only y 760 of 960 and leaves a strip at the top
  // undimmed. The count is asserted first because faults[0] is read next.
  ASSERT_EQ(shot.faults.size(), 1u) << shot;
  EXPECT_NE(shot.faults[0].find("colour layer overlay/1982/100 dims only (0, -200, 640 x 960)"),
            std::string::npos)
      << shot;
}

// Each case breaks the passing sample screen in one way and must yield exactly that fault.
TEST_F(ScreenshotTest, TheCheckNamesWhatIsWrong) {
  struct Case {
    const char* what;
    std::function<void(engine::Node* root, testing_support::ShotOptions& options)> breakIt;
    const char* fault;
  };
  // The faults are written out with path, text and box, so a change to the check's wording has to
  // be made here too.
  const Case cases[] = {
      {"a one-colour frame",
       [](engine::Node* root, auto&) {
         root->removeAllChildren();
         // Red 40, green 90 and blue 160 are 28, 5a and a0 in hexadecimal, the colour named in the
         // fault.
         root->addChild(engine::LayerColor::create({40, 90, 160}, 255, {640, 960}).get());
       },
       "the frame is one colour (#285aa0)"},
      {"a placeholder", [](engine::Node* root, auto&) { title(root)->mySetString("Score %@"); },
       "label 1982/10 \"Score %@\" shows an unfilled \"Score %@\""},
      {"a raw key", [](engine::Node* root, auto&) { title(root)->mySetString("main_play_button"); },
       "label 1982/10 \"main_play_button\" shows the raw key \"main_play_button\""},
      {"text in the background's colour",
       [](engine::Node* root, auto&) {
         // The background's own colour, so the glyphs are drawn but change no pixel.
         title(root)->mySetColor({0x1d, 0x2b, 0x3a});
       },
       "label 1982/10 \"tavlo\" has no glyph pixels inside its box"},
      {"a label outside the frame", [](engine::Node* root, auto&) { title(root)->setPosition(320, 1300); },
       "label 1982/10 \"tavlo\" lies outside the frame"},
      {"an empty label where a text is expected",
       [](engine::Node* root, testing_support::ShotOptions& options) {
         title(root)->mySetString("");
         // An empty label alone is no fault; it becomes one only where the options list its path.
         options.textExpectedAt = {"1982/10"};
       },
       "label 1982/10 is empty where a text is expected"},
      {"a missing picture",
       [](engine::Node* root, auto&) {
         auto sprite = engine::Sprite::create("images/no_such_picture.png");
         // The size is given by hand, so the sprite claims an area in which the check can find
         // nothing drawn.
         sprite->setContentSize({100, 100});
         sprite->setPosition(40, 40);
         sprite->setTag(77);
         root->addChild(sprite.get());
       },
       "sprite 1982/77 (images/no_such_picture.png) draws nothing that differs from what is beneath it"},
      {"a layer the colour of its backdrop",
       [](engine::Node* root, auto&) {
         auto layer = engine::LayerColor::create({0x1d, 0x2b, 0x3a}, 255, {100, 60});
         layer->setPosition(500, 40);
         layer->setTag(78);
         root->addChild(layer.get());
       },
       "colour layer 1982/78 draws nothing that differs from what is beneath it at (500, 40, 100 x 60)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts anew, so nothing a broken screen left behind can add a second fault to the
    // next one. SetUp is called by hand because googletest runs it only once per test.
    engine::resetProcessState();
    scene = engine::Scene::create();
    SetUp();
    engine::Node* root = sampleScreen();
    testing_support::ShotOptions options;
    c.breakIt(root, options);
    const Shot shot = shoot(c.what, options);
    ASSERT_EQ(shot.faults.size(), 1u) << shot;
    // Tests that the message starts with the expected text; it may go on with further details.
    EXPECT_EQ(shot.faults[0].rfind(c.fault, 0), 0u) << shot;
  }
}

TEST_F(ScreenshotTest, VisibleTextsAreTheShownLabelsInDrawingOrder) {
  engine::Node* root = show("sample_screen");
  // At the intro's start every text is still outside the frame.
  EXPECT_EQ(visibleTexts(scene.get()), std::vector<std::string>{});
  play(1.0);
  EXPECT_EQ(visibleTexts(scene.get()), (std::vector<std::string>{"tavlo", "Play", "Settings", "Quit"}));
  // Hiding the node with tag 102 takes "Settings" away, and opacity 0 takes the title, so both
  // ways of being unseen count.
  root->getChildByTag(102)->setVisible(false);
  title(root)->mySetOpacity(0);
  EXPECT_EQ(visibleTexts(scene.get()), (std::vector<std::string>{"Play", "Quit"}));
  EXPECT_EQ(visibleTexts(nullptr), std::vector<std::string>{});
}

TEST(ScreenshotTextRules, RawKeysAndPlaceholders) {
  struct Case {
    const char* text;
    bool rawKey;
    bool placeholder;
  };
  // A raw key here is all lower case with an underscore between its parts: a hyphen alone, a
  // trailing underscore, a space or a capital rules it out. A percent sign counts as a placeholder
  // only with a conversion after it, so "100%" passes.
  const Case cases[] = {
      {"main_play_button", true, false},
      {"boardpup_duplicate-header", true, false},
      {"generalpup_connectionerr-hdr", true, false},
      {"loader_logo", true, false},
      {"Play", false, false},
      {"well-done", false, false},
      {"tavlo", false, false},
      {"score_", false, false},
      {"two words_here", false, false},
      {"Main_Play", false, false},
      {"", false, false},
      {"Score %@", false, true},
      {"%d points", false, true},
      {"100%", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(testing_support::shots::looksLikeRawKey(c.text), c.rawKey) << c.text;
    EXPECT_EQ(testing_support::shots::holdsPlaceholder(c.text), c.placeholder) << c.text;
  }
}

}  // namespace
