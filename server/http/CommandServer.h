#pragma once

#include <functional>
#include <memory>
#include <string>

#include "server/commands/CommandDispatcher.h"
#include "server/http/HttpOptions.h"

namespace server {

// Answers one POST "/command": the Host header and the body in, the reply out. Called on a
// worker thread, from several at once.
using RequestHandler = std::function<HttpReply(const std::string& host, const std::string& body)>;

// POST "/command" over HTTP/1.1 with kept-alive connections and TCP_NODELAY. A few threads
// move the bytes of every connection; a connection takes a worker only while its request
// runs, so idle and slow connections cost a little memory each and no thread. What a
// client may hold is bounded: the time to send a request, the time a connection may idle,
// the size of a request, the requests waiting for a worker (503 beyond), the connections in
// all and per address (closed at once beyond).
class CommandServer {
 public:
  CommandServer(CommandDispatcher& dispatcher, HttpOptions options);
  CommandServer(RequestHandler handler, HttpOptions options);
  ~CommandServer();
  CommandServer(const CommandServer&) = delete;
  CommandServer& operator=(const CommandServer&) = delete;

  // Binds and starts serving on threads of its own; the bound port, or -1 with the reason
  // in error(). A port already in use is never shared.
  int start();
  // Stops accepting, waits for the commands running, and closes every connection.
  void stop();
  int port() const;
  const std::string& error() const;
  // Connections open now (for tests and figures).
  int openConnections() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace server
