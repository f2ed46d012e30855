// Attacks on a running game server, as figures: a probing player's "ServerInfo" latency while
// many connections idle or trickle their headers; a huge declared body trickled and one sent
// fast; many kept-alive players at once. Loopback only; every run ends by itself.
//   tavlo-server-attack --port P flood   [--idle N] [--slow N] [--seconds S]
//   tavlo-server-attack --port P body
//   tavlo-server-attack --port P players [--players N] [--pause-ms M] [--warm-up S] [--seconds S]
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Options {
  int port = 0;
  std::string scenario;
  int idle = 1000;
  int slow = 300;
  int players = 10000;
  int pauseMs = 1000;
  double seconds = 20;
  double warmUp = 10;
  int threads = 2;
};

// A device id as the game sends one: 32 hexadecimal digits, different from the first ones.
std::string deviceId(const std::string& seed) {
  uint64_t a = 1469598103934665603ULL, b = 0x9E3779B97F4A7C15ULL;
  for (unsigned char c : seed) {
    a = (a ^ c) * 1099511628211ULL;
    b = (b ^ a) * 0xBF58476D1CE4E5B9ULL;
  }
  char text[33];
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(a),
                static_cast<unsigned long long>(b));
  return text;
}

std::string commandRequest(const std::string& seed) {
  std::string udid = deviceId(seed);
  std::string body =
      R"({"commands":[{"function":"ServerInfo"}],"parameters":{"agent":"attack","gcid":"","udid":")" + udid +
      R"(","nudid":"","version":"1.0"}})";
  return "POST /command HTTP/1.1\r\nHost: EN.localhost\r\nContent-Type: "
         "application/json\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}

double percentile(std::vector<double>& values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(p * static_cast<double>(values.size() - 1))];
}

std::string failureKind(const beast::error_code& ec) {
  if (ec == net::error::connection_refused) return "refused";
  if (ec == net::error::connection_reset || ec == net::error::broken_pipe) return "reset";
  if (ec == beast::error::timeout) return "time-out";
  if (ec == http::error::end_of_stream || ec == net::error::eof) return "closed";
  return ec.message();
}

// Latencies and failures of the requests of one or many players.
struct Tally {
  std::vector<double> ms;
  std::map<std::string, long> failures;
  void add(const Tally& other) {
    ms.insert(ms.end(), other.ms.begin(), other.ms.end());
    for (const auto& [kind, count] : other.failures) failures[kind] += count;
  }
  void print(const char* what, double seconds) {
    long failed = 0;
    std::string kinds;
    for (const auto& [kind, count] : failures) {
      failed += count;
      kinds += " " + kind + " " + std::to_string(count);
    }
    double requests = static_cast<double>(ms.size());
    double p50 = percentile(ms, 0.5), p99 = percentile(ms, 0.99), max = ms.empty() ? 0 : ms.back();
    std::printf("%s: %.0f answered (%.0f/s), p50 %.2f ms, p99 %.2f ms, max %.2f ms, failed %ld%s\n", what,
                requests, requests / seconds, p50, p99, max, failed, kinds.c_str());
  }
};

// A player on one kept-alive connection: a request, the answer, a pause, again; it connects
// again when the server closes the connection.
class Player : public std::enable_shared_from_this<Player> {
 public:
  Player(net::io_context& io, tcp::endpoint target, std::string udid, std::chrono::milliseconds pause,
         std::chrono::milliseconds firstPause)
      : strand_(net::make_strand(io)),
        stream_(strand_),
        timer_(strand_),
        target_(target),
        request_(commandRequest(udid)),
        pause_(pause),
        firstPause_(firstPause) {}
  void start() {
    timer_.expires_after(firstPause_);
    timer_.async_wait([self = shared_from_this()](beast::error_code) { self->connect(); });
  }
  void stop() { stopped_ = true; }
  // What happens before the measuring starts (every player's first contact registers him).
  Tally warmUp;
  Tally tally;
  static inline std::atomic<bool> measuring{true};

