#pragma once

#include <string>

#include "DesktopOptions.h"
#include "LayoutScene.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

// The scene the program starts with: a registered screen (--screen NAME, made through the
// screen registry), a bare layout (--layout NAME, see LayoutScene), or with neither the
// start-up screen when it is registered (else the default layout).
class FirstScene {
 public:
  static constexpr const char* kStartScreen = "scnDefault";

  explicit FirstScene(const DesktopOptions& options);

  // The scene, or null with error() set when the screen, layout or timeline is wrong.
  engine::RefPtr<engine::Scene> build();
  bool ok() const { return error_.empty() && built_; }
  const std::string& error() const { return error_.empty() ? layout_.error() : error_; }
  // Plays the next timeline of a bare layout; "" for a screen (it plays its own).
  std::string playNextTimeline() { return screen_.empty() ? layout_.playNextTimeline() : std::string(); }

 private:
  std::string screen_;
  LayoutScene layout_;
  std::string error_;
  bool built_ = false;
};
