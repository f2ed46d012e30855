#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace server {

struct HttpOptions {
  std::string host = "127.0.0.1";
  int port = 8888;  // 0: any free port
  // Workers running commands. A connection holds none while it waits for a request; a
  // command may wait on a storage commit, which batches the writes of all waiting workers.
  int threads = 128;
  // Threads moving bytes for every open connection.
  int ioThreads = 4;
  size_t bodyLimit = 256 * 1024;
  size_t headerLimit = 16 * 1024;
  // A request's headers and body must have arrived this long after its first byte.
  std::chrono::milliseconds requestDeadline{10000};
  // How long a connection may wait for the first byte of a request, also its first one.
  std::chrono::milliseconds idleTimeout{5000};
  std::chrono::milliseconds writeDeadline{10000};
  // Requests running or waiting for a worker; more get 503 at once.
  int maxInFlight = 2048;
  int maxConnections = 15000;
  // Connections one address may hold open; the game keeps up to 4 per player, and players
  // behind one router share an address.
  int connectionsPerAddress = 256;
  // The kernel caps this at net.core.somaxconn.
  int backlog = 4096;
};

}  // namespace server
