// The HTTP front end against clients that are slow, idle, greedy or broken, over loopback.
#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "RawConnection.h"
#include "server/http/CommandServer.h"

namespace server_test {
namespace {

using namespace std::chrono_literals;
using server::CommandServer;
using server::HttpOptions;
using server::HttpReply;

// Long enough for any loaded machine to see a server's close or answer.
constexpr auto kPatience = 5000ms;

// Limits small enough for a test to run into them within a second; a test that needs connections
// to stay open raises idleTimeout itself. Port 0 lets the system pick a free port, so the one to
// connect to is what start() returns.
HttpOptions quickOptions() {
  HttpOptions o;
  o.port = 0;
  o.threads = 4;
  o.ioThreads = 2;
  o.bodyLimit = 16 * 1024;
  o.headerLimit = 4 * 1024;
  o.idleTimeout = 300ms;
  o.requestDeadline = 500ms;
  return o;
}

// The length in the reply shows which request it belongs to: "{}" gives "got":2, "[10]" gives
// "got":4.
HttpReply echo(const std::string& host, const std::string& body) {
  return {200, R"({"host":")" + host + R"(","got":)" + std::to_string(body.size()) + "}"};
}

// Starts a server for the length of one test, with echo as the handler unless the test brings its
// own.
struct Front {
  explicit Front(HttpOptions options, server::RequestHandler handler = echo)
      : server(std::move(handler), std::move(options)), port(server.start()) {}
  // Must stay above port: members are initialised in the order they are declared, and port takes
  // its value from server.start().
  CommandServer server;
  int port;
};

TEST(HttpFront, AnswersKeptAliveAndPipelinedRequests) {
  Front front(quickOptions());
  ASSERT_GT(front.port, 0);
  RawConnection connection(front.port);
  // Both requests go out in one write, so the second is sent without waiting for the first reply.
  // The replies must still come in the order of the requests.
  ASSERT_TRUE(connection.send(postRequest("{}") + postRequest("[10]")));
  std::string replies = connection.receive(R"("got":4})", kPatience);
  size_t first = replies.find(R"("got":2})");
  size_t second = replies.find(R"("got":4})");
  ASSERT_NE(first, std::string::npos) << replies;
  ASSERT_NE(second, std::string::npos) << replies;
  EXPECT_LT(first, second);
  EXPECT_NE(replies.find(R"("host":"EN.localhost")"), std::string::npos);
  // Still open for the next one.
  ASSERT_TRUE(connection.send(postRequest("{ }")));
  EXPECT_NE(connection.receive(R"("got":3})", kPatience).find(R"("got":3})"), std::string::npos);
}

// Each case opens its own connection, because each refusal must also close the one it came on.
TEST(HttpFront, RefusesWhatItWillNotReadAndCloses) {
  Front front(quickOptions());
  struct Case {
    const char* why;
    std::string request;
    const char* status;
  };
  std::string chunked = "POST /command HTTP/1.1\r\nHost: EN.localhost\r\nTransfer-Encoding: chunked\r\n\r\n";
  // Each chunk has hex 2000 = 8192 bytes, so four make 32768, twice the body limit of 16384. The
  // closing zero chunk is left out: the refusal has to come from the size alone, not from reaching
  // the end of the body.
  for (int i = 0; i < 4; ++i) chunked += "2000\r\n" + std::string(0x2000, 'x') + "\r\n";
  std::vector<Case> cases = {
      {"a declared length over the limit, the body never sent",
       "POST /command HTTP/1.1\r\nHost: EN.localhost\r\nContent-Length: 1000000000\r\n\r\n", "413"},
      {"a chunked body over the limit", chunked, "413"},
      {"headers over the limit",
       "POST /command HTTP/1.1\r\nHost: EN.localhost\r\nX-Pad: " + std::string(8000, 'p') + "\r\n\r\n",
       "431"},
      {"not HTTP", "HELLO THERE\r\n\r\n", "400"},
  };
  for (const auto& c : cases) {
    RawConnection connection(front.port);
    // The result of send is not checked, since the server may refuse and close while the rest of a
    // long request is still being written.
    connection.send(c.request);
    std::string reply = connection.receive("\r\n\r\n", kPatience);
    // Searching backwards from position 0 can match only at the very start, so the status line
    // must come first in the reply.
    EXPECT_EQ(reply.rfind(std::string("HTTP/1.1 ") + c.status, 0), 0u) << c.why << ": " << reply;
    EXPECT_NE(reply.find("Connection: close"), std::string::npos) << c.why;
    EXPECT_TRUE(connection.closedWithin(kPatience)) << c.why;
  }
}

// Sending a byte now and then keeps a connection from being idle, so only the limit on the whole
// request can end this one.
TEST(HttpFront, ARequestTricklingInIsCutAtItsDeadline) {
  HttpOptions options = quickOptions();
  // Far above the 500 ms request deadline, so that a close can be put down to the deadline and not
  // to idleness.
  options.idleTimeout = 10s;
  Front front(options);
  RawConnection slow(front.port);
  // The padding makes the request more than 200 bytes long. At about 50 ms a byte it would take
  // over 10 s to send, some twenty times the deadline.
  const std::string request = postRequest(std::string(200, ' ') + "{}");
  httplib::Client normal("127.0.0.1", front.port);
  size_t sent = 0;
  // One byte at a time, each after a pause: the server closes long before the end.
  while (sent < request.size() && slow.send(request.substr(sent, 1))) {
    ++sent;
    // With the slow request under way, another client must still get its answer at once.
    if (sent == 3) {
      auto answered = normal.Post("/command", "{}", "application/json");
      ASSERT_TRUE(answered);
      EXPECT_EQ(answered->status, 200);
    }
    // Doubles as the pause between bytes: it waits up to 50 ms for a close and ends the loop when
    // one comes.
    if (slow.closedWithin(50ms)) break;
  }
  EXPECT_LT(sent, request.size());
  EXPECT_TRUE(slow.closedWithin(kPatience));
  EXPECT_EQ(slow.received(), "");
}

// Covers both kinds of idleness: a connection that never sends anything, and one left unused after
// a served request.
TEST(HttpFront, IdleConnectionsAreClosed) {
  Front front(quickOptions());
  RawConnection silent(front.port);
  EXPECT_TRUE(silent.closedWithin(kPatience));
  EXPECT_EQ(silent.received(), "");

  RawConnection served(front.port);
  ASSERT_TRUE(served.send(postRequest("{}")));
  EXPECT_NE(served.receive("}", kPatience).find("200 OK"), std::string::npos);
  EXPECT_TRUE(served.closedWithin(kPatience));
}

TEST(HttpFront, AnAddressHoldsAtMostItsShareOfConnections) {
  HttpOptions options = quickOptions();
  // Longer than kPatience (5 s), so a close seen within that time cannot come from the idle
  // timeout.
  options.idleTimeout = 20s;
  options.connectionsPerAddress = 3;
  Front front(options);
  std::vector<std::unique_ptr<RawConnection>> held;
  for (int i = 0; i < 3; ++i) {
    held.push_back(std::make_unique<RawConnection>(front.port));
    ASSERT_TRUE(held.back()->send(postRequest("{}")));
    // Waiting for the reply makes sure the server has taken this connection before the next one is
    // opened.
    EXPECT_NE(held.back()->receive("}", kPatience).find("200 OK"), std::string::npos);
  }
  RawConnection fourth(front.port);
  fourth.send(postRequest("{}"));
  EXPECT_TRUE(fourth.closedWithin(kPatience));
  EXPECT_EQ(fourth.received(), "");

  // A closed connection gives its place back.
  held.pop_back();
  // The server learns of the close in its own time, so its count is polled for up to 500 x 10 ms =
  // 5 s. Connecting while it still counted three could get the new connection turned away.
  for (int i = 0; i < 500 && front.server.openConnections() > 2; ++i) std::this_thread::sleep_for(10ms);
  RawConnection again(front.port);
  ASSERT_TRUE(again.send(postRequest("{}")));
  EXPECT_NE(again.receive("}", kPatience).find("200 OK"), std::string::npos);
}

// Requests whose body is "wait" stay in the handler until the gate opens.
struct Gate {
  // Guards waiting and open.
  std::mutex mutex;
  // Signals both events, a request arriving and the gate opening. Handlers and the test wait on it
  // for different conditions, hence notify_all throughout.
  std::condition_variable changed;
  int waiting = 0;
  bool open = false;

