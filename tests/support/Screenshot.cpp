/*
 * Draws a scene and its overlay offscreen, checks the result and, when a folder is named, writes
 * the picture and a dump of the nodes. While the tree is walked, a pixel probe books what is drawn
 * to the current node; those figures then join the list of nodes that the checks and the dump
 * read. Problems are collected as lines in the Shot instead of failing the test, which is left to
 * the caller. The texts of a tree are gathered by a separate walk that needs no renderer.
 */
#include "tests/support/Screenshot.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/HState.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "platform/sdl/SdlRenderer.h"
#include "tests/support/ContactSheet.h"
#include "tests/support/ScreenshotChecks.h"
#include "tests/support/ScreenshotDump.h"
#include "tests/support/ScreenshotProbe.h"
#include "tests/support/ScreenshotWalk.h"

namespace testing_support {

namespace {

// The picture's size in pixels; the design size comes from the director and is fitted into it.
constexpr int kWidth = 640;
constexpr int kHeight = 960;

using shots::ShownNode;
using shots::WalkedNode;

// Books each node's drawing to it while the frame is drawn, and keeps the walk.
class RecordingWalk final : public shots::WalkVisitor {
 public:
  RecordingWalk(shots::PixelProbe& probe, std::vector<ShownNode>& nodes, bool overlay)
      : probe_(probe), nodes_(nodes), overlay_(overlay) {}
  void beforeDraw(const WalkedNode& walked) override {
    // The drawing figures stay empty here and are filled in by screenshot once the frame has
    // ended.
    nodes_.push_back(ShownNode{walked, overlay_, {}});
    probe_.setCurrent(walked.node);
  }
  // Without this, anything drawn before the next node begins would be booked to this one.
  void afterDraw(const WalkedNode&) override { probe_.setCurrent(nullptr); }

 private:
  shots::PixelProbe& probe_;
  std::vector<ShownNode>& nodes_;
  bool overlay_;
};

// Sharing more than an edge.
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
  return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
         b.getMinY() < a.getMaxY();
}

class TextWalk final : public shots::WalkVisitor {
 public:
  explicit TextWalk(std::vector<std::string>& texts) : texts_(texts) {}
  void beforeDraw(const WalkedNode& walked) override {
    std::string text;
    if (!shots::shownText(walked.node, text) || text.empty() || walked.node->getOpacity() == 0) return;
    if (overlaps(shots::worldBox(walked), walked.showArea)) texts_.push_back(text);
  }

