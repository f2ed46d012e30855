#include "engine/CurlTransport.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/MainThread.h"

namespace engine {
namespace {

constexpr long kMaxConnections = 4;

struct Job {
  HttpRequest request;
  HttpTransport::Done done;
  int connectSeconds = 0;
  int readSeconds = 0;
};

// One transfer on the worker: its easy handle and everything the handle points into.
struct Transfer {
  Job job;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string received;
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

void initializeCurlOnce() {
  static std::once_flag once;
  // Never paired with curl_global_cleanup: other libraries' exit handlers may still use it.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t appendReceived(char* data, size_t size, size_t count, void* userData) {
  auto* transfer = static_cast<Transfer*>(userData);
  const size_t bytes = size * count;
  if (bytes > kMaxReplyBytes - transfer->received.size()) {
    transfer->tooLarge = true;
    return 0;  // libcurl ends the transfer with a write error
  }
  transfer->received.append(data, bytes);
  return bytes;
}

// A header value from code must not smuggle further header lines.
bool isSafeHeaderValue(const std::string& value) { return value.find_first_of("\r\n") == std::string::npos; }

}  // namespace

struct CurlTransport::Impl {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> queue;   // guarded by mutex
  bool stopped = false;    // guarded by mutex
  CURLM* multi = nullptr;  // created with the worker, freed after it is joined
  std::thread worker;
  // Completions never delivered. Callers' captures are released on the thread that calls
  // shutdown(), not on the worker: they may hold objects that are not thread-safe.
  std::vector<Done> dropped;  // guarded by mutex

  std::atomic<bool> stopping{false};  // read by transfers in progress
  std::atomic<std::size_t> pending{0};
  // Shared with every completion posted to the main thread; cleared by shutdown() so
  // that completions already posted but not yet drained do nothing.
  std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);

  void run();
  std::unique_ptr<Transfer> begin(Job job);
  void finish(Transfer& transfer, CURLcode result);

  static int onProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Impl*>(self)->stopping.load() ? 1 : 0;
  }
};

std::unique_ptr<Transfer> CurlTransport::Impl::begin(Job job) {
  auto transfer = std::make_unique<Transfer>();
  transfer->job = std::move(job);
  const HttpRequest& request = transfer->job.request;
  CURL* easy = curl_easy_init();
  if (!easy) return transfer;
  transfer->easy = easy;

  // Without "Expect:" libcurl waits for a "100 Continue" before sending larger bodies.
  transfer->headers = curl_slist_append(nullptr, "Expect:");
  const std::string contentType = request.contentType.empty() || !isSafeHeaderValue(request.contentType)
                                      ? std::string("Content-Type:")
                                      : "Content-Type: " + request.contentType;
  transfer->headers = curl_slist_append(transfer->headers, contentType.c_str());

  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_POST, 1L);
  curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendReceived);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  // A declared length above the cap is refused before any of the body is read.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxReplyBytes));
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Impl::onProgress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
  // "localhost" and every "*.localhost" name (the language servers, EN.localhost) resolve
  // to loopback inside libcurl itself since 7.78, without the system resolver, which
  // may not know them. They are never reached through a proxy from the environment.
  curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  if (transfer->job.connectSeconds > 0) {
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(transfer->job.connectSeconds));
  }
  if (transfer->job.readSeconds > 0) {
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(transfer->job.readSeconds));
  }
  return transfer;
}