 private:
  void connect() {
    if (stopped_) return;
    stream_.expires_after(30s);
    stream_.async_connect(target_, [self = shared_from_this()](beast::error_code ec) {
      if (ec) return self->failed(ec);
      self->send();
    });
  }
  void send() {
    if (stopped_) return;
    sent_ = Clock::now();
    stream_.expires_after(30s);
    net::async_write(stream_, net::buffer(request_),
                     [self = shared_from_this()](beast::error_code ec, size_t) {
                       if (ec) return self->failed(ec);
                       self->response_ = {};
                       http::async_read(self->stream_, self->buffer_, self->response_,
                                        [self](beast::error_code read, size_t) { self->onAnswer(read); });
                     });
  }
  void onAnswer(beast::error_code ec) {
    if (ec) return failed(ec);
    Tally& into = measuring ? tally : warmUp;
    if (response_.result_int() == 200)
      into.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent_).count());
    else
      into.failures["status " + std::to_string(response_.result_int())]++;
    if (!response_.keep_alive()) return reconnect();
    timer_.expires_after(pause_);
    timer_.async_wait([self = shared_from_this()](beast::error_code) { self->send(); });
  }
  void failed(beast::error_code ec) {
    if (stopped_) return;
    (measuring ? tally : warmUp).failures[failureKind(ec)]++;
    reconnect();
  }
  void reconnect() {
    beast::error_code ignored;
    stream_.socket().close(ignored);
    buffer_.clear();
    timer_.expires_after(pause_);
    timer_.async_wait([self = shared_from_this()](beast::error_code) { self->connect(); });
  }

  net::strand<net::io_context::executor_type> strand_;
  beast::tcp_stream stream_;
  net::steady_timer timer_;
  tcp::endpoint target_;
  std::string request_;
  std::chrono::milliseconds pause_, firstPause_;
  bool stopped_ = false;
  Clock::time_point sent_;
  beast::flat_buffer buffer_;
  http::response<http::string_body> response_;
};

// A connection that sends nothing, or a byte of its headers every 5 seconds; opened again
// whenever the server closes it, so that the count stays up.
class Holder : public std::enable_shared_from_this<Holder> {
 public:
  Holder(net::io_context& io, tcp::endpoint target, bool trickle, std::atomic<int>& open,
         std::atomic<long>& closed)
      : strand_(net::make_strand(io)),
        socket_(strand_),
        timer_(strand_),
        target_(target),
        trickle_(trickle),
        headers_(commandRequest("holder")),
        open_(open),
        closed_(closed) {}
  void start() {
    socket_.async_connect(target_, [self = shared_from_this()](beast::error_code ec) {
      if (ec) return self->again();
      self->open_++;
      self->socket_.async_read_some(net::buffer(self->scrap_), [self](beast::error_code, size_t) {
        self->open_--;
        self->closed_++;
        self->timer_.cancel();
        self->again();
      });
      if (self->trickle_) self->dribble(0s);
    });
  }

 private:
  void dribble(std::chrono::seconds wait) {
    timer_.expires_after(wait);
    timer_.async_wait([self = shared_from_this()](beast::error_code ec) {
      if (ec) return;
      beast::error_code ignored;
      self->socket_.write_some(net::buffer(&self->headers_[self->next_++ % self->headers_.size()], 1),
                               ignored);
      self->dribble(5s);
    });
  }
  void again() {
    beast::error_code ignored;
    socket_.close(ignored);
    next_ = 0;
    timer_.expires_after(50ms);
    timer_.async_wait([self = shared_from_this()](beast::error_code ec) {
      if (!ec) self->start();
    });
  }

