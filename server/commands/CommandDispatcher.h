#pragma once

#include <optional>
#include <string>

#include "server/commands/Services.h"
#include "server/storage/Records.h"

namespace server {

struct HttpReply {
  int status = 200;
  std::string body;
};

// Answers one request document: reads the identity block, makes sure the sender is a
// known player, runs every command in order and puts the reply members together. Bad
// input gives an error reply; unknown commands are left unanswered.
class CommandDispatcher {
 public:
  static constexpr size_t kCommandsLimit = 32;

  explicit CommandDispatcher(Services& services);
  HttpReply handle(const std::string& host, const std::string& body);

 private:
  // Finds or creates the sender's record; false on a storage failure. `known` is the record
  // as stored when it was read here (a new player is read again when first needed).
  bool ensurePlayer(const struct Identity& identity, double now, std::optional<PlayerRecord>& known);
  Services& services_;
};

}  // namespace server
