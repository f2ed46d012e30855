// The trie solver against a path search per word, on fixed boards chosen for the cases a
// solver gets wrong: diagonals, non-neighbours, reused tiles, repeated letters, letters of
// several bytes.
#include <gtest/gtest.h>
#include <utf8.h>

#include <algorithm>
#include <random>
#include <set>

#include "BoardPaths.h"
#include "server/board/BoardSolver.h"
#include "server/board/Lexicon.h"
#include "server/board/NaiveBoardSolver.h"

namespace {

using server::BoardLetters;
using server::BoardSolver;
using server::Dictionary;
using server::Lexicon;

const char* const kAlphabet = "ABCDEFGHIJKLMNOPÄÖÜЖΩ";
// Over 32 letters: the trie then keeps 64-bit child masks. Ω is letter 62, the last there is.
const char* const kWideAlphabet = "ABCDEFGHIJKLMNOPÄÖÜЖQRSTUVWXYZабвгдежзийклмнопрстуфхцчшщъыьэюяΩ";

const std::vector<std::string> kWords = {
    "ABC", "AFK",  "AFKP",  "DGJM",        "ABD",       "ABA",    "AEI",      "PONM", "CGK",  "ACE", "AAB",
    "BAB", "AAAA", "BBBBB", "AAAAAAAA",    "AAAAAAAAA", "AB",     "ABCDHGFE", "ÄÖÜ",  "ЖÄÖ",  "ΩÖÜ", "ÜÖÄЖ",
    "ÄÄÄ", "ЖΩЖ",  "ΩЖΩ",   "ABCDEFGHIJK", "ONMLKJ",    "ONMIJK", "FGKJ",     "FKGJ", "PLHD", "MIEA"};

std::u32string toCodePoints(const std::string& text) {
  std::u32string result;
  utf8::utf8to32(text.begin(), text.end(), std::back_inserter(result));
  return result;
}

Lexicon makeFixture(const char* alphabet) {
  std::vector<std::u32string> words;
  for (const auto& word : kWords) words.push_back(toCodePoints(word));
  return Lexicon(server::Alphabet(alphabet), words);
}

// Every build of the search on both node widths.
struct SolverSetup {
  const char* name;
  const char* alphabet;
  BoardSolver::Instructions instructions;
};

class BoardSolverOnFixture : public testing::TestWithParam<SolverSetup> {
 protected:
  BoardSolverOnFixture() : lexicon_(makeFixture(GetParam().alphabet)) {}
  const Lexicon& fixture() const { return lexicon_; }
  BoardSolver solver() const { return BoardSolver(lexicon_.trie(), GetParam().instructions); }

 private:
  Lexicon lexicon_;
};

BoardLetters lettersOf(const Dictionary& dictionary, const std::string& board) {
  const auto letters = toCodePoints(board);
  BoardLetters result{};
  for (std::size_t tile = 0; tile < 16; ++tile)
    result[tile] = *dictionary.alphabet().indexOf(letters.at(tile));
  return result;
}

std::set<std::string> textsOf(const Dictionary& dictionary, std::span<const uint32_t> ids) {
  std::set<std::string> texts;
  for (const uint32_t id : ids) texts.insert(dictionary.text(id));
  return texts;
}

std::set<std::string> reference(const Dictionary& dictionary, const std::string& board) {
  const auto tiles = board_test::splitLetters(board);
  std::set<std::string> found;
  for (std::size_t word = 0; word < dictionary.size(); ++word) {
    if (board_test::spellsOnBoard(tiles, board_test::splitLetters(dictionary.text(word)))) {
      found.insert(dictionary.text(word));
    }
  }
  return found;
}

struct BoardCase {
  const char* board;
  std::set<std::string> expected;
};

TEST_P(BoardSolverOnFixture, FindsExactlyTheWordsAPathSpellsOnFixedBoards) {
  const std::vector<BoardCase> cases = {
      // rows, a column, both diagonals, bent paths; ABD and ONMLKJ jump, ABA needs a tile twice
      {"ABCDEFGHIJKLMNOP",
       {"ABC", "AFK", "AFKP", "DGJM", "AEI", "PONM", "CGK", "ABCDHGFE", "ONMIJK", "FGKJ", "FKGJ", "PLHD",
        "MIEA"}},
      // eight A tiles give AAAAAAAA but not nine A's; each word reported once though many paths spell it
      {"AAAAAAAABBBBBBBB", {"AAB", "ABA", "BAB", "AAAA", "BBBBB", "AAAAAAAA"}},
      // the same letters in rows apart: no run of five B's or eight A's
      {"AAAABBBBAAAABBBB", {"AAB", "ABA", "BAB", "AAAA"}},
      // letters of two bytes, Cyrillic and Greek beside Latin
      // (the three Ä tiles are not on one path)
      {"ÄÖÜAЖΩBCÄÄDEFGHI", {"ABC", "ABD", "ACE", "ÄÖÜ", "ÜÖÄЖ", "ЖÄÖ", "ΩÖÜ"}},
      // Ж Ω Ж needs two Ж tiles next to one Ω
      {"ЖΩЖAAAAAAAAAAAAA", {"ЖΩЖ", "AAAA", "AAAAAAAA", "AAAAAAAAA"}},
      {"ΩЖΩNNNNNNNNNNNNN", {"ΩЖΩ"}},
      {"PPPPPPPPPPPPPPPP", {}},
  };
  const Dictionary& dictionary = fixture().dictionary();
  ASSERT_EQ(fixture().trie().narrow(), std::string(GetParam().alphabet) == kAlphabet);
  BoardSolver solver = this->solver();
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.board);
    const auto found = solver.solve(lettersOf(dictionary, testCase.board));
    const std::set<uint32_t> unique(found.begin(), found.end());
    EXPECT_EQ(unique.size(), found.size()) << "a word was reported twice";
    EXPECT_EQ(textsOf(dictionary, found), testCase.expected);
    EXPECT_EQ(textsOf(dictionary, found), reference(dictionary, testCase.board));
  }
}

