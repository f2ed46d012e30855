#pragma once

#include <memory>
#include <mutex>

#include "server/board/BoardMaker.h"
#include "server/board/BoardSolver.h"
#include "server/board/LetterDraw.h"
#include "server/board/Lexicon.h"

namespace server {

// Makes boards from one lexicon: draws 16 letters by the dictionary's letter frequencies,
// solves them, and draws again while the board is too poor.
class LexiconBoardMaker : public BoardMaker {
 public:
  struct Rules {
    std::size_t minWords = 25;       // fewer words: drawn again
    std::size_t minLongest = 6;      // no word this long: drawn again
    std::size_t maxAttempts = 2000;  // then the richest board drawn is taken
  };

  explicit LexiconBoardMaker(std::shared_ptr<const Lexicon> lexicon)
      : LexiconBoardMaker(std::move(lexicon), Rules{}) {}
  LexiconBoardMaker(std::shared_ptr<const Lexicon> lexicon, Rules rules);

  Board make(uint64_t seed) override;

  const Lexicon& lexicon() const { return *lexicon_; }

 private:
  Board describe(const BoardLetters& letters, const std::vector<uint32_t>& words) const;

  std::shared_ptr<const Lexicon> lexicon_;
  Rules rules_;
  LetterDraw draw_;
  std::mutex mutex_;  // the solver keeps scratch state per instance
  BoardSolver solver_;
};

}  // namespace server
