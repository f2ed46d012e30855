#include "ui/CountTo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "text/Localization.h"

namespace {

class CountToTest : public testing::Test {
 protected:
  void SetUp() override {
    director->runWithScene(scene);
    director->mainLoop(kFrame);
    scene->addChild(label.get());
  }
  // The label's text after the start and after each of the frames.
  std::vector<std::string> count(float duration, float from, float amount, int frames) {
    label->runAction(CountTo::create(duration, from, amount));
    std::vector<std::string> shown{label->getString()};
    for (int i = 0; i < frames; ++i) {
      director->mainLoop(kFrame);
      shown.push_back(label->getString());
    }
    return shown;
  }

  static void setPercentForm(const std::string& form) {
    Localization::dictionary.insert_or_assign("generalpercent", form);
  }

  static constexpr double kFrame = 1.0 / 30;
  engine::Director* director = engine::Director::getInstance();
  engine::RefPtr<engine::Scene> scene = engine::Scene::create();
  engine::RefPtr<engine::Label> label = engine::Label::create("0", "Font", 20);
};

TEST_F(CountToTest, CountsFrameByFrameRoundingHalvesUp) {
  const std::vector<std::string> shown = count(1.0f, 10, 5, 30);
  // 10 + 5 * k / 30 reaches 10.5 at frame 3, 11.5 at frame 9, ... 14.5 at frame 27.
  std::vector<std::string> expected{"10"};
  for (int k = 1; k <= 30; ++k) expected.push_back(std::to_string(10 + (k + 3) / 6));
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(label->getNumberOfRunningActions(), 0u);
}

TEST_F(CountToTest, StartsFromTheWholePartAndGroupsThousands) {
  const std::vector<std::string> up = count(0.5f, 995.7f, 10, 15);
  EXPECT_EQ(up.front(), "995");
  EXPECT_EQ(up[1], "996");  // 995.7 + 10/15 rounds to 996
  EXPECT_EQ(up.back(), "1.006");
  label->setString("");
  EXPECT_EQ(count(0.5f, 995, 10, 15).back(), "1.005");
  EXPECT_EQ(count(0.5f, -2.5f, 0, 1), (std::vector<std::string>{"-2", "-3"}));  // away from zero
}

TEST_F(CountToTest, ATextBeginningWithPercentCountsInThePercentForm) {
  // More than 9 entries, so that reading does not reload the (absent) string list.
  for (int i = 0; i < 10; ++i)
    Localization::dictionary.emplace("filler" + std::to_string(i), std::string(1, 'x'));
  setPercentForm("%%@");  // the percent sign first, as in Turkish
  label->setString("%0");
  const std::vector<std::string> shown = count(1.0f, 40, 20, 30);
  EXPECT_EQ(shown.front(), "%40");
  EXPECT_EQ(shown.back(), "%60");

  setPercentForm("%@ %");
  label->setString("%");
  const std::vector<std::string> trailing = count(1.0f, 40, 20, 2);
  EXPECT_EQ(trailing[0], "40 %");
  EXPECT_EQ(trailing[1], "41");  // the form follows the text, which no longer begins with "%"
}

TEST_F(CountToTest, ATargetThatIsNoLabelIsLeftAlone) {
  auto plain = engine::Node::create();
  scene->addChild(plain.get());
  plain->runAction(CountTo::create(0.1f, 1, 1));
  director->mainLoop(0.2);
  EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

}  // namespace
