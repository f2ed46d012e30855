/*
 * Checks how a Word is built from a JSON value: which key fills which field, and what is logged
 * and stored when a key is missing, has the wrong type or is out of range. Each test parses a
 * small document, builds the word through makeWord and reads its public fields, with LogCapture
 * collecting the lines written meanwhile.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchFixtures.h"
#include "engine/Ref.h"
#include "match/Word.h"

namespace {

using match_test::LogCapture;
using match_test::parse;

engine::RefPtr<Word> makeWord(const std::string& json) {
  rapidjson::Document document = parse(json);
  // adopt takes over the reference the new word is born with instead of adding one, which is why
  // the count is 1 below.
  return engine::RefPtr<Word>::adopt(Word::CreateWithValue(document));
}

TEST(Word, ReadsEveryField) {
  LogCapture log;
  auto word = makeWord(R"({"c":"hint","wt":3,"w":"k\u0131r","s":2,"bs":5,"fs":0.25})");
  EXPECT_EQ(word->hint, "hint");
  EXPECT_EQ(word->text, "k\xC4\xB1r");
  EXPECT_EQ(word->category, 3);
  EXPECT_EQ(word->stars, 2);
  EXPECT_EQ(word->bonusStars, 5);
  // The dotless i takes two bytes in UTF-8, so the text has four bytes but three letters.
  EXPECT_EQ(word->letterCount, 3);
  EXPECT_EQ(word->type, 0);
  EXPECT_DOUBLE_EQ(word->bonusWeight, 0.25);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(word->getReferenceCount(), 1u);
}

TEST(Word, BonusWeightReadsAnyNumberForm) {
  const std::vector<std::string> forms = {"3", "3.0", "3e0", "3000000000e-9"};
  for (const auto& form : forms) {
    auto word = makeWord(R"({"c":"","wt":0,"w":"abc","s":0,"bs":0,"fs":)" + form + "}");
    EXPECT_DOUBLE_EQ(word->bonusWeight, 3.0) << form;
  }
  auto big = makeWord(R"({"c":"","wt":0,"w":"abc","s":0,"bs":0,"fs":18446744073709551615})");
  EXPECT_DOUBLE_EQ(big->bonusWeight, 18446744073709551615.0);
}

struct BadKeyCase {
  std::string json;
  std::vector<std::string> logged;
};

TEST(Word, MissingAndMistypedKeysAreLoggedAndDefaulted) {
  // 009 marks a missing key and 010 one of the wrong type, logged in the order c, wt, w, s, bs,
  // fs. A document that is an array counts as having none of the keys.
  const std::vector<BadKeyCase> cases = {
      {R"({"wt":1,"w":"abc","s":1,"bs":1,"fs":1})", {"009=\"c\""}},
      {R"({"c":"","wt":1,"w":"abc","s":"2","bs":1,"fs":1})", {"010=\"s\""}},
      {R"({"c":5,"wt":"x","w":7,"s":1,"bs":[],"fs":"1"})",
       {"010=\"c\"", "010=\"wt\"", "010=\"w\"", "010=\"bs\"", "010=\"fs\""}},
      {R"({})", {"009=\"c\"", "009=\"wt\"", "009=\"w\"", "009=\"s\"", "009=\"bs\"", "009=\"fs\""}},
      {R"([1,2])", {"009=\"c\"", "009=\"wt\"", "009=\"w\"", "009=\"s\"", "009=\"bs\"", "009=\"fs\""}},
  };
  for (const auto& c : cases) {
    LogCapture log;
    auto word = makeWord(c.json);
    EXPECT_EQ(log.lines, c.logged) << c.json;
  }
  auto noHint = makeWord(R"({"wt":1,"w":"abc","s":"2","bs":1,"fs":1})");
  EXPECT_EQ(noHint->hint, "");
  EXPECT_EQ(noHint->stars, 0);
  auto allWrong = makeWord(R"({"c":5,"wt":"x","w":7,"s":1,"bs":[],"fs":"1"})");
  EXPECT_EQ(allWrong->text, "");
  EXPECT_EQ(allWrong->letterCount, 0);
  EXPECT_EQ(allWrong->bonusStars, 0);
  EXPECT_EQ(allWrong->bonusWeight, 0.0);
}

TEST(Word, IntegersOutside32BitsAreHeldAtTheLimit) {
  // A fraction is cut off, so 2.9 gives 2, and values beyond 32 bits stop at the nearest limit.
  auto word = makeWord(R"({"c":"","wt":2.9,"w":"abc","s":1e12,"bs":-1e12,"fs":1})");
  EXPECT_EQ(word->category, 2);
  EXPECT_EQ(word->stars, 2147483647);
  EXPECT_EQ(word->bonusStars, -2147483647 - 1);
}

}  // namespace
