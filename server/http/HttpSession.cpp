/*
 * Serves one connection as a chain of asynchronous steps: wait for bytes, read the headers, read
 * the body, run the command, write the reply, then wait again or close. Each callback holds a
 * shared pointer to the session, so the session lives while a step is pending and ends, closing
 * the socket, when a callback returns without starting another. The command alone runs on a
 * worker, which posts its answer back to the stream's executor. Requests that cannot be read go to
 * refuse instead.
 */
#include "server/http/HttpSession.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

namespace server {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

// Bytes read while closing after a refusal, at most; the rest may be reset.
constexpr size_t kDrainLimit = 1 << 20;
// Covers the whole drain, since the deadline is set once and not renewed for each read.
constexpr std::chrono::seconds kDrainTime{1};

std::string errorBody(const char* message) { return std::string(R"({"error":")") + message + "\"}"; }

}  // namespace

HttpSession::HttpSession(tcp::socket&& socket, std::shared_ptr<HttpFront> front, std::string address)
    : stream_(std::move(socket)),
      buffer_(front->options.headerLimit + 64 * 1024),
      front_(std::move(front)),
      address_(std::move(address)) {}

// Gives back the place taken when the connection was admitted, whichever way the connection ended.
HttpSession::~HttpSession() { front_->limits.release(address_); }

// Moves onto the stream's executor before touching any state. A shared pointer must already own
// the session, so the constructor could not do this.
void HttpSession::start() {
  net::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->awaitRequest(); });
}

void HttpSession::awaitRequest() {
  // Bytes of a pipelined request may be here already.
  if (buffer_.size() > 0) return readHeader();
  // A waiting connection keeps no buffer: the first bytes go to a small one of its own.
  buffer_.shrink_to_fit();
  stream_.expires_after(front_->options.idleTimeout);
  stream_.async_read_some(
      net::buffer(scrap_), [self = shared_from_this()](beast::error_code ec, size_t bytes) {
        if (ec) return;  // idle for too long, or gone
        // The header reader takes what is in buffer_ before it reads the socket, so these first
        // bytes must be put there or the request would lack its start.
        net::buffer_copy(self->buffer_.prepare(bytes), net::buffer(self->scrap_.data(), bytes));
        self->buffer_.commit(bytes);
        self->readHeader();
      });
}

void HttpSession::readHeader() {
  // A parser reads one message only, so each request on a kept connection needs a new one.
  parser_.emplace();
  parser_->header_limit(static_cast<std::uint32_t>(front_->options.headerLimit));
  parser_->body_limit(front_->options.bodyLimit);
  // One deadline for the headers and the body together, however slowly the bytes come.
  stream_.expires_after(front_->options.requestDeadline);
  http::async_read_header(stream_, buffer_, *parser_,
                          [self = shared_from_this()](beast::error_code ec, size_t) { self->onHeader(ec); });
}

void HttpSession::onHeader(beast::error_code ec) {
  if (ec) return refuse(ec);
  auto& request = parser_->get();
  version_ = request.version();
  // A declared length over the limit is refused before any of the body is read (the parser
  // reports it while reading the headers; this covers a parser that does not).
  if (auto length = parser_->content_length(); length && *length > front_->options.bodyLimit)
    return refuse(http::error::body_limit);
  // Such a client holds its body back until it gets this interim reply, so the body is read only
  // after the write.
  if (beast::iequals(request[http::field::expect], "100-continue")) {
    auto interim = std::make_shared<http::response<http::empty_body>>(http::status::continue_, version_);
    // The write keeps only a reference to the message; response_ keeps it alive until the write is
    // done.
    response_ = interim;
    http::async_write(stream_, *interim, [self = shared_from_this()](beast::error_code written, size_t) {
      if (written) return;
      self->readBody();
    });
    return;
  }
  readBody();
}

// Sets no deadline: the one from readHeader is still running.
void HttpSession::readBody() {
  http::async_read(stream_, buffer_, *parser_,
                   [self = shared_from_this()](beast::error_code ec, size_t) { self->onBody(ec); });
}

