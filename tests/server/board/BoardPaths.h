#pragma once

#include <string>
#include <vector>

// The tests' own references, written apart from the code under test: whether a path of
// neighbouring tiles spells a word (plain recursion over letter strings), and Hangul
// composition of two-set keys.
namespace board_test {

// Splits UTF-8 into its code points, one string each.
std::vector<std::string> splitLetters(const std::string& text);

// Whether the word's letters can be laid on a path over the 16 tile letters with
// 8-neighbour steps and no tile used twice.
bool spellsOnBoard(const std::vector<std::string>& tiles, const std::vector<std::string>& word);

// Two-set keyboard keys composed into Hangul syllables; "" when they do not compose.
std::string composeHangul(const std::string& keys);

}  // namespace board_test
