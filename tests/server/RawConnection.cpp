/*
 * Talks to a loopback server over one blocking TCP socket and gathers all received bytes in a
 * single growing buffer. The constructor either connects or leaves the descriptor at -1, and every
 * later call then returns at once without touching a socket. Sending loops over partial writes;
 * receiving polls against a deadline and returns only the part that arrived during that call. An
 * end of stream or a receive error sets a flag that makes later receives return immediately.
 */
#include "RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace server_test {

RawConnection::RawConnection(int port) {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

RawConnection::~RawConnection() {
  if (fd_ >= 0) ::close(fd_);
}

bool RawConnection::send(const std::string& bytes) {
  size_t sent = 0;
  while (fd_ >= 0 && sent < bytes.size()) {
    // MSG_NOSIGNAL makes a write to a closed peer return an error; otherwise SIGPIPE could end the
    // whole test process.
    ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return fd_ >= 0;
}

std::string RawConnection::receive(const std::string& until, std::chrono::milliseconds wait) {
  auto deadline = std::chrono::steady_clock::now() + wait;
  size_t start = received_.size();
  while (fd_ >= 0 && !closed_) {
    // The search begins at this call's first byte, so an earlier reply with the same text cannot
    // end the wait, while text split over two chunks is still found.
    if (!until.empty() && received_.find(until, start) != std::string::npos) break;
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd ready{fd_, POLLIN, 0};
    if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
    char chunk[4096];
    ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
    if (n <= 0) {
      closed_ = true;
      break;
    }
    received_.append(chunk, static_cast<size_t>(n));
  }
  return received_.substr(start);
}

bool RawConnection::closedWithin(std::chrono::milliseconds wait) {
  // An empty marker is never searched for, so this waits for the close or the deadline.
  receive("", wait);
  return closed_;
}

std::string postRequest(const std::string& body, const std::string& extraHeaders) {
  return "POST /command HTTP/1.1\r\nHost: EN.localhost\r\nContent-Type: application/json\r\n" + extraHeaders +
         "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

}  // namespace server_test
