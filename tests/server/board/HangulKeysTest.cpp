// Korean words as two-set keyboard keys, checked against syllables whose keys are known,
// and composed back into syllables by the tests' own small composer.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BoardPaths.h"
#include "server/board/HangulKeys.h"

namespace {

using server::HangulKeys;

std::string keysText(const std::optional<std::u32string>& keys) {
  if (!keys) return "<none>";
  std::string text;
  for (const char32_t key : *keys) text.push_back(static_cast<char>(key));
  return text;
}

struct KeysCase {
  const char* word;
  const char* keys;
};

TEST(HangulKeys, SplitsSyllablesIntoTheirKeys) {
  const std::vector<KeysCase> cases = {
      {"가", "rk"},       // ㄱ ㅏ
      {"닭", "ekfr"},     // ㄷ ㅏ ㄺ: a compound final is two keys
      {"과", "rhk"},      // ㄱ ㅘ: a compound vowel is two keys
      {"값", "rkqt"},     // ㄱ ㅏ ㅄ
      {"뀄", "RnpT"},     // shifted ㄲ, ㅞ, shifted ㅆ
      {"의사", "dmltk"},  // ㅇ ㅢ, ㅅ ㅏ
      {"빨래", "Qkffo"},  // shifted ㅃ, ㄹ final then ㄹ initial
      {"얘기", "dOrl"},   // shifted ㅒ
      {"꽃", "Rhc"},      // ㄲ ㅗ ㅊ
      {"한국어", "gksrnrdj"},
  };
  for (const auto& testCase : cases) {
    EXPECT_EQ(keysText(HangulKeys::keysOf(testCase.word)), testCase.keys) << testCase.word;
  }
}

TEST(HangulKeys, ReadsConjoiningJamoAsTheKoreanListStoresThem) {
  // 닭 as U+1103 U+1161 U+11B0, 과 as U+1100 U+116A
  EXPECT_EQ(keysText(HangulKeys::keysOf("\u1103\u1161\u11B0")), "ekfr");
  EXPECT_EQ(keysText(HangulKeys::keysOf("\u1100\u116A")), "rhk");
}

TEST(HangulKeys, RefusesWhatIsNotHangul) {
  for (const char* word : {"", "abc", "가a", "가1", "ㄱ", "\xE0\x80", "가 나"}) {
    EXPECT_FALSE(HangulKeys::keysOf(word).has_value()) << word;
  }
}

TEST(HangulKeys, KeysComposeBackIntoTheSameSyllables) {
  for (const char* word :
       {"가", "닭", "과", "값", "빨래", "얘기", "한국어", "의사", "닭고기", "읽다", "앉아"}) {
    EXPECT_EQ(board_test::composeHangul(keysText(HangulKeys::keysOf(word))), word);
  }
}

}  // namespace
