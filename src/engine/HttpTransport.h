#pragma once

#include <cstddef>
#include <functional>

namespace engine {

struct HttpRequest;
struct HttpResponse;

// What moves an HttpClient's bytes. The real one is libcurl on a worker thread
// (CurlTransport); tests install a scripted one so that time-outs and late replies follow
// the test's virtual clock. A transport calls `done` exactly once per started transfer, on
// the main thread, unless it was shut down first.
class HttpTransport {
 public:
  using Done = std::function<void(const HttpResponse&)>;

  virtual ~HttpTransport() = default;
  // connectSeconds and readSeconds are the client's limits when the transfer was sent
  // (0 or less: no limit of our own).
  virtual void start(HttpRequest request, int connectSeconds, int readSeconds, Done done) = 0;
  // Abandons every transfer; no `done` runs afterwards.
  virtual void shutdown() = 0;
  // Transfers started and not yet handed back.
  virtual std::size_t pendingCount() const = 0;
};

}  // namespace engine
