#pragma once

#include <concepts>
#include <functional>
#include <utility>

#include "engine/ProcessReset.h"

namespace engine {

// A type that must keep its address and knows how to go back to its start (the director).
template <class T>
concept ResetsItself = requires(T& value) {
  value.resetForProcess();
};

// The one way to hold process-wide state: a manager, a current instance, a cached scene,
// a setting of the run. The process reset gives the slot back its initial state, so every
// test starts from it:
//   - a value goes back to the one it started from (T{} when none was given), so a RefPtr,
//     unique_ptr or pointer slot releases what it held;
//   - a type that resets itself (`resetForProcess()`) is reset in place.
// A slot registers with the reset when it is constructed, so it must live as long as the
// process: a namespace-scope object, a function-local static or a member of one.
template <class T>
class ProcessSlot {
 public:
  // Starts as T{} (or as made, for a type that resets itself), and is reset to it.
  ProcessSlot() : value_() {
    registerResetHook([this] { reset(); });
  }
  // Starts as initial, and is reset to a copy of it.
  explicit ProcessSlot(T initial) requires std::copyable<T>
      : value_(initial), restore_([initial = std::move(initial)](T& value) { value = initial; }) {
    registerResetHook([this] { reset(); });
  }
  ProcessSlot(const ProcessSlot&) = delete;
  ProcessSlot& operator=(const ProcessSlot&) = delete;

  T& get() { return value_; }
  const T& get() const { return value_; }
  T& operator*() { return value_; }
  const T& operator*() const { return value_; }
  T* operator->() { return &value_; }
  const T* operator->() const { return &value_; }
  ProcessSlot& operator=(T next) requires std::movable<T> {
    value_ = std::move(next);
    return *this;
  }

  // What the process reset does; callers may also empty a slot early.
  void reset() {
    if constexpr (ResetsItself<T>) {
      value_.resetForProcess();
    } else if (restore_) {
      restore_(value_);
    } else {
      value_ = T{};
    }
  }

 private:
  T value_;
  std::function<void(T&)> restore_;  // set when the slot started from a given value
};

// A slot over a variable that must keep its own name (a field of `H`, a class-level
// pointer): the reset gives the variable back the value it had when the slot was made.
// Define the slot right after the variable, in the same file, so that it sees its start.
template <class T>
class ProcessSlot<T&> {
 public:
  explicit ProcessSlot(T& variable) requires std::copyable<T> : variable_(variable), initial_(variable) {
    registerResetHook([this] { variable_ = initial_; });
  }
  ProcessSlot(const ProcessSlot&) = delete;
  ProcessSlot& operator=(const ProcessSlot&) = delete;

 private:
  T& variable_;
  const T initial_;
};

}  // namespace engine
