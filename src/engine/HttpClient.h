#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

// Asynchronous HTTP POST over libcurl. Transfers run on a worker thread; every completion
// is handed to the main thread (engine::postToMainThread) and never runs on the worker.
// After shutdown() no completion is delivered and no thread is left behind.
// Call send(), shutdown() and the time-out setters from the main thread.
namespace engine {

struct HttpResponse {
  bool succeeded = false;  // a transfer completed with a 2xx status
  long responseCode = 0;   // HTTP status, 0 when no reply arrived
  std::string errorText;   // why it failed ("" on success)
  std::string body;
};

struct HttpRequest {
  std::string url;
  std::string body;  // POSTed as is
  std::string contentType = "application/json";
  int tag = 0;  // the sender's request tag, for diagnostics
};

class HttpClient {
 public:
  using Completion = std::function<void(const HttpResponse&)>;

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
  // Stops the worker, abandons queued transfers, aborts running ones and drops
  // undelivered completions. The client stays shut down.
  void shutdown();
  // Transfers sent and not yet handed to the main thread.
  std::size_t pendingCount() const;

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
