/*
 * Takes a request from host name and body text to one JSON reply. handle() checks the language,
 * the document and the identity before it touches storage, and ensurePlayer() then finds or
 * creates the sender's record. Only after that do the commands run, one after another through the
 * command table, sharing a single RequestContext. Handlers return finished JSON text, which is
 * joined here under the command names.
 */
#include "server/commands/CommandDispatcher.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <vector>

#include "server/commands/Commands.h"
#include "server/commands/Render.h"
#include "server/core/Languages.h"
#include "server/game/MatchRules.h"

namespace server {

namespace {

HttpReply errorReply(int status, const char* message) {
  return {status, render([&](JsonWriter& w) {
            w.StartObject();
            json::key(w, "error");
            json::write(w, message);
            w.EndObject();
          })};
}

std::string registrationTime(double now) {
  auto seconds = static_cast<std::time_t>(now);
  std::tm utc{};
  // gmtime_r fills the caller's struct, so threads do not share a buffer as they would with
  // gmtime. The time is UTC.
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
  return text;
}

// A first nick for a new player, made from his id.
std::string firstNick(const std::string& udid) {
  std::string tail;
  for (char c : udid) {
    // The id "ab-12cd9x" gives "PLAYERAB12CD": the dash is skipped and the loop stops at six
    // characters. An id without letters or digits gives plain "PLAYER".
    if (std::isalnum(static_cast<unsigned char>(c))) tail.push_back(static_cast<char>(std::toupper(c)));
    if (tail.size() == 6) break;
  }
  return "PLAYER" + tail;
}

}  // namespace

CommandDispatcher::CommandDispatcher(Services& services) : services_(services) {}

// Sets known only when a stored record was read and matches the identity just sent. After a failed
// identity update or for a new player it stays empty, yet the result is true and the request goes
// on.
bool CommandDispatcher::ensurePlayer(const Identity& identity, double now,
                                     std::optional<PlayerRecord>& known) {
  auto existing = services_.storage.findPlayer(identity.udid, Periods::at(now));
  if (existing) {
    // A request without a version keeps the stored one. The other three fields are compared as
    // sent, so an empty value replaces a stored one.
    bool changed = existing->gcid != identity.gcid || existing->nudid != identity.nudid ||
                   existing->agent != identity.agent ||
                   (!identity.version.empty() && existing->version != identity.version);
    if (changed) {
      std::string version = identity.version.empty() ? existing->version : identity.version;
      if (!services_.storage.updateIdentity(identity.udid, identity.gcid, identity.nudid, identity.agent,
                                            version))
        return true;  // the record stays as it was; it is read again when needed
      // The copy in memory is changed only after the write succeeded, so known agrees with
      // storage.
      existing->gcid = identity.gcid;
      existing->nudid = identity.nudid;
      existing->agent = identity.agent;
      existing->version = version;
    }
    known = std::move(existing);
    return true;
  }
  NewPlayer player;
  player.udid = identity.udid;
  player.nick = firstNick(identity.udid);
  player.gcid = identity.gcid;
  player.nudid = identity.nudid;
  player.agent = identity.agent;
  player.version = identity.version;
  player.registered = registrationTime(now);
  player.rating = rules::kStartRating;
  player.gems = services_.settings.startGems;
  player.stars = services_.settings.startStars;
  // The form avatarSave() reads: a key is an avatar number and the value 1 means owned.
  player.inventory = R"({"0":1,"1":1})";
  if (!services_.storage.createPlayer(player)) return false;
  services_.registeredPlayers.invalidate();
  return true;
}

HttpReply CommandDispatcher::handle(const std::string& host, const std::string& body) {
  auto language = languages::fromHost(host);
  if (!language) return errorReply(404, "unknown language");

  rapidjson::Document document;
  document.Parse<json::kRequestParseFlags>(body.c_str(), body.size());
  if (document.HasParseError() || !document.IsObject()) return errorReply(400, "malformed request");
  const auto* commands = json::member(&document, "commands");
  if (!commands || !commands->IsArray()) return errorReply(400, "no commands");
  // Checked before the player is looked up, so an oversized request costs no storage work.
  if (commands->Size() > kCommandsLimit) return errorReply(400, "too many commands");

  const auto* parameters = json::member(&document, "parameters");
  Identity identity;
  auto udid = json::string(parameters, "udid", 128);
  if (!udid || udid->empty()) return errorReply(400, "no player id");
  identity.udid = *udid;
  // A missing field is fine and leaves the target as it was; one that is present but cannot be
  // read as a string within the limit fails the whole request.
  auto optional = [&](const char* key, size_t limit, std::string& into) {
    const auto* value = json::member(parameters, key);
    if (!value) return true;
    auto text = json::string(parameters, key, limit);
    if (!text) return false;
    into = *text;
    return true;
  };
  if (!optional("agent", 256, identity.agent) || !optional("gcid", 128, identity.gcid) ||
      !optional("nudid", 128, identity.nudid) || !optional("version", 64, identity.version))
    return errorReply(400, "malformed identity");

  // The clock is read once, so all commands of a request agree on the time even when a window ends
  // meanwhile.
  double now = services_.clock.nowSeconds();
  std::optional<PlayerRecord> known;
  if (!ensurePlayer(identity, now, known)) return errorReply(503, "storage unavailable");
  services_.activity.seen(identity.udid, now);

  RequestContext request(services_.storage, *language, identity, now, std::move(known));
  const CommandTable& table = commandTable();
  // One member per command name, in the order the names first appear.
  std::vector<std::pair<std::string, std::string>> members;
  for (const auto& command : commands->GetArray()) {
    auto name = json::string(&command, "function", 32);
    if (!name) continue;
    auto handler = table.find(*name);
    if (handler == table.end()) continue;
    const auto* commandParameters = json::member(&command, "parameters");
    // Handlers get either an object or null, never an array or a bare value.
    if (commandParameters && !commandParameters->IsObject()) commandParameters = nullptr;
    std::string reply = handler->second(services_, request, commandParameters);
    // An empty reply means the command gets no member at all, as when highScoreList() finds no
    // player.
    if (reply.empty()) continue;
    // A command sent twice runs twice, but a repeated name would make a doubtful JSON object, so
    // the later reply takes the earlier one's place. A, B, A gives A with its second reply, then
    // B.
    auto existing =
        std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.first == *name; });
    if (existing != members.end())
      existing->second = std::move(reply);
    else
      members.emplace_back(*name, std::move(reply));
  }

  HttpReply reply;
  reply.body.reserve(256);
  reply.body.push_back('{');
  for (size_t i = 0; i < members.size(); ++i) {
    if (i) reply.body.push_back(',');
    // The name goes through the writer for quoting and escaping, while the handler's text is added
    // unchanged and so must be one complete JSON value.
    reply.body += render([&](JsonWriter& w) { json::write(w, members[i].first); });
    reply.body.push_back(':');
    reply.body += members[i].second;
  }
  reply.body.push_back('}');
  return reply;
}

}  // namespace server
