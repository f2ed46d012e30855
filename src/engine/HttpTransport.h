#pragma once

#include <cstddef>
#include <functional>
#include <string>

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

// The largest reply body a transport hands back. A longer reply (or one that declares a
// longer length) fails as no reply at all, so a broken or hostile server cannot exhaust
// memory; the game's largest reply (the string list) is far below it.
inline constexpr std::size_t kMaxReplyBytes = std::size_t{4} << 20;

// What moves an HttpClient's bytes. The real one is libcurl on a worker thread
// (CurlTransport); tests install a scripted one so that time-outs and late replies follow
// the test's virtual clock. A transport calls `done` exactly once per started transfer, on
// the main thread (through engine::postToMainThread), unless it was shut down first.
class HttpTransport {
 public:
  using Done = std::function<void(const HttpResponse&)>;

  virtual ~HttpTransport() = default;
  // connectSeconds and readSeconds are the client's limits when the transfer was sent
  // (0 or less: no limit of our own). The read limit bounds the whole transfer.
  virtual void start(HttpRequest request, int connectSeconds, int readSeconds, Done done) = 0;
  // Abandons every transfer; no `done` runs afterwards, not even one already posted.
  virtual void shutdown() = 0;
  // Transfers started and not yet handed to the main thread.
  virtual std::size_t pendingCount() const = 0;
};

}  // namespace engine
