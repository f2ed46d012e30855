/*
 * Checks how a QenUILabel keeps its stored settings apart from the engine label that is drawn.
 * Text, dimensions and font given before both a font name and a size are known are only stored;
 * the call that completes the pair applies them, and later setters reach the engine label
 * directly. The tests compare the label's own getters and settings() with the engine's text style,
 * read through shown(). The shrinking tests also need the label in the running scene and frames
 * from the director, as a size only changes while frames pass.
 */
#include "ui/QenUILabel.h"

#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Scene.h"

using engine::TextHAlignment;
using engine::TextVAlignment;

namespace {

class QenUILabelTest : public testing::Test {
 protected:
  // One frame is run up front, so the frames a test counts itself start from a scene the director
  // has already looped once.
  void SetUp() override {
    director->runWithScene(scene);
    director->mainLoop(1.0 / 30);
  }
  // The engine label's own state, which is what is drawn.
  static const engine::TextStyle& shown(const QenUILabel& label) { return label.getTextStyle(); }

  engine::Director* director = engine::Director::getInstance();
  engine::RefPtr<engine::Scene> scene = engine::Scene::create();
  // Belongs to no scene, so the tests that use it see the effect of setter calls alone, with no
  // frame in between.
  engine::RefPtr<QenUILabel> label = QenUILabel::create();
};

TEST_F(QenUILabelTest, SetsUpOnceNameAndSizeAreKnownDroppingOneTtfEnding) {
  struct Case {
    const char* name;
    const char* shownName;
  };
  // Just the last ending goes: "A.ttf.ttf" is drawn with "A.ttf", and a name without the ending
  // passes through as it is.
  for (const Case& c : {Case{"Arial.ttf", "Arial"}, Case{"Arial", "Arial"}, Case{"A.ttf.ttf", "A.ttf"}}) {
    auto fresh = QenUILabel::create();
    fresh->mySetString("Hello");
    fresh->mySetDims({200, 40});
    fresh->mySetName(c.name);
    // Text, dimensions and name are stored by now, but without a size nothing is applied, so the
    // engine label's text is still empty.
    EXPECT_FALSE(fresh->settings().ready);
    EXPECT_EQ(fresh->getString(), "");
    fresh->mySetSize(24);
    EXPECT_TRUE(fresh->settings().ready);
    EXPECT_EQ(shown(*fresh).fontName, c.shownName);
    EXPECT_EQ(fresh->getFontName(), c.name);  // stored unchanged
    EXPECT_EQ(shown(*fresh).fontSize, 24);
    EXPECT_EQ(fresh->getDimensions(), engine::Size(200, 40));
    EXPECT_EQ(fresh->getString(), "Hello");
    // The mask must equal these four flags exactly, so settings that no setter has touched may not
    // be marked as set.
    EXPECT_EQ(fresh->settings().setMask,
              QenUILabel::kText | QenUILabel::kDimensions | QenUILabel::kFontName | QenUILabel::kSize);
  }
}

TEST_F(QenUILabelTest, ASizeWithoutNameAppliesNothing) {
  label->mySetString("Stored");
  label->mySetDims({120, 30});
  label->setFontSize(40);
  // Read from a fresh engine label, so the test holds whatever the engine's default size is.
  const float engineDefault = engine::Label::create()->getFontSize();
  EXPECT_FALSE(label->settings().ready);
  // getFontSize() gives the stored 40 while the drawn style still has the default; the two agree
  // only once the label is set up.
  EXPECT_EQ(label->getFontSize(), 40);
  EXPECT_EQ(shown(*label).fontSize, engineDefault);
  EXPECT_EQ(label->getString(), "");
  EXPECT_EQ(label->getDimensions(), engine::Size());
}

TEST_F(QenUILabelTest, AfterSetUpEachSettingAppliesAsStored) {
  label->mySetHAlign(TextHAlignment::Right);  // before set-up: stored only
  label->mySetOpacity(10);
  label->mySetColor({1, 2, 3});
  label->setFontName("Font.ttf");
  label->setFontSize(20);
  // The font calls have completed the set-up, yet the alignment, opacity and colour stored earlier
  // are not carried over to the drawn label. They reach it when set again afterwards, as below.
  EXPECT_EQ(shown(*label).horizontalAlignment, TextHAlignment::Left);
  EXPECT_EQ(label->getOpacity(), 255);
  EXPECT_EQ(label->getColor(), engine::Color3B());

  label->mySetName("Other.ttf");
  EXPECT_EQ(shown(*label).fontName, "Other.ttf");  // ending kept after set-up
  // Vertical is set first and horizontal second, so the checks below also show that setting one
  // alignment keeps the other.
  label->mySetVAlign(TextVAlignment::Bottom);
  label->mySetHAlign(TextHAlignment::Center);
  EXPECT_EQ(shown(*label).horizontalAlignment, TextHAlignment::Center);
  EXPECT_EQ(shown(*label).verticalAlignment, TextVAlignment::Bottom);
  label->mySetOpacity(99);
  label->mySetColor({9, 8, 7});
  label->mySetBlendFunc(engine::BlendMode::Additive);
  label->mySetString("Now");
  label->mySetSize(22);
  EXPECT_EQ(label->getOpacity(), 99);
  EXPECT_EQ(label->getColor(), engine::Color3B({9, 8, 7}));
  EXPECT_EQ(label->getBlendMode(), engine::BlendMode::Additive);
  EXPECT_EQ(label->getString(), "Now");
  EXPECT_EQ(shown(*label).fontSize, 22);
}

TEST_F(QenUILabelTest, VerticalAlignmentAppliesAtOnceEvenBeforeSetUp) {
  // Unlike mySetHAlign, this needs no font name or size first. The horizontal alignment must stay
  // at its default.
  label->setVAlign(TextVAlignment::Center);
  EXPECT_EQ(shown(*label).verticalAlignment, TextVAlignment::Center);
  EXPECT_EQ(shown(*label).horizontalAlignment, TextHAlignment::Left);
  EXPECT_EQ(label->settings().vAlign, TextVAlignment::Center);
}

TEST_F(QenUILabelTest, TheFullFactorySetsUpWithItsAlignment) {
  auto made =
      QenUILabel::create("Hi", "Font.ttf", 26, {300, 60}, TextHAlignment::Right, TextVAlignment::Center);
  EXPECT_TRUE(made->settings().ready);
  // 31 is binary 11111: the factory marks five settings as given in one call.
  EXPECT_EQ(made->settings().setMask, 31);
  EXPECT_EQ(shown(*made).fontName, "Font");
  EXPECT_EQ(shown(*made).horizontalAlignment, TextHAlignment::Right);
  EXPECT_EQ(shown(*made).verticalAlignment, TextVAlignment::Center);
  EXPECT_EQ(made->getString(), "Hi");
  // A node that already is such a label comes back as itself, not wrapped in a new one; a plain
  // node gives null.
  EXPECT_EQ(QenUILabel::LabelCreateWithNode(made.get()), made.get());
  EXPECT_EQ(QenUILabel::LabelCreateWithNode(engine::Node::create().get()), nullptr);
}

TEST_F(QenUILabelTest, AnOverflowingLabelShrinksFourPointsAFrameDownTo18) {
  auto overflowing =
      QenUILabel::create("Too long", "Font", 30, {0, 0}, TextHAlignment::Left, TextVAlignment::Top);
  // Starts at the lower limit, so the size must not move although the text has no room either.
  auto small = QenUILabel::create("Too long", "Font", 18, {0, 0}, TextHAlignment::Left, TextVAlignment::Top);
  auto fitting = QenUILabel::create("Ok", "Font", 30, {500, 200}, TextHAlignment::Left, TextVAlignment::Top);
  scene->addChild(overflowing.get());
  scene->addChild(small.get());
  scene->addChild(fitting.get());
  std::vector<float> sizes;
  // Three frames take 30 to 26, 22 and 18; the two further frames show that it then stays at 18.
  for (int frame = 0; frame < 5; ++frame) {
    director->mainLoop(1.0 / 30);
    sizes.push_back(shown(*overflowing).fontSize);
    // The stored size must follow the drawn one, or a later read would give the size from before
    // the shrinking.
    EXPECT_EQ(overflowing->getFontSize(), sizes.back());
  }
  EXPECT_EQ(sizes, (std::vector<float>{26, 22, 18, 18, 18}));
  EXPECT_EQ(shown(*small).fontSize, 18);
  EXPECT_EQ(shown(*fitting).fontSize, 30);
}

TEST_F(QenUILabelTest, ALabelThatIsNotDrawnKeepsItsSize) {
  auto hidden = QenUILabel::create("Too long", "Font", 30, {0, 0}, TextHAlignment::Left, TextVAlignment::Top);
  // The same label would be at 26 after one frame if it were visible, since the shrinking depends
  // on being drawn.
  hidden->setVisible(false);
  scene->addChild(hidden.get());
  director->mainLoop(1.0 / 30);
  EXPECT_EQ(hidden->getFontSize(), 30);
}

}  // namespace
