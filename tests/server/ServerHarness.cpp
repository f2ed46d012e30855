/*
 * Runs a real game server inside the test process and speaks HTTP to it. Starting builds the
 * server from the harness's clock, board source and data folder; a restart or a change of records
 * destroys the running server first, so the next one reads what was stored. The client wraps
 * commands and its identity in one JSON document, posts it and returns the parsed reply. Earning
 * XP chains such requests with steps of the clock.
 */
#include "ServerHarness.h"

#include <gtest/gtest.h>

#include "server/storage/SqliteConnection.h"

namespace server_test {

std::optional<server::Board> FixedBoards::make(const std::string& language, uint64_t seed) {
  // A refused language returns before the counter, so made counts only boards that were really
  // produced.
  if (englishOnly && language != "EN") return std::nullopt;
  made.fetch_add(1);
  server::Board board;
  // Each letter takes four bits of the seed, lowest first, giving A to P. Seed 0x21 yields B, then
  // C, then fourteen times A; sixteen letters use all 64 bits.
  for (int i = 0; i < 16; ++i) board.letters.push_back(static_cast<char>('A' + (seed >> (i * 4)) % 16));
  auto word = [](const char* text, int category, int stars, int bonusStars, double weight, const char* hint) {
    return server::BoardWord{text, category, stars, bonusStars, weight, hint};
  };
  board.words = {word("CAT", 1, 0, 1, 1.0, ""),    word("DOG", 1, 0, 1, 1.0, ""),
                 word("EAR", 1, 0, 1, 1.0, ""),    word("BIRD", 1, 0, 2, 2.0, "it flies"),
                 word("FISH", 1, 0, 2, 2.0, ""),   word("TOAST", 2, 0, 3, 3.0, ""),
                 word("GOBLIN", 3, 1, 4, 2.0, ""), word("DOGFISH", 3, 2, 5, 1.0, "a small shark")};
  return board;
}

bool Reply::has(const char* member) const { return document.IsObject() && document.HasMember(member); }

const rapidjson::Value& Reply::operator[](const char* member) const {
  // Static, so that the returned reference stays valid after a missing member has been reported as
  // a failure.
  static const rapidjson::Value none;
  if (!has(member)) {
    ADD_FAILURE() << "reply has no member " << member << ": " << body;
    return none;
  }
  return document[member];
}

TestClient::TestClient(int port, std::string udid, std::string language)
    : http_("127.0.0.1", port), udid_(std::move(udid)), host_(language + ".localhost") {
  http_.set_keep_alive(true);
  http_.set_tcp_nodelay(true);
  http_.set_read_timeout(20, 0);
}

Reply TestClient::sendRaw(const std::string& body, const std::string& host) {
  Reply reply;
  auto response = http_.Post("/command", {{"Host", host}}, body, "application/json");
  if (!response) {
    ADD_FAILURE() << "no response";
    return reply;
  }
  reply.status = response->status;
  reply.body = response->body;
  // Text that is not JSON leaves the document without an object, and has() then answers false for
  // every member.
  reply.document.Parse(reply.body.c_str(), reply.body.size());
  return reply;
}

// Parameters are inserted as raw JSON, so the caller must pass a valid value. Names and ids are
// not escaped and must need no escaping.
Reply TestClient::send(const std::vector<Command>& commands, bool withVersion) {
  std::string body = R"({"commands":[)";
  for (size_t i = 0; i < commands.size(); ++i) {
    if (i) body += ",";
    body += R"({"function":")" + commands[i].function + "\"";
    if (!commands[i].parameters.empty()) body += R"(,"parameters":)" + commands[i].parameters;
    body += "}";
  }
  body += R"(],"parameters":{"agent":"tavlo-test","gcid":"","udid":")" + udid_ + R"(","nudid":"n-)" + udid_ +
          "\"";
  if (withVersion) body += R"(,"version":"1.0.0")";
  body += "}}";
  return sendRaw(body, host_);
}

// The game id is written with ".0", so 15000000 arrives as a JSON floating-point number and not as
// an integer.
std::string Result::json(bool light) const {
  char text[512];
  std::snprintf(
      text, sizeof text,
      R"({"ssid":"%s","gameID":%lld.0,"classicScore":%g,"rationalScore":%g,"idealistScore":%g,)"
      R"("survivalScore":%d,"XP":%d,"gameMode":%d,"gemUsed":%d,"CDS":"1|0|0",%s"longestWord":"%s"})",
      ssid.c_str(), static_cast<long long>(gameId), classic, rational, idealist, survival, xp, mode, gemUsed,
      light ? R"("light":0,)" : "", longestWord.c_str());
  return text;
}

void ServerHarness::earnXP(TestClient& client, int windows, int xp) {
  for (int i = 0; i < windows; ++i) {
    Reply info = client.send({{"GameInfo", ""}});
    Result r;
    // Taken from the server's reply, so the result belongs to the window in which the clock
    // stands.
    r.gameId = info["GameInfo"]["gameID"].GetInt64();
    r.classic = FixedBoards::kMaxClassic;
    r.rational = FixedBoards::kWordCount;
    r.xp = xp;
    r.longestWord = "DOGFISH";
    Reply submitted = client.send({{"SubmitGame", r.json(false)}});
    EXPECT_STREQ(submitted["SubmitGame"]["submitResult"].GetString(), "OK") << "window " << r.gameId;
    // A window lasts 120 seconds, so this reaches the next one at the same offset, 10 seconds in
    // by default.
    clock.advance(120);
  }
}

ServerHarness::ServerHarness(int opponents, bool warmUp) : opponents_(opponents), warmUp_(warmUp) { start(); }

// The server was given the clock and the boards by reference, so it has to end before them.
ServerHarness::~ServerHarness() { server_.reset(); }

void ServerHarness::start(int port) {
  server::GameServerOptions options;
  options.dataFolder = data.path() + "/server";
  options.assetsFolder = server::GameServerOptions::defaultAssetsFolder();
  options.opponents = opponents_;
  options.http.port = port;
  options.http.threads = 16;
  options.warmUpThreads = warmUp_ ? 2 : 0;
  std::string error;
  server_ = server::GameServer::create(options, clock, boards, &error);
  ASSERT_TRUE(server_) << error;
  ASSERT_GT(server_->start(), 0);
}

void ServerHarness::restart() {
  server_.reset();
  start();
}

void ServerHarness::changeRecords(const std::string& sql) {
  // Read before the reset, since port() asks the running server.
  const int previous = port();
  server_.reset();
  {
    // The block closes this connection before the server opens the database again.
    server::SqliteConnection db;
    ASSERT_TRUE(db.open(server::GameServerOptions::databaseFile(data.path() + "/server"), false));
    ASSERT_TRUE(db.execute(sql.c_str())) << sql;
  }
  start(previous);
}

}  // namespace server_test
