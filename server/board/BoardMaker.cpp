/*
 * Looks up a language's lexicon and wraps it in a board maker, which then owns it.
 */
#include "server/board/BoardMaker.h"

#include "server/board/LexiconBoardMaker.h"

namespace server {

std::unique_ptr<BoardMaker> BoardMaker::forLanguage(const std::string& languageKey) {
  auto lexicon = Lexicon::forLanguage(languageKey);
  if (!lexicon) return nullptr;
  return std::make_unique<LexiconBoardMaker>(std::move(lexicon));
}

}  // namespace server
