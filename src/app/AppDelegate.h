#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ScreenPorts.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/layout/LabelLoader.h"

// The application object: what the platform calls when the game starts and when it leaves
// and comes back to the screen.
//
// Resource folders. The game names its folders as the phone build did; on the desktop they
// are folders of one resource root (the repository's assets/ unless told otherwise):
//   designer layouts folder  -> <root>/layouts
//   "Resources"              -> <root>            (pictures under images/, fonts, ...)
//   layouts folder "iphone"  -> <root>/layouts/iphone
//   layouts folder "Logos"   -> <root>/layouts/Logos
//   layouts folder "avatars" -> <root>/layouts/avatars
//   "snd"                    -> <root>/snd         (sounds)
// searchPaths() gives them in the order the first match wins.

// What the drawing surface is asked to provide.
struct SurfaceAttributes {
  int redBits = 8;
  int greenBits = 8;
  int blueBits = 8;
  int alphaBits = 8;
  int depthBits = 24;
  int stencilBits = 8;
};

// The platform's drawing surface, as the launch sees it.
class AppSurface {
 public:
  virtual ~AppSurface() = default;
  virtual bool hasSurface() const = 0;
  // Makes the surface; false when the platform cannot.
  virtual bool createSurface(const SurfaceAttributes& attributes, const std::string& title) = 0;
  // The surface's real size (pixels).
  virtual engine::Size frameSize() const = 0;
};

class AppDelegate {
 public:
  static constexpr const char* kSurfaceTitle = "Tavlo2";
  static constexpr engine::Size kDesignSize{640, 960};
  static constexpr double kAnimationInterval = 1.0 / 30.0;
  // The designer's standard text-label type in the node-loader registry.
  static constexpr const char* kLabelType = "label";

  struct Config {
    // The resource root; "" is the current directory.
    std::string resourceRoot;
    // Replaces the designer's label loader, so every text label of every layout loaded
    // after launch is the game's label class with the game's property rules; null keeps
    // the engine's label.
    std::shared_ptr<engine::layout::LabelLoader> labelLoader;
    // The first scene; null runs none.
    std::function<engine::RefPtr<engine::Scene>()> firstScene;
    // What the rules call on the screens, installed at launch (before the first scene is
    // made) while this application lives; null keeps the do-nothing set.
    std::shared_ptr<app::ScreenPorts> screenPorts = nullptr;
  };

  AppDelegate(AppSurface& surface, Config config);
  ~AppDelegate();
  AppDelegate(const AppDelegate&) = delete;
  AppDelegate& operator=(const AppDelegate&) = delete;

  // Handed to the platform before the surface exists.
  static SurfaceAttributes surfaceAttributes() { return {}; }
  static std::vector<std::string> searchPaths(const std::string& resourceRoot);

  // The launch steps, in order. False when no drawing surface could be made (nothing after
  // that step runs).
  bool applicationDidFinishLaunching();
  // The application left the screen: the background flag, music paused, effects
  // stopped, settings written. Animations, jobs and requests carry on.
  void applicationDidEnterBackground();
  // Back on the screen: the flag cleared, music and effects resumed.
  void applicationWillEnterForeground();

 private:
  AppSurface& surface_;
  Config config_;
};
