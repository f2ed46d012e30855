// The server program killed with SIGKILL while players are being answered: a new one over the
// same data folder has every player, nick, purchase and result that was acknowledged.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <rapidjson/document.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

// tavlo-server as a child process; its port is read from the line it prints once listening.
class ServerProcess {
 public:
  // The child's standard output goes into a pipe, and the constructor returns once the port has
  // been read from it. If the pipe fails or the program ends without printing its line, the port
  // stays 0, which the test checks for.
  explicit ServerProcess(const std::string& data) {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      execl(TAVLO_SERVER_PROGRAM, TAVLO_SERVER_PROGRAM, "--host", "127.0.0.1", "--port", "0", "--data",
            data.c_str(), "--opponents", "0", "--warm-up", "0", static_cast<char*>(nullptr));
      // Reached only when execl fails. Unlike exit, _exit does not run the exit handlers or flush
      // the buffers copied from the test process.
      _exit(127);
    }
    // The parent has to drop its own writing end: while that is open, fgets would never see the
    // end of the output and would block for good if the child died without its line.
    close(out[1]);
    std::FILE* lines = fdopen(out[0], "r");
    char line[512];
    // Blocks until the server has printed its line (or ended without it).
    while (lines && std::fgets(line, sizeof line, lines))
      if (std::sscanf(line, "tavlo-server listening on 127.0.0.1:%d", &port_) == 1) break;
    if (lines) std::fclose(lines);
  }
  ~ServerProcess() { kill(SIGTERM); }
  int port() const { return port_; }
  // Sends the signal and waits until the child is gone, so its data folder is no longer in use on
  // return. Resetting pid_ makes a second call do nothing, such as the destructor's after an
  // explicit SIGKILL. The check at the top also matters because ::kill with pid -1 would signal
  // every process it may reach.
  void kill(int signal) {
    if (pid_ <= 0) return;
    ::kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

// A flag is set only when the server answered "OK" to that step; the checks after the restart
// demand nothing more than what these flags say.
struct Player {
  std::string udid, nick;
  bool nickSaved = false, bought = false, submitted = false;
};

std::string request(const std::string& udid, const std::string& commands) {
  return R"({"commands":[)" + commands + R"(],"parameters":{"agent":"kill-test","gcid":"","udid":")" + udid +
         R"(","nudid":"","version":"1.0.0"}})";
}

// The status of the command's reply, "" when there was no reply.
std::string statusOf(httplib::Client& http, const std::string& body, const char* command, const char* field) {
  auto response = http.Post("/command", {{"Host", "EN.localhost"}}, body, "application/json");
  if (!response || response->status != 200) return "";
  rapidjson::Document reply;
  reply.Parse(response->body.c_str());
  // An answer without the expected string field counts as no reply, as does a status other than
  // 200, so the caller never takes it for an acknowledgement.
  if (!reply.IsObject() || !reply.HasMember(command) || !reply[command].HasMember(field) ||
      !reply[command][field].IsString())
    return "";
  return reply[command][field].GetString();
}

// The game id is written as a decimal number: 100 becomes 100.0. The same game gives the same text
// each time, which lets the test send a result again after the restart.
std::string result(int64_t game) {
  return R"({"ssid":"kill","gameID":)" + std::to_string(game) +
         R"(.0,"classicScore":1,"rationalScore":1,"idealistScore":95000,"survivalScore":0,"XP":1,)"
         R"("gameMode":1,"gemUsed":0,"CDS":"1|0|0","longestWord":"CAT"})";
}