void HttpSession::onBody(beast::error_code ec) {
  if (ec) return refuse(ec);
  Request request = parser_->release();
  parser_.reset();
  keepAlive_ = request.keep_alive();
  // The request has been read to its end here, so the connection can stay open after a 404 or 405.
  if (request.target() != "/command") return reply(404, errorBody("not found"), !keepAlive_);
  if (request.method() != http::verb::post) return reply(405, errorBody("method not allowed"), !keepAlive_);
  runCommand(std::move(request));
}

void HttpSession::runCommand(Request request) {
  // Raising the count first and testing the old value keeps two threads from both taking the last
  // place. With a limit of 2048, a request that finds 2048 lowers the count again and gets 503.
  if (front_->inFlight.fetch_add(1) >= front_->options.maxInFlight) {
    front_->inFlight.fetch_sub(1);
    return reply(503, errorBody("busy"), !keepAlive_);
  }
  // The client's time is up to the client while its command runs.
  stream_.expires_never();
  std::string host(request[http::field::host]);
  net::post(front_->workers,
            [self = shared_from_this(), host = std::move(host), body = std::move(request.body())] {
              HttpReply answer;
              // An exception leaving this task would skip the decrement below, and its place in
              // inFlight would be lost for good.
              try {
                answer = self->front_->handler(host, body);
              } catch (const std::exception&) {
                answer = {500, errorBody("internal error")};
              }
              self->front_->inFlight.fetch_sub(1);
              // The stream must not be used from a worker thread, so the reply is started on the
              // stream's own executor.
              net::post(self->stream_.get_executor(), [self, answer = std::move(answer)]() mutable {
                self->reply(answer.status, std::move(answer.body), !self->keepAlive_);
              });
            });
}

// Each answer given here closes the connection, because unread bytes of the broken request could
// be taken for the start of the next one.
void HttpSession::refuse(beast::error_code ec) {
  if (ec == http::error::body_limit) return reply(413, errorBody("request too large"), true);
  if (ec == http::error::header_limit) return reply(431, errorBody("headers too large"), true);
  // The deadline passed, or the client went away: nothing to answer.
  if (ec == beast::error::timeout || ec == http::error::end_of_stream || ec == net::error::eof ||
      ec == net::error::connection_reset || ec == net::error::operation_aborted ||
      ec == http::error::partial_message)
    return;
  reply(400, errorBody("bad request"), true);
}

void HttpSession::reply(int status, std::string body, bool close) {
  auto response =
      std::make_shared<http::response<http::string_body>>(static_cast<http::status>(status), version_);
  response->set(http::field::server, "tavlo-server");
  response->set(http::field::content_type, "application/json");
  if (status == 503) response->set(http::field::retry_after, "1");
  if (status == 405) response->set(http::field::allow, "POST");
  response->body() = std::move(body);
  response->keep_alive(!close);
  // Works out the Content-Length from the body, so it must come after the body is set.
  response->prepare_payload();
  // Keeps the message alive until onWritten, as the write itself does not own it.
  response_ = response;
  // Also puts a limit back in place after runCommand switched the deadline off.
  stream_.expires_after(front_->options.writeDeadline);
  http::async_write(stream_, *response, [self = shared_from_this(), close](beast::error_code ec, size_t) {
    self->onWritten(close, ec);
  });
}

void HttpSession::onWritten(bool close, beast::error_code ec) {
  response_.reset();
  if (ec) return;
  if (close) return closeGently();
  // Goes round for the next request, which may already be in the buffer if the client sent several
  // at once.
  awaitRequest();
}

// Ends only the sending side and goes on reading. Closing with unread bytes would reset the
// connection, and the client could lose the reply before reading it.
void HttpSession::closeGently() {
  beast::error_code ignored;
  stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
  stream_.expires_after(kDrainTime);
  drain();
}

// Throws away what still arrives until the client closes, the time is up or the limit is reached;
// then the last callback lets the session go.
void HttpSession::drain() {
  stream_.async_read_some(net::buffer(scrap_),
                          [self = shared_from_this()](beast::error_code ec, size_t bytes) {
                            self->drained_ += bytes;
                            if (ec || self->drained_ >= kDrainLimit) return;
                            self->drain();
                          });
}

}  // namespace server
