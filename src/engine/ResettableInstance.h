#pragma once

#include <utility>

#include "engine/ProcessReset.h"

namespace engine {

// The slot of a process-wide engine object of type T (a Ref), made on first use by its
// getInstance(). The reset point releases it and empties the slot, so every test starts
// without one; the hook is registered the first time the slot is reached.
template <class T>
T*& resettableInstance() {
  static T* instance = nullptr;
  static const bool registered = [] {
    registerResetHook([] {
      if (T* current = std::exchange(instance, nullptr)) current->release();
    });
    return true;
  }();
  (void)registered;
  return instance;
}

}  // namespace engine
