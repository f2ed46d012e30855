#pragma once

#include <map>
#include <memory>
#include <mutex>

#include "server/game/BoardSource.h"

namespace server {

// Boards from the board maker of each language, each maker loaded on first use.
class BoardMakerSource : public BoardSource {
 public:
  std::optional<Board> make(const std::string& language, uint64_t seed) override;

 private:
  struct Entry {
    std::mutex mutex;  // a maker makes one board at a time
    std::unique_ptr<BoardMaker> maker;
    bool loaded = false;
  };
  Entry& entryFor(const std::string& language);

  std::mutex mutex_;
  std::map<std::string, std::unique_ptr<Entry>> entries_;
};

}  // namespace server
