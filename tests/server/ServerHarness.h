#pragma once

#include <httplib.h>
#include <rapidjson/document.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "server/app/GameServer.h"
#include "server/core/Clock.h"
#include "server/game/BoardSource.h"
#include "tests/support/TempDir.h"

namespace server_test {

// Boards worked out by hand, so that tests know every board's maxima. The letters depend on
// the seed (a window's board can be told from the next one); the words are always these.
class FixedBoards : public server::BoardSource {
 public:
  std::optional<server::Board> make(const std::string& language, uint64_t seed) override;
  // Classic points of all words: 1 + 1 + 1 + 3 + 3 + 7 + 13 + 21.
  static constexpr int kMaxClassic = 50;
  static constexpr int kWordCount = 8;
  std::atomic<int> made{0};
  bool englishOnly = true;
};

// One command of a request: its name and the JSON text of its parameters ("" for none).
struct Command {
  std::string function;
  std::string parameters;
};

// A reply as the client receives it. Replies are read here with RapidJSON; the members keep
// the client's field names, so the same checks can run through the client's response kinds.
struct Reply {
  int status = 0;
  std::string body;
  rapidjson::Document document;

  bool has(const char* member) const;
  const rapidjson::Value& operator[](const char* member) const;
};

// A player's device: one kept-alive connection and the identity block of its requests.
class TestClient {
 public:
  TestClient(int port, std::string udid, std::string language = "EN");
  Reply send(const std::vector<Command>& commands, bool withVersion = true);
  Reply sendRaw(const std::string& body, const std::string& host = "EN.localhost");
  const std::string& udid() const { return udid_; }

 private:
  httplib::Client http_;
  std::string udid_;
  std::string host_;
};

// The result block of "SubmitGame" and "ResultList".
struct Result {
  int64_t gameId = 0;
  int mode = 1;
  double classic = 0;
  double rational = 0;
  double idealist = 95000;
  int survival = 0;
  int xp = 0;
  int gemUsed = 0;
  std::string longestWord;
  std::string ssid = "home-network";
  std::string json(bool light) const;
};

// A game server on a loopback port of its own, over a fresh data folder, on a clock the test
// moves. Starts 10 seconds into window 15000000.
class ServerHarness {
 public:
  static constexpr int64_t kFirstWindow = 15000000;
  static constexpr double kStart = 120.0 * kFirstWindow + 10;

  // warmUp: the languages' boards are made at start, in the background, as the program does;
  // off by default so that a test knows when each board is made.
  explicit ServerHarness(int opponents = 0, bool warmUp = false);
  ~ServerHarness();
  // Stops the server and starts a new one over the same data folder (on a new port).
  void restart();
  // Changes the stored records as matches would have (the server keeps players in memory, so
  // it is stopped for the change and started again on its port, where the game still sends).
  void changeRecords(const std::string& sql);
  int port() const { return server_->port(); }
  server::GameServer& server() { return *server_; }
  TestClient client(const std::string& udid, const std::string& language = "EN") {
    return TestClient(port(), udid, language);
  }
  // Plays `windows` windows from the current one on, each with an accepted result worth `xp`
  // (the most a match on the fixed board may give is 390), so that the player reaches a level.
  // The clock ends as far into the window after the last as it was into the first.
  void earnXP(TestClient& client, int windows, int xp = 350);

  server::ManualClock clock{kStart};
  FixedBoards boards;
  testing_support::TempDir data;

 private:
  void start(int port = 0);
  int opponents_;
  bool warmUp_;
  std::unique_ptr<server::GameServer> server_;
};

}  // namespace server_test
