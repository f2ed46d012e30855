#pragma once

#include <memory>
#include <string>
#include <thread>

#include "server/commands/CommandDispatcher.h"

namespace httplib {
class Server;
}

namespace server {

struct HttpOptions {
  std::string host = "127.0.0.1";
  int port = 8888;  // 0: any free port
  // Each kept-alive connection holds a worker while it is open, so there are as many
  // workers as players expected at once.
  int threads = 256;
  size_t bodyLimit = 256 * 1024;
};

// POST "/command" over HTTP/1.1 with kept-alive connections and TCP_NODELAY.
class CommandServer {
 public:
  CommandServer(CommandDispatcher& dispatcher, HttpOptions options);
  ~CommandServer();
  CommandServer(const CommandServer&) = delete;
  CommandServer& operator=(const CommandServer&) = delete;

  // Binds and starts serving on a thread of its own; the bound port, or -1.
  int start();
  void stop();
  int port() const { return port_; }

 private:
  CommandDispatcher& dispatcher_;
  HttpOptions options_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = -1;
};

}  // namespace server
