#pragma once

#include <string>

#include "commands/Services.h"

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
  bool ensurePlayer(const struct Identity& identity, double now);
  Services& services_;
};

}  // namespace server
