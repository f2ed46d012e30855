// Load figure of the game server: many players at once on loopback, each over one kept-alive
// connection, asking for the server info (the cheapest command), submitting results and
// fetching result lists. Prints requests per second and latency percentiles of each, and the
// resident memory of the server: it runs as a tavlo-server process of its own, over a data
// folder enrolled here, so the load generator's threads and buffers are not counted.
//   tavlo-server-load [--players N] [--seconds S] [--pool N] [--threads N] [--server PATH]
// The defaults are those of Options below (docs/server.md and scripts/server-load.sh give them).
#include <httplib.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <latch>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "server/app/GameServer.h"
#include "server/core/Clock.h"
#include "server/core/Json.h"
#include "server/core/WindowSchedule.h"
#include "server/game/BoardMakerSource.h"
#include "server/game/MatchRules.h"
#include "server/tools/LoadFailure.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kReadTimeoutSeconds = 30;

struct Options {
  int players = 200;
  double seconds = 5;
  int pool = 300;      // players per connection, each submitting once
  int threads = 128;   // the server's workers
  std::string server;  // the tavlo-server program; by default the one next to this tool
};

struct Phase {
  std::string name;
  long requests = 0;
  long failures = 0;
  double elapsed = 0;
  std::vector<double> latencies;  // milliseconds
};

std::string identity(const std::string& udid) {
  return R"(,"parameters":{"agent":"load","gcid":"","udid":")" + udid + R"(","nudid":"","version":"1.0"}})";
}

struct PlannedResult {
  std::string block;  // the result block without "light"
  std::string light;  // the same with "light"
};

// A plausible result on the board: a random handful of its words.
PlannedResult planResult(const server::Board& board, int64_t game, int mode, std::mt19937& random,
                         const std::string& ssid) {
  int found = 0, classic = 0;
  std::string longest;
  for (const auto& w : board.words) {
    if (random() % 4 != 0) continue;
    ++found;
    int letters = static_cast<int>(server::json::letterCount(w.text));
    classic += server::rules::classicPoints(letters);
    if (server::json::letterCount(longest) < static_cast<size_t>(letters)) longest = w.text;
  }
  const auto idealist = static_cast<double>(20000 + random() % 60000);
  char text[512];
  auto format = [&](const char* light) {
    std::snprintf(
        text, sizeof text,
        R"({"ssid":"%s","gameID":%lld.0,"classicScore":%d.0,"rationalScore":%d.0,"idealistScore":%g,)"
        R"("survivalScore":%d,"XP":%d,"gameMode":%d,"gemUsed":0,"CDS":"%d|0|0",%s"longestWord":"%s"})",
        ssid.c_str(), static_cast<long long>(game), classic, found, idealist, static_cast<int>(random() % 3),
        classic, mode, found, light, longest.c_str());
    return std::string(text);
  };
  return {format(""), format(R"("light":0,)")};
}

// Runs one phase: every connection sends the bodies it is given, in turn, until the time is
// up or it has sent each once (when once is set).
Phase run(const std::string& name, int port, const std::vector<std::vector<std::string>>& bodies,
          double seconds, bool once) {
  Phase phase;
  phase.name = name;
  std::atomic<long> failures{0};
  std::vector<std::vector<double>> latencies(bodies.size());
  std::vector<std::thread> threads;
  std::atomic<bool> reported{false};
  // Every connection is opened (and used once) before the clock starts: the figure is of
  // kept-alive connections, not of connection set-up.
  std::latch connected(static_cast<std::ptrdiff_t>(bodies.size()) + 1);
  Clock::time_point start, deadline;
  std::latch started(1);
  for (size_t t = 0; t < bodies.size(); ++t)
    threads.emplace_back([&, t] {
      httplib::Client http("127.0.0.1", port);
      http.set_keep_alive(true);
      http.set_tcp_nodelay(true);
      http.set_read_timeout(kReadTimeoutSeconds, 0);
      httplib::Headers headers{{"Host", "EN.localhost"}};
      http.Post("/command", headers, R"({"commands":[],"parameters":{"udid":"load-warm-up"}})",
                "application/json");
      connected.count_down();
      started.wait();
      for (size_t i = 0; Clock::now() < deadline; ++i) {
        if (once && i >= bodies[t].size()) break;
        const std::string& body = bodies[t][i % bodies[t].size()];
        auto sent = Clock::now();
        errno = 0;
        auto response = http.Post("/command", headers, body, "application/json");
        const int error = errno;
        const double took = std::chrono::duration<double>(Clock::now() - sent).count();
        latencies[t].push_back(took * 1000);
        if (!response || response->status != 200 || response->body.find("\"error\"") != std::string::npos ||
            (name == "SubmitGame" && response->body.find("\"OK\"") == std::string::npos)) {
          if (!reported.exchange(true))
            std::fprintf(stderr, "%s failed: %s\n", name.c_str(),
                         server::load::whatFailed(response, error, took, kReadTimeoutSeconds, port).c_str());
          failures++;
        }
      }
    });
  connected.arrive_and_wait();
  start = Clock::now();
  deadline = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  started.count_down();
  for (auto& thread : threads) thread.join();
  phase.elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  for (auto& list : latencies) phase.latencies.insert(phase.latencies.end(), list.begin(), list.end());
  phase.requests = static_cast<long>(phase.latencies.size());
  phase.failures = failures.load();
  std::sort(phase.latencies.begin(), phase.latencies.end());
  return phase;
}

