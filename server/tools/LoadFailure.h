#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace server::load {

// Why a fresh connection to the loopback port fails, in words ("" when it connects): the
// client library reports only that connecting failed, not the reason.
inline std::string connectFailure(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return std::strerror(errno);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  const int error = errno;
  ::close(fd);
  if (connected) return "";
  return error == ECONNREFUSED ? "connection refused" : std::strerror(error);
}

// What went wrong with one request of the load run, in words: the HTTP status and the start
// of the reply, or why no reply came (connection refused, reset or closed, time-out).
// `error` is errno right after the request; `seconds` how long it took; `readTimeout` the
// client's read limit in seconds.
inline std::string whatFailed(const httplib::Result& result, int error, double seconds, double readTimeout,
                              int port) {
  if (result) return "HTTP " + std::to_string(result->status) + ": " + result->body.substr(0, 200);
  const std::string library = " (" + httplib::to_string(result.error()) + ")";
  switch (result.error()) {
    case httplib::Error::Connection: {
      // A socket that could not be made leaves its reason; a refused connect does not.
      if (error != 0 && error != EINPROGRESS) return std::strerror(error) + library;
      const std::string now = connectFailure(port);
      return (now.empty() ? "could not connect" : now) + library;
    }
    case httplib::Error::ConnectionTimeout:
      return "time-out while connecting" + library;
    case httplib::Error::Read:
    case httplib::Error::Write:
      if (seconds >= readTimeout) {
        char limit[32];
        std::snprintf(limit, sizeof limit, "%g", readTimeout);
        return "time-out: no reply within " + std::string(limit) + " s" + library;
      }
      // After a reset the library's own shutdown of the socket leaves "not connected".
      if (error == ECONNRESET || error == EPIPE || error == ENOTCONN) return "connection reset" + library;
      return "connection closed before the reply" + library;
    default:
      return "no reply" + library;
  }
}

}  // namespace server::load
