/*
 * Turns the command line into a DesktopOptions, or into nothing plus a one-line reason. The parser
 * walks the arguments once from left to right, so a repeated flag keeps its last value, and it
 * stops at the first bad one. Checks that involve more than one option run after the walk, since
 * flags may come in any order.
 */
#include "DesktopOptions.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace {
// Accepts text only if strtod consumes the whole of it: "12" passes, "12s" stops at the s and
// fails. Empty text is tested separately because strtod then leaves end at the terminator, which
// would look like a full match. value is overwritten even on failure.
bool parseNumber(const std::string& text, double& value) {
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return !text.empty() && end && *end == '\0';
}
}  // namespace

const char* DesktopOptions::usage() {
  return "usage: tavlo [--screen NAME | --layout NAME [--timeline NAME]] [--screenshot FILE.png [--at "
         "SECONDS]]\n"
         "             [--data FOLDER] [--size WIDTHxHEIGHT] [--assets FOLDER] [--list-fonts]\n"
         "  --screen NAME      a registered screen to show (scnLoading, ...), fed from --data\n"
         "  --layout NAME      the layout to show (without --screen or --layout: the start-up\n"
         "                     screen scnDefault once it is registered, else sample_screen)\n"
         "  --timeline NAME    the layout's timeline to play once it is shown\n"
         "  --screenshot FILE  render offscreen (no display needed) and write a PNG\n"
         "  --at SECONDS       game time shown in the screenshot (default 1)\n"
         "  --size WxH         window or screenshot size in pixels (default 640x960)\n"
         "  --assets FOLDER    resource root holding layouts/, images/, snd/\n"
         "  --data FOLDER      start from a copy of this data folder (settings.json with cached\n"
         "                     replies); the folder itself is never written\n"
         "  --list-fonts       print the font found for each script and exit\n"
         "In the window: the mouse is the finger, Tab plays the next timeline, closing ends the game.\n";
}

std::optional<DesktopOptions> DesktopOptions::parse(int argc, char** argv, std::string& error) {
  DesktopOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    // Takes the next argument as the flag's value and moves i onto it, so the loop's own ++i then
    // goes on to the following flag. A flag that comes last fails with the reason in error.
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) {
        error = std::string(flag) + " needs a value";
        return false;
      }
      into = argv[++i];
      return true;
    };
    std::string text;
    // The walk goes on after --help, so a bad argument later still fails the parse.
    if (flag == "--help" || flag == "-h") {
      options.help = true;
    } else if (flag == "--list-fonts") {
      options.listFonts = true;
    } else if (flag == "--screen") {
      if (!value(options.screen)) return std::nullopt;
    } else if (flag == "--data") {
      if (!value(options.data)) return std::nullopt;
    } else if (flag == "--layout") {
      if (!value(options.layout)) return std::nullopt;
      options.layoutChosen = true;
    } else if (flag == "--timeline") {
      if (!value(options.timeline)) return std::nullopt;
      options.layoutChosen = true;
    } else if (flag == "--screenshot") {
      if (!value(options.screenshot)) return std::nullopt;
    } else if (flag == "--assets") {
      if (!value(options.assets)) return std::nullopt;
    } else if (flag == "--at") {
      if (!value(text)) return std::nullopt;
      if (!parseNumber(text, options.at) || options.at < 0 || options.at > 3600) {
        error = "--at takes seconds from 0 to 3600, not " + text;
        return std::nullopt;
      }
    } else if (flag == "--size") {
      if (!value(text)) return std::nullopt;
      // Splits at the first x: "800x600" gives 800 and 600, while "800x" leaves an empty height
      // and "800" has no x, so both fail.
      const auto cross = text.find('x');
      double width = 0, height = 0;
      if (cross == std::string::npos || !parseNumber(text.substr(0, cross), width) ||
          !parseNumber(text.substr(cross + 1), height) || width < 16 || height < 16 || width > 8192 ||
          height > 8192) {
        error = "--size takes WIDTHxHEIGHT in pixels (16 to 8192), not " + text;
        return std::nullopt;
      }
      options.size = {static_cast<float>(width), static_cast<float>(height)};
    } else {
      error = "unknown argument " + std::string(flag);
      return std::nullopt;
    }
  }
  // An empty screen name also means that none was given, so argv is searched to tell `--screen ""`
  // from a missing flag.
  if (options.screen.empty() &&
      std::find(argv + 1, argv + argc, std::string_view("--screen")) != argv + argc) {
    error = "--screen needs a name";
    return std::nullopt;
  }
  if (!options.screen.empty() && !options.timeline.empty()) {
    error = "--timeline goes with --layout; a screen plays its own timelines";
    return std::nullopt;
  }
  // layout starts as "sample_screen", so it is empty here only after `--layout ""`.
  if (options.screen.empty() && options.layout.empty()) {
    error = "--layout needs a name";
    return std::nullopt;
  }
  return options;
}
