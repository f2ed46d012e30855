/*
 * Makes boards with a maker created per language on first use. The map lock is held only to find
 * the entry; loading and making run under the entry's own lock, so one language does not hold up
 * another.
 */
#include "server/game/BoardMakerSource.h"

namespace server {

BoardMakerSource::Entry& BoardMakerSource::entryFor(const std::string& language) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto& entry = entries_[language];
  if (!entry) entry = std::make_unique<Entry>();
  return *entry;
}

std::optional<Board> BoardMakerSource::make(const std::string& language, uint64_t seed) {
  Entry& entry = entryFor(language);
  std::lock_guard<std::mutex> lock(entry.mutex);
  if (!entry.loaded) {
#ifdef TAVLO_HAVE_BOARD_MAKER
    entry.maker = BoardMaker::forLanguage(language);
#endif
    entry.loaded = true;
  }
  if (!entry.maker) return std::nullopt;
  Board board = entry.maker->make(seed);
  if (board.words.empty()) return std::nullopt;
  return board;
}

}  // namespace server
