/*
 * Runs the frame loop and applies scene changes in two stages. The stack methods only edit stack_,
 * nextScene_ and droppedScenes_; switchToNextScene() compares these with runningScene_ at the
 * start of a later frame and makes the exit, cleanup and enter calls. Ending works the same way:
 * end() leaves a request, and the next mainLoop() tears everything down. Both stepRealTime() and
 * runWithRealClock() lead into mainLoop(), so the order of work within a frame is fixed there.
 */
#include "engine/Director.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/ActionManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/EventDispatcher.h"
#include "engine/MainThread.h"
#include "engine/ProcessSlot.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace engine {

namespace {
int64_t steadyNanos() {
  using namespace std::chrono;
  return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Director* Director::getInstance() {
  // Never destroyed: nodes released during process exit still reach the scheduler and the
  // dispatcher from their destructors.
  static ProcessSlot<Director>* const instance = new ProcessSlot<Director>();
  return &**instance;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()),
      nullRenderer_(std::make_unique<NullRenderer>()),
      renderer_(nullRenderer_.get()) {
  // The action manager's address serves both as the captured pointer and as the target the update
  // is scheduled under.
  ActionManager* actions = actionManager_.get();
  scheduler_->scheduleUpdate([actions](float dt) { actions->update(dt); }, actions,
                             Scheduler::kSystemPriority, false);
}

Director::~Director() = default;

// Scenes and overlay go first, so their onExit() and cleanup() still find the scheduler, actions
// and dispatcher as they left them; whatever remains registered is cleared afterwards. Setting
// lastRealStepNanos_ to -1 makes the next real-time step measure 0 instead of the time spent
// across the reset.
void Director::resetForProcess() {
  tearDownScenes();
  setNotificationNode(nullptr);
  scheduler_->unscheduleAll();
  actionManager_->removeAllActions();
  eventDispatcher_->removeAllEventListeners();
  eventDispatcher_->setEnabled(true);
  renderer_ = nullRenderer_.get();
  designSize_ = kDefaultDesignSize;
  frameSize_ = kDefaultDesignSize;
  animationInterval_ = kDefaultAnimationInterval;
  endRequested_ = false;
  ended_ = false;
  totalFrames_ = 0;
  totalTime_ = 0;
  lastRealStepNanos_ = -1;
}

// Scene stack -------------------------------------------------------------------

bool Director::runWithScene(const RefPtr<Scene>& scene) {
  // Clearing both flags lets a loop that has ended start again, and cancels an end() not yet acted
  // on.
  if (!scene || !stack_.empty()) return false;
  ended_ = false;
  endRequested_ = false;
  pushScene(scene);
  return true;
}

void Director::pushScene(const RefPtr<Scene>& scene) {
  // A scene may be on the stack only once. Pushing B and then C within one frame leaves nextScene_
  // at C: B stays on the stack but does not enter until it is uncovered.
  if (!scene || std::find(stack_.begin(), stack_.end(), scene) != stack_.end()) return;
  stack_.push_back(scene);
  nextScene_ = scene;
}

void Director::popScene() {
  if (stack_.empty()) return;
  droppedScenes_.push_back(stack_.back());
  stack_.pop_back();
  if (stack_.empty()) {
    // No scene follows the last one, so if it is running it stays so until the next mainLoop()
    // handles the request and tearDownScenes() exits it.
    end();
    return;
  }
  nextScene_ = stack_.back();
}

void Director::popToRootScene() {
  while (stack_.size() > 1) {
    droppedScenes_.push_back(stack_.back());
    stack_.pop_back();
  }
  // With nothing to drop this names the scene that is already running, which switchToNextScene()
  // treats as no change.
  if (!stack_.empty()) nextScene_ = stack_.back();
}

void Director::replaceScene(const RefPtr<Scene>& scene) {
  if (!scene) return;
  if (stack_.empty()) {
    runWithScene(scene);
    return;
  }
  if (stack_.back() == scene) return;
  droppedScenes_.push_back(stack_.back());
  stack_.back() = scene;
  nextScene_ = scene;
}

void Director::switchToNextScene() {
  // The pending scene is taken out before any callback runs, so a switch requested from onExit()
  // or onEnter() is kept for the next frame instead of being overwritten.
  RefPtr<Scene> next = std::move(nextScene_);
  nextScene_ = nullptr;
  const auto onStack = [this](const RefPtr<Scene>& scene) {
    return std::find(stack_.begin(), stack_.end(), scene) != stack_.end();
  };
  // Prevents a second cleanup. With A below a running B, popScene() puts B in droppedScenes_; B is
  // cleaned up here as the leaving scene, and the loop below then skips it.
  std::vector<Scene*> cleaned;
  if (next && next != runningScene_) {
    if (runningScene_) {
      RefPtr<Scene> leaving = runningScene_;
      leaving->onExit();
      if (!onStack(leaving)) {
        leaving->cleanup();
        cleaned.push_back(leaving.get());
      }
    }
    runningScene_ = next;
    runningScene_->onEnter();
  }
  // Scenes that left the stack without running now (covered, or never shown).
  std::vector<RefPtr<Scene>> dropped;
  dropped.swap(droppedScenes_);
  for (const auto& scene : dropped) {
    // A scene popped and pushed back before this frame is still in use and must not be cleaned up.
    // One that is running now gets its exit and cleanup when a later switch replaces it.
    if (scene == runningScene_ || onStack(scene)) continue;
    if (std::find(cleaned.begin(), cleaned.end(), scene.get()) != cleaned.end()) continue;
    cleaned.push_back(scene.get());
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
  }
}

void Director::tearDownScenes() {
  // The local reference keeps the scene alive through its callbacks, during which
  // getRunningScene() already returns null.
  RefPtr<Scene> running = std::move(runningScene_);
  runningScene_ = nullptr;
  if (running) {
    if (running->isRunning()) running->onExit();
    running->cleanup();
  }
  std::vector<RefPtr<Scene>> scenes;
  scenes.swap(stack_);
  scenes.insert(scenes.end(), droppedScenes_.begin(), droppedScenes_.end());
  droppedScenes_.clear();
  nextScene_ = nullptr;
  for (const auto& scene : scenes) {
    // The running scene is normally on the stack or among the dropped ones too, and has had its
    // cleanup above.
    if (scene == running) continue;
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
  }
}

void Director::setNotificationNode(const RefPtr<Node>& node) {
  if (node == notificationNode_) return;
  // The new node is in place before the old one exits, and the local reference keeps the old one
  // alive until its cleanup is finished.
  RefPtr<Node> previous = std::move(notificationNode_);
  notificationNode_ = node;
  if (previous) {
    if (previous->isRunning()) previous->onExit();
    previous->cleanup();
  }
  // Tests the member, not the argument, because the callbacks above may have installed another
  // node. A node already running is not entered twice.
  if (notificationNode_ && !notificationNode_->isRunning()) notificationNode_->onEnter();
}

// Screen ------------------------------------------------------------------------

void Director::setDesignResolutionSize(Size size) {
  // Sizes that are zero or negative are ignored, which keeps the divisions by size and scale below
  // valid.
  if (size.width > 0 && size.height > 0) designSize_ = size;
}

void Director::setFrameSize(Size size) {
  if (size.width > 0 && size.height > 0) frameSize_ = size;
}

float Director::getFrameScale() const {
  // The smaller ratio makes both sides fit; the other axis is left with margins.
  return std::min(frameSize_.width / designSize_.width, frameSize_.height / designSize_.height);
}

// Example: design 640x960 in a 1280x2000 frame gives scale 2, marginX 0 and marginY 40, so frame
// point (640, 40) becomes (320, 960), the top edge. Points in the margins give coordinates outside
// the design area.
Vec2 Director::convertFrameToDesign(Vec2 framePoint) const {
  const float scale = getFrameScale();
  const float marginX = (frameSize_.width - designSize_.width * scale) / 2;
  const float marginY = (frameSize_.height - designSize_.height * scale) / 2;
  return {(framePoint.x - marginX) / scale, designSize_.height - (framePoint.y - marginY) / scale};
}

Vec2 Director::convertDesignToFrame(Vec2 designPoint) const {
  const float scale = getFrameScale();
  const float marginX = (frameSize_.width - designSize_.width * scale) / 2;
  const float marginY = (frameSize_.height - designSize_.height * scale) / 2;
  return {designPoint.x * scale + marginX, (designSize_.height - designPoint.y) * scale + marginY};
}

// Loop --------------------------------------------------------------------------

void Director::setAnimationInterval(double seconds) {
  if (seconds > 0) animationInterval_ = seconds;
}

// renderer_ is never null, so draw() and getRenderer() need no check.
void Director::setRenderer(Renderer* renderer) { renderer_ = renderer ? renderer : nullRenderer_.get(); }

void Director::end() { endRequested_ = true; }

void Director::draw() {
  renderer_->beginFrame();
  const AffineTransform identity = AffineTransform::identity();
  if (runningScene_) runningScene_->visit(*renderer_, identity);
  if (notificationNode_) notificationNode_->visit(*renderer_, identity);
  renderer_->endFrame();
}

void Director::mainLoop(double dt) {
  if (endRequested_) {
    endRequested_ = false;
    tearDownScenes();
    setNotificationNode(nullptr);
    ended_ = true;
    AutoreleasePool::current().drain();
    return;
  }
  // After the end, frames change nothing, not even the totals, until runWithScene() or
  // resetForProcess() clears the flag.
  if (ended_) return;
  // A bad step still runs a frame, but with no time passing, so totalTime_ cannot go backwards or
  // become NaN.
  if (!std::isfinite(dt) || dt < 0) dt = 0;
  ++totalFrames_;
  totalTime_ += dt;
  if (nextScene_ || !droppedScenes_.empty()) switchToNextScene();
  drainMainThreadQueue();
  scheduler_->update(static_cast<float>(dt));
  draw();
  // Drained last, so objects autoreleased during the frame last until it has been drawn.
  AutoreleasePool::current().drain();
}

void Director::stepRealTime() {
  const int64_t now = steadyNanos();
  double dt = 0;
  // The first call has no earlier reading and steps by 0. After a 3 s stall the frame gets 0.5 s
  // and the rest is lost, because the reading has already moved on.
  if (lastRealStepNanos_ >= 0) dt = static_cast<double>(now - lastRealStepNanos_) / 1e9;
  lastRealStepNanos_ = now;
  mainLoop(std::min(dt, kMaxRealTimeStep));
}

void Director::runWithRealClock(const std::function<bool()>& shouldStop) {
  using namespace std::chrono;
  auto nextFrame = steady_clock::now();
  while (!ended_ && !(shouldStop && shouldStop())) {
    stepRealTime();
    // Advances from the planned time, not from now, so the work of a frame does not lengthen the
    // interval: at 1/30 s, a frame that takes 10 ms is followed by about 23 ms of sleep.
    nextFrame += duration_cast<steady_clock::duration>(duration<double>(animationInterval_));
    const auto now = steady_clock::now();
    if (nextFrame < now) {
      nextFrame = now;  // fell behind: do not race to catch up
    } else {
      std::this_thread::sleep_until(nextFrame);
    }
  }
}

}  // namespace engine
