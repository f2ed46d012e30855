// Word list entries as board letters, language by language: upper-casing by the
// language's rules, accents folded where the alphabet has no tile for them, and the
// entries a board cannot hold refused.
#include <gtest/gtest.h>
#include <utf8.h>

#include "server/board/Alphabet.h"
#include "server/board/BoardSpelling.h"
#include "server/board/LanguageSource.h"

namespace {

using server::BoardSpelling;
using server::LanguageSource;

struct SpellingCase {
  const char* language;
  const char* entry;
  const char* letters;  // nullptr: refused
};

TEST(BoardSpelling, SpellsEntriesTheWayTheirLanguageWrites) {
  const std::vector<SpellingCase> cases = {
      {"EN", "house", "HOUSE"},
      {"EN", "Paris", nullptr},  // a name
      {"EN", "don't", nullptr},
      {"EN", "abc1", nullptr},
      {"EN", "e-mail", nullptr},
      {"EN", "naïve", "NAIVE"},          // no tile for Ï
      {"EN", "nai\xCC\x88ve", "NAIVE"},  // the same with a combining diaeresis
      {"DE", "straße", "STRASSE"},
      {"DE", "Häuser", "HÄUSER"},  // nouns keep their capital
      {"DE", "HAUS", nullptr},     // but not a word in capitals
      {"FR", "été", "ETE"},
      {"FR", "garçon", "GARCON"},
      {"ES", "niño", "NIÑO"},
      {"ES", "canción", "CANCION"},
      {"TR", "iyi", "İYİ"},
      {"TR", "ılık", "ILIK"},
      {"GR", "άλφα", "ΑΛΦΑ"},
      {"GR", "λέξεις", "ΛΕΞΕΙΣ"},  // the final sigma is Σ on a tile
      {"RU", "ёж", "ЕЖ"},
      {"RU", "йод", "ЙОД"},
      {"UK", "їжак", "ЇЖАК"},
      {"PL", "źdźbło", "ŹDŹBŁO"},
      {"SE", "åska", "ÅSKA"},
      {"HE", "שלום", "שלום"},
      {"EN", "\xFF\xFE", nullptr},  // not UTF-8
      {"EN", "", nullptr},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(std::string(testCase.language) + " " + testCase.entry);
    const LanguageSource* source = LanguageSource::find(testCase.language);
    ASSERT_NE(source, nullptr);
    const server::Alphabet alphabet(source->alphabet);
    const auto spelled = BoardSpelling(*source, alphabet).spell(testCase.entry);
    if (testCase.letters == nullptr) {
      EXPECT_FALSE(spelled.has_value());
      continue;
    }
    ASSERT_TRUE(spelled.has_value());
    std::string text;
    for (const char32_t letter : *spelled)
      utf8::append(static_cast<uint32_t>(letter), std::back_inserter(text));
    EXPECT_EQ(text, testCase.letters);
  }
}

TEST(BoardSpelling, KoreanEntriesBecomeKeys) {
  const LanguageSource* source = LanguageSource::find("KO");
  ASSERT_NE(source, nullptr);
  const server::Alphabet alphabet(source->alphabet);
  const auto keys = BoardSpelling(*source, alphabet).spell("닭");
  ASSERT_TRUE(keys.has_value());
  EXPECT_EQ(*keys, U"ekfr");
}

TEST(LanguageSource, EveryAlphabetFitsTheSolverAndHasNoRepeats) {
  for (const auto& source : LanguageSource::all()) {
    SCOPED_TRACE(source.key);
    std::u32string letters;
    utf8::utf8to32(source.alphabet.begin(), source.alphabet.end(), std::back_inserter(letters));
    EXPECT_LE(letters.size(), server::Alphabet::kMaxLetters);
    EXPECT_EQ(server::Alphabet(source.alphabet).size(), letters.size()) << "a letter twice";
    EXPECT_FALSE(source.files.empty());
    EXPECT_EQ(LanguageSource::find(source.key), &source);
  }
  EXPECT_EQ(LanguageSource::find("XX"), nullptr);
}

}  // namespace