 private:
  std::vector<std::string>& texts_;
};

engine::Rect designFrame() {
  const engine::Size size = engine::Director::getInstance()->getWinSize();
  return engine::Rect(0, 0, size.width, size.height);
}

// Keeps names to characters that suit one file name. The slash matters most, as googletest puts it
// into parameterised names: "Screens/Popup.Shows/0" becomes "Screens_Popup.Shows_0" and makes no
// subfolder. Characters outside ASCII give one underscore a byte.
std::string safeName(const std::string& name) {
  std::string safe;
  for (char c : name) {
    const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_' || c == '.';
    safe += keep ? c : '_';
  }
  return safe.empty() ? "_" : safe;
}

std::string currentTestName() {
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  // There is no current test while, for instance, a global environment is being set up.
  if (!info) return "outside-tests";
  return safeName(std::string(info->test_suite_name()) + "." + info->name());
}

// Numbered per test, so that a sheet sorted by name shows each test's states in order.
std::string nextStateFile(const std::string& test, const std::string& state) {
  // The count lives across calls and starts again when the test's name differs from the last one
  // seen, so a test's first two states get 01 and 02. From 100 on the number is wider and no
  // longer sorts after 99.
  static std::string lastTest;
  static int count = 0;
  if (test != lastTest) {
    lastTest = test;
    count = 0;
  }
  char number[16];
  std::snprintf(number, sizeof number, "%02d", ++count);
  return test + "." + number + "-" + safeName(state);
}

// Writes beside the target and renames at the end, so the final name never stands for a
// half-written file. The inner block closes the stream before the rename.
bool writeText(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    // Buffered output may fail only when it is flushed, so the result is taken here and not after
    // the insertion.
    if (!out.flush()) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  return !error;
}

// The frame, its dump and, at the program's end, its contact sheet, into folder.
void write(const std::string& folder, const ScreenState& state, const std::string& name,
           const platform::SdlRenderer& renderer, const std::vector<ShownNode>& nodes, Shot& shot) {
  const std::string program = safeName(program_invocation_short_name);
  const std::string test = currentTestName();
  const std::filesystem::path programFolder = std::filesystem::path(folder) / program;
  std::error_code fileError;
  // The error is not looked at here: if the folder cannot be made, saving the picture fails below
  // and is reported there.
  std::filesystem::create_directories(programFolder, fileError);
  const std::string base = (programFolder / nextStateFile(test, name)).string();

  std::string error;
  if (renderer.savePng(base + ".png.part", error)) {
    std::filesystem::rename(base + ".png.part", base + ".png", fileError);
    // Set only after the rename has worked, so an empty path marks a picture that was not written.
    if (!fileError) shot.png = base + ".png";
  }
  if (shot.png.empty()) shot.faults.push_back("cannot write " + base + ".png: " + error);
  std::vector<std::string> texts = visibleTexts(state.scene);
  for (std::string& text : visibleTexts(state.overlay)) texts.push_back(std::move(text));
  const shots::DumpHeader header{program, test, name, state.screenId, designFrame().size};
  // The dump comes after the picture so that a fault in saving the picture is listed in it. A
  // fault in writing the dump itself can reach only the Shot.
  if (writeText(base + ".json", shots::sceneDump(header, nodes, texts, shot.faults))) {
    shot.dump = base + ".json";
  } else {
    shot.faults.push_back("cannot write " + base + ".json");
  }
  makeContactSheetAtExit(folder, program);
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Shot& shot) {
  if (shot.ok()) return out << "the state passed the content check";
  out << shot.faults.size() << " content fault(s):";
  for (const std::string& fault : shot.faults) out << "\n  " << fault;
  if (!shot.png.empty()) out << "\n  see " << shot.png;
  return out;
}

std::string screenshotFolder() {
  const char* folder = std::getenv("TAVLO_SCREENSHOTS");
  // A variable that is set but empty counts as no folder.
  return folder && *folder ? folder : "";
}

ScreenState currentScreen() {
  engine::Director* director = engine::Director::getInstance();
  return ScreenState{director->getRunningScene(), director->getNotificationNode(), H::activeScn};
}

std::vector<std::string> visibleTexts(engine::Node* root) {
  std::vector<std::string> texts;
  TextWalk walk(texts);
  shots::walkDrawing(root, designFrame(), nullptr, walk);
  return texts;
}

Shot screenshot(const ScreenState& state, const std::string& name, const ShotOptions& options) {
  Shot shot;
  std::string error;
  std::unique_ptr<platform::SdlRenderer> renderer =
      platform::SdlRenderer::createOffscreen(kWidth, kHeight, error);
  if (!renderer) {
    // Without a renderer there is nothing to check or write, so this fault is the only one
    // reported.
    shot.faults.push_back("cannot draw offscreen: " + error);
    return shot;
  }
  const engine::Rect frame = designFrame();
  renderer->setDesignSize(frame.size);

  shots::PixelProbe probe(*renderer);
  std::vector<ShownNode> nodes;
  probe.beginFrame();
  RecordingWalk sceneWalk(probe, nodes, false);
  shots::walkDrawing(state.scene, frame, &probe, sceneWalk);
  // Walked second so that the overlay is drawn over the scene and its nodes follow the scene's in
  // the list.
  RecordingWalk overlayWalk(probe, nodes, true);
  shots::walkDrawing(state.overlay, frame, &probe, overlayWalk);
  probe.endFrame();
  // A node with no entry in the probe keeps its empty figures, as a plain container does.
  for (ShownNode& shown : nodes) {
    const auto found = probe.drawings().find(shown.walked.node);
    if (found != probe.drawings().end()) shown.drawing = found->second;
  }

  // Only the fitted area is read. Bars around it could differ in colour from the content and make
  // an otherwise blank frame look filled.
  const engine::Rect viewport = renderer->fit().viewport();
  shot.faults = shots::checkFrame(
      renderer->readArea(static_cast<int>(viewport.getMinX()), static_cast<int>(viewport.getMinY()),
                         static_cast<int>(viewport.size.width), static_cast<int>(viewport.size.height)));
  for (std::string& fault : shots::checkNodes(nodes, frame, shots::CheckOptions{options.textExpectedAt})) {
    shot.faults.push_back(std::move(fault));
  }

  const std::string folder = screenshotFolder();
  // Comes last so that the dump carries the faults found above.
  if (!folder.empty()) write(folder, state, name, *renderer, nodes, shot);
  return shot;
}

}  // namespace testing_support
