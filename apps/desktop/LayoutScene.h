#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/Scene.h"

// The one scene the desktop program shows for now: a layout loaded as the game loads its
// screens, with a timeline of it played on request.
class LayoutScene {
 public:
  LayoutScene(std::string layout, std::string timeline)
      : layout_(std::move(layout)), timeline_(std::move(timeline)) {}

  // The scene, or null with error() set when the layout or the timeline is wrong.
  engine::RefPtr<engine::Scene> build();
  bool ok() const { return error_.empty() && root_; }
  const std::string& error() const { return error_; }
  // Plays the layout's timelines one after the other; the name played, "" when it has none.
  std::string playNextTimeline();

 private:
  std::string layout_;
  std::string timeline_;
  std::string error_;
  engine::RefPtr<engine::Node> root_;
  std::size_t nextTimeline_ = 0;
};