// Resident memory of the process, in MB.
double residentMB(pid_t pid) {
  std::FILE* status = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
  if (!status) return 0;
  char line[256];
  double kb = 0;
  while (std::fgets(line, sizeof line, status))
    if (std::sscanf(line, "VmRSS: %lf kB", &kb) == 1) break;
  std::fclose(status);
  return kb / 1024;
}

double percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  size_t index = static_cast<size_t>(p * static_cast<double>(sorted.size() - 1));
  return sorted[index];
}

// A tavlo-server process on a free loopback port; stopped (SIGTERM) and waited for on destruction.
class ServerProcess {
 public:
  bool start(const std::string& program, const std::vector<std::string>& arguments, std::string* error) {
    int out[2];
    if (::pipe(out) != 0) return fail("pipe", error);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // No other thread runs here yet, so the child may do more than exec after the fork.
    pid_ = ::fork();
    if (pid_ == 0) {
      // The server stops with this tool, also when the tool is killed.
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      ::dup2(out[1], STDOUT_FILENO);
      ::close(out[0]);
      ::close(out[1]);
      ::execv(program.c_str(), argv.data());
      std::fprintf(stderr, "cannot run %s: %s\n", program.c_str(), std::strerror(errno));
      ::_exit(127);
    }
    ::close(out[1]);
    if (pid_ < 0) {
      ::close(out[0]);
      return fail("fork", error);
    }
    // The first line names the port; the pipe stays open so later output has a reader.
    output_ = ::fdopen(out[0], "r");
    char line[512];
    while (output_ && std::fgets(line, sizeof line, output_))
      if (std::sscanf(line, "tavlo-server listening on 127.0.0.1:%d,", &port_) == 1) return true;
    if (error) *error = program + " stopped before listening";
    return false;
  }
  ~ServerProcess() { stop(); }
  void stop() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
      pid_ = -1;
    }
    if (output_) std::fclose(output_);
    output_ = nullptr;
  }
  pid_t pid() const { return pid_; }
  int port() const { return port_; }

 private:
  static bool fail(const char* what, std::string* error) {
    if (error) *error = std::string(what) + ": " + std::strerror(errno);
    return false;
  }
  pid_t pid_ = -1;
  int port_ = 0;
  std::FILE* output_ = nullptr;
};

// The tavlo-server built next to this tool.
std::string serverNextToThis() {
  std::error_code error;
  auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return (self.parent_path() / "tavlo-server").string();
}

