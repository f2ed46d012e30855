/*
 * Passes each request to a replaceable transport together with the time-outs in force at that
 * moment, so later changes to the limits leave started transfers alone. Shutting down is final:
 * the stopped flag is never cleared, and a transport installed afterwards receives no requests.
 */
#include "engine/HttpClient.h"

#include "engine/CurlTransport.h"
#include "engine/ProcessSlot.h"

namespace engine {

HttpClient& HttpClient::instance() {
  // Destroyed at exit like any static, which shuts the transport down and joins its worker.
  static ProcessSlot<std::unique_ptr<HttpClient>> current;
  if (!*current) current = std::make_unique<HttpClient>();
  return **current;
}

HttpClient::HttpClient() : HttpClient(std::make_unique<CurlTransport>()) {}

HttpClient::HttpClient(std::unique_ptr<HttpTransport> transport) : transport_(std::move(transport)) {}

HttpClient::~HttpClient() { shutdown(); }

void HttpClient::setTimeoutForConnect(int seconds) { connectSeconds_ = seconds; }
void HttpClient::setTimeoutForRead(int seconds) { readSeconds_ = seconds; }
int HttpClient::timeoutForConnect() const { return connectSeconds_; }
int HttpClient::timeoutForRead() const { return readSeconds_; }
std::size_t HttpClient::pendingCount() const { return transport_ ? transport_->pendingCount() : 0; }

void HttpClient::send(HttpRequest request, Completion completion) {
  // A request dropped here never has its completion called, so callers can't count on one after
  // shutdown.
  if (stopped_ || !transport_) return;
  transport_->start(std::move(request), connectSeconds_, readSeconds_, std::move(completion));
}

void HttpClient::shutdown() {
  stopped_ = true;
  if (transport_) transport_->shutdown();
}

void HttpClient::setTransport(std::unique_ptr<HttpTransport> transport) {
  // The old transport is shut down before it is replaced, so none of its completions arrive
  // afterwards.
  if (transport_) transport_->shutdown();
  transport_ = std::move(transport);
}

}  // namespace engine
