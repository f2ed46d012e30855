#pragma once

#include <cstdlib>
#include <string>

#include "engine/ProcessReset.h"
#include "tests/support/TempDir.h"

namespace testing_support {

// A data folder of the test's own, so the settings store starts empty as on a device the
// game has never run on. Construct it before anything touches the store.
class FreshInstallation {
 public:
  FreshInstallation() {
    const char* previous = std::getenv("TAVLO_DATA_DIR");
    if (previous) previous_ = previous;
    setenv("TAVLO_DATA_DIR", folder_.path().c_str(), 1);
    engine::resetProcessState();
  }
  ~FreshInstallation() {
    engine::resetProcessState();
    setenv("TAVLO_DATA_DIR", previous_.c_str(), 1);
  }
  FreshInstallation(const FreshInstallation&) = delete;
  FreshInstallation& operator=(const FreshInstallation&) = delete;

  const std::string& path() const { return folder_.path(); }

 private:
  TempDir folder_;
  std::string previous_;
};

}  // namespace testing_support