// Runs in three stages: players write through the first server, it is killed in the middle of
// that, and a second one over the same folder is asked about each acknowledged step.
TEST(Kill, NothingAcknowledgedIsLost) {
  testing_support::TempDir data;
  ServerProcess first(data.path());
  ASSERT_GT(first.port(), 0);
  int64_t game = 0;
  {
    httplib::Client http("127.0.0.1", first.port());
    auto info = http.Post("/command", {{"Host", "EN.localhost"}},
                          request("kill-warm-up", R"({"function":"GameInfo"})"), "application/json");
    ASSERT_TRUE(info);
    rapidjson::Document reply;
    reply.Parse(info->body.c_str());
    ASSERT_TRUE(reply.IsObject() && reply.HasMember("GameInfo") && reply["GameInfo"]["gameID"].IsNumber())
        << info->body;
    // Results are submitted for the game the server itself names as current.
    game = static_cast<int64_t>(reply["GameInfo"]["gameID"].GetDouble());
  }

  // Players write from several threads until the server is killed under them; each thread
  // stops at its first unanswered request, or after a bounded number of players.
  constexpr int kThreads = 8, kPlayersPerThread = 400, kKillAfter = 300;
  // One list per thread, made up front. Each thread appends only to its own and the test reads
  // them after the join, so they need no lock; the mutex covers just the two counters.
  std::vector<std::vector<Player>> players(kThreads);
  std::mutex mutex;
  std::condition_variable enough;
  int acknowledged = 0, finished = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      // Its destructor counts the thread as finished on each way out, the early return included.
      // Without that the main thread could wait forever once the players had stopped short of the
      // number needed.
      struct Finished {
        std::mutex& mutex;
        std::condition_variable& enough;
        int& finished;
        ~Finished() {
          {
            std::lock_guard<std::mutex> lock(mutex);
            ++finished;
          }
          enough.notify_all();
        }
      } done{mutex, enough, finished};
      httplib::Client http("127.0.0.1", first.port());
      http.set_keep_alive(true);
      http.set_read_timeout(20, 0);
      for (int k = 0; k < kPlayersPerThread; ++k) {
        // Thread 3, player 17 becomes "kill-3-17" with nick "KILL3N17". No two players share a
        // nick, so none is turned down for being taken by another.
        Player p{"kill-" + std::to_string(t) + "-" + std::to_string(k),
                 "KILL" + std::to_string(t) + "N" + std::to_string(k)};
        std::string nick = statusOf(
            http, request(p.udid, R"({"function":"NickSave","parameters":{"nick":")" + p.nick + "\"}}"),
            "NickSave", "status");
        p.nickSaved = nick == "OK";
        std::string bought = statusOf(
            http,
            request(
                p.udid,
                R"({"function":"ValuableSave","parameters":{"gemChange":-10,"starChange":0,"productID":1006,)"
                R"("awardLevel":-1,"inventory":"{\"sNickChange\":1}"}})"),
            "ValuableSave", "status");
        p.bought = bought == "OK";
        std::string submitted =
            statusOf(http, request(p.udid, R"({"function":"SubmitGame","parameters":)" + result(game) + "}"),
                     "SubmitGame", "submitResult");
        p.submitted = submitted == "OK";
        // Any non-empty status counts as an answer, even a refusal; only silence stops the thread.
        const bool answered = !nick.empty() && !bought.empty() && !submitted.empty();
        // Stored even when a request went unanswered: if the nick was saved and the server died
        // during the purchase, the nick must still be there afterwards.
        players[t].push_back(p);
        {
          std::lock_guard<std::mutex> lock(mutex);
          if (answered) ++acknowledged;
        }
        enough.notify_all();
        if (!answered) return;
      }
    });
  bool enoughAcknowledged = false;
  {
    std::unique_lock<std::mutex> lock(mutex);
    // Every thread may also have stopped before (the server failing them).
    enough.wait(lock, [&] { return acknowledged >= kKillAfter || finished == kThreads; });
    // Taken under the lock and before the kill, because the threads may go on raising the count
    // until the server is gone.
    enoughAcknowledged = acknowledged >= kKillAfter;
  }
  // SIGKILL cannot be caught, so the server gets no chance to write anything out on its way down.
  // The threads are still sending, and their next request fails and ends them.
  first.kill(SIGKILL);
  for (auto& thread : threads) thread.join();
  // Comes after the joins on purpose: a failed ASSERT returns from the test, and destroying
  // threads that are still joinable would terminate the program.
  ASSERT_TRUE(enoughAcknowledged) << "the players stopped before the server was killed";

  ServerProcess second(data.path());
  ASSERT_GT(second.port(), 0);
  httplib::Client http("127.0.0.1", second.port());
  int checked = 0;
  for (const auto& list : players)
    for (const Player& p : list) {
      // Nothing was promised to this player, so either outcome is right.
      if (!p.nickSaved && !p.bought && !p.submitted) continue;
      auto response = http.Post("/command", {{"Host", "EN.localhost"}},
                                request(p.udid, R"({"function":"UserInfo"})"), "application/json");
      ASSERT_TRUE(response);
      rapidjson::Document reply;
      reply.Parse(response->body.c_str());
      ASSERT_TRUE(reply.IsObject() && reply.HasMember("UserInfo")) << response->body;
      const auto& user = reply["UserInfo"];
      if (p.nickSaved) {
        EXPECT_EQ(std::string(user["nick"].GetString()), p.nick) << p.udid;
      }
      if (p.bought) {
        // The purchase took 10 gems, so 40 means 50 before it. A lost purchase would show 50, one
        // applied twice 30.
        EXPECT_EQ(user["gems"].GetInt64(), 40) << p.udid;
      }
      // The result was worth 1 XP. Sending it again must be answered "duplicate", which shows that
      // the result itself was kept and not just its effect on the player.
      if (p.submitted) {
        EXPECT_GE(user["XP"].GetDouble(), 1) << p.udid;
        EXPECT_EQ(
            statusOf(http, request(p.udid, R"({"function":"SubmitGame","parameters":)" + result(game) + "}"),
                     "SubmitGame", "submitResult"),
            "duplicate")
            << p.udid;
      }
      ++checked;
    }
  // Keeps the test from passing with hardly anything compared.
  EXPECT_GE(checked, kKillAfter);
}

}  // namespace
