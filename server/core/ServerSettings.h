#pragma once

#include <cstdint>
#include <string>

namespace server {

// Values a deployment may want to change without touching the data files.
struct ServerSettings {
  std::string minimumRequiredVersion = "1.0";
  std::string serverMessage;
  int64_t startGems = 50;
  int64_t startStars = 200;
};

}  // namespace server
