#pragma once

#include <cstddef>
#include <set>
#include <string>

#include "server/board/BoardSpelling.h"

namespace server {

// Words kept off a language's boards although its word list has them: the vulgar words,
// sexual slang and slurs a family game does not show. Whole words only, so that no longer
// word is lost for holding one.
class WordBlocklist {
 public:
  // The list of a language: <folder>/<KEY>.txt, one word a line as the word list writes
  // it, '#' starting a comment line. Entries are spelled like the word list's, so casing
  // and accents match. Empty when the language has no list.
  static WordBlocklist read(const std::string& folder, const LanguageSource& source,
                            const BoardSpelling& spelling);
  // The lists shipped with the server, under assets/server/blocklist.
  static std::string defaultFolder();

  bool blocks(const std::u32string& word) const { return words_.count(word) > 0; }
  std::size_t size() const { return words_.size(); }

 private:
  std::set<std::u32string> words_;
};

}  // namespace server
