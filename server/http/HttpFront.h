/*
 * Holds what the sessions of one server use together, kept by shared pointer because a session
 * still gives its connection count back here when it is destroyed.
 */
#pragma once

#include <boost/asio/thread_pool.hpp>

#include <atomic>
#include <memory>

#include "server/http/CommandServer.h"
#include "server/http/ConnectionLimits.h"

namespace server {

// What every connection of one running server shares.
struct HttpFront {
  HttpFront(const HttpOptions& o, RequestHandler h)
      : options(o),
        handler(std::move(h)),
        limits(o.maxConnections, o.connectionsPerAddress),
        workers(static_cast<size_t>(o.threads)) {}

  const HttpOptions options;
  const RequestHandler handler;
  ConnectionLimits limits;
  boost::asio::thread_pool workers;
  // Raised before a request is posted to the workers and lowered after its handler ends, so
  // waiting requests count too.
  std::atomic<int> inFlight{0};
};

}  // namespace server
