/*
 * Listens on a TCP port and gives each admitted connection to an HttpSession of its own. start
 * opens the acceptor, builds the shared HttpFront and runs one io_context on several threads;
 * accept then starts itself again after each connection. stop takes all this apart in an order
 * that lets running commands finish, and start may be called again afterwards. Neither takes a
 * lock, so calls to them must not overlap.
 */
#include "server/http/CommandServer.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>

#include <thread>
#include <vector>

#include "server/http/HttpSession.h"

namespace server {

namespace net = boost::asio;
using tcp = net::ip::tcp;

// `io` is set only while the server runs or is starting; start and stop both go by it.
struct CommandServer::Impl {
  HttpOptions options;
  RequestHandler handler;
  std::shared_ptr<HttpFront> front;
  std::unique_ptr<net::io_context> io;
  std::unique_ptr<net::executor_work_guard<net::io_context::executor_type>> work;
  std::unique_ptr<tcp::acceptor> acceptor;
  std::unique_ptr<net::steady_timer> retry;
  std::vector<std::thread> threads;
  int port = -1;
  std::string error;

  int start();
  void stop();
  void accept();
  void admit(tcp::socket socket);
};

int CommandServer::Impl::start() {
  // A second call while running changes nothing and returns the port already bound.
  if (io) return port;
  boost::system::error_code ec;
  auto address = net::ip::make_address(options.host, ec);
  if (ec) {
    error = "cannot listen on " + options.host + ": not an address";
    return -1;
  }
  tcp::endpoint endpoint(address, static_cast<unsigned short>(options.port));
  io = std::make_unique<net::io_context>(std::max(1, options.ioThreads));
  // The acceptor and the retry timer share this strand, so their handlers never run at the same
  // time although several threads run the context.
  acceptor = std::make_unique<tcp::acceptor>(net::make_strand(*io));
  // Frees the acceptor before the context it uses. With `io` empty again, a later start can try
  // anew.
  auto fail = [&](const char* step) {
    error = "cannot listen on " + options.host + ":" + std::to_string(options.port) + ": " + step + ": " +
            ec.message();
    acceptor.reset();
    io.reset();
    return -1;
  };
  if (acceptor->open(endpoint.protocol(), ec); ec) return fail("socket");
  // Lets a restarted server bind while connections of the last one linger; on Linux it never
  // lets two servers listen on one port (SO_REUSEPORT, which would, is not set).
  if (acceptor->set_option(tcp::acceptor::reuse_address(true), ec); ec) return fail("socket option");
  if (acceptor->bind(endpoint, ec); ec) return fail("bind");
  if (acceptor->listen(options.backlog, ec); ec) return fail("listen");
  // Read back from the socket, because with port 0 the system has chosen the number.
  port = acceptor->local_endpoint(ec).port();
  error.clear();
  front = std::make_shared<HttpFront>(options, handler);
  retry = std::make_unique<net::steady_timer>(acceptor->get_executor());
  // Keeps run() from returning at a moment when no operation is pending.
  work = std::make_unique<net::executor_work_guard<net::io_context::executor_type>>(io->get_executor());
  accept();
  for (int i = 0; i < std::max(1, options.ioThreads); ++i) threads.emplace_back([this] { io->run(); });
  return port;
}

void CommandServer::Impl::accept() {
  // Each socket gets its own strand: the handlers of one connection never overlap, while different
  // connections run in parallel.
  acceptor->async_accept(net::make_strand(*io), [this](boost::system::error_code ec, tcp::socket socket) {
    if (ec == net::error::operation_aborted) return;
    if (ec) {
      // Out of descriptors or memory: the connection waits in the backlog until some close.
      retry->expires_after(std::chrono::milliseconds(50));
      // Accepting again at once would most likely fail the same way and keep a thread spinning.
      retry->async_wait([this](boost::system::error_code waited) {
        if (!waited) accept();
      });
      return;
    }
    admit(std::move(socket));
    accept();
  });
}

// An early return drops the socket, which closes it. Once the limits have counted the connection,
// the session takes over the duty to release it.
void CommandServer::Impl::admit(tcp::socket socket) {
  boost::system::error_code ec;
  auto remote = socket.remote_endpoint(ec);
  if (ec) return;
  std::string address = remote.address().to_string();
  // Beyond the limits the connection is closed at once, before it costs anything.
  if (!front->limits.admit(address)) return;
  // Without it every kept-alive reply waits for the peer's delayed acknowledgement.
  socket.set_option(tcp::no_delay(true), ec);
  std::make_shared<HttpSession>(std::move(socket), front, std::move(address))->start();
}

void CommandServer::Impl::stop() {
  if (!io) return;
  // Makes run() return without waiting for pending operations. After the joins no handler can
  // touch the members reset below. A call from one of these threads would wait for itself.
  io->stop();
  for (auto& thread : threads) thread.join();
  threads.clear();
  // Commands still running finish; their replies are dropped with the connections.
  front->workers.join();
  // The timer, the acceptor and the work guard all refer to the context, so they go before it.
  retry.reset();
  acceptor.reset();
  work.reset();
  io.reset();  // closes every connection
  front.reset();
}

// The dispatcher is held by reference and must outlive the server.
CommandServer::CommandServer(CommandDispatcher& dispatcher, HttpOptions options)
    : CommandServer([&dispatcher](const std::string& host,
                                  const std::string& body) { return dispatcher.handle(host, body); },
                    std::move(options)) {}

CommandServer::CommandServer(RequestHandler handler, HttpOptions options) : impl_(std::make_unique<Impl>()) {
  impl_->options = std::move(options);
  impl_->handler = std::move(handler);
}

// The threads must be joined before they are destroyed, or the program would be terminated; after
// an earlier stop this does nothing.
CommandServer::~CommandServer() { stop(); }

int CommandServer::start() { return impl_->start(); }
void CommandServer::stop() { impl_->stop(); }
int CommandServer::port() const { return impl_->port; }
const std::string& CommandServer::error() const { return impl_->error; }
int CommandServer::openConnections() const { return impl_->front ? impl_->front->limits.open() : 0; }

}  // namespace server
