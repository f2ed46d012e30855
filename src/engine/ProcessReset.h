#pragma once

#include <functional>

// The one reset point for process-wide state: singletons, current instances, the event
// bus, the running scene. Such state is held in an engine::ProcessSlot (ProcessSlot.h),
// which registers its hook here when it is made; nothing else registers one. Tests call
// resetProcessState() before every test so that no test depends on another or on their
// order. Hooks run newest first, so state built on top of other state is torn down before
// what it stands on.
namespace engine {

void registerResetHook(std::function<void()> hook);
void resetProcessState();

}  // namespace engine
