#pragma once

#include <optional>
#include <string>

#include "engine/Geometry.h"

// The desktop program's command line.
struct DesktopOptions {
  std::string screen;  // a registered screen, shown instead of the layout
  std::string layout = "sample_screen";
  bool layoutChosen = false;  // --layout or --timeline given: show the layout, not the start screen
  std::string timeline;       // "" plays what the layout starts by itself
  std::string screenshot;     // a PNG file: render offscreen instead of opening a window
  double at = 1.0;            // seconds of game time shown in the screenshot
  std::string assets;         // resource root; "" is the built-in one
  std::string data;           // a data folder (settings, cached replies) to start from; "" the user's
  engine::Size size{640, 960};
  bool listFonts = false;
  bool help = false;

  // nullopt with the reason in error for a bad command line.
  static std::optional<DesktopOptions> parse(int argc, char** argv, std::string& error);
  static const char* usage();
};