  // Runs on the server's worker threads. The wait gives up the mutex, so further requests can
  // enter and be counted while earlier ones are held.
  HttpReply handle(const std::string& host, const std::string& body) {
    if (body == "wait") {
      std::unique_lock lock(mutex);
      ++waiting;
      changed.notify_all();
      changed.wait(lock, [&] { return open; });
    }
    return echo(host, body);
  }
  // Returns after kPatience at the latest, so a request that never reaches the handler cannot hang
  // the test.
  void waitFor(int count) {
    std::unique_lock lock(mutex);
    changed.wait_for(lock, kPatience, [&] { return waiting >= count; });
  }
  // The gate stays open from here on: a later "wait" request is counted but passes straight
  // through.
  void release() {
    std::lock_guard lock(mutex);
    open = true;
    changed.notify_all();
  }
};

TEST(HttpFront, WorkBeyondTheBoundIsAnsweredBusy) {
  HttpOptions options = quickOptions();
  // As many threads as requests allowed in flight: with two held at the gate no worker is free, so
  // the 503 for the third has to come without one.
  options.threads = 2;
  options.maxInFlight = 2;
  options.idleTimeout = 20s;
  // Declared before the front so that it is destroyed after it; the server's handler refers to it.
  Gate gate;
  Front front(options,
              [&](const std::string& host, const std::string& body) { return gate.handle(host, body); });
  RawConnection first(front.port), second(front.port), third(front.port);
  ASSERT_TRUE(first.send(postRequest("wait")));
  ASSERT_TRUE(second.send(postRequest("wait")));
  // Only once both requests are inside the handler is the bound reached for certain; sending the
  // third earlier could get it a normal answer.
  gate.waitFor(2);
  ASSERT_TRUE(third.send(postRequest("{}")));
  std::string busy = third.receive("}", kPatience);
  EXPECT_EQ(busy.rfind("HTTP/1.1 503", 0), 0u) << busy;
  EXPECT_NE(busy.find("Retry-After: 1"), std::string::npos);
  EXPECT_NE(busy.find(R"({"error":"busy"})"), std::string::npos);

  gate.release();
  EXPECT_NE(first.receive("}", kPatience).find("200 OK"), std::string::npos);
  EXPECT_NE(second.receive("}", kPatience).find("200 OK"), std::string::npos);
  // The busy connection stays usable.
  ASSERT_TRUE(third.send(postRequest("{}")));
  EXPECT_NE(third.receive(R"("got":2})", kPatience).find("200 OK"), std::string::npos);
}

// The body is held back until the interim 100 reply arrives, as a client that sends this header
// may do.
TEST(HttpFront, AnExpectedContinueIsGiven) {
  Front front(quickOptions());
  RawConnection connection(front.port);
  ASSERT_TRUE(connection.send(
      "POST /command HTTP/1.1\r\nHost: EN.localhost\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\n"));
  EXPECT_NE(connection.receive("\r\n\r\n", kPatience).find("HTTP/1.1 100 Continue"), std::string::npos);
  ASSERT_TRUE(connection.send("{}"));
  EXPECT_NE(connection.receive(R"("got":2})", kPatience).find("200 OK"), std::string::npos);
}

// The second server must fail to start and name the address, while the first goes on answering.
TEST(HttpFront, APortInUseIsNotShared) {
  Front first(quickOptions());
  ASSERT_GT(first.port, 0);
  HttpOptions options = quickOptions();
  options.port = first.port;
  CommandServer second(echo, options);
  EXPECT_EQ(second.start(), -1);
  EXPECT_NE(second.error().find("127.0.0.1:" + std::to_string(first.port)), std::string::npos)
      << second.error();
  EXPECT_NE(second.error().find("in use"), std::string::npos) << second.error();
  httplib::Client client("127.0.0.1", first.port);
  auto answered = client.Post("/command", "{}", "application/json");
  ASSERT_TRUE(answered);
  EXPECT_EQ(answered->status, 200);
}

TEST(HttpFront, StoppingClosesEveryConnection) {
  HttpOptions options = quickOptions();
  // Keeps the idle timeout out of play, so that stop() is what closes the connections.
  options.idleTimeout = 20s;
  Front front(options);
  RawConnection idle(front.port);
  RawConnection served(front.port);
  ASSERT_TRUE(served.send(postRequest("{}")));
  // Once the reply is in, this connection is kept alive between requests, while the other has
  // never sent one.
  served.receive("}", kPatience);
  front.server.stop();
  EXPECT_TRUE(idle.closedWithin(kPatience));
  EXPECT_TRUE(served.closedWithin(kPatience));
  EXPECT_FALSE(RawConnection(front.port).connected());
}

}  // namespace
}  // namespace server_test
