/*
 * Exercises the engine's HTTP client against a real server on the loopback interface that can
 * echo, fail, stall or flood on demand. A request goes out through send(), the transfer finishes
 * in the background, and its completion is posted to the main-thread queue, where it runs once
 * somebody drains that queue. Tests therefore either drain until a reply arrives or hold back on
 * purpose to look at the state in between. Later tests cover the shared client: its replacement on
 * reset, a scripted transport in place of the network, and a child process that exits in
 * mid-transfer.
 */
#include "engine/HttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/MainThread.h"
#include "engine/ProcessReset.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScriptedTransport.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using testing_support::drainUntil;
using testing_support::RefusingPort;

// A real HTTP server on a free loopback port, answering on its own threads.
//   /echo  the request body back, 200 (bodies and headers seen are kept)
//   /fail  500 with a body
//   /slow  answers only when released (or after 20 s)
//   /stall 200 and the first part of the body at once, the rest only when released
//   /sized ?bytes=N (or "endless") of filler, ?declared=1 with a Content-Length, ?held=1 the
//          body only when released
class LoopbackServer {
 public:
  // Routes are registered before the listening thread starts, so no request can arrive ahead of
  // its handler.
  LoopbackServer() {
    server_.Post("/sized", [this](const httplib::Request& request, httplib::Response& response) {
      serveSized(request, response);
    });
    server_.Post("/echo", [this](const httplib::Request& request, httplib::Response& response) {
      {
        // Handlers run on server threads while the test thread reads these fields. They are
        // written before the reply is set, so a client that has its reply can rely on the record
        // being there.
        std::lock_guard lock(mutex_);
        receivedBodies_.push_back(request.body);
        lastContentType_ = request.get_header_value("Content-Type");
        lastHadInjectedHeader_ = request.has_header("X-Injected");
      }
      response.set_content(request.body, "application/octet-stream");
    });
    server_.Post("/fail", [](const httplib::Request&, httplib::Response& response) {
      response.status = 500;
      response.set_content("server broke", "text/plain");
    });
    server_.Post("/slow", [this](const httplib::Request&, httplib::Response& response) {
      // Counted before the wait, so slowArrived() tells a test that its transfer is now in flight.
      ++slowArrived_;
      std::unique_lock lock(mutex_);
      // The wait gives up the mutex, so other handlers can go on recording. The predicate also
      // covers a release that came before the wait.
      released_.wait_for(lock, 20s, [this] { return release_; });
      response.set_content("late", "text/plain");
    });
    // Lets small writes, such as the first 7 bytes of /stall, leave without waiting for earlier
    // data to be acknowledged.
    server_.set_tcp_nodelay(true);
    server_.Post("/stall", [this](const httplib::Request&, httplib::Response& response) {
      ++slowArrived_;
      response.set_chunked_content_provider("text/plain", [this](size_t offset, httplib::DataSink& sink) {
        // The first call has offset 0 and sends 7 bytes. The next comes with offset 7 and blocks,
        // leaving the client with a status and half a body.
        if (offset == 0) return sink.write("partial", 7);
        std::unique_lock lock(mutex_);
        released_.wait_for(lock, 20s, [this] { return release_; });
        sink.done();
        return true;
      });
    });
    // Binding happens before the thread starts, so port_ is settled by the time a test builds an
    // address.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() is ignored until the accept loop runs.
    const auto deadline = Clock::now() + 10s;
    while (!server_.is_running() && Clock::now() < deadline) std::this_thread::sleep_for(1ms);
  }
  ~LoopbackServer() {
    // Must come first: a handler still waiting for the release could hold up the stop and the join
    // for as long as 20 s.
    releaseSlow();
    server_.stop();
    thread_.join();
  }

