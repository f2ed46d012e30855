#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "server/game/BoardBook.h"

namespace server {

// Gets every language ready before its first player: on a few threads of its own it asks for
// each language's board of the given window, which reads the language's dictionary and makes
// the board, and then gives the memory the dictionary's build no longer needs back to the
// system. The server answers meanwhile; a player who comes first only waits for his language.
class LanguageWarmUp {
 public:
  LanguageWarmUp(BoardBook& boards, std::vector<std::string> languages, int64_t window, int threads);
  // Stops after the languages being prepared.
  ~LanguageWarmUp();
  LanguageWarmUp(const LanguageWarmUp&) = delete;
  LanguageWarmUp& operator=(const LanguageWarmUp&) = delete;

  // Languages done so far (with a board or without a dictionary).
  int done() const { return done_.load(); }
  bool finished() const { return done() == static_cast<int>(languages_.size()); }

 private:
  void run();

  BoardBook& boards_;
  const std::vector<std::string> languages_;
  const int64_t window_;
  std::atomic<size_t> next_{0};
  std::atomic<int> done_{0};
  std::atomic<bool> stopping_{false};
  std::vector<std::thread> threads_;
};

}  // namespace server
