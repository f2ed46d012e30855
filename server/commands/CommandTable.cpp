/*
 * Builds the table of command names from the four command groups, once and on first use, and makes
 * the small status reply that many commands share.
 */
#include "server/commands/Commands.h"
#include "server/commands/Render.h"

namespace server {

const CommandTable& commandTable() {
  // C++ runs this initialiser once even when threads arrive together; the table is const
  // afterwards, so lookups need no lock.
  static const CommandTable table = [] {
    CommandTable t;
    addSessionCommands(t);
    addMatchCommands(t);
    addCatalogueCommands(t);
    addPlayerCommands(t);
    return t;
  }();
  return table;
}

std::string statusReply(const char* status) {
  return render([&](JsonWriter& w) {
    w.StartObject();
    json::key(w, "status");
    json::write(w, status);
    w.EndObject();
  });
}

}  // namespace server