// Waits (at most 20 s) until the resident memory stays within 1 MB for a second: at start the
// server makes the next window's board in the background after the first "GameInfo", and
// after the run it gives back what the workers freed once a second.
double settledResidentMB(pid_t pid) {
  double last = residentMB(pid);
  int steady = 0;
  for (int i = 0; i < 200 && steady < 10; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    double now = residentMB(pid);
    steady = std::abs(now - last) < 1 ? steady + 1 : 0;
    if (steady == 0) last = now;
  }
  return residentMB(pid);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string name = argv[i];
    double value = std::atof(argv[i + 1]);
    if (name == "--players")
      o.players = static_cast<int>(value);
    else if (name == "--seconds")
      o.seconds = value;
    else if (name == "--pool")
      o.pool = static_cast<int>(value);
    else if (name == "--threads")
      o.threads = static_cast<int>(value);
    else if (name == "--server")
      o.server = argv[i + 1];
    else {
      std::fprintf(stderr, "unknown option %s (--players, --seconds, --pool, --threads, --server)\n",
                   name.c_str());
      return 2;
    }
  }
  if (o.server.empty()) o.server = serverNextToThis();

  server::limitMallocRetention();  // as the program does
  auto data = std::filesystem::temp_directory_path() / ("tavlo-load-" + std::to_string(::getpid()));
  server::GameServerOptions options;
  options.dataFolder = data.string();
  options.assetsFolder = server::GameServerOptions::defaultAssetsFolder();
  server::SystemClock clock;
  server::BoardMakerSource boards;
  std::string error;
  // Here only the players and the board are written; the server that answers is started below.
  auto game = server::GameServer::create(options, clock, boards, &error);
  if (!game) {
    std::fprintf(stderr, "cannot open the data folder: %s\n", error.c_str());
    return 1;
  }

  // The game of the current window, with results planned for every player of the pool. The
  // margin covers the server's start over the enrolled players too.
  int64_t window = server::windows::indexAt(clock.nowSeconds());
  if (server::windows::endOf(window) - clock.nowSeconds() < 4 * o.seconds + 50) {
    std::fprintf(stderr, "waiting for the next window so the whole run stays within one game...\n");
    std::this_thread::sleep_for(
        std::chrono::duration<double>(server::windows::endOf(window) - clock.nowSeconds()));
    window = server::windows::indexAt(clock.nowSeconds());
  }
  auto board = game->boards().boardFor("EN", window);
  if (!board) {
    std::fprintf(stderr, "no English board maker\n");
    return 1;
  }
  std::fprintf(stderr, "enrolling %d players...\n", o.players * o.pool);
  std::vector<std::vector<std::string>> info(o.players), submit(o.players), results(o.players);
  {
    std::vector<std::thread> enrol;
    for (int t = 0; t < o.players; ++t)
      enrol.emplace_back([&, t] {
        std::mt19937 random(static_cast<unsigned>(t));
        for (int k = 0; k < o.pool; ++k) {
          std::string udid = "load-" + std::to_string(t) + "-" + std::to_string(k);
          server::NewPlayer p;
          p.udid = udid;
          p.nick = "LOAD" + std::to_string(t) + "X" + std::to_string(k);
          p.rating = server::rules::kStartRating;
          p.version = "1.0";
          p.agent = "load";
          game->storage().createPlayer(p);
          std::string ssid = "net-" + std::to_string(t) + "-" + std::to_string(k % 10);
          PlannedResult r = planResult(board->board, window, 1 + k % 4, random, ssid);
          submit[t].push_back(R"({"commands":[{"function":"SubmitGame","parameters":)" + r.block + "}]" +
                              identity(udid));
          results[t].push_back(R"({"commands":[{"function":"ResultList","parameters":)" + r.light + "}]" +
                               identity(udid));
          if (k == 0) info[t].push_back(R"({"commands":[{"function":"ServerInfo"}])" + identity(udid));
        }
      });
    for (auto& thread : enrol) thread.join();
  }
  board.reset();
  game.reset();

  // The server alone, as it starts over a file of these players. English only (no warm-up):
  // the figure is not of the other languages' dictionaries. Every player of the figure
  // connects from 127.0.0.1.
  ServerProcess process;
  if (!process.start(
          o.server,
          {"--host", "127.0.0.1", "--port", "0", "--data", data.string(), "--opponents", "12", "--warm-up",
           "0", "--threads", std::to_string(o.threads), "--per-address", std::to_string(2 * o.players + 64)},
          &error)) {
    std::fprintf(stderr, "cannot start the server: %s\n", error.c_str());
    std::filesystem::remove_all(data);
    return 1;
  }
  const int port = process.port();
  {
    // As a player starts a match: the server reads the board and makes the next window's.
    httplib::Client http("127.0.0.1", port);
    auto reply = http.Post("/command", {{"Host", "EN.localhost"}},
                           R"({"commands":[{"function":"GameInfo"}])" + identity("load-game-info"),
                           "application/json");
    if (!reply || reply->body.find("\"gameID\":" + std::to_string(window)) == std::string::npos) {
      std::fprintf(stderr, "GameInfo failed: %s\n", reply ? reply->body.c_str() : "no response");
      process.stop();
      std::filesystem::remove_all(data);
      return 1;
    }
  }
  const double startRSS = settledResidentMB(process.pid());

  std::vector<Phase> phases;
  phases.push_back(run("ServerInfo", port, info, o.seconds, false));
  // Once every player has connected.
  const double connectedRSS = residentMB(process.pid());
  phases.push_back(run("SubmitGame", port, submit, o.seconds, true));
  phases.push_back(run("ResultList", port, results, o.seconds, false));
  phases.push_back(run("ServerInfo", port, info, o.seconds, false));
  // Once the last phase's requests have been answered and the memory settled.
  const double afterRSS = settledResidentMB(process.pid());

  std::printf("%d players, each on one kept-alive connection, loopback, %.0f s per phase\n", o.players,
              o.seconds);
  std::printf("%-12s %10s %10s %9s %9s %9s %9s\n", "command", "requests", "req/s", "p50 ms", "p99 ms",
              "max ms", "failed");
  double baseline = 0;
  for (const auto& p : phases) {
    double rate = static_cast<double>(p.requests) / p.elapsed;
    if (p.name == "ServerInfo") baseline = std::max(baseline, rate);
    std::printf("%-12s %10ld %10.0f %9.2f %9.2f %9.2f %9ld\n", p.name.c_str(), p.requests, rate,
                percentile(p.latencies, 0.5), percentile(p.latencies, 0.99),
                p.latencies.empty() ? 0 : p.latencies.back(), p.failures);
  }
  for (const auto& p : phases)
    if (p.name != "ServerInfo")
      std::printf("%s / ServerInfo throughput: %.2f\n", p.name.c_str(),
                  static_cast<double>(p.requests) / p.elapsed / baseline);
  std::printf(
      "server RSS %.1f MB at start, %.1f MB once the players connected, %.1f MB after the run "
      "(%.2f x start)\n",
      startRSS, connectedRSS, afterRSS, afterRSS / startRSS);
  process.stop();
  std::filesystem::remove_all(data);
  return 0;
}
