#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/Node.h"

// Screenshots of screen states in tests. A shot draws the scene (and the overlay above it)
// offscreen with the desktop's SDL renderer, real fonts and pictures, at 640 x 960, and
// runs the basic-content check on it. When TAVLO_SCREENSHOTS names a folder it also writes
//   <folder>/<program>/<Suite>.<Test>.<nn>-<state>.png   the frame
//   <folder>/<program>/<Suite>.<Test>.<nn>-<state>.json  the scene dump
// and, when the program ends, <folder>/<program>-contact-sheet.png.
//
// Labels measure with the installed text metrics and sprites with the installed image
// metrics: install the SDL ones (ScreenshotMetrics) so that boxes match what is drawn.
namespace testing_support {

struct ScreenState {
  engine::Node* scene = nullptr;    // the running scene
  engine::Node* overlay = nullptr;  // drawn above it; may be null
  int screenId = 0;                 // the active screen number
};

// The director's running scene and overlay node, and the active screen number.
ScreenState currentScreen();

struct ShotOptions {
  // Tag paths (from the scene, "1982/500/203") of labels that must hold a text.
  std::vector<std::string> textExpectedAt;
};

struct Shot {
  std::vector<std::string> faults;  // readable; empty when the state passed
  std::string png;                  // the files written, empty when no folder is named
  std::string dump;
  bool ok() const { return faults.empty(); }
};
// One fault a line, for a test's failure message.
std::ostream& operator<<(std::ostream& out, const Shot& shot);

// Draws state, checks it and writes it when the folder is named. name tells the state
// apart within the test ("intro-done", "popup-29").
Shot screenshot(const ScreenState& state, const std::string& name, const ShotOptions& options = {});

// The texts of the visible labels and text fields under root, in drawing order: shown
// (visible up the tree, not fully transparent, not empty) and at least partly inside the
// frame and every clipping scroll view around them.
std::vector<std::string> visibleTexts(engine::Node* root);

// The folder named by TAVLO_SCREENSHOTS, or "" when none is.
std::string screenshotFolder();

}  // namespace testing_support
