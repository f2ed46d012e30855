#pragma once

#include <chrono>
#include <functional>

// Hand-off from worker threads (HTTP transfers) to the engine's main thread. Any thread
// may post; the main loop drains the queue once per frame, before the scheduler runs.
namespace engine {

void postToMainThread(std::function<void()> task);
// Runs every task posted so far, in posting order; returns how many ran. Main thread only.
int drainMainThreadQueue();
// Blocks until a task is queued or `limit` passes; true when one is queued. Lets tests
// wait for a worker's hand-off without polling.
bool waitForMainThreadTask(std::chrono::milliseconds limit);
// Drops queued tasks without running them (shutdown and test reset).
void discardMainThreadQueue();

}  // namespace engine
