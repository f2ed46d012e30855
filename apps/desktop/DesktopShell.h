#pragma once

#include <string>

#include "DesktopOptions.h"

// The desktop game: a window where the mouse is the finger and the keyboard types into
// text fields, or an offscreen frame written as a PNG. Until the start-up screen exists it
// shows a registered screen (--screen) or one layout and plays its timelines.
//
// Exit codes: 0 done, 1 a screen, layout, timeline, font, data folder or file problem (said on stderr), 2 no
// display to open a window on, 64 a bad command line.
class DesktopShell {
 public:
  static constexpr int kExitOk = 0;
  static constexpr int kExitFailure = 1;
  static constexpr int kExitNoDisplay = 2;
  static constexpr int kExitUsage = 64;

  explicit DesktopShell(DesktopOptions options) : options_(std::move(options)) {}
  int run();

  // A display SDL can open a window on: X11, Wayland, or a video driver asked for by name.
  static bool hasDisplay();
  static std::string noDisplayMessage();

 private:
  int listFonts();
  int renderScreenshot();
  int openWindow();
  std::string resourceRoot() const;

  DesktopOptions options_;
};
