#include <gtest/gtest.h>

#include <string>

#include "text/C.h"

namespace {

struct Case {
  const char* keys;
  const char* hangul;
};

TEST(HangulTest, KnownWords) {
  const Case cases[] = {
      {"rkskek", "가나다"}, {"dkssudgktpdy", "안녕하세요"}, {"gksrmf", "한글"}, {"ekfr", "닭"}, {"rhk", "과"},
      {"rkfk", "가라"},
  };
  for (const Case& c : cases) EXPECT_EQ(C::GetHangulWord(c.keys), c.hangul) << c.keys;
}

TEST(HangulTest, SyllableRules) {
  // clang-format off
  const Case cases[] = {
      {"", ""},
      {"rk", "가"}, {"Rk", "까"}, {"Tk", "싸"}, {"wkd", "장"}, {"tkfkd", "사랑"},
      {"rkr", "각"}, {"rkR", "갂"}, {"dkTek", "았다"},   // doubled finals
      {"dkfrh", "알고"},                                  // a compound final splits before a vowel
      {"qhqkfrk", "보발가"},
      {"ekfrdl", "닭이"},                                 // and stays before a consonant
      {"qkqt", "밦"}, {"dksg", "않"}, {"rkqt", "값"},
      {"dnjs", "원"}, {"dml", "의"}, {"ghl", "회"}, {"dho", "왜"}, {"dnp", "웨"}, {"snl", "뉘"},
      {"rkEk", "가따"}, {"rkE", "가ㄸ"},                  // ㄸ cannot end a syllable
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(C::GetHangulWord(c.keys), c.hangul) << c.keys;
}

TEST(HangulTest, LettersThatJoinNoSyllableStayLetters) {
  const Case cases[] = {
      {"r", "ㄱ"},      // a consonant alone
      {"k", "ㅏ"},      // a vowel alone
      {"hk", "ㅘ"},     // a compound vowel alone
      {"rt", "ㄱㅅ"},   // two consonants without a vowel
      {"rkk", "가ㅏ"},  // a second vowel that makes no compound
      {"kr", "ㅏㄱ"},  {"gksr", "한ㄱ"},
  };
  for (const Case& c : cases) EXPECT_EQ(C::GetHangulWord(c.keys), c.hangul) << c.keys;
}

TEST(HangulTest, CharactersOutsideTheKeyboardStayAsTheyAre) {
  const Case cases[] = {
      {"K", "K"},  // only q, w, e, r, t, o and p have shifted letters
      {"rK", "ㄱK"},    {"rk rk", "가 가"}, {"rk1", "가1"},
      {"가rk", "가가"}, {"ökr", "öㅏㄱ"},   {"rk-sk", "가-나"},
  };
  for (const Case& c : cases) EXPECT_EQ(C::GetHangulWord(c.keys), c.hangul) << c.keys;
}

TEST(HangulTest, BrokenUtf8NeverCrashes) {
  const std::string broken = std::string("rk") + '\xc3' + "sk" + '\xff';
  EXPECT_EQ(C::GetHangulWord(broken), "가\xEF\xBF\xBD나\xEF\xBF\xBD");
}

TEST(HangulTest, TheKeyboardTableHoldsTheTwoSetLayout) {
  const auto& table = C::HangulKeyTable();
  EXPECT_EQ(table.size(), 51u);
  EXPECT_EQ(table.at("q"), "ㅂ");
  EXPECT_EQ(table.at("Q"), "ㅃ");
  EXPECT_EQ(table.at("m"), "ㅡ");
  EXPECT_EQ(table.at("ml"), "ㅢ");
  EXPECT_EQ(table.at("qt"), "ㅄ");
  EXPECT_EQ(table.count("K"), 0u);
  // Built once: later calls see the same table.
  C::GetHangulWord("rk");
  EXPECT_EQ(&C::HangulKeyTable(), &table);
  EXPECT_EQ(table.size(), 51u);
}

}  // namespace
