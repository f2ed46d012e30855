// The engine side of a frame over a 300-node layout with 30 labels: loading it, and one
// frame (timelines, actions, the visit through the null renderer). Baselines in the same
// run: parsing the same file's JSON alone, and a bare visit of 300 plain nodes. The
// argument pairs each figure with its baseline: groups of ten nodes for loading, nodes
// for the frame.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include <rapidjson/document.h>

#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/IntervalActions.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/TimelineManager.h"

namespace {

constexpr int kGroups = 30;  // each: a group node and 9 children, one of them a label

std::string benchLayout() {
  std::string nodes;
  std::string tracks;
  for (int g = 0; g < kGroups; ++g) {
    const std::string id = std::to_string(g);
    const std::string x = std::to_string(20 + (g % 6) * 100);
    const std::string y = std::to_string(100 + (g / 6) * 160);
    if (g) nodes += ",";
    nodes +=
        R"({"type": "node", "name": "group)" + id + R"(", "tag": )" + std::to_string(100 + g) +
        R"(, "position": [)" + x + ", " + y + R"(], "size": [90, 140], "children": [)" +
        R"({"type": "colorLayer", "size": [90, 140], "color": "#203040", "opacity": 200},)" +
        R"({"type": "nineSlice", "image": "images/button.png", "capInsets": [4, 4, 2, 2], "size": [90, 40]},)" +
        R"({"type": "label", "name": "label)" + id + R"(", "string": "Label )" + id +
        R"(", "fontName": "DejaVu Sans", "fontSize": 18, "dimensions": [90, 0], "horizontalAlignment": "center"})";
    for (int s = 0; s < 6; ++s) {
      nodes += R"(,{"type": "sprite", "name": "s)" + id + "_" + std::to_string(s) +
               R"(", "image": "images/dot.png", "size": [16, 16], "position": [)" +
               std::to_string(8 + s * 14) + R"(, 100]})";
    }
    nodes += "]}";
    if (g) tracks += ",";
    tracks +=
        R"({"node": "group)" + id + R"(", "property": "position", "keyframes": [{"time": 0, "value": [)" + x +
        ", " + y + R"(], "easing": "sineInOut"}, {"time": 1, "value": [)" + x + ", " +
        std::to_string(std::stoi(y) + 20) + R"(]}]},)" + R"({"node": "label)" + id +
        R"(", "property": "opacity", "keyframes": [{"time": 0, "value": 255}, {"time": 1, "value": 120}]})";
  }
  return R"({"root": {"type": "layer", "children": [)" + nodes +
         R"(]}, "timelines": [{"name": "idle", "next": "idle", "tracks": [)" + tracks +
         R"(]}], "autoPlay": "idle"})";
}

// Writes the layout once into a folder of its own (removed at exit) and points the file
// look-up at it.
struct LayoutFolder {
  LayoutFolder()
      : path(std::filesystem::temp_directory_path() / ("tavlo_bench_layout_" + std::to_string(getpid()))) {
    std::filesystem::create_directories(path);
    std::ofstream(path / "bench300.json") << benchLayout();
  }
  ~LayoutFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

std::string layoutFolder() {
  static const LayoutFolder folder;
  engine::FileUtils::instance().setSearchPaths({folder.path.string()});
  return folder.path.string();
}

std::size_t countNodes(const engine::Node* node) {
  std::size_t count = 1;
  for (const engine::Node* child : node->getChildren()) count += countNodes(child);
  return count;
}

void BM_LoadLayout300(benchmark::State& state) {
  layoutFolder();
  const engine::layout::LayoutReader reader;
  std::size_t nodes = 0;
  for (auto _ : state) {
    auto result = reader.readFile("bench300");
    if (!result.ok()) {
      state.SkipWithError(result.error.c_str());
      break;
    }
    nodes = countNodes(result.root.get());
    benchmark::DoNotOptimize(result.root.get());
  }
  state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_LoadLayout300)->Arg(kGroups)->Unit(benchmark::kMicrosecond);

void BM_BaselineParseJsonOnly(benchmark::State& state) {
  const std::string text = engine::FileUtils::instance().getStringFromFile(layoutFolder() + "/bench300.json");
  for (auto _ : state) {
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    benchmark::DoNotOptimize(document.IsObject());
  }
  // The same counters in every run, as the CSV report needs.
  state.counters["nodes"] = kGroups * 10 + 1;
}
BENCHMARK(BM_BaselineParseJsonOnly)->Arg(kGroups)->Unit(benchmark::kMicrosecond);

void BM_FrameUpdate300(benchmark::State& state) {
  layoutFolder();
  auto* director = engine::Director::getInstance();
  auto scene = engine::Scene::create();
  director->runWithScene(scene);
  auto result = engine::layout::LayoutReader().readFile("bench300");
  if (!result.ok()) {
    state.SkipWithError(result.error.c_str());
    return;
  }
  scene->addChild(result.root.get());
  // Actions on a tenth of the nodes, as screens run a few at a time.
  for (engine::Node* group : result.root->getChildren()) {
    engine::Node* sprite = group->getChildren().back();
    sprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 360)));
  }
  director->mainLoop(0);
  for (auto _ : state) director->mainLoop(1.0 / 30);
  state.counters["nodes"] = static_cast<double>(countNodes(result.root.get()));
  if (engine::layout::TimelineManager::of(result.root.get())->getRunningTimelineName() != "idle") {
    state.SkipWithError("the timeline stopped");
  }
  scene->removeAllChildren();
  director->popScene();
  director->mainLoop(0);
}
BENCHMARK(BM_FrameUpdate300)->Arg(kGroups * 10)->Unit(benchmark::kMicrosecond);

void BM_BaselineBareVisit300(benchmark::State& state) {
  auto root = engine::Node::create();
  for (int g = 0; g < kGroups; ++g) {
    auto group = engine::Node::create();
    for (int c = 0; c < 9; ++c) group->addChild(engine::Node::create().get());
    root->addChild(group.get());
  }
  engine::NullRenderer renderer;
  for (auto _ : state) root->visit(renderer, engine::AffineTransform::identity());
  state.counters["nodes"] = static_cast<double>(countNodes(root.get()));
}
BENCHMARK(BM_BaselineBareVisit300)->Arg(kGroups * 10)->Unit(benchmark::kMicrosecond);

}  // namespace
