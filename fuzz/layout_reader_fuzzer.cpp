// Reads arbitrary texts as a layout file, which may embed the game's real layouts and
// itself, then plays every timeline it declares a few steps: nothing may crash, leak or trip
// a sanitizer, and a bad file is only an error message.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/ProcessReset.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/TimelineManager.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::resetProcessState();
  // The input is layouts/fuzzed.json, beside the game's own layouts and pictures.
  static const std::string folder = [] {
    std::filesystem::create_directories(fuzzFolder() + "/layouts");
    return fuzzFolder() + "/";
  }();
  {
    std::ofstream file(folder + "layouts/fuzzed.json", std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::FileUtils::instance().setSearchPaths({folder, std::string(TAVLO_SOURCE_DIR) + "/assets/"});

  engine::layout::LayoutResult result = engine::layout::LayoutReader().readFile("fuzzed");
  if (result.ok()) {
    if (auto* timelines = engine::layout::TimelineManager::of(result.root.get())) {
      for (const auto& timeline : timelines->getTimelines()) {
        timelines->runTimeline(timeline.name);
        for (float step : {0.0f, 0.016f, 0.1f, 0.5f, 2.0f, 30.0f}) timelines->update(step);
      }
      timelines->stopTimeline();
    }
  }
  result.root.reset();
  engine::AutoreleasePool::current().drain();
  return 0;
}
