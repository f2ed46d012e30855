#include "server/http/CommandServer.h"

#include <httplib.h>

#include <chrono>

namespace server {

CommandServer::CommandServer(CommandDispatcher& dispatcher, HttpOptions options)
    : dispatcher_(dispatcher), options_(std::move(options)), server_(std::make_unique<httplib::Server>()) {
  auto& svr = *server_;
  // Without it every kept-alive reply waits for the peer's delayed acknowledgement.
  svr.set_tcp_nodelay(true);
  svr.set_keep_alive_max_count(1000000);
  svr.set_keep_alive_timeout(30);
  svr.set_read_timeout(30, 0);
  svr.set_payload_max_length(options_.bodyLimit);
  size_t threads = static_cast<size_t>(std::max(1, options_.threads));
  svr.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  svr.Post("/command", [this](const httplib::Request& request, httplib::Response& response) {
    HttpReply reply = dispatcher_.handle(request.get_header_value("Host"), request.body);
    response.status = reply.status;
    response.set_content(reply.body, "application/json");
  });
  svr.set_error_handler([](const httplib::Request&, httplib::Response& response) {
    if (!response.body.empty()) return;
    response.set_content(
        response.status == 413 ? R"({"error":"request too large"})" : R"({"error":"not found"})",
        "application/json");
  });
}

CommandServer::~CommandServer() { stop(); }

int CommandServer::start() {
  if (options_.port == 0)
    port_ = server_->bind_to_any_port(options_.host);
  else
    port_ = server_->bind_to_port(options_.host, options_.port) ? options_.port : -1;
  if (port_ < 0) return -1;
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() only reaches a server that is already listening.
  for (int i = 0; i < 5000 && !server_->is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return port_;
}

void CommandServer::stop() {
  if (!thread_.joinable()) return;
  server_->stop();
  thread_.join();
}

}  // namespace server