TEST_P(BoardSolverOnFixture, KeepsNoStateBetweenBoards) {
  const Dictionary& dictionary = fixture().dictionary();
  BoardSolver solver = this->solver();
  const auto first = textsOf(dictionary, solver.solve(lettersOf(dictionary, "ABCDEFGHIJKLMNOP")));
  solver.solve(lettersOf(dictionary, "AAAABBBBAAAABBBB"));
  EXPECT_EQ(textsOf(dictionary, solver.solve(lettersOf(dictionary, "ABCDEFGHIJKLMNOP"))), first);
}

TEST_P(BoardSolverOnFixture, LettersOutsideTheAlphabetMatchNothing) {
  const Dictionary& dictionary = fixture().dictionary();
  BoardSolver solver = this->solver();
  BoardLetters letters = lettersOf(dictionary, "ABCDEFGHIJKLMNOP");
  letters[1] = 63;   // B gone: ABC and ABCDHGFE with it
  letters[4] = 200;  // E gone: AEI, MIEA, ABCDHGFE
  EXPECT_EQ(textsOf(dictionary, solver.solve(letters)),
            (std::set<std::string>{"AFK", "AFKP", "DGJM", "PONM", "CGK", "ONMIJK", "FGKJ", "FKGJ", "PLHD"}));
}

INSTANTIATE_TEST_SUITE_P(
    Builds, BoardSolverOnFixture,
    testing::Values(SolverSetup{"Narrow", kAlphabet, BoardSolver::Instructions::Best},
                    SolverSetup{"NarrowPortable", kAlphabet, BoardSolver::Instructions::Portable},
                    SolverSetup{"Wide", kWideAlphabet, BoardSolver::Instructions::Best},
                    SolverSetup{"WidePortable", kWideAlphabet, BoardSolver::Instructions::Portable}),
    [](const testing::TestParamInfo<SolverSetup>& info) { return std::string(info.param.name); });

TEST(BoardSolver, AgreesWithTheNaiveSolverOnRandomEnglishBoards) {
  const auto english = Lexicon::forLanguage("EN");
  if (!english) GTEST_SKIP() << "no English word list on this machine";
  const Dictionary& dictionary = english->dictionary();
  BoardSolver solver(english->trie());
  BoardSolver portable(english->trie(), BoardSolver::Instructions::Portable);
  server::NaiveBoardSolver naive(dictionary);
  std::mt19937_64 random(7);
  std::size_t total = 0;
  for (int board = 0; board < 12; ++board) {
    BoardLetters letters{};
    for (auto& letter : letters) letter = static_cast<uint8_t>(random() % dictionary.alphabet().size());
    const auto solved = solver.solve(letters);
    std::vector<uint32_t> fast(solved.begin(), solved.end());
    const auto slow = naive.solve(letters);
    std::sort(fast.begin(), fast.end());
    EXPECT_EQ(fast, slow);
    total += fast.size();
  }
  EXPECT_GT(total, 0u);
}

}  // namespace
