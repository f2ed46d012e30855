#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Runs another program of this machine (found on PATH) with its arguments passed as they
// are: never through a shell, so no argument is ever read as a command.
class ProgramRunner {
 public:
  ProgramRunner() = delete;

  // Runs the program, waits for it and returns what it wrote to its standard output (at
  // most `limit` bytes); nullopt when it could not be started or did not exit with 0.
  static std::optional<std::string> output(const std::vector<std::string>& arguments,
                                           size_t limit = 64 * 1024);
  // Starts the program without waiting for it (it is not left as a zombie); false when it
  // could not be started.
  static bool launch(const std::vector<std::string>& arguments);
};
