#pragma once

#include <memory>

#include "engine/HttpTransport.h"

namespace engine {

// HTTP POST over libcurl on one worker thread, started with the first transfer. Every
// completion is posted to the main thread and never runs on the worker. After shutdown()
// (or destruction) no completion is delivered and no thread is left behind. Replies are
// capped at kMaxReplyBytes. Call start() and shutdown() from the main thread.
class CurlTransport final : public HttpTransport {
 public:
  CurlTransport();
  ~CurlTransport() override;
  CurlTransport(const CurlTransport&) = delete;
  CurlTransport& operator=(const CurlTransport&) = delete;

  void start(HttpRequest request, int connectSeconds, int readSeconds, Done done) override;
  void shutdown() override;
  std::size_t pendingCount() const override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
