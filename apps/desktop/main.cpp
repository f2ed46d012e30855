// The desktop game: see DesktopShell for what it does and its exit codes.
#include <iostream>

#include "DesktopOptions.h"
#include "DesktopShell.h"

int main(int argc, char** argv) {
  std::string error;
  const auto options = DesktopOptions::parse(argc, argv, error);
  if (!options) {
    std::cerr << "tavlo: " << error << "\n" << DesktopOptions::usage();
    return DesktopShell::kExitUsage;
  }
  return DesktopShell(*options).run();
}
