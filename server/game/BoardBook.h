#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "server/game/BoardSource.h"
#include "server/game/PreparedBoard.h"
#include "server/storage/Storage.h"

namespace server {

// The boards of every language's windows. A window's board is made once (by a seed drawn
// from the language and the window), stored, and then served to every player of the window,
// also after a restart. The next window's board is made in the background while the current
// one is being played, so the hand-over never waits for the board maker.
class BoardBook {
 public:
  // Called once for each board this book made and stored (the practice players play it).
  using NewBoardListener = std::function<void(const PreparedBoard&)>;

  BoardBook(Storage& storage, BoardSource& source, NewBoardListener onNewBoard);
  ~BoardBook();
  BoardBook(const BoardBook&) = delete;
  BoardBook& operator=(const BoardBook&) = delete;

  // The window's board, made now when nobody made it before; null when the language has no
  // dictionary or storage failed.
  std::shared_ptr<const PreparedBoard> boardFor(const std::string& language, int64_t window);
  // The board only when it was made already.
  std::shared_ptr<const PreparedBoard> existingBoard(const std::string& language, int64_t window);
  // Makes the board on the background thread unless it is made already.
  void prepareAhead(const std::string& language, int64_t window);

  static uint64_t seedFor(const std::string& language, int64_t window);

 private:
  using Key = std::pair<std::string, int64_t>;
  std::shared_ptr<const PreparedBoard> cached(const Key& key);
  void remember(const std::shared_ptr<const PreparedBoard>& board);
  std::mutex& makingMutex(const std::string& language);
  void backgroundLoop();

  Storage& storage_;
  BoardSource& source_;
  NewBoardListener onNewBoard_;

  std::mutex cacheMutex_;
  std::map<Key, std::shared_ptr<const PreparedBoard>> cache_;
  std::map<std::string, std::unique_ptr<std::mutex>> making_;

  std::mutex queueMutex_;
  std::condition_variable queueReady_;
  std::deque<Key> queue_;
  bool stopping_ = false;
  std::thread background_;
};

}  // namespace server
