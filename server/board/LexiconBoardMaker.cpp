/*
 * Draws boards from a seeded generator until one meets the rules, and otherwise settles for the
 * best one seen. make passes letters from the draw to the solver, judges the word ids that come
 * back, and hands the chosen board to describe, which turns the ids into sorted, scored words.
 */
#include "server/board/LexiconBoardMaker.h"

#include <algorithm>
#include <random>

#include "server/board/WordRules.h"

namespace server {

// The lexicon must not be null: the draw and the solver are initialised through lexicon_, which is
// declared before them and so is already set.
LexiconBoardMaker::LexiconBoardMaker(std::shared_ptr<const Lexicon> lexicon, Rules rules)
    : lexicon_(std::move(lexicon)),
      rules_(rules),
      draw_(lexicon_->dictionary().letterCounts()),
      solver_(lexicon_->trie()) {}

Board LexiconBoardMaker::make(uint64_t seed) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Dictionary& dictionary = lexicon_->dictionary();
  std::mt19937_64 random(seed);

  BoardLetters best{};
  std::vector<uint32_t> bestWords;
  bool bestRich = false;
  bool haveBest = false;
  if (draw_.empty()) return Board{};  // a lexicon without letters has no boards
  // At least one board is drawn even when maxAttempts is 0, so best is filled by the time the loop
  // ends.
  const std::size_t attempts = std::max<std::size_t>(1, rules_.maxAttempts);
  for (std::size_t attempt = 0; attempt < attempts; ++attempt) {
    BoardLetters letters{};
    for (auto& letter : letters) letter = draw_.draw(random);
    const auto found = solver_.solve(letters);
    std::size_t longest = 0;
    for (const uint32_t word : found) longest = std::max(longest, dictionary.length(word));
    const bool longEnough = longest >= rules_.minLongest;
    if (longEnough && found.size() >= rules_.minWords) return describe(letters, {found.begin(), found.end()});
    // Kept in case no board passes: long enough first, then more words.
    if (!haveBest || (longEnough && !bestRich) ||
        (longEnough == bestRich && found.size() > bestWords.size())) {
      // By the default rules, 20 words with one of 6 letters replace 24 words that stop at 5
      // letters. After that only a long enough board with more words wins, and a tie keeps the
      // earlier board.
      best = letters;
      bestWords.assign(found.begin(), found.end());
      bestRich = longEnough;
      haveBest = true;
    }
  }
  return describe(best, bestWords);
}

Board LexiconBoardMaker::describe(const BoardLetters& letters, const std::vector<uint32_t>& words) const {
  const Dictionary& dictionary = lexicon_->dictionary();
  Board board;
  for (const uint8_t letter : letters) {
    if (letter < dictionary.alphabet().size()) board.letters += dictionary.alphabet().text(letter);
  }
  std::vector<uint32_t> ordered = words;
  // Shorter words first, then by their letters.
  std::sort(ordered.begin(), ordered.end(), [&](uint32_t a, uint32_t b) {
    if (dictionary.length(a) != dictionary.length(b)) return dictionary.length(a) < dictionary.length(b);
    return a < b;
  });
  board.words.reserve(ordered.size());
  for (const uint32_t word : ordered) {
    board.words.push_back(
        WordRules::describe(dictionary.text(word), dictionary.length(word), lexicon_->rareLetters(word)));
  }
  return board;
}

}  // namespace server
