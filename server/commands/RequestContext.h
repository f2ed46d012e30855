#pragma once

#include <optional>
#include <string>

#include "server/core/Periods.h"
#include "server/storage/Records.h"
#include "server/storage/Storage.h"

namespace server {

// The identity block every request document ends with.
struct Identity {
  std::string agent;
  std::string gcid;
  std::string udid;
  std::string nudid;
  std::string version;
};

// One request being answered: its language, sender and moment, and the sender's record,
// read once and read again after a command changed it.
class RequestContext {
 public:
  // `known`: the sender's record when it has just been read.
  RequestContext(Storage& storage, std::string language, Identity identity, double now,
                 std::optional<PlayerRecord> known = std::nullopt)
      : language(std::move(language)),
        identity(std::move(identity)),
        now(now),
        periods(Periods::at(now)),
        storage_(storage),
        player_(std::move(known)) {}

  const std::string language;
  const Identity identity;
  const double now;
  const Periods periods;

  // The sender's record; null only when storage fails.
  const PlayerRecord* player() {
    if (!player_) player_ = storage_.findPlayer(identity.udid, periods);
    return player_ ? &*player_ : nullptr;
  }
  void playerChanged() { player_.reset(); }

 private:
  Storage& storage_;
  std::optional<PlayerRecord> player_;
};

}  // namespace server
