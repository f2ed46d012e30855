/*
 * Runs per-frame update jobs in priority order, then timers in the order they were scheduled.
 * Cancelling only marks a job, and new updates wait in a pending list, so callbacks may schedule
 * and cancel freely while the lists are being walked. compact() then drops marked jobs and merges
 * pending updates, at once outside a frame, or at its end. Pausing is kept per target, in a set
 * mirrored into each job's flag.
 */
#include "engine/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Lets a timer fire on time when rounding in the summed steps leaves it a hair short of due,
// instead of a frame late.
constexpr double kDueTolerance = 1e-6;
}

// Jobs are held by unique_ptr, so a Job reference stays valid when a callback adds timers and the
// vector grows.
struct Scheduler::Job {
  void* target = nullptr;
  std::string key;
  Callback callback;
  bool isUpdate = false;
  int priority = 0;
  double interval = 0;
  double delay = 0;
  // Counts firings after the first: a repeat of 2 fires three times.
  unsigned repeat = 0;
  unsigned timesFired = 0;
  double elapsed = 0;
  bool cancelled = false;
  bool paused = false;
};

// Constructor and destructor are defined here because destroying the job lists needs the complete
// Job type.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Job* Scheduler::findTimer(const std::string& key, void* target) const {
  for (const auto& job : timers_) {
    if (!job->cancelled && job->target == target && job->key == key) return job.get();
  }
  return nullptr;
}

Scheduler::Job* Scheduler::findUpdate(void* target) const {
  for (const auto* list : {&updates_, &pendingUpdates_}) {
    for (const auto& job : *list) {
      if (!job->cancelled && job->target == target) return job.get();
    }
  }
  return nullptr;
}

void Scheduler::cancel(Job& job) {
  job.cancelled = true;
  removedDuringFrame_ = true;
}

void Scheduler::schedule(Callback callback, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
  if (!callback) return;
  if (Job* existing = findTimer(key, target)) cancel(*existing);
  // Pausing applies to the target's other jobs too. Passing false does not resume a paused target:
  // the new job takes its flag from the set below.
  if (paused) setPaused(target, true);
  auto job = std::make_unique<Job>();
  job->target = target;
  job->key = key;
  job->callback = std::move(callback);
  job->interval = std::max(0.0f, interval);
  job->delay = std::max(0.0f, delay);
  job->repeat = repeat;
  job->paused = pausedTargets_.contains(target);
  timers_.push_back(std::move(job));
  if (!updating_) compact();
}

void Scheduler::scheduleUpdate(Callback callback, void* target, int priority, bool paused) {
  if (!callback) return;
  if (Job* existing = findUpdate(target)) cancel(*existing);
  if (paused) setPaused(target, true);
  auto job = std::make_unique<Job>();
  job->target = target;
  job->callback = std::move(callback);
  job->isUpdate = true;
  job->priority = priority;
  job->paused = pausedTargets_.contains(target);
  pendingUpdates_.push_back(std::move(job));
  if (!updating_) compact();
}

void Scheduler::unscheduleUpdate(void* target) {
  if (Job* job = findUpdate(target)) cancel(*job);
  if (!updating_) compact();
}

void Scheduler::unschedule(const std::string& key, void* target) {
  if (Job* job = findTimer(key, target)) cancel(*job);
  if (!updating_) compact();
}

