// One frame (timelines, actions and jobs, then drawing) of a 300-node layout with 30
// labels, drawn offscreen through the SDL back end, beside the same frame with drawing
// switched off (the null renderer) in the same run. The layout is written for the run: 30
// panels, each a tinted nine-slice, a picture, a turned colour bar, five dots and a label,
// with a looping timeline that moves, turns and fades them.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ImageMetrics.h"
#include "engine/ProcessReset.h"
#include "engine/Scene.h"
#include "engine/TextMetrics.h"
#include "engine/layout/LayoutReader.h"
#include "platform/sdl/SdlImageMetrics.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlTextMetrics.h"

#ifndef TAVLO_ASSETS_DIR
// Builds a layout as JSON text, writes it to a temporary folder, loads it through the engine and
// times single steps of the director's main loop. Both benchmarks construct a Frame, check its
// error, hand it a renderer and step once before timing. Only the renderer differs, so the gap
// between the two figures is the cost of drawing. A Frame works on process-wide engine state,
// which it resets on the way in and out.
#define TAVLO_ASSETS_DIR "assets"
#endif

namespace {

constexpr int kPanels = 30;  // 10 nodes each (300, plus the root and the background), 30 labels

// The JSON is joined by hand, so commas matter: the background ends with one, and each panel but
// the first starts with one.
std::string benchLayout() {
  std::ostringstream json;
  json << R"({"root": {"type": "layer", "name": "root", "children": [)";
  json << R"({"type": "colorLayer", "name": "background", "color": "#1d2b3a", "opacity": 255},)";
  for (int i = 0; i < kPanels; ++i) {
    // Three columns 210 apart, rows 94 apart: panel 4 gets x = 20 + 1 * 210 = 230 and y = 20 + 1 *
    // 94 = 114. The last, panel 29, gets (440, 866); adding its size of 200 by 86 gives 640 by
    // 952, within the 640 by 960 target.
    const int x = 20 + (i % 3) * 210;
    const int y = 20 + (i / 3) * 94;
    json
        << (i ? "," : "") << R"({"type": "node", "name": "panel)" << i << R"(", "position": [)" << x << ", "
        << y << R"(], "size": [200, 86], "children": [)"
        << R"({"type": "nineSlice", "image": "images/button.png", "capInsets": [4, 4, 2, 2], "size": [200, 86],)"
        << R"( "color": "#2f7bd9"},)"
        << R"({"type": "sprite", "image": "images/spinner.png", "position": [24, 43], "anchor": [0.5, 0.5],)"
        << R"( "size": [32, 32]},)"
        << R"({"type": "colorLayer", "color": "#f5d547", "opacity": 200, "size": [60, 6], "position": [150, 70],)"
        << R"( "rotation": 30},)";
    for (int dot = 0; dot < 5; ++dot) {
      json << R"({"type": "sprite", "image": "images/dot.png", "position": [)" << 50 + dot * 24
           << R"(, 12], "size": [10, 10]},)";
    }
    json << R"({"type": "label", "name": "label)" << i << R"(", "string": "Panel )" << i
         << R"( · Очки · 점수", "fontName": "DejaVu Sans", "fontSize": 20, "position": [48, 40]}]})";
  }
  json << R"(]}, "timelines": [{"name": "loop", "id": 0, "duration": 2, "next": "loop", "tracks": [)";
  for (int i = 0; i < kPanels; ++i) {
    // Must stay the same formula as in the panel loop above, or the timeline would pull the panels
    // away from their places.
    const int x = 20 + (i % 3) * 210;
    const int y = 20 + (i / 3) * 94;
    json << (i ? "," : "") << R"({"node": "panel)" << i << R"(", "property": "position", "keyframes": [)"
         << R"({"time": 0, "value": [)" << x << ", " << y << R"(], "easing": "sineInOut"},)"
         << R"({"time": 1, "value": [)" << x + 4 << ", " << y + 3 << R"(]}, {"time": 2, "value": [)" << x
         << ", " << y << "]}]}";
  }
  json << R"(]}], "autoPlay": "loop"})";
  return json.str();
}

// The layout loaded into a running scene, frames stepped by hand.
class Frame {
 public:
  // The reset comes first so that it cannot undo the set-up below it. On a load error the
  // constructor returns early with no scene and zero nodes, so callers check error() before
  // stepping.
  Frame() {
    engine::resetProcessState();
    engine::TextMetrics::install(&textMetrics_);
    engine::ImageMetrics::install(&imageMetrics_);
    // The process id keeps runs at the same time out of each other's folders.
    folder_ = std::filesystem::temp_directory_path() / ("tavlo_frame_draw_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    // The unnamed stream closes at the end of this statement, so the text is on disk before
    // readFile looks for it.
    std::ofstream(folder_ / "bench_frame.json") << benchLayout();
    engine::FileUtils::instance().setSearchPaths({folder_.string(), TAVLO_ASSETS_DIR});
    auto loaded = engine::layout::LayoutReader().readFile("bench_frame");
    if (!loaded.ok()) {
      error_ = loaded.error;
      return;
    }
    scene_ = engine::Scene::create();
    scene_->addChild(loaded.root.get());
    nodes_ = count(loaded.root.get());
    director_->runWithScene(scene_);
    director_->mainLoop(0);
  }
  ~Frame() {
    // The benchmarks declare their renderer after the Frame, so it is already destroyed here:
    // nothing may draw before this pointer is cleared.
    director_->setRenderer(nullptr);
    scene_ = nullptr;
    // Runs while the two metrics members still exist, since members are destroyed only after this
    // body.
    engine::resetProcessState();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  const std::string& error() const { return error_; }
  int nodes() const { return nodes_; }
  // Takes no ownership: the caller keeps the renderer alive for as long as it steps the frame.
  void drawWith(engine::Renderer* renderer) { director_->setRenderer(renderer); }
  void step() { director_->mainLoop(1.0 / 30); }

 private:
  static int count(engine::Node* node) {
    int total = 1;
    for (engine::Node* child : node->getChildren()) total += count(child);
    return total;
  }
  platform::SdlTextMetrics textMetrics_;
  platform::SdlImageMetrics imageMetrics_;
  engine::Director* director_ = engine::Director::getInstance();
  std::filesystem::path folder_;
  engine::RefPtr<engine::Scene> scene_;
  std::string error_;
  int nodes_ = 0;
};

void BM_FrameDrawnOffscreen(benchmark::State& state) {
  Frame frame;
  if (!frame.error().empty()) return state.SkipWithError(frame.error().c_str());
  std::string error;
  auto renderer = platform::SdlRenderer::createOffscreen(640, 960, error);
  if (!renderer) return state.SkipWithError(error.c_str());
  frame.drawWith(renderer.get());
  frame.step();  // texts rendered once, as in a running game
  for (auto _ : state) frame.step();
  state.counters["nodes"] = frame.nodes();
  state.counters["triangles"] = static_cast<double>(renderer->trianglesDrawn());
}
BENCHMARK(BM_FrameDrawnOffscreen)->Unit(benchmark::kMillisecond);

void BM_BaselineFrameWithoutDrawing(benchmark::State& state) {
  Frame frame;
  if (!frame.error().empty()) return state.SkipWithError(frame.error().c_str());
  engine::NullRenderer none;
  frame.drawWith(&none);
  // The same untimed step as in the drawn run, so both start timing at the same point of the
  // timeline.
  frame.step();
  for (auto _ : state) frame.step();
  state.counters["nodes"] = frame.nodes();
}
BENCHMARK(BM_BaselineFrameWithoutDrawing)->Unit(benchmark::kMillisecond);

}  // namespace
