#pragma once

#include <map>
#include <string>

#include <rapidjson/document.h>

#include "server/commands/RequestContext.h"
#include "server/commands/Services.h"

namespace server {

// A command answers with the JSON text of its reply member.
using CommandHandler = std::string (*)(Services& services, RequestContext& request,
                                       const rapidjson::Value* parameters);
using CommandTable = std::map<std::string, CommandHandler>;

void addSessionCommands(CommandTable& table);
void addMatchCommands(CommandTable& table);
void addCatalogueCommands(CommandTable& table);
void addPlayerCommands(CommandTable& table);

// Every command the server answers, by its "function" name.
const CommandTable& commandTable();

// A reply member {"status": ...} for commands whose answer is only a status.
std::string statusReply(const char* status);

}  // namespace server