void CurlTransport::Impl::finish(Transfer& transfer, CURLcode result) {
  HttpResponse response;
  if (!transfer.easy) {
    response.errorText = "cannot create a transfer";
  } else if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    response.errorText = "reply larger than " + std::to_string(kMaxReplyBytes) + " bytes";
  } else if (result != CURLE_OK) {
    // A reply cut short counts as none: its status line alone says nothing of the outcome.
    response.errorText = transfer.errorBuffer[0] ? transfer.errorBuffer : curl_easy_strerror(result);
  } else {
    long code = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &code);
    response.responseCode = code;
    response.succeeded = code >= 200 && code <= 299;
    if (!response.succeeded) response.errorText = "HTTP status " + std::to_string(code);
    response.body = std::move(transfer.received);
  }

  if (stopping.load()) {
    std::lock_guard lock(mutex);
    dropped.push_back(std::move(transfer.job.done));
  } else {
    postToMainThread([alive = alive, done = std::move(transfer.job.done), response = std::move(response)] {
      if (alive->load() && done) done(response);
    });
  }
  --pending;
}

void CurlTransport::Impl::run() {
  std::list<std::unique_ptr<Transfer>> active;
  for (;;) {
    std::deque<Job> arrived;
    {
      std::unique_lock lock(mutex);
      if (active.empty()) wake.wait(lock, [this] { return stopped || !queue.empty(); });
      if (stopped) break;
      arrived.swap(queue);
    }
    for (Job& job : arrived) {
      auto transfer = begin(std::move(job));
      if (!transfer->easy || curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) {
        finish(*transfer, CURLE_FAILED_INIT);
        continue;
      }
      active.push_back(std::move(transfer));
    }

    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      Transfer* done = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &done);
      const CURLcode result = message->data.result;
      curl_multi_remove_handle(multi, message->easy_handle);
      finish(*done, result);
      active.remove_if([done](const auto& transfer) { return transfer.get() == done; });
    }
    // Returns on socket activity, a curl timer, or curl_multi_wakeup from start()/shutdown().
    if (!active.empty()) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  std::lock_guard lock(mutex);
  for (auto& transfer : active) {
    curl_multi_remove_handle(multi, transfer->easy);
    dropped.push_back(std::move(transfer->job.done));
  }
}

CurlTransport::CurlTransport() : impl_(std::make_unique<Impl>()) { initializeCurlOnce(); }

CurlTransport::~CurlTransport() { shutdown(); }

std::size_t CurlTransport::pendingCount() const { return impl_->pending; }

void CurlTransport::start(HttpRequest request, int connectSeconds, int readSeconds, Done done) {
  Impl& impl = *impl_;
  {
    std::lock_guard lock(impl.mutex);
    if (impl.stopped) return;
    if (!impl.worker.joinable()) {
      impl.multi = curl_multi_init();
      // A few connections, reused: more would only tie up the threads of small servers.
      if (impl.multi) curl_multi_setopt(impl.multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, kMaxConnections);
      if (!impl.multi) {
        // Reported like any failed transfer, on the main thread.
        postToMainThread([alive = impl.alive, done = std::move(done)] {
          HttpResponse response;
          response.errorText = "cannot start the HTTP client";
          if (alive->load() && done) done(response);
        });
        return;
      }
      impl.worker = std::thread([&impl] { impl.run(); });
    }
    impl.queue.push_back(Job{std::move(request), std::move(done), connectSeconds, readSeconds});
    ++impl.pending;
    curl_multi_wakeup(impl.multi);
  }
  impl.wake.notify_one();
}

void CurlTransport::shutdown() {
  Impl& impl = *impl_;
  impl.alive->store(false);
  std::thread worker;
  std::deque<Job> abandoned;
  {
    std::lock_guard lock(impl.mutex);
    impl.stopped = true;
    impl.stopping = true;
    abandoned.swap(impl.queue);
    if (impl.multi) curl_multi_wakeup(impl.multi);
    worker = std::move(impl.worker);
  }
  impl.wake.notify_all();
  if (worker.joinable()) worker.join();
  std::vector<Done> dropped;
  {
    std::lock_guard lock(impl.mutex);
    dropped.swap(impl.dropped);
  }
  if (impl.multi) {
    curl_multi_cleanup(impl.multi);
    impl.multi = nullptr;
  }
  impl.pending = 0;
}

}  // namespace engine
