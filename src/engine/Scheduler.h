#pragma once

#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

// Timed jobs, run once per frame by the director.
//
// Targets are raw pointers and are not retained: whoever schedules for a target must
// unschedule before the target dies (engine::Node does so in cleanup() and its destructor).
//
// Order within one frame: first the per-frame updates, by ascending priority (equal
// priorities in scheduling order); then the timer jobs in the order they were scheduled.
// A job scheduled during a frame first runs in the next frame; a job unscheduled during a
// frame (even by an earlier job of the same frame, or by itself) does not run again.
//
// Timer semantics: a job first fires `delay` seconds after it was scheduled, or one
// `interval` later when delay is 0, then every `interval`. When one frame spans several
// intervals the job fires several times in that frame, each time receiving the interval
// as its elapsed time (so a clock built from the deltas stays exact). An interval of 0
// fires once per frame with the frame's time step. `repeat` counts the repetitions after
// the first run, so a job fires repeat + 1 times; kRepeatForever never stops.
// Times within 1 microsecond of a due time count as due, which absorbs the rounding of
// summing 1/30 s steps.
namespace engine {

class Scheduler {
 public:
  using Callback = std::function<void(float)>;
  static constexpr unsigned kRepeatForever = UINT_MAX;
  // The action manager runs at this priority, before every other update; unscheduleAll()
  // keeps such updates.
  static constexpr int kSystemPriority = INT_MIN;

  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Timer job under a string key. Scheduling a key the target already has replaces that
  // job; the new one counts from zero. paused = true pauses the whole target; false
  // leaves the target's state as it is.
  void schedule(Callback callback, void* target, float interval, unsigned repeat, float delay, bool paused,
                const std::string& key);
  void schedule(Callback callback, void* target, float interval, bool paused, const std::string& key) {
    schedule(std::move(callback), target, interval, kRepeatForever, 0.0f, paused, key);
  }
  // Timer job calling target->method(dt); the member function is its key.
  template <class T>
  void schedule(T* target, void (T::*method)(float), float interval, unsigned repeat = kRepeatForever,
                float delay = 0.0f, bool paused = false) {
    schedule([target, method](float dt) { (target->*method)(dt); }, target, interval, repeat, delay, paused,
             methodKey(method));
  }
  // Fires once, delay seconds from now.
  void scheduleOnce(Callback callback, void* target, float delay, const std::string& key) {
    schedule(std::move(callback), target, 0.0f, 0, delay, false, key);
  }

  // Per-frame update of target (one per target: a second call replaces the first).
  void scheduleUpdate(Callback callback, void* target, int priority, bool paused);
  void unscheduleUpdate(void* target);

  void unschedule(const std::string& key, void* target);
  template <class T>
  void unschedule(void (T::*method)(float), T* target) {
    unschedule(methodKey(method), target);
  }
  // Every job and the update of target; the target's pause state is forgotten too.
  void unscheduleAllForTarget(void* target);
  // Every job of every target, except updates at kSystemPriority.
  void unscheduleAll();

  bool isScheduled(const std::string& key, void* target) const;
  template <class T>
  bool isScheduled(void (T::*method)(float), T* target) const {
    return isScheduled(methodKey(method), target);
  }

  void pauseTarget(void* target);
  void resumeTarget(void* target);
  bool isTargetPaused(void* target) const;

  // Runs one frame of dt seconds.
  void update(float dt);

  std::size_t jobCount() const;

  template <class M>
  static std::string methodKey(M method) {
    // A member function pointer is plain bytes; with a prefix no text key can take.
    std::string key("\0method:", 8);
    key.append(reinterpret_cast<const char*>(&method), sizeof(method));
    return key;
  }

 private:
  struct Job;

  Job* findTimer(const std::string& key, void* target) const;
  Job* findUpdate(void* target) const;
  void cancel(Job& job);
  void setPaused(void* target, bool paused);
  static void runTimer(Job& job, float dt);
  void compact();

  std::vector<std::unique_ptr<Job>> updates_;  // sorted by priority, then scheduling order
  std::vector<std::unique_ptr<Job>> timers_;   // scheduling order
  std::vector<std::unique_ptr<Job>> pendingUpdates_;
  std::unordered_set<void*> pausedTargets_;
  bool updating_ = false;
  bool removedDuringFrame_ = false;
};

}  // namespace engine
