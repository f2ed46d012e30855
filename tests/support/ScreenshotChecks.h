#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "tests/support/ScreenshotProbe.h"
#include "tests/support/ScreenshotWalk.h"

// The basic-content check of a screenshot: what every state of every screen must show.
namespace testing_support::shots {

// A visible node as the shot walked it: where it stands and what its drawing changed.
struct ShownNode {
  WalkedNode walked;
  bool inOverlay = false;
  NodeDrawing drawing;
};

struct CheckOptions {
  // Tag paths of labels that must hold a text ("1982/500/203"); an empty one is a fault.
  std::vector<std::string> textExpectedAt;
};

// "label 1982/10", "sprite overlay 7/2", ...
std::string describe(const ShownNode& shown);
const char* kindOf(const engine::Node* node);

// A fault when every pixel of the frame's design area is one colour.
std::vector<std::string> checkFrame(const std::vector<uint32_t>& argb);

// Faults of the nodes: one that asks to draw but changes nothing of what is beneath it
// (particles aside); a
// label with text but no glyph pixels in its box (also one outside the frame); a label
// holding a raw key, a placeholder, or nothing where a text is expected; a darkening layer
// (a colour layer with partial alpha, at least as large as the frame) that leaves part of
// the frame uncovered.
std::vector<std::string> checkNodes(const std::vector<ShownNode>& nodes, engine::Rect frame,
                                    const CheckOptions& options);

// An all-lowercase identifier joined by '_' (and maybe '-' or '.'), the form of the
// localization keys ("main_play_button", "boardpup_duplicate-header").
bool looksLikeRawKey(const std::string& text);
// Holds a template placeholder that was never filled ("%@", "%d", "%s").
bool holdsPlaceholder(const std::string& text);

}  // namespace testing_support::shots
