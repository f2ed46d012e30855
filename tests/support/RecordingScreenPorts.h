#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "app/ScreenPorts.h"

namespace testing_support {

// Screen ports that record what the rules asked of the screens, installed while alive.
// The active-screen check is the default one (H::activeScn).
class RecordingScreenPorts final : public app::ScreenPorts {
 public:
  RecordingScreenPorts() { app::installScreenPorts(this); }
  ~RecordingScreenPorts() override {
    if (&app::screens() == this) app::installScreenPorts(nullptr);
  }
  RecordingScreenPorts(const RecordingScreenPorts&) = delete;
  RecordingScreenPorts& operator=(const RecordingScreenPorts&) = delete;

  void showInformation(int number) override {
    information_.push_back(number);
    calls_.push_back("information " + std::to_string(number));
  }
  void showWaiting() override {
    waiting_ = true;
    calls_.push_back("show waiting");
  }
  void hideWaiting() override {
    waiting_ = false;
    calls_.push_back("hide waiting");
  }

  // The information pop-ups asked for, in order.
  const std::vector<int>& information() const { return information_; }
  int informationCount(int number) const {
    return static_cast<int>(std::count(information_.begin(), information_.end(), number));
  }
  // Whether the waiting indicator is up now.
  bool waitingShown() const { return waiting_; }
  // Every call in order: "information 29", "show waiting", "hide waiting".
  const std::vector<std::string>& calls() const { return calls_; }
  // Forgets the calls so far (the indicator's state stays).
  void clear() {
    information_.clear();
    calls_.clear();
  }

 private:
  std::vector<int> information_;
  std::vector<std::string> calls_;
  bool waiting_ = false;
};

}  // namespace testing_support
