#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Node;
class Renderer;
class Scene;
class Scheduler;

// The main loop and the scene stack. One instance for the process; it owns the scheduler,
// the action manager and the event dispatcher, and lives until the process ends.
//
// Scene switches (run, push, pop, replace) change the stack at once, but the running
// scene changes at the start of the next frame: the old scene exits (and is cleaned up
// when it leaves the stack), then the new one enters.
//
// One frame, mainLoop(dt):
//   1. a pending end() tears the scenes down and the frame stops here;
//   2. a pending scene switch takes effect;
//   3. tasks posted to the main thread run;
//   4. the scheduler runs: the action manager first, then updates and timer jobs;
//   5. the running scene, then the overlay node, are drawn through the renderer;
//   6. the autorelease pool is drained.
class Director {
 public:
  static constexpr double kDefaultAnimationInterval = 1.0 / 30.0;
  static constexpr Size kDefaultDesignSize{640, 960};

  static Director* getInstance();

  // Scene stack ---------------------------------------------------------------
  // Starts the first scene; ignored (false) when a scene is already on the stack.
  bool runWithScene(const RefPtr<Scene>& scene);
  // Covers the running scene; it exits but stays on the stack.
  void pushScene(const RefPtr<Scene>& scene);
  // Drops the top scene and returns to the one below; popping the last scene ends the loop.
  void popScene();
  // Drops every scene above the first one.
  void popToRootScene();
  // Puts scene in place of the top scene (or runs it on an empty stack).
  void replaceScene(const RefPtr<Scene>& scene);

  Scene* getRunningScene() const { return runningScene_.get(); }
  std::size_t getSceneCount() const { return stack_.size(); }
  bool isSceneSwitchPending() const { return nextScene_ != nullptr; }

  // Overlay ("notification") node: drawn above every scene and touched before it. It is
  // running while installed; replacing it exits and cleans up the previous one.
  void setNotificationNode(const RefPtr<Node>& node);
  Node* getNotificationNode() const { return notificationNode_.get(); }

  // Screen ----------------------------------------------------------------------
  void setDesignResolutionSize(Size size);
  Size getWinSize() const { return designSize_; }
  void setFrameSize(Size size);
  Size getFrameSize() const { return frameSize_; }
  // A window point (pixels, y down) in design coordinates (y up), with the design area
  // scaled to fit inside the frame, centred, keeping its proportions.
  Vec2 convertFrameToDesign(Vec2 framePoint) const;
  Vec2 convertDesignToFrame(Vec2 designPoint) const;
  // Design points to frame pixels.
  float getFrameScale() const;

  // Loop ------------------------------------------------------------------------
  double getAnimationInterval() const { return animationInterval_; }
  void setAnimationInterval(double seconds);
  // Installs the renderer the scenes draw through (not owned); null restores the null one.
  void setRenderer(Renderer* renderer);
  Renderer& getRenderer() const { return *renderer_; }

  // Steps one frame of dt seconds.
  void mainLoop(double dt);
  // Steps one frame, measuring the time since the previous call on the steady clock
  // (at most kMaxRealTimeStep, so that a stall does not fire a burst of catch-up jobs).
  void stepRealTime();
  // Steps frames on the real clock, one per animation interval, until end() is called
  // or shouldStop returns true.
  void runWithRealClock(const std::function<bool()>& shouldStop);
  static constexpr double kMaxRealTimeStep = 0.5;

  // Ends the loop at the next frame: every scene exits and is cleaned up.
  void end();
  bool isEnded() const { return ended_; }

  uint64_t getTotalFrames() const { return totalFrames_; }
  double getTotalTime() const { return totalTime_; }

  Scheduler* getScheduler() const { return scheduler_.get(); }
  ActionManager* getActionManager() const { return actionManager_.get(); }
  EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;

  // The process reset: scenes and overlay exit and are cleaned up; the scheduler, actions
  // and touch listeners are cleared; input, design size and frame rate are as at start.
  void resetForProcess();

 private:
  template <class T>
  friend class ProcessSlot;
  Director();
  ~Director();
  void switchToNextScene();
  void tearDownScenes();
  void draw();

  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<ActionManager> actionManager_;
  std::unique_ptr<EventDispatcher> eventDispatcher_;
  std::unique_ptr<Renderer> nullRenderer_;
  Renderer* renderer_ = nullptr;

  std::vector<RefPtr<Scene>> stack_;
  RefPtr<Scene> runningScene_;
  RefPtr<Scene> nextScene_;
  // Scenes that left the stack while not running: cleaned up at the next switch.
  std::vector<RefPtr<Scene>> droppedScenes_;
  bool cleanupRunningOnSwitch_ = false;
  RefPtr<Node> notificationNode_;

  Size designSize_ = kDefaultDesignSize;
  Size frameSize_ = kDefaultDesignSize;
  double animationInterval_ = kDefaultAnimationInterval;
  bool endRequested_ = false;
  bool ended_ = false;
  uint64_t totalFrames_ = 0;
  double totalTime_ = 0;
  int64_t lastRealStepNanos_ = -1;
};

}  // namespace engine
