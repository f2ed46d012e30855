#pragma once

#include <memory>
#include <string>
#include <vector>

#include "server/board/Dictionary.h"
#include "server/board/LetterTrie.h"

namespace server {

// Everything a language's boards are made from: its dictionary, the trie over it and the
// letter statistics the draw and the word rules use. Immutable once built, shared freely.
class Lexicon {
 public:
  Lexicon(Alphabet alphabet, const std::vector<std::u32string>& words);

  // The lexicon of a language key, read from its word list on first use and kept; null
  // when the language has no word list on this machine. Safe to call from any thread.
  static std::shared_ptr<const Lexicon> forLanguage(const std::string& languageKey);

  const Dictionary& dictionary() const { return dictionary_; }
  const LetterTrie& trie() const { return trie_; }
  // A letter is rare when its share of all letters is below half the even share.
  bool isRare(uint8_t letter) const { return rare_[letter]; }
  std::size_t rareLetters(std::size_t word) const;

 private:
  Dictionary dictionary_;
  LetterTrie trie_;
  std::vector<bool> rare_;
};

}  // namespace server
