#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "server/http/HttpFront.h"

namespace server {

// One client connection: waits for a request, reads it under its deadline, hands it to a
// worker, writes the reply, and waits for the next. Lives as long as an operation holds it.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(boost::asio::ip::tcp::socket&& socket, std::shared_ptr<HttpFront> front, std::string address);
  ~HttpSession();
  void start();

 private:
  using Request = boost::beast::http::request<boost::beast::http::string_body>;
  void awaitRequest();
  void readHeader();
  void onHeader(boost::beast::error_code ec);
  void readBody();
  void onBody(boost::beast::error_code ec);
  void runCommand(Request request);
  // Refusals of a request that cannot be read to its end close the connection after them.
  void refuse(boost::beast::error_code ec);
  void reply(int status, std::string body, bool close);
  void onWritten(bool close, boost::beast::error_code ec);
  // Half-closes and reads what the client still sends for a moment, so that the reply is
  // not lost to a reset while its request is still arriving.
  void closeGently();
  void drain();

  boost::beast::tcp_stream stream_;
  boost::beast::flat_buffer buffer_;
  std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
  std::shared_ptr<HttpFront> front_;
  std::string address_;
  unsigned version_ = 11;
  bool keepAlive_ = true;
  std::shared_ptr<void> response_;  // the reply being written
  std::array<char, 1024> scrap_{};  // first bytes of a request; what is drained at the end
  size_t drained_ = 0;
};

}  // namespace server
