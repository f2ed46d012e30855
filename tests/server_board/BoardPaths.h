#pragma once

#include <string>
#include <vector>

// Test-local reference for "a path of neighbouring tiles spells this word": written apart
// from the solvers under test, by plain recursion over letter strings.
namespace board_test {

// Splits UTF-8 into its code points, one string each.
std::vector<std::string> splitLetters(const std::string& text);

// Whether the word's letters can be laid on a path over the 16 tile letters with
// 8-neighbour steps and no tile used twice.
bool spellsOnBoard(const std::vector<std::string>& tiles, const std::vector<std::string>& word);

}  // namespace board_test
