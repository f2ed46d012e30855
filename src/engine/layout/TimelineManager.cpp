/*
 * Holds the timelines of one node tree and plays one at a time. Starting a timeline applies its
 * first frame and schedules a job on the root; update() then advances the time and applies the
 * tracks. At the end it clears the running state, calls the callback and starts the chained
 * timeline unless the callback started one. Track nodes other than the root are retained while
 * tracks point to them. A process-wide probe, if set, hears of id lookups and of names that could
 * not be run.
 */
#include "engine/layout/TimelineManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"

namespace engine::layout {

namespace {
const std::string kJobKey = "layout.timelines";
// Lets getRunningTimelineName() return a reference even when nothing runs.
const std::string kNoName;
// Summed 1/30 s frame steps land within this of a duration.
constexpr double kTolerance = 1e-6;
// Installed and removed by whoever set it (the test bench), so it needs no reset.
TimelineManager::Probe*& currentProbe() {
  static TimelineManager::Probe* probe = nullptr;
  return probe;
}
}  // namespace

TimelineManager::TimelineManager(Node* root) : root_(root) {}

TimelineManager::~TimelineManager() {
  // The job captures this manager by raw pointer, so it must be gone before the members are.
  unscheduleJob();
  for (auto& timeline : timelines_) {
    for (auto& track : timeline.tracks) drop(track.node);
  }
}

RefPtr<TimelineManager> TimelineManager::create(Node* root) { return createRef<TimelineManager>(root); }

TimelineManager* TimelineManager::of(const Node* root) {
  // The manager is found through the root's user object; a null root or a user object of another
  // type gives null.
  return root ? dynamic_cast<TimelineManager*>(root->getUserObject()) : nullptr;
}

void TimelineManager::hold(Node* node) {
  // The root is left out because it carries this manager as its user object, and retaining it from
  // here could keep both alive for good. drop() must make the same exception to stay balanced.
  if (node && node != root_) node->retain();
}

void TimelineManager::drop(Node* node) {
  if (node && node != root_) node->release();
}

void TimelineManager::addTimeline(Timeline timeline) {
  for (auto& track : timeline.tracks) hold(track.node);
  timelines_.push_back(std::move(timeline));
}

bool TimelineManager::runTimeline(const std::string& name) {
  for (std::size_t i = 0; i < timelines_.size(); ++i) {
    // With duplicate names the first timeline added wins; the same goes for ids below.
    if (timelines_[i].name == name) return runIndex(static_cast<int>(i));
  }
  if (Probe* probe = currentProbe()) probe->ranMissing(*this, name);
  return false;
}

bool TimelineManager::runTimeline(int id) {
  for (std::size_t i = 0; i < timelines_.size(); ++i) {
    if (timelines_[i].id == id) return runIndex(static_cast<int>(i));
  }
  return false;
}

bool TimelineManager::runIndex(int index) {
  if (index < 0 || index >= static_cast<int>(timelines_.size())) return false;
  running_ = index;
  elapsed_ = 0;
  // Lets update() notice that a callback started something, even if it was stopped again at once.
  ++starts_;
  // Applied right away so that the nodes take the starting values before the next update.
  for (const auto& track : timelines_[index].tracks) track.applyAt(0);
  scheduleJob();
  return true;
}

void TimelineManager::stopTimeline() {
  // Nodes keep the values last applied; neither the completion callback nor the chained timeline
  // is run.
  running_ = -1;
  elapsed_ = 0;
  unscheduleJob();
}

void TimelineManager::setCompletionCallback(std::function<void()> callback) {
  callback_ = std::move(callback);
}

const std::string& TimelineManager::getRunningTimelineName() const {
  return running_ >= 0 ? timelines_[running_].name : kNoName;
}

int TimelineManager::getRunningTimelineId() const { return running_ >= 0 ? timelines_[running_].id : -1; }

float TimelineManager::getRunningTimelineElapsed() const {
  return running_ >= 0 ? static_cast<float>(elapsed_) : 0.0f;
}

std::vector<TimelineInfo> TimelineManager::getTimelines() const {
  std::vector<TimelineInfo> list;
  list.reserve(timelines_.size());
  for (const auto& timeline : timelines_) list.push_back({timeline.name, timeline.id});
  return list;
}

void TimelineManager::setProbe(Probe* probe) { currentProbe() = probe; }

void TimelineManager::noteAsked(const TimelineManager* manager, const std::string& name) {
  if (Probe* probe = currentProbe()) probe->asked(manager, name);
}

int TimelineManager::getTimelineId(const std::string& name) const {
  noteAsked(this, name);
  for (const auto& timeline : timelines_) {
    if (timeline.name == name) return timeline.id;
  }
  return -1;
}

float TimelineManager::getTimelineDuration(const std::string& name) const {
  for (const auto& timeline : timelines_) {
    if (timeline.name == name) return timeline.duration;
  }
  return -1;
}

void TimelineManager::moveAnimations(Node* from, Node* to) {
  if (!from || !to || from == to) return;
  for (auto& timeline : timelines_) {
    for (auto& track : timeline.tracks) {
      if (track.node != from) continue;
      // The new node is retained before the old one is released, since that release may destroy
      // the old node and with it the last other hold on the new one.
      hold(to);
      drop(from);
      track.node = to;
    }
  }
}

std::size_t TimelineManager::countTracks(const Node* node) const {
  std::size_t count = 0;
  for (const auto& timeline : timelines_) {
    count +=
        static_cast<std::size_t>(std::count_if(timeline.tracks.begin(), timeline.tracks.end(),
                                               [node](const Track& track) { return track.node == node; }));
  }
  return count;
}

void TimelineManager::update(float dt) {
  if (running_ < 0) return;
  // The callback may drop the whole tree; keep it, and this manager, until the step ends.
  RefPtr<Node> keepRoot(root_);
  RefPtr<TimelineManager> keepSelf(this);
  // A negative, zero or non-finite step adds no time, but the tracks are still applied.
  if (std::isfinite(dt) && dt > 0) elapsed_ += dt;
  const Timeline& timeline = timelines_[running_];
  // With a duration of 1, an elapsed time of 0.9999995 already counts as finished instead of
  // costing another frame.
  const bool done = elapsed_ + kTolerance >= timeline.duration;
  // The last frame is applied at exactly the duration, however far the step went past it.
  const float at = done ? timeline.duration : static_cast<float>(elapsed_);
  for (const auto& track : timeline.tracks) track.applyAt(at);
  if (!done) return;

  // Kept as an index because the callback may add timelines, which can move the vector's elements
  // and invalidate the reference above. The state is cleared before the call so that the callback
  // sees nothing running and can start a timeline of its own.
  const int completed = running_;
  running_ = -1;
  elapsed_ = 0;
  lastCompleted_ = timelines_[completed].name;
  const uint64_t startsBefore = starts_;
  if (callback_) {
    auto callback = callback_;  // the callback may replace itself
    callback();
  }
  // Comparing the counter rather than running_ also respects a callback that started a timeline
  // and stopped it again. The chained one starts at 0; time left over from this step is dropped.
  if (starts_ == startsBefore && timelines_[completed].nextIndex >= 0)
    runIndex(timelines_[completed].nextIndex);
  // The job is kept when a chained or newly started timeline is running, and removed otherwise.
  if (running_ < 0) unscheduleJob();
}

void TimelineManager::scheduleJob() {
  if (!root_) return;
  // A restart while a timeline is running reuses the job already there.
  if (root_->isScheduled(kJobKey)) return;
  root_->schedule([this](float dt) { update(dt); }, 0.0f, kJobKey);
}

void TimelineManager::unscheduleJob() {
  // By the scheduler and the root's address alone: the root may be in its destructor.
  if (root_) Director::getInstance()->getScheduler()->unschedule(kJobKey, root_);
}

}  // namespace engine::layout
