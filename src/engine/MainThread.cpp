#include "engine/MainThread.h"

#include <condition_variable>
#include <deque>
#include <mutex>

#include "engine/ProcessReset.h"

namespace engine {
namespace {
struct Queue {
  std::mutex mutex;
  std::condition_variable posted;
  std::deque<std::function<void()>> tasks;
};
Queue& queue() {
  // Never destroyed: worker threads stopped by other statics' destructors at exit may
  // still post, whatever the order of destruction.
  static Queue* instance = new Queue;
  return *instance;
}
}  // namespace

void postToMainThread(std::function<void()> task) {
  {
    std::lock_guard lock(queue().mutex);
    queue().tasks.push_back(std::move(task));
  }
  queue().posted.notify_all();
}

int drainMainThreadQueue() {
  std::deque<std::function<void()>> ready;
  {
    std::lock_guard lock(queue().mutex);
    ready.swap(queue().tasks);
  }
  for (auto& task : ready) task();
  return static_cast<int>(ready.size());
}

bool waitForMainThreadTask(std::chrono::milliseconds limit) {
  std::unique_lock lock(queue().mutex);
  return queue().posted.wait_for(lock, limit, [] { return !queue().tasks.empty(); });
}

void discardMainThreadQueue() {
  std::lock_guard lock(queue().mutex);
  queue().tasks.clear();
}

}  // namespace engine
