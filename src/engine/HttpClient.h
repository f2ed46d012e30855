#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/HttpTransport.h"

// Asynchronous HTTP POST with client-wide time-outs. The bytes move through a transport:
// libcurl on a worker thread (CurlTransport) unless a test installs another. Every
// completion is handed to the main thread (engine::postToMainThread) and never runs on a
// worker. After shutdown() no completion is delivered and no thread is left behind.
// Call every member from the main thread.
namespace engine {

class HttpClient {
 public:
  using Completion = std::function<void(const HttpResponse&)>;

  // The shared client; the process reset replaces it by a fresh one over libcurl.
  static HttpClient& instance();

  // Client-wide limits, in seconds, applied to transfers sent afterwards. The connect
  // limit covers reaching the server; the read limit bounds the whole transfer, connect
  // included. Zero or less means no limit of our own (libcurl's connect default then
  // applies). Defaults: 30 and 60.
  void setTimeoutForConnect(int seconds);
  void setTimeoutForRead(int seconds);
  int timeoutForConnect() const;
  int timeoutForRead() const;

  // Queues the transfer; completion runs later on the main thread. Ignored after shutdown().
  void send(HttpRequest request, Completion completion);
  // Stops the transport, abandons queued transfers, aborts running ones and drops
  // undelivered completions. The client stays shut down.
  void shutdown();
  // Transfers sent and not yet handed to the main thread.
  std::size_t pendingCount() const;

  // Moves later transfers onto `transport`; the previous transport is shut down with
  // whatever it still held. For tests: a scripted transport in place of the network.
  void setTransport(std::unique_ptr<HttpTransport> transport);

  HttpClient();  // over libcurl
  explicit HttpClient(std::unique_ptr<HttpTransport> transport);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

 private:
  std::unique_ptr<HttpTransport> transport_;
  int connectSeconds_ = 30;
  int readSeconds_ = 60;
  bool stopped_ = false;
};

}  // namespace engine