  net::strand<net::io_context::executor_type> strand_;
  tcp::socket socket_;
  net::steady_timer timer_;
  tcp::endpoint target_;
  bool trickle_;
  std::string headers_;
  size_t next_ = 0;
  std::atomic<int>& open_;
  std::atomic<long>& closed_;
  char scrap_[256];
};

// Runs the io context on a few threads for the given time.
void runFor(net::io_context& io, int threads, double seconds) {
  auto guard = net::make_work_guard(io);
  std::vector<std::thread> running;
  for (int i = 0; i < threads; ++i) running.emplace_back([&] { io.run(); });
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  io.stop();
  for (auto& t : running) t.join();
}

void flood(const Options& o, tcp::endpoint target) {
  net::io_context io;
  std::atomic<int> idleOpen{0}, slowOpen{0};
  std::atomic<long> idleClosed{0}, slowClosed{0};
  std::vector<std::shared_ptr<Holder>> holders;
  for (int i = 0; i < o.idle; ++i)
    holders.push_back(std::make_shared<Holder>(io, target, false, idleOpen, idleClosed));
  for (int i = 0; i < o.slow; ++i)
    holders.push_back(std::make_shared<Holder>(io, target, true, slowOpen, slowClosed));
  for (auto& h : holders) h->start();
  // The probing player starts once the others have had a moment to connect.
  auto probe = std::make_shared<Player>(io, target, "probe", 10ms, 1000ms);
  probe->start();
  net::steady_timer sample(io);
  int leastIdle = o.idle, leastSlow = o.slow;
  std::function<void()> watch = [&] {
    sample.expires_after(500ms);
    sample.async_wait([&](beast::error_code ec) {
      if (ec) return;
      leastIdle = std::min(leastIdle, idleOpen.load());
      leastSlow = std::min(leastSlow, slowOpen.load());
      watch();
    });
  };
  net::steady_timer settle(io);
  settle.expires_after(1000ms);
  settle.async_wait([&](beast::error_code) { watch(); });
  runFor(io, o.threads, o.seconds);
  std::printf("flood: %d idle and %d slow (1 header byte / 5 s) connections held for %.0f s\n", o.idle,
              o.slow, o.seconds);
  std::printf("  open at the sampled low: idle %d, slow %d; closed by the server: idle %ld, slow %ld\n",
              leastIdle, leastSlow, idleClosed.load(), slowClosed.load());
  probe->tally.print("  probing player, ServerInfo", o.seconds - 1);
}

int connectRaw(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    fd = -1;
  }
  return fd;
}

// Waits up to `wait` for bytes or the close: the text read, and whether it closed.
std::pair<std::string, bool> readSome(int fd, std::chrono::milliseconds wait) {
  pollfd ready{fd, POLLIN, 0};
  if (::poll(&ready, 1, static_cast<int>(wait.count())) <= 0) return {"", false};
  char chunk[4096];
  ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
  if (n <= 0) return {"", true};
  return {std::string(chunk, static_cast<size_t>(n)), false};
}

std::string statusLine(const std::string& reply) { return reply.substr(0, reply.find("\r\n")); }

