/*
 * Judges whether a drawn frame holds sensible content and words each fault as a readable line. One
 * check looks at the raw pixels as a whole; the other goes node by node, first through the rules
 * for texts, then through the figures booked to the node while it was drawn. The drawing rules run
 * from the coarsest to the finest, and a node settled by one is not put to the next. Nodes are
 * named by kind, tag path, text and image, so a fault can be traced to its layout.
 */
#include "tests/support/ScreenshotChecks.h"

#include <algorithm>
#include <cstdio>

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/ParticleEmitter.h"
#include "engine/ProgressTimer.h"
#include "engine/Scale9Sprite.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/TextField.h"

namespace testing_support::shots {

namespace {

std::string boxText(const engine::Rect& box) {
  char text[96];
  // Rounded to whole units, as in "(10, 20, 100 x 50)"; snprintf cuts a longer text instead of
  // overrunning the buffer.
  std::snprintf(text, sizeof text, "(%.0f, %.0f, %.0f x %.0f)", box.getMinX(), box.getMinY(), box.size.width,
                box.size.height);
  return text;
}

bool isBlank(const std::string& text) {
  // An empty text counts as blank, since all_of holds for an empty range.
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n' || c == '\t'; });
}

// A layer that dims what is behind a pop-up. Layers the designer sized smaller than the
// frame are panels, not dimming.
bool isDarkening(const ShownNode& shown, engine::Rect frame) {
  const auto* layer = dynamic_cast<const engine::LayerColor*>(shown.walked.node);
  // At opacity 0 nothing is dimmed, and at 255 the layer hides what is behind it.
  if (!layer || layer->getOpacity() == 0 || layer->getOpacity() == 255) return false;
  const engine::Size size = layer->getContentSize();
  // This compares the layer's own size, not its place: a full-size layer shifted by 10 units is
  // still taken as dimming, and covers then finds the strip it leaves open.
  return size.width >= frame.size.width && size.height >= frame.size.height;
}

bool covers(const engine::Rect& box, const engine::Rect& frame) {
  // Allows for rounding in the transforms: an edge 0.4 inside the frame passes, one 0.6 inside
  // does not.
  constexpr float kSlack = 0.5f;
  return box.getMinX() <= frame.getMinX() + kSlack && box.getMinY() <= frame.getMinY() + kSlack &&
         box.getMaxX() >= frame.getMaxX() - kSlack && box.getMaxY() >= frame.getMaxY() - kSlack;
}

void checkText(const ShownNode& shown, const CheckOptions& options, std::vector<std::string>& faults) {
  std::string text;
  if (!shownText(shown.walked.node, text) || shown.walked.node->getOpacity() == 0) return;
  if (isBlank(text)) {
    const auto& expected = options.textExpectedAt;
    // A blank text is a fault only at a listed path, and the path must match the walked one
    // character for character.
    if (std::find(expected.begin(), expected.end(), shown.walked.path) != expected.end()) {
      faults.push_back(describe(shown) + " is empty where a text is expected");
    }
    return;
  }
  // At most one of these two applies to a text, because a raw key cannot contain a percent sign.
  if (looksLikeRawKey(text)) faults.push_back(describe(shown) + " shows the raw key \"" + text + "\"");
  if (holdsPlaceholder(text)) faults.push_back(describe(shown) + " shows an unfilled \"" + text + "\"");
}

}  // namespace

// The first match wins, so a class derived from another in this list must be tested before its
// base.
const char* kindOf(const engine::Node* node) {
  if (dynamic_cast<const engine::Label*>(node)) return "label";
  if (dynamic_cast<const engine::TextField*>(node)) return "text field";
  if (dynamic_cast<const engine::Scale9Sprite*>(node)) return "nine-slice";
  if (dynamic_cast<const engine::Sprite*>(node)) return "sprite";
  if (dynamic_cast<const engine::LayerColor*>(node)) return "colour layer";
  if (dynamic_cast<const engine::ProgressTimer*>(node)) return "radial progress";
  if (dynamic_cast<const engine::ParticleEmitter*>(node)) return "particles";
  if (dynamic_cast<const engine::ScrollView*>(node)) return "scroll view";
  return "node";
}

// Gives, for example, label overlay/12/3 "OK" for a text in the overlay and sprite 1982/10
// (bg.png) for a picture in the scene.
std::string describe(const ShownNode& shown) {
  std::string text = kindOf(shown.walked.node);
  text += shown.inOverlay ? " overlay/" : " ";
  text += shown.walked.path.empty() ? "(root)" : shown.walked.path;
  std::string shownString;
  if (shownText(shown.walked.node, shownString) && !shownString.empty()) text += " \"" + shownString + "\"";
  if (const auto* sprite = dynamic_cast<const engine::Sprite*>(shown.walked.node)) {
    text += " (" + sprite->getImageName() + ")";
  }
  return text;
}

std::vector<std::string> checkFrame(const std::vector<uint32_t>& argb) {
  if (argb.empty()) return {"the frame could not be read"};
  const uint32_t first = argb.front();
  // A single differing pixel is enough to pass. Alpha takes part in the comparison but is left out
  // of the message: 0xFF102030 is shown as #102030.
  if (std::all_of(argb.begin(), argb.end(), [first](uint32_t pixel) { return pixel == first; })) {
    char colour[16];
    std::snprintf(colour, sizeof colour, "#%06x", static_cast<unsigned>(first & 0xFFFFFF));
    return {std::string("the frame is one colour (") + colour + ")"};
  }
  return {};
}

std::vector<std::string> checkNodes(const std::vector<ShownNode>& nodes, engine::Rect frame,
                                    const CheckOptions& options) {
  std::vector<std::string> faults;
  for (const ShownNode& shown : nodes) {
    // Comes before the test for primitives, because an empty label may draw nothing and would be
    // skipped before its missing text was noticed.
    checkText(shown, options, faults);
    const NodeDrawing& drawing = shown.drawing;
    // Containers draw nothing of their own; particles come and go with time.
    if (drawing.primitives == 0 || dynamic_cast<const engine::ParticleEmitter*>(shown.walked.node)) continue;
    const engine::Rect box = worldBox(shown.walked);
    // Judged by coverage alone: a dark layer over black changes no pixel and would otherwise be
    // reported as drawing nothing.
    if (isDarkening(shown, frame)) {
      if (!covers(box, frame)) {
        faults.push_back(describe(shown) + " dims only " + boxText(box) + " of the frame " + boxText(frame));
      }
      continue;
    }
    std::string text;
    const bool isText = shownText(shown.walked.node, text);
    if (drawing.reachable == 0) {
      // Scrolled out of its list is fine; a text off the frame is not seen by anyone.
      if (isText && !shown.walked.insideScrollView) {
        faults.push_back(describe(shown) + " lies outside the frame at " + boxText(box));
      }
      continue;
    }
    // The node could be seen here, yet no pixel changed, as with a white picture on an equally
    // white ground.
    if (drawing.changed == 0) {
      faults.push_back(describe(shown) +
                       (isText ? " has no glyph pixels inside its box " + boxText(box)
                               : " draws nothing that differs from what is beneath it at " + boxText(box)));
    }
  }
  return faults;
}

// Accepts lower-case words and digits joined by single marks, with at least one underscore.
// "shop_buy_title" is a key; "hello" and "sign-in" lack the underscore, "Level_1" has a capital,
// and "a__b" and "level_" have a doubled or trailing mark. Testing for an empty text first keeps
// front() valid.
bool looksLikeRawKey(const std::string& text) {
  if (text.empty() || text.front() < 'a' || text.front() > 'z') return false;
  bool joined = false;
  char previous = 0;
  for (char c : text) {
    const bool word = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    const bool joiner = c == '_' || c == '-' || c == '.';
    if (!word && !joiner) return false;
    if (joiner && (previous == '_' || previous == '-' || previous == '.')) return false;
    joined = joined || c == '_';
    previous = c;
  }
  return joined && previous != '_' && previous != '-' && previous != '.';
}

// A plain search anywhere in the text: "Score: %d" is reported, while "50 %" passes.
bool holdsPlaceholder(const std::string& text) {
  for (const char* placeholder : {"%@", "%d", "%s"}) {
    if (text.find(placeholder) != std::string::npos) return true;
  }
  return false;
}

}  // namespace testing_support::shots
