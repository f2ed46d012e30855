#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

// A scratch folder for one fuzzer run, under $TMPDIR (make fuzz points that into its build
// folder and empties it afterwards), removed again when the fuzzer exits normally.
inline const std::string& fuzzFolder() {
  // Never destroyed: the exit handler below still needs it after static destructors ran.
  static const std::string* folder = [] {
    const char* base = std::getenv("TMPDIR");
    auto* made = new std::string(std::string(base && *base ? base : "/tmp") + "/tavlo-fuzz-XXXXXX");
    if (!mkdtemp(made->data())) std::abort();
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(fuzzFolder(), ignored);
    });
    return made;
  }();
  return *folder;
}