void body(const Options& o) {
  const std::string headers =
      "POST /command HTTP/1.1\r\nHost: EN.localhost\r\nContent-Type: application/json\r\nContent-Length: ";
  {
    // 1 GB declared, one byte a second.
    int fd = connectRaw(o.port);
    if (fd < 0) return (void)std::printf("body: cannot connect\n");
    auto start = Clock::now();
    std::string head = headers + "1000000000\r\n\r\n";
    ::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
    std::string reply;
    double answeredMs = -1, closedMs = -1;
    for (int second = 0; second < 15 && closedMs < 0; ++second) {
      auto [text, closed] = readSome(fd, 1000ms);
      double at = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      if (!text.empty() && answeredMs < 0) answeredMs = at;
      reply += text;
      if (closed) closedMs = at;
      if (!closed) ::send(fd, "x", 1, MSG_NOSIGNAL);
    }
    ::close(fd);
    std::printf("body: 1 GB declared, trickled at 1 byte/s: \"%s\" after %.1f ms, closed after %.1f ms\n",
                statusLine(reply).c_str(), answeredMs, closedMs);
  }
  {
    // 2 GB declared and sent as fast as the server takes it.
    int fd = connectRaw(o.port);
    if (fd < 0) return (void)std::printf("body: cannot connect\n");
    auto start = Clock::now();
    std::string head = headers + "2000000000\r\n\r\n";
    ::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
    std::string chunk(64 * 1024, 'x');
    long long sent = 0;
    std::string reply;
    while (sent < 2000000000LL && Clock::now() - start < 15s) {
      pollfd ready{fd, POLLOUT | POLLIN, 0};
      if (::poll(&ready, 1, 1000) <= 0) continue;
      if (ready.revents & POLLIN) {
        auto [text, closed] = readSome(fd, 0ms);
        reply += text;
        if (closed) break;
      }
      if (!(ready.revents & POLLOUT)) continue;
      ssize_t n = ::send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0 && errno != EAGAIN) break;
      if (n > 0) sent += n;
    }
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    ::close(fd);
    std::printf(
        "body: 2 GB declared, sent fast: \"%s\"; %.1f MB written by the client before the close, %.1f ms\n",
        statusLine(reply).c_str(), static_cast<double>(sent) / 1e6, ms);
  }
}

void players(const Options& o, tcp::endpoint target) {
  net::io_context io;
  std::mt19937 random(7);
  std::vector<std::shared_ptr<Player>> all;
  for (int i = 0; i < o.players; ++i) {
    auto first = std::chrono::milliseconds(random() % static_cast<unsigned>(std::max(1, o.pauseMs)));
    all.push_back(std::make_shared<Player>(io, target, "player-" + std::to_string(i),
                                           std::chrono::milliseconds(o.pauseMs), first));
  }
  Player::measuring = false;
  for (auto& p : all) p->start();
  std::thread clock([&] {
    std::this_thread::sleep_for(std::chrono::duration<double>(o.warmUp));
    Player::measuring = true;
  });
  runFor(io, o.threads, o.warmUp + o.seconds);
  clock.join();
  Tally first, total;
  for (auto& p : all) {
    first.add(p->warmUp);
    total.add(p->tally);
  }
  std::printf("players: %d kept-alive players, each a ServerInfo every %d ms\n", o.players, o.pauseMs);
  first.print("  first contact (registering), ServerInfo", o.warmUp);
  total.print("  then, ServerInfo", o.seconds);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string name = argv[i];
    auto next = [&] { return i + 1 < argc ? std::atof(argv[++i]) : 0.0; };
    if (name == "--port")
      o.port = static_cast<int>(next());
    else if (name == "--idle")
      o.idle = static_cast<int>(next());
    else if (name == "--slow")
      o.slow = static_cast<int>(next());
    else if (name == "--players")
      o.players = static_cast<int>(next());
    else if (name == "--pause-ms")
      o.pauseMs = static_cast<int>(next());
    else if (name == "--seconds")
      o.seconds = next();
    else if (name == "--warm-up")
      o.warmUp = next();
    else if (name == "--threads")
      o.threads = static_cast<int>(next());
    else
      o.scenario = name;
  }
  if (o.port <= 0 || (o.scenario != "flood" && o.scenario != "body" && o.scenario != "players")) {
    std::fprintf(stderr, "usage: tavlo-server-attack --port P flood|body|players [options]\n");
    return 2;
  }
  // Thousands of connections need as many descriptors as the hard limit allows.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }
  tcp::endpoint target(net::ip::make_address("127.0.0.1"), static_cast<unsigned short>(o.port));
  if (o.scenario == "flood") flood(o, target);
  if (o.scenario == "body") body(o);
  if (o.scenario == "players") players(o, target);
  return 0;
}
