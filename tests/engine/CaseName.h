#pragma once

#include <cctype>
#include <string>

namespace engine_testing {

// A table case's description as a test name: letters and digits kept, runs of anything
// else one underscore ("every 0.1 s" becomes every_0_1_s).
inline std::string caseName(const std::string& description) {
  std::string name;
  for (char c : description) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name.push_back(c);
    } else if (!name.empty() && name.back() != '_') {
      name.push_back('_');
    }
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? "unnamed" : name;
}

}  // namespace engine_testing