  void serveSized(const httplib::Request& request, httplib::Response& response) {
    const std::string bytes = request.get_param_value("bytes");
    const bool endless = bytes == "endless";
    // The parameter must be a number or "endless", since stoull throws on other text. For an
    // endless reply the total is not consulted when a piece is sized.
    const std::size_t total = endless ? 0 : std::stoull(bytes);
    const bool held = request.has_param("held");
    // Filler written a piece at a time, so the server itself never holds the reply.
    auto write = [this, endless, total, held](std::size_t offset, httplib::DataSink& sink) {
      if (held) {
        // The release is permanent, so a held reply waits before its first piece and then runs
        // through.
        std::unique_lock lock(mutex_);
        released_.wait_for(lock, 20s, [this] { return release_; });
      }
      static const std::string piece(64 * 1024, 'x');
      // A total of 100000 goes out as 65536 and then 34464 bytes. The next call finds nothing left
      // and ends the reply.
      const std::size_t size = endless ? piece.size() : std::min(piece.size(), total - offset);
      if (!endless && size == 0) {
        sink.done();
        return true;
      }
      // A failed write returns false and stops the provider, which is how an endless reply ends
      // once the client hangs up.
      return sink.write(piece.data(), size);
    };
    // Both forms send the same filler. With a declared length the client knows the size from the
    // headers; with chunks it has to count as the data comes in. The writer is captured by value
    // because it runs after this function has returned.
    if (request.has_param("declared")) {
      response.set_content_provider(
          total, "application/octet-stream",
          [write](std::size_t offset, std::size_t, httplib::DataSink& sink) { return write(offset, sink); });
    } else {
      response.set_chunked_content_provider(
          "application/octet-stream",
          [write](std::size_t offset, httplib::DataSink& sink) { return write(offset, sink); });
    }
  }

  // The host can be replaced to test name resolution, while the port still leads to this server.
  std::string url(const std::string& path, const std::string& host = "127.0.0.1") const {
    return "http://" + host + ":" + std::to_string(port_) + path;
  }
  int port() const { return port_; }
  int slowArrived() const { return slowArrived_; }
  // Never undone, so later /slow and /stall requests on this server finish without waiting.
  void releaseSlow() {
    {
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
  }
  // Returns a copy made under the lock, since a server thread may be appending at the same moment.
  std::vector<std::string> receivedBodies() {
    std::lock_guard lock(mutex_);
    return receivedBodies_;
  }
  std::string lastContentType() {
    std::lock_guard lock(mutex_);
    return lastContentType_;
  }
  bool lastHadInjectedHeader() {
    std::lock_guard lock(mutex_);
    return lastHadInjectedHeader_;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  // Signals that release_ has become true; waiters use it together with mutex_.
  std::condition_variable released_;
  bool release_ = false;
  // Atomic because tests poll it without taking the mutex.
  std::atomic<int> slowArrived_{0};
  std::vector<std::string> receivedBodies_;
  std::string lastContentType_;
  bool lastHadInjectedHeader_ = false;
};

// Polls a condition without draining, within a deadline.
template <typename Done>
bool waitUntil(Done done, std::chrono::milliseconds limit = 15s) {
  const auto deadline = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() > deadline) return false;
    // Leaves the main-thread queue alone, so completions stay queued while a test watches other
    // state.
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

HttpRequest post(const std::string& url, const std::string& body = "{}") {
  HttpRequest request;
  request.url = url;
  request.body = body;
  return request;
}

// Sends one request and waits for its completion.
std::optional<HttpResponse> exchange(HttpClient& client, const HttpRequest& request,
                                     std::chrono::milliseconds limit = 15s) {
  std::optional<HttpResponse> result;
  // The completion runs inside drainUntil() on the calling thread, so result needs no lock. An
  // empty return means that no completion came in time, which differs from a completion reporting
  // a failure.
  client.send(request, [&result](const HttpResponse& response) { result = response; });
  if (!drainUntil([&] { return result.has_value(); }, limit)) return std::nullopt;
  return result;
}

// How far the peak resident memory may grow while a test takes replies past the cap. The
// address sanitizer keeps freed blocks in quarantine and adds shadow memory; still far below
// the 256 MB that a 200 MB reply takes unbounded.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kGrowthBoundKib = 160 * 1024;
#else
constexpr long kGrowthBoundKib = 64 * 1024;
#endif

// The peak resident memory of this process so far, in KiB.
long peakResidentKib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux reports this in KiB. It is a high-water mark that does not fall when memory is freed, so
  // a difference shows growth beyond the earlier peak.
  return usage.ru_maxrss;
}

class HttpClientTest : public testing::Test {
 protected:
  // Declared before the client, so the client is destroyed first and drops its connections while
  // the server is still running.
  LoopbackServer server;
  HttpClient client;
};

TEST_F(HttpClientTest, BodiesArriveExactlyAndComeBackOnSuccess) {
  std::string everyByte;
  // Starts with a zero byte, so a body handled as a C string would arrive empty.
  for (int i = 0; i < 256; ++i) everyByte += static_cast<char>(i);
  std::string large(1 << 20, '\0');
  // A fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(7);
  for (char& c : large) c = static_cast<char>(random());
  struct Case {
    const char* name;
    std::string body;
  };
  const Case cases[] = {
      {"document", R"({"command":[1,2],"udid":"ab"})"},
      {"empty", ""},
      {"every byte value", everyByte},
      {"one mebibyte", large},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto response = exchange(client, post(server.url("/echo"), c.body));
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->succeeded) << response->errorText;
    EXPECT_EQ(response->responseCode, 200);
    EXPECT_EQ(response->errorText, "");
    // Compared inside EXPECT_TRUE so that a mismatch does not print a mebibyte of binary data.
    EXPECT_TRUE(response->body == c.body) << "the reply body differs";
    ASSERT_FALSE(server.receivedBodies().empty());
    EXPECT_TRUE(server.receivedBodies().back() == c.body) << "the server received other bytes";
  }
}

