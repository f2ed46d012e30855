// Fitting a text into a label's box with the real fonts: the size it shrinks to, the word
// that cannot fit, the characters no font draws.
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/TextFit.h"

namespace {

const engine::Size kButton{240, 80};

TEST(TextFit, AShortTextFitsAtItsOwnSize) {
  platform::TextFitter fitter;
  const platform::TextFit fit = fitter.fit("PLAY", "DejaVu Sans", 32, kButton);
  EXPECT_TRUE(fit.fits);
  EXPECT_EQ(fit.fontSize, 32);
  EXPECT_GT(fit.size.width, 0);
  EXPECT_LE(fit.size.width, kButton.width);
  EXPECT_TRUE(fit.cutWord.empty());
  EXPECT_TRUE(fit.missing.empty());
}

TEST(TextFit, ATextTooTallShrinksByFourPointsUntilItFits) {
  platform::TextFitter fitter;
  // Three lines at 32 points are taller than the box; two lines at a smaller size are not.
  const platform::TextFit fit = fitter.fit("MOST EXPERIENCED PLAYERS", "DejaVu Sans", 32, kButton);
  ASSERT_TRUE(fit.fits);
  EXPECT_LT(fit.fontSize, 32);
  EXPECT_GE(fit.fontSize, platform::TextFitter::kSmallest);
  EXPECT_EQ(static_cast<int>(32 - fit.fontSize) % 4, 0);
  EXPECT_LE(fit.size.height, kButton.height);
  // One step larger does not fit.
  const platform::TextFit larger =
      fitter.fit("MOST EXPERIENCED PLAYERS", "DejaVu Sans", fit.fontSize + 4, kButton);
  EXPECT_EQ(larger.fontSize, fit.fontSize);
}

TEST(TextFit, WhatStillOverflowsAtEighteenPointsDoesNotFit) {
  struct Case {
    const char* text;
    bool cut;  // a word wider than the box, rather than too many lines
  };
  const Case cases[] = {
      {"ONEWORDFARTOOLONGFORANYBUTTONATALL", true},
      {"A sentence that goes on and on, far longer than any button could ever hold in two or three "
       "lines of text, even at the smallest size a label takes.",
       false},
  };
  platform::TextFitter fitter;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const platform::TextFit fit = fitter.fit(c.text, "DejaVu Sans", 32, kButton);
    EXPECT_FALSE(fit.fits);
    EXPECT_EQ(fit.fontSize, platform::TextFitter::kSmallest);
    EXPECT_EQ(!fit.cutWord.empty(), c.cut) << fit.cutWord;
    if (!c.cut) {
      EXPECT_GT(fit.size.height, kButton.height);
    }
  }
}

// Every script the interface texts are written in has a face in the fallback chain.
TEST(TextFit, EveryScriptOfTheLanguagesHasAFont) {
  const char* samples[] = {"ÇĞİŞÖÜ ĂÂÎȘȚ ŁŃŚŹŻ ĐČĆ ŐŰ ĄĘĖĮŲŪ",
                           "АБВ ЂЉЊЋЏ ҐЄЇІ ӘҒҚҢӨҰҮҺ",
                           "ΛΕΞΗ Ωω",
                           "מילה",
                           "كلمة",
                           "ことば ゲーム 設定",
                           "게임 시작",
                           "Ə ə"};
  platform::TextFitter fitter;
  for (const char* sample : samples) {
    SCOPED_TRACE(sample);
    EXPECT_TRUE(fitter.fit(sample, "DejaVu Sans", 32, {}).missing.empty());
  }
  // A private-use character no font draws is reported once.
  const platform::TextFit unknown = fitter.fit("A\xF4\x8F\xBF\xBD\xF4\x8F\xBF\xBD", "DejaVu Sans", 32, {});
  EXPECT_EQ(unknown.missing, std::u32string(1, U'\U0010FFFD'));
}

}  // namespace