void Scheduler::unscheduleAllForTarget(void* target) {
  for (auto* list : {&updates_, &timers_, &pendingUpdates_}) {
    for (auto& job : *list) {
      if (job->target == target) cancel(*job);
    }
  }
  pausedTargets_.erase(target);
  if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
  for (auto* list : {&updates_, &timers_, &pendingUpdates_}) {
    for (auto& job : *list) {
      if (!(job->isUpdate && job->priority == kSystemPriority)) cancel(*job);
    }
  }
  pausedTargets_.clear();
  // The spared system updates must lose their paused flag, since the set that recorded it was just
  // cleared.
  for (auto* list : {&updates_, &pendingUpdates_}) {
    for (auto& job : *list) job->paused = false;
  }
  if (!updating_) compact();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const { return findTimer(key, target); }

void Scheduler::setPaused(void* target, bool paused) {
  if (pausedTargets_.contains(target) == paused) return;
  if (paused) {
    pausedTargets_.insert(target);
  } else {
    pausedTargets_.erase(target);
  }
  for (auto* list : {&updates_, &timers_, &pendingUpdates_}) {
    for (auto& job : *list) {
      if (job->target == target) job->paused = paused;
    }
  }
}

void Scheduler::pauseTarget(void* target) { setPaused(target, true); }
void Scheduler::resumeTarget(void* target) { setPaused(target, false); }
bool Scheduler::isTargetPaused(void* target) const { return pausedTargets_.contains(target); }

void Scheduler::runTimer(Job& job, float dt) {
  job.elapsed += dt;
  while (!job.cancelled) {
    const bool first = job.timesFired == 0;
    const double due = first && job.delay > 0 ? job.delay : job.interval;
    if (job.elapsed + kDueTolerance < due) return;
    // An interval of 0 means "every frame": deliver what this frame brought.
    const double delivered = due > 0 ? due : job.elapsed;
    // Firing within the tolerance can leave a tiny negative remainder, which is raised to zero.
    job.elapsed = std::max(0.0, job.elapsed - delivered);
    ++job.timesFired;
    const bool last = job.repeat != kRepeatForever && job.timesFired > job.repeat;
    // Cancel before calling, so that a job rescheduling its own key from its callback
    // installs a fresh job instead of being removed afterwards.
    if (last) job.cancelled = true;
    job.callback(static_cast<float>(delivered));
    // Without the check on due, a zero interval would fire forever in one frame.
    if (last || due <= 0) return;
  }
}

void Scheduler::update(float dt) {
  if (updating_) return;  // a job stepping the scheduler again would recurse
  // An endless step would fire repeating jobs (and cycle actions) endlessly in one frame.
  if (!std::isfinite(dt) || dt < 0) dt = 0;
  updating_ = true;
  compact();
  const std::size_t updateCount = updates_.size();
  for (std::size_t i = 0; i < updateCount; ++i) {
    Job& job = *updates_[i];
    if (job.cancelled || job.paused) continue;
    job.callback(dt);
  }
  // Jobs added during this frame sit beyond timerCount and wait for the next one.
  const std::size_t timerCount = timers_.size();
  for (std::size_t i = 0; i < timerCount; ++i) {
    Job& job = *timers_[i];
    if (job.cancelled || job.paused) continue;
    runTimer(job, dt);
    // runTimer() marks a finished job directly, without cancel(), so the flag that makes compact()
    // erase it is set here.
    if (job.cancelled) removedDuringFrame_ = true;
  }
  updating_ = false;
  compact();
}

void Scheduler::compact() {
  if (removedDuringFrame_) {
    for (auto* list : {&updates_, &timers_, &pendingUpdates_}) {
      std::erase_if(*list, [](const std::unique_ptr<Job>& job) { return job->cancelled; });
    }
    removedDuringFrame_ = false;
  }
  for (auto& job : pendingUpdates_) {
    // Lower priorities run first. upper_bound places a job after those of equal priority, so ties
    // keep the order in which they were scheduled.
    const auto position = std::upper_bound(
        updates_.begin(), updates_.end(), job->priority,
        [](int priority, const std::unique_ptr<Job>& other) { return priority < other->priority; });
    updates_.insert(position, std::move(job));
  }
  pendingUpdates_.clear();
}

std::size_t Scheduler::jobCount() const {
  std::size_t count = 0;
  for (const auto* list : {&updates_, &timers_, &pendingUpdates_}) {
    // Cancelled jobs can still sit in the lists during a frame, so they are left out of the count.
    for (const auto& job : *list) count += job->cancelled ? 0 : 1;
  }
  return count;
}

}  // namespace engine
