#pragma once

#include <functional>
#include <memory>
#include <string>

// Asynchronous HTTP POST over libcurl. Transfers run on a worker thread; every completion
// is handed to the main thread (engine::postToMainThread) and never runs on the worker.
// After shutdown() no completion is delivered and no thread is left behind.
namespace engine {

struct HttpResponse {
  bool succeeded = false;   // a transfer completed with a 2xx status
  long responseCode = 0;    // HTTP status, 0 when no reply arrived
  std::string errorText;    // why it failed ("" on success)
  std::string body;
};

struct HttpRequest {
  std::string url;
  std::string body;                 // POSTed as is
  std::string contentType = "application/json";
  int tag = 0;                      // the sender's request tag, for diagnostics
};

class HttpClient {
 public:
  using Completion = std::function<void(const HttpResponse&)>;

  static HttpClient& instance();

  // Client-wide limits, in seconds, applied to transfers started afterwards.
  void setTimeoutForConnect(int seconds);
  void setTimeoutForRead(int seconds);
  int timeoutForConnect() const;
  int timeoutForRead() const;

  // Queues the transfer; completion runs later on the main thread.
  void send(HttpRequest request, Completion completion);
  // Stops the worker, abandons queued transfers and drops undelivered completions.
  void shutdown();

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
