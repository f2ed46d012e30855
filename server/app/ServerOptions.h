#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/app/GameServer.h"

namespace server {

// The command line of tavlo-server.
struct CommandLine {
  GameServerOptions options;
  bool help = false;
};

// None, with the reason in error, for an unknown option or a bad value.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& arguments, std::string* error);
std::string helpText();
// Where the server keeps its data unless told otherwise: $XDG_DATA_HOME/tavlo/server or
// ~/.local/share/tavlo/server.
std::string defaultDataFolder();

}  // namespace server
