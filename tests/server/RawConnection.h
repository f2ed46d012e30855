#pragma once

#include <chrono>
#include <string>

namespace server_test {

// A plain TCP connection to a loopback port, for requests no HTTP client would send: bytes
// in any slices, at any pace, and the server's closing seen as it happens.
class RawConnection {
 public:
  explicit RawConnection(int port);
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool connected() const { return fd_ >= 0; }
  // False when the server has closed or reset the connection.
  bool send(const std::string& bytes);
  // What arrives until `until` appears in it, the server closes, or the wait is over.
  std::string receive(const std::string& until, std::chrono::milliseconds wait);
  // True when the server closes the connection within the wait (bytes it sends first are
  // kept in received()).
  bool closedWithin(std::chrono::milliseconds wait);
  const std::string& received() const { return received_; }

 private:
  int fd_ = -1;
  bool closed_ = false;
  std::string received_;
};

// A POST "/command" with the given body, as one text.
std::string postRequest(const std::string& body, const std::string& extraHeaders = "");

}  // namespace server_test
