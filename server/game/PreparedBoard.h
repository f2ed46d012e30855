#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "server/board/BoardMaker.h"
#include "server/storage/Records.h"

namespace server {

// What the match rules need to know of a board.
struct BoardFacts {
  int maxClassic = 0;  // Classic points of all words together
  int wordCount = 0;
  int longestLetters = 0;
  int totalStars = 0;  // stars of all words, bonus stars counted where larger
};

// A window's board ready to serve: its reply text and what submissions are checked against.
struct PreparedBoard {
  std::string language;
  int64_t window = 0;
  Board board;
  std::string wordsJson;  // compact JSON array of word objects
  BoardFacts facts;
  std::unordered_set<std::string> texts;

  static std::shared_ptr<const PreparedBoard> fromBoard(const std::string& language, int64_t window,
                                                        Board board);
  // None when the stored text cannot be read back.
  static std::shared_ptr<const PreparedBoard> fromStored(const std::string& language, int64_t window,
                                                         const StoredBoard& stored);
  StoredBoard stored() const { return {board.letters, wordsJson}; }
};

// The words array of a board as the client reads it.
std::string wordsJsonOf(const std::vector<BoardWord>& words);
// The "gameData" text of a training board.
std::string gameDataOf(const Board& board);

}  // namespace server
