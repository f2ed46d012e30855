// "ServerInfo", "UserInfo", "NewsInfo", "VersionInfo".
#include "server/commands/Commands.h"
#include "server/commands/PlayerJson.h"
#include "server/commands/Render.h"

namespace server {

namespace {

// The figures are gathered before rendering starts, so the lambda only formats values already at
// hand.
std::string serverInfo(Services& s, RequestContext& r, const rapidjson::Value*) {
  int64_t online = s.activity.onlineCount(r.now);
  // The storage count runs under the cache's mutex, so simultaneous requests share one count.
  // Taken at second 100, it is reused at 104 and taken again at 105.
  int64_t registered = s.registeredPlayers.get(r.now, [&] { return s.storage.playerCount(); });
  // The language is compared first, so WordNet is asked only for English; otherwise the client
  // gets an empty service name.
  bool dictionary = r.language == "EN" && s.wordNet.available();
  return render([&](JsonWriter& w) {
    w.StartObject();
    json::key(w, "serverStatus");
    w.Int(1);
    json::key(w, "onlineUserCount");
    w.Int64(online);
    json::key(w, "serverMessage");
    json::write(w, s.settings.serverMessage);
    json::key(w, "serverTime");
    w.Double(r.now);
    json::key(w, "registeredUserCount");
    w.Int64(registered);
    json::key(w, "minimumRequiredVersion");
    json::write(w, s.settings.minimumRequiredVersion);
    json::key(w, "dictionaryService");
    json::write(w, dictionary ? "wordnet" : "");
    w.EndObject();
  });
}

// A record that cannot be read gives an empty string instead of a JSON document. The pointer leads
// into the request context and stays valid until playerChanged is called.
std::string userInfo(Services&, RequestContext& r, const rapidjson::Value*) {
  const PlayerRecord* player = r.player();
  if (!player) return {};
  return render([&](JsonWriter& w) { writeUserInfo(w, *player); });
}

std::string newsInfo(Services&, RequestContext&, const rapidjson::Value*) { return R"({"items":[]})"; }

std::string versionInfo(Services& s, RequestContext& r, const rapidjson::Value*) {
  CatalogueVersions v = s.catalogue.versions(r.language);
  return render([&](JsonWriter& w) {
    w.StartObject();
    json::key(w, "stringsVersion");
    w.Int(v.strings);
    json::key(w, "shopVersion");
    w.Int(v.shop);
    json::key(w, "levelsVersion");
    w.Int(v.levels);
    json::key(w, "boardVersion");
    w.Int(v.boards);
    json::key(w, "upgradeVersion");
    w.Int(v.upgrades);
    w.EndObject();
  });
}

}  // namespace

// The handlers are local to this file, so this table is how the rest of the server reaches them.
void addSessionCommands(CommandTable& t) {
  t["ServerInfo"] = serverInfo;
  t["UserInfo"] = userInfo;
  t["NewsInfo"] = newsInfo;
  t["VersionInfo"] = versionInfo;
}

}  // namespace server
