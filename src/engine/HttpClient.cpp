#include "engine/HttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/MainThread.h"
#include "engine/ProcessReset.h"

namespace engine {
namespace {

constexpr long kMaxConnections = 4;

struct Job {
  HttpRequest request;
  HttpClient::Completion completion;
  int connectSeconds = 0;
  int readSeconds = 0;
};

// One transfer on the worker: its easy handle and everything the handle points into.
struct Transfer {
  Job job;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string received;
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
  static_cast<Transfer*>(userData)->received.append(data, size * count);
  return size * count;
}

// A header value from code must not smuggle further header lines.
bool isSafeHeaderValue(const std::string& value) { return value.find_first_of("\r\n") == std::string::npos; }

}  // namespace

struct HttpClient::Impl {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> queue;   // guarded by mutex
  bool stopped = false;    // guarded by mutex
  CURLM* multi = nullptr;  // created with the worker, freed after it is joined
  std::thread worker;
  // Completions never delivered. Callers' captures are released on the thread that calls
  // shutdown(), not on the worker: they may hold objects that are not thread-safe.
  std::vector<HttpClient::Completion> dropped;  // guarded by mutex

  std::atomic<bool> stopping{false};  // read by transfers in progress
  std::atomic<int> connectSeconds{30};
  std::atomic<int> readSeconds{60};
  std::atomic<std::size_t> pending{0};
  // Shared with every completion posted to the main thread; cleared by shutdown() so
  // that completions already posted but not yet drained do nothing.
  std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);

  void run();
  std::unique_ptr<Transfer> start(Job job);
  void finish(Transfer& transfer, CURLcode result);

  static int onProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Impl*>(self)->stopping.load() ? 1 : 0;
  }
};

std::unique_ptr<Transfer> HttpClient::Impl::start(Job job) {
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

void HttpClient::Impl::finish(Transfer& transfer, CURLcode result) {
  HttpResponse response;
  if (!transfer.easy) {
    response.errorText = "cannot create a transfer";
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
    dropped.push_back(std::move(transfer.job.completion));
  } else {
    postToMainThread(
        [alive = alive, completion = std::move(transfer.job.completion), response = std::move(response)] {
          if (alive->load() && completion) completion(response);
        });
  }
  --pending;
}

void HttpClient::Impl::run() {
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
      auto transfer = start(std::move(job));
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
    // Returns on socket activity, a curl timer, or curl_multi_wakeup from send()/shutdown().
    if (!active.empty()) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  std::lock_guard lock(mutex);
  for (auto& transfer : active) {
    curl_multi_remove_handle(multi, transfer->easy);
    dropped.push_back(std::move(transfer->job.completion));
  }
}

HttpClient& HttpClient::instance() {
  // Destroyed at exit like any static, which shuts the worker down and joins it.
  static std::unique_ptr<HttpClient> current;
  static bool hookRegistered = false;
  if (!hookRegistered) {
    hookRegistered = true;
    registerResetHook([] { current.reset(); });
  }
  if (!current) current = std::make_unique<HttpClient>();
  return *current;
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) { initializeCurlOnce(); }

HttpClient::~HttpClient() { shutdown(); }

void HttpClient::setTimeoutForConnect(int seconds) { impl_->connectSeconds = seconds; }
void HttpClient::setTimeoutForRead(int seconds) { impl_->readSeconds = seconds; }
int HttpClient::timeoutForConnect() const { return impl_->connectSeconds; }
int HttpClient::timeoutForRead() const { return impl_->readSeconds; }
std::size_t HttpClient::pendingCount() const { return impl_->pending; }

void HttpClient::send(HttpRequest request, Completion completion) {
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
        postToMainThread([alive = impl.alive, completion = std::move(completion)] {
          HttpResponse response;
          response.errorText = "cannot start the HTTP client";
          if (alive->load() && completion) completion(response);
        });
        return;
      }
      impl.worker = std::thread([&impl] { impl.run(); });
    }
    impl.queue.push_back(
        Job{std::move(request), std::move(completion), impl.connectSeconds, impl.readSeconds});
    ++impl.pending;
    curl_multi_wakeup(impl.multi);
  }
  impl.wake.notify_one();
}

void HttpClient::shutdown() {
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
  std::vector<Completion> dropped;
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