TEST_F(HttpClientTest, ContentTypeIsSentAsGivenAndNeverSplitsHeaders) {
  struct Case {
    const char* name;
    // The optional separates leaving the default alone from choosing an empty type, which sends no
    // header at all.
    std::optional<std::string> contentType;  // nullopt: the request's default
    std::string seen;
  };
  // In the last case the value holding a line break is dropped as a whole: the server sees neither
  // the text/plain part nor the extra header.
  const Case cases[] = {
      {"default", std::nullopt, "application/json"},
      {"chosen", "text/plain; charset=utf-8", "text/plain; charset=utf-8"},
      {"none", "", ""},
      {"line break inside", "text/plain\r\nX-Injected: 1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HttpRequest request = post(server.url("/echo"));
    if (c.contentType) request.contentType = *c.contentType;
    const auto response = exchange(client, request);
    ASSERT_TRUE(response && response->succeeded);
    EXPECT_EQ(server.lastContentType(), c.seen);
    EXPECT_FALSE(server.lastHadInjectedHeader());
  }
}

TEST_F(HttpClientTest, FailuresAreReportedAsValues) {
  RefusingPort refusing;
  struct Case {
    const char* name;
    std::string url;
    long responseCode;
    std::string body;
  };
  // The first two cases get a real answer, so status and body are kept although the request counts
  // as failed. The other three get no HTTP answer and report code 0. The code thus tells a
  // server's refusal from a failed transfer.
  const Case cases[] = {
      {"server error", server.url("/fail"), 500, "server broke"},
      {"unknown path", server.url("/nowhere"), 404, ""},
      {"refused connection", "http://127.0.0.1:" + std::to_string(refusing.port()) + "/command", 0, ""},
      {"malformed address", "http://[not an address/command", 0, ""},
      {"scheme other than http", "file:///etc/hostname", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto response = exchange(client, post(c.url));
    // Even an address that cannot be used must lead to a completion, otherwise a caller would wait
    // forever.
    ASSERT_TRUE(response) << "no completion arrived";
    EXPECT_FALSE(response->succeeded);
    EXPECT_EQ(response->responseCode, c.responseCode);
    EXPECT_NE(response->errorText, "");
    EXPECT_EQ(response->body, c.body);
  }
}

TEST_F(HttpClientTest, ALateOrUnfinishedAnswerTimesOutWithinTheReadLimit) {
  for (const char* path : {"/slow", "/stall"}) {
    SCOPED_TRACE(path);
    // Set before the send, because a transfer takes the limits in force when it is sent.
    client.setTimeoutForRead(1);
    client.setTimeoutForConnect(1);
    const auto started = Clock::now();
    std::optional<HttpResponse> result;
    client.send(post(server.url(path)), [&result](const HttpResponse& response) { result = response; });
    // Only transfers sent afterwards take a changed limit.
    client.setTimeoutForRead(60);
    // The 10 s wait is shorter than the 20 s after which the server answers by itself, so a
    // completion here comes from the client's own limit.
    ASSERT_TRUE(drainUntil([&] { return result.has_value(); }, 10s));
    const auto elapsed = Clock::now() - started;
    EXPECT_FALSE(result->succeeded);
    // For /stall the client had already received status 200 and "partial"; both are discarded.
    EXPECT_EQ(result->responseCode, 0) << "a reply cut short is no reply";
    EXPECT_EQ(result->body, "");
    EXPECT_NE(result->errorText.find("timed out"), std::string::npos) << result->errorText;
    EXPECT_LT(elapsed, 5s) << "the transfer outlived its 1 s limit by far";
  }
  // Both requests reached their handlers, so neither timeout happened while connecting.
  EXPECT_EQ(server.slowArrived(), 2);
}

TEST_F(HttpClientTest, RepliesPastTheCapFailAsNoReplyWithBoundedMemory) {
  // The smallest size that must be refused. The next test takes the cap itself, and together they
  // fix the boundary.
  const std::string over = std::to_string(engine::kMaxReplyBytes + 1);
  const std::pair<const char*, std::string> cases[] = {
      {"200 MB, declared", "bytes=209715200&declared=1"},
      {"endless, no length", "bytes=endless"},
      {"one byte over, declared", "bytes=" + over + "&declared=1"},
      {"one byte over, no length", "bytes=" + over},
  };
  // The server shares this process and its memory figure, but it sends from one 64 KiB block, so
  // large growth would point to the client keeping the reply.
  const long before = peakResidentKib();
  for (const auto& [name, query] : cases) {
    SCOPED_TRACE(name);
    const auto response = exchange(client, post(server.url("/sized?" + query)));
    ASSERT_TRUE(response) << "no completion arrived";
    EXPECT_FALSE(response->succeeded);
    EXPECT_EQ(response->responseCode, 0) << "a reply cut short is no reply";
    EXPECT_TRUE(response->body.empty()) << response->body.size() << " bytes kept";
    EXPECT_EQ(response->errorText, "reply larger than " + std::to_string(engine::kMaxReplyBytes) + " bytes");
  }
  const long growth = peakResidentKib() - before;
  RecordProperty("peakGrowthKiB", std::to_string(growth));
  // Unbounded, the 200 MB reply alone would take more than 200 MB.
  EXPECT_LT(growth, kGrowthBoundKib) << "peak memory grew by " << growth << " KiB";
}

TEST_F(HttpClientTest, RepliesUpToTheCapArriveWhole) {
  const std::string cap = std::to_string(engine::kMaxReplyBytes);
  // The cap is checked once against the declared length and once by counting chunks, so both
  // routes must accept exactly this many bytes.
  for (const std::string& query : {"bytes=" + cap + "&declared=1", "bytes=" + cap}) {
    SCOPED_TRACE(query);
    const auto response = exchange(client, post(server.url("/sized?" + query)));
    ASSERT_TRUE(response) << "no completion arrived";
    EXPECT_TRUE(response->succeeded) << response->errorText;
    EXPECT_EQ(response->body.size(), engine::kMaxReplyBytes);
  }
}

TEST_F(HttpClientTest, ADeclaredLengthAboveTheCapIsRefusedBeforeTheBody) {
  // The server sends its headers and holds the body until released (or for 20 s): a
  // completion can only come from the declared length.
  const auto response = exchange(client, post(server.url("/sized?bytes=209715200&declared=1&held=1")), 10s);
  // The 10 s limit passed above is half the server's hold, so a client waiting for the body would
  // leave this empty.
  ASSERT_TRUE(response) << "the transfer waited for the body";
  EXPECT_FALSE(response->succeeded);
  EXPECT_EQ(response->errorText, "reply larger than " + std::to_string(engine::kMaxReplyBytes) + " bytes");
}

TEST_F(HttpClientTest, LanguageServerNamesUnderLocalhostReachLoopback) {
  for (const char* host : {"EN.localhost", "ko.localhost", "localhost"}) {
    SCOPED_TRACE(host);
    const auto response = exchange(client, post(server.url("/echo", host), host));
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->succeeded) << response->errorText;
    EXPECT_EQ(response->body, host);
  }
}

TEST_F(HttpClientTest, CompletionsRunOnlyOnTheThreadThatDrains) {
  // Stored after deliveredOn, so a thread that sees true also sees the recorded thread id.
  std::atomic<bool> delivered{false};
  std::thread::id deliveredOn;
  client.send(post(server.url("/echo"), "hello"), [&](const HttpResponse& response) {
    deliveredOn = std::this_thread::get_id();
    delivered = response.succeeded;
  });
  // The count reaches zero when the transfer is over, even though its completion is still waiting
  // in the queue.
  ASSERT_TRUE(waitUntil([&] { return client.pendingCount() == 0; })) << "the transfer never finished";
  EXPECT_FALSE(delivered) << "a completion ran before anyone drained the queue";

  std::thread::id drainerId;
  std::thread drainer([&] {
    drainerId = std::this_thread::get_id();
    const auto deadline = Clock::now() + 10s;
    while (!delivered && Clock::now() < deadline) {
      engine::drainMainThreadQueue();
      std::this_thread::sleep_for(1ms);
    }
  });
  // After the join, drainerId and deliveredOn can be read here without a lock.
  drainer.join();
  ASSERT_TRUE(delivered);
  EXPECT_EQ(deliveredOn, drainerId);
}

TEST_F(HttpClientTest, ShutdownWithATransferInFlightIsQuickAndFinal) {
  // A plain int is enough, because completions run on the draining thread and that is this one.
  int deliveries = 0;
  const auto count = [&deliveries](const HttpResponse&) { ++deliveries; };
  client.setTimeoutForRead(60);
  client.send(post(server.url("/slow")), count);
  // Whether these finish before the shutdown makes no difference: nothing has drained the queue
  // yet, so the count must still be 0.
  for (int i = 0; i < 5; ++i) client.send(post(server.url("/echo"), "queued " + std::to_string(i)), count);
  ASSERT_TRUE(waitUntil([&] { return server.slowArrived() == 1; }));

  const auto started = Clock::now();
  client.shutdown();
  // Well below the 60 s read limit and the server's 20 s hold, so shutdown must have cut the
  // transfer off.
  EXPECT_LT(Clock::now() - started, 2s) << "shutdown waited for the transfer";
  EXPECT_EQ(client.pendingCount(), 0u);

  client.send(post(server.url("/echo")), count);  // ignored after shutdown
  // Lets the held handler answer now, to show that a late reply is not delivered either.
  server.releaseSlow();
  engine::drainMainThreadQueue();
  EXPECT_EQ(deliveries, 0) << "a completion arrived after shutdown";
  client.shutdown();  // a second shutdown is harmless
}

TEST_F(HttpClientTest, CompletionsPostedButNotDrainedAreDroppedByShutdown) {
  bool delivered = false;
  client.send(post(server.url("/echo")), [&delivered](const HttpResponse&) { delivered = true; });
  ASSERT_TRUE(waitUntil([&] { return client.pendingCount() == 0; }));
  client.shutdown();
  // The posted task still runs and is counted, but it finds the client shut down and skips the
  // callback.
  EXPECT_EQ(engine::drainMainThreadQueue(), 1) << "the completion was posted";
  EXPECT_FALSE(delivered);
}

TEST_F(HttpClientTest, ManyRequestsInARowEachGetTheirOwnReply) {
  constexpr int kRequests = 100;
  // Sized in advance so that a completion writes to its own slot. Counting rather than flagging
  // exposes a duplicate delivery.
  std::vector<int> deliveries(kRequests, 0);
  std::vector<std::string> bodies(kRequests);
  for (int i = 0; i < kRequests; ++i) {
    HttpRequest request = post(server.url("/echo"), "request " + std::to_string(i));
    request.tag = i;
    client.send(request, [&, i](const HttpResponse& response) {
      ++deliveries[i];
      // On failure the error text takes the place of the body, so the comparison below prints the
      // reason.
      bodies[i] = response.succeeded ? response.body : response.errorText;
    });
  }
  // Waits until no slot is still at zero; the loop below then checks that none went past one.
  ASSERT_TRUE(drainUntil([&] {
    for (int d : deliveries)
      if (d == 0) return false;
    return true;
  }));
  for (int i = 0; i < kRequests; ++i) {
    EXPECT_EQ(deliveries[i], 1) << i;
    EXPECT_EQ(bodies[i], "request " + std::to_string(i));
  }
  // Also catches a request sent twice, which the replies alone would not show.
  EXPECT_EQ(server.receivedBodies().size(), static_cast<std::size_t>(kRequests));
}

TEST(HttpClientInstanceTest, ResetReplacesTheSharedClientAndDropsItsTransfers) {
  LoopbackServer server;
  bool delivered = false;
  // Different from the default of 60, so the check after the reset can tell a new client from the
  // old one.
  HttpClient::instance().setTimeoutForRead(5);
  HttpClient::instance().send(post(server.url("/slow")),
                              [&delivered](const HttpResponse&) { delivered = true; });
  ASSERT_TRUE(waitUntil([&] { return server.slowArrived() == 1; }));

  const auto started = Clock::now();
  engine::resetProcessState();
  // Less than the 5 s read limit set above, so the reset did not sit the transfer out.
  EXPECT_LT(Clock::now() - started, 2s);
  server.releaseSlow();
  engine::drainMainThreadQueue();
  EXPECT_FALSE(delivered);

  // Fetched again after the reset, because a reference taken earlier would name the client that
  // was replaced.
  HttpClient& fresh = HttpClient::instance();
  EXPECT_EQ(fresh.timeoutForRead(), 60);
  EXPECT_EQ(fresh.timeoutForConnect(), 30);
  const auto response = exchange(fresh, post(server.url("/echo"), "after reset"));
  ASSERT_TRUE(response);
  EXPECT_EQ(response->body, "after reset");
  engine::resetProcessState();  // closes the client's connections before the server stops
}

TEST(HttpClientInstanceTest, AnInstalledTransportServesTheSharedClientUntilTheReset) {
  using testing_support::ScriptedTransport;
  LoopbackServer server;
  ScriptedTransport& scripted = ScriptedTransport::install();
  // The rule picks up the first request, whose body names this function, and leaves it unanswered
  // so that it is still open at the reset.
  scripted.on("Held", ScriptedTransport::held());
  bool heldDelivered = false;
  std::optional<HttpResponse> unscripted;
  HttpClient::instance().send(post(server.url("/echo"), R"({"function":"Held"})"),
                              [&heldDelivered](const HttpResponse&) { heldDelivered = true; });
  HttpClient::instance().send(post(server.url("/echo"), "no rule"),
                              [&unscripted](const HttpResponse& response) { unscripted = response; });
  // One drain without waiting is enough, since the refusal of the second request involves no
  // network.
  engine::drainMainThreadQueue();
  ASSERT_TRUE(unscripted);
  EXPECT_EQ(unscripted->responseCode, 0) << "a request no rule takes is refused";
  EXPECT_EQ(scripted.requests().size(), 2u);
  // The held request alone remains; the refused one is finished.
  EXPECT_EQ(HttpClient::instance().pendingCount(), 1u);
  EXPECT_TRUE(server.receivedBodies().empty()) << "the network was used";

  engine::resetProcessState();
  engine::drainMainThreadQueue();
  EXPECT_FALSE(heldDelivered);
  // The same call now reaches the real server, which shows that the reset also removed the
  // scripted transport.
  const auto response = exchange(HttpClient::instance(), post(server.url("/echo"), "over libcurl again"));
  ASSERT_TRUE(response);
  EXPECT_EQ(response->body, "over libcurl again");
  engine::resetProcessState();  // closes the client's connections before the server stops
}

TEST(HttpClientInstanceTest, AProcessEndsPromptlyWithATransferInFlight) {
  LoopbackServer server;
  int input[2];
  ASSERT_EQ(pipe(input), 0);
  // Built before the fork, because the child gets a copy of the calling thread alone and none of
  // the server's threads.
  const std::string url = server.url("/slow");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(input[0], STDIN_FILENO);
    close(input[0]);
    // The child must give up its copy of the write end. Otherwise its standard input would stay
    // open after the parent closes its own, and the probe would never see the end of input.
    close(input[1]);
    execl(TAVLO_HTTP_EXIT_PROBE, TAVLO_HTTP_EXIT_PROBE, url.c_str(), static_cast<char*>(nullptr));
    // Reached only if the exec fails. _exit skips the exit handlers and buffers copied from the
    // test process, and 127 fails the status check below.
    _exit(127);
  }
  close(input[0]);
  // Kept in a variable and checked later, so that a failure here cannot leave the test before the
  // child has been reaped.
  const bool arrived = waitUntil([&] { return server.slowArrived() == 1; });
  close(input[1]);  // lets the probe return from main

  int status = 0;
  // WNOHANG returns 0 while the child is running, so this polls instead of blocking on a process
  // that hangs.
  const bool ended = waitUntil([&] { return waitpid(child, &status, WNOHANG) == child; }, 10s);
  if (!ended) {
    kill(child, SIGKILL);
    // After the kill a blocking wait is fine, and it keeps a dead child from lingering.
    waitpid(child, &status, 0);
  }
  EXPECT_TRUE(arrived) << "the probe's transfer never reached the server";
  ASSERT_TRUE(ended) << "the process hung at exit";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

}  // namespace
