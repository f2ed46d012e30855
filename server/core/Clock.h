#pragma once

#include <atomic>

namespace server {

// The server clock in seconds since the Unix epoch. Windows, periods and the time sent to
// clients are all read from one of these, so tests can step time instead of waiting.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double nowSeconds() const = 0;
};

class SystemClock : public Clock {
 public:
  double nowSeconds() const override;
};

// A clock that moves only when told to.
class ManualClock : public Clock {
 public:
  explicit ManualClock(double start = 0) : now_(start) {}
  double nowSeconds() const override { return now_.load(); }
  void set(double seconds) { now_.store(seconds); }
  void advance(double seconds) { now_.store(now_.load() + seconds); }

 private:
  std::atomic<double> now_;
};

}  // namespace server
