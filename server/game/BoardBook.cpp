/*
 * Finds or makes the board of a language's window, looking in memory first, then in storage, and
 * only then asking the board source. Callers and the background thread share the same path through
 * boardFor. One mutex guards the cache and another the queue, and neither is held while a board is
 * made; a third, one per language, is, so only boards of the same language wait for each other.
 */
#include "server/game/BoardBook.h"

#include <algorithm>

namespace server {

namespace {
// Boards of older windows are dropped from memory; they stay in storage.
constexpr int64_t kWindowsKept = 4;
}  // namespace

BoardBook::BoardBook(Storage& storage, BoardSource& source, NewBoardListener onNewBoard)
    : storage_(storage), source_(source), onNewBoard_(std::move(onNewBoard)) {
  background_ = std::thread([this] { backgroundLoop(); });
}

BoardBook::~BoardBook() {
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    stopping_ = true;
  }
  queueReady_.notify_all();
  background_.join();
}

uint64_t BoardBook::seedFor(const std::string& language, int64_t window) {
  // FNV-1a over the language key and the window index.
  uint64_t hash = 1469598103934665603ull;
  auto mix = [&hash](unsigned char byte) {
    hash ^= byte;
    hash *= 1099511628211ull;
  };
  for (char c : language) mix(static_cast<unsigned char>(c));
  // The index goes in byte by byte, lowest first, so the seed does not depend on the machine's
  // byte order: window 258 feeds 2, 1, then six zeros.
  for (int i = 0; i < 8; ++i) mix(static_cast<unsigned char>(static_cast<uint64_t>(window) >> (8 * i)));
  return hash;
}

std::shared_ptr<const PreparedBoard> BoardBook::cached(const Key& key) {
  std::lock_guard<std::mutex> lock(cacheMutex_);
  auto found = cache_.find(key);
  return found == cache_.end() ? nullptr : found->second;
}

void BoardBook::remember(const std::shared_ptr<const PreparedBoard>& board) {
  std::lock_guard<std::mutex> lock(cacheMutex_);
  cache_[{board->language, board->window}] = board;
  for (auto it = cache_.begin(); it != cache_.end();) {
    // Storing window 100 drops this language's windows below 96. Holders of a dropped board keep
    // it alive through their shared pointer.
    if (it->first.first == board->language && it->first.second < board->window - kWindowsKept)
      it = cache_.erase(it);
    else
      ++it;
  }
}

std::mutex& BoardBook::makingMutex(const std::string& language) {
  std::lock_guard<std::mutex> lock(cacheMutex_);
  auto& mutex = making_[language];
  if (!mutex) mutex = std::make_unique<std::mutex>();
  // Entries are never removed, so the reference stays valid after the cache lock is released.
  return *mutex;
}

std::shared_ptr<const PreparedBoard> BoardBook::existingBoard(const std::string& language, int64_t window) {
  Key key{language, window};
  if (auto board = cached(key)) return board;
  auto stored = storage_.findBoard(language, window);
  if (!stored) return nullptr;
  auto board = PreparedBoard::fromStored(language, window, *stored);
  if (board) remember(board);
  return board;
}

std::shared_ptr<const PreparedBoard> BoardBook::boardFor(const std::string& language, int64_t window) {
  if (auto board = existingBoard(language, window)) return board;
  std::lock_guard<std::mutex> making(makingMutex(language));
  // Another thread may have made it while this one waited.
  if (auto board = existingBoard(language, window)) return board;
  auto made = source_.make(language, seedFor(language, window));
  if (!made) return nullptr;
  auto board = PreparedBoard::fromBoard(language, window, std::move(*made));
  // When storing fails, a board already in storage is served if there is one; the new one is
  // neither cached nor announced.
  if (!storage_.storeBoard(language, window, board->stored())) return existingBoard(language, window);
  remember(board);
  // The listener runs with the language's making mutex held, so it must not request an unmade
  // board of that language.
  if (onNewBoard_) onNewBoard_(*board);
  return board;
}

void BoardBook::prepareAhead(const std::string& language, int64_t window) {
  if (cached({language, window})) return;
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    Key key{language, window};
    if (std::find(queue_.begin(), queue_.end(), key) != queue_.end()) return;
    queue_.push_back(std::move(key));
  }
  queueReady_.notify_one();
}

void BoardBook::backgroundLoop() {
  std::unique_lock<std::mutex> lock(queueMutex_);
  for (;;) {
    queueReady_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    Key key = queue_.front();
    lock.unlock();
    boardFor(key.first, key.second);
    lock.lock();
    // The key stays at the front while its board is made, so prepareAhead still sees it and adds
    // no duplicate. Others only append, so the front is still this key.
    queue_.pop_front();
  }
}

}  // namespace server
