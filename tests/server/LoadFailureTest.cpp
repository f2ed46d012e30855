/*
 * Checks the words in which the load run explains a failed request, by provoking each kind of
 * failure over loopback. A listener on its own thread accepts one connection, reads the request
 * and then runs the step a test gave it: reset, close or hold. Meanwhile failureAt sends a real
 * request and passes the result, errno, the time taken and the port to whatFailed. The tests
 * compare mostly the start of the text, as the rest varies from run to run.
 */
#include "server/tools/LoadFailure.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include "tests/support/LoopbackServer.h"

namespace {

using Clock = std::chrono::steady_clock;

// A loopback listener that takes one connection, reads the request and then does what the
// test asks with the socket (close it, reset it, hold it until released).
class OneConnection {
 public:
  explicit OneConnection(std::function<void(int socket, const std::shared_future<void>& released)> act) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port is left at zero, so the system picks a free one at bind; getsockname then tells
    // which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 1);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this, act = std::move(act)] {
      const int connection = ::accept(listener_, nullptr, nullptr);
      if (connection < 0) return;
      char request[4096];
      // The request is read before the step runs, because closing a socket with unread data can
      // send a reset, and the plain close would then look like the reset case.
      [[maybe_unused]] const ssize_t got = ::recv(connection, request, sizeof request, 0);
      act(connection, released_);
    });
  }
  // The order matters. Releasing first frees a step that holds the connection, and the shutdown
  // wakes an accept nobody connected to; otherwise the join could block forever. The listener is
  // closed only once the thread no longer uses it.
  ~OneConnection() {
    release_.set_value();
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
  }
  // The thread holds a pointer to this object, so it must not be copied.
  OneConnection(const OneConnection&) = delete;
  OneConnection& operator=(const OneConnection&) = delete;

  int port() const { return port_; }

 private:
  int listener_ = -1;
  int port_ = 0;
  // Has to be declared before released_, whose initialiser takes the future from it.
  std::promise<void> release_;
  // Ready once the test is done with the connection.
  std::shared_future<void> released_ = release_.get_future().share();
  std::thread thread_;
};

// In seconds. Short, since the case with the held reply waits it out in full.
constexpr double kReadTimeout = 0.2;

// One request the way the load run sends it, described by the load run's words.
std::string failureAt(int port) {
  httplib::Client http("127.0.0.1", port);
  // The arguments are seconds and microseconds: 0.2 becomes 0 and 200000.
  http.set_read_timeout(0, static_cast<time_t>(kReadTimeout * 1e6));
  const auto sent = Clock::now();
  // Cleared first and saved straight after the request, so that neither an older error nor a later
  // call is mistaken for the cause.
  errno = 0;
  const auto result = http.Post("/command", R"({"commands":[]})", "application/json");
  const int error = errno;
  const double took = std::chrono::duration<double>(Clock::now() - sent).count();
  return server::load::whatFailed(result, error, took, kReadTimeout, port);
}

bool startsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

TEST(LoadFailureTest, ARequestWithoutReplySaysWhy) {
  {
    SCOPED_TRACE("nothing listens");
    const testing_support::RefusingPort refusing;
    const std::string said = failureAt(refusing.port());
    EXPECT_TRUE(startsWith(said, "connection refused (")) << said;
  }
  {
    SCOPED_TRACE("the server resets the connection");
    const OneConnection server([](int connection, const std::shared_future<void>&) {
      // The linger time of zero is what turns the close below into a reset, setting this case
      // apart from the plain close.
      const linger abort{1, 0};  // closing with a zero linger sends a reset
      ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
      ::close(connection);
    });
    const std::string said = failureAt(server.port());
    EXPECT_TRUE(startsWith(said, "connection reset (")) << said;
  }
  {
    SCOPED_TRACE("the server closes the connection");
    const OneConnection server([](int connection, const std::shared_future<void>&) { ::close(connection); });
    const std::string said = failureAt(server.port());
    EXPECT_TRUE(startsWith(said, "connection closed before the reply (")) << said;
  }
  {
    SCOPED_TRACE("the server holds the reply");
    // The connection is held until the server object is destroyed at the end of the block, so the
    // client's own time-out ends the request.
    const OneConnection server([](int connection, const std::shared_future<void>& released) {
      released.wait();
      ::close(connection);
    });
    const std::string said = failureAt(server.port());
    EXPECT_TRUE(startsWith(said, "time-out: no reply within 0.2 s (")) << said;
  }
}

TEST(LoadFailureTest, AReplyThatIsNotOkGivesItsStatusAndItsStart) {
  testing_support::LoopbackServer server([](const std::string&) { return std::string(300, 'b'); });
  server.setStatus(503);
  const std::string port = server.baseUrl().substr(server.baseUrl().rfind(':') + 1);
  const std::string said = failureAt(std::stoi(port));
  // Of the 300 characters in the body only the first 200 are kept. The whole text is compared
  // here, so nothing may follow them.
  EXPECT_EQ(said, "HTTP 503: " + std::string(200, 'b'));
}

}  // namespace
