#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Boards for the reference server: 16 letters drawn by a language's letter frequencies,
// solved against its dictionary, kept only when rich enough.
namespace server {

struct BoardWord {
  std::string text;        // the letters in path order (UTF-8; two-set keys for Korean)
  int category = 0;        // "wt", 0..3
  int stars = 0;           // "s"
  int bonusStars = 0;      // "bs"
  double bonusWeight = 0;  // "fs"
  std::string hint;        // "c", "" for none
};

struct Board {
  std::string letters;  // exactly 16 letters, tile i is letter i
  std::vector<BoardWord> words;
};

class BoardMaker {
 public:
  virtual ~BoardMaker() = default;
  // The maker of a language (key such as "EN", "KO", in any case); null when the language
  // has no dictionary on this machine. Dictionaries are read once per process and shared;
  // safe to call from any thread. make() may also be called from several threads.
  static std::unique_ptr<BoardMaker> forLanguage(const std::string& languageKey);
  // A board for the given seed: the same seed gives the same board.
  virtual Board make(uint64_t seed) = 0;
};

}  // namespace server
