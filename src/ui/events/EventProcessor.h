#pragma once

#include <cstddef>
#include <forward_list>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/SourceLocation.h"
#include "ui/events/Event.h"

// Named events between screens, panels, the match model and the response layer.
// Listeners are called at once, on the emitting thread, before the emit returns.
namespace tavlo2 {

class PerInstanceEvents;

namespace detail {
struct ListenerBase {
  virtual ~ListenerBase() = default;
};
template <class... Args>
struct Listener final : ListenerBase {
  explicit Listener(std::function<void(Args...)> callable) : call(std::move(callable)) {}
  std::function<void(Args...)> call;
};
// Emitted arguments are matched to listener signatures by their decayed types;
// a text literal travels as std::string.
template <class T>
struct EventArg {
  using type = std::decay_t<T>;
};
template <>
struct EventArg<const char*> {
  using type = std::string;
};
template <>
struct EventArg<char*> {
  using type = std::string;
};
template <class T>
using EventArgT = typename EventArg<std::decay_t<T>>::type;

// How an emitted argument reads in a test's record of the bus.
template <class T>
std::string describeArg(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "true" : "false";
  } else if constexpr (std::is_arithmetic_v<T>) {
    return std::to_string(value);
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else {
    return "?";
  }
}

struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
}  // namespace detail

class EventProcessor {
 public:
  struct Entry {
    const PerInstanceEvents* owner;
    std::shared_ptr<detail::ListenerBase> listener;  // empty once removed
  };
  // Entries of one event, in registration order; created on first use, never unlinked.
  struct EventTable {
    std::vector<Entry> entries;
    std::unordered_map<const PerInstanceEvents*, std::size_t> indexByOwner;
  };

  EventProcessor() = default;
  EventProcessor(const EventProcessor&) = delete;
  EventProcessor& operator=(const EventProcessor&) = delete;
  ~EventProcessor() { clear(); }

  // Stores listener as owner's entry under name, replacing (and destroying) an earlier one.
  void add(const std::string& name, const PerInstanceEvents* owner,
           std::unique_ptr<detail::ListenerBase> listener);
  // Destroys owner's listener under name; the entry stays, empty.
  void rem(const std::string& name, const PerInstanceEvents* owner);
  // Empties every entry of every event.
  void clear();
  // The process reset: every listener goes (the owners' name lists are theirs to clear).
  void resetForProcess() { clear(); }

  template <class... Args>
  void emit(std::string_view name, Args&&... args);

  // Number of entries of name that hold a listener (diagnostics and tests).
  std::size_t listenerCount(std::string_view name) const;

  // Test hook: told of every emit, with its arguments as text, before any listener runs.
  // Kept until replaced; an empty one removes it.
  using EmitObserver = std::function<void(std::string_view name, std::vector<std::string> arguments)>;
  void setEmitObserver(EmitObserver observer) { observer_ = std::move(observer); }

 private:
  EventTable& table(std::string_view name);

  std::unordered_map<std::string, std::unique_ptr<EventTable>, detail::NameHash, std::equal_to<>> tables_;
  EmitObserver observer_;
};

EventProcessor* getEventProcessor();
// Test hook: the bus's emit observer (EventProcessor::setEmitObserver).
inline void setEmitObserver(EventProcessor::EmitObserver observer) {
  getEventProcessor()->setEmitObserver(std::move(observer));
}

// The names one object has registered, newest first; its registrations end with it.
class PerInstanceEvents {
 public:
  PerInstanceEvents() = default;
  PerInstanceEvents(const PerInstanceEvents&) = delete;
  PerInstanceEvents& operator=(const PerInstanceEvents&) = delete;
  ~PerInstanceEvents() { clear(); }

  // Registers callable for event on this object: one listener per object and event. The
  // callable takes the event's one argument type (a listener of another type does not
  // compile).
  template <class F>
  requires std::is_invocable_v<F&>
  void on(const Event<void>& event, F&& callable) {
    add<>(std::string(event.name()), std::forward<F>(callable));
  }
  template <class Arg, class F>
  requires std::is_invocable_v<F&, Arg>
  void on(const Event<Arg>& event, F&& callable) {
    add<Arg>(std::string(event.name()), std::forward<F>(callable));
  }
  template <class Arg>
  void off(const Event<Arg>& event) {
    rem(std::string(event.name()));
  }
  void clear();
  bool empty() const { return names_.empty(); }

 private:
  // The string layer underneath: the registry keeps one listener per object and name, and
  // the name is remembered here.
  template <class... Args, class F>
  void add(const std::string& name, F&& callable) {
    getEventProcessor()->add(
        name, this,
        std::make_unique<detail::Listener<Args...>>(std::function<void(Args...)>(std::forward<F>(callable))));
    names_.push_front(name);
  }
  void rem(const std::string& name);

  std::forward_list<std::string> names_;
};

template <class... Args>
void EventProcessor::emit(std::string_view name, Args&&... args) {
  using ListenerType = detail::Listener<detail::EventArgT<Args>...>;
  if (observer_) observer_(name, {detail::describeArg(detail::EventArgT<Args>(args))...});
  EventTable& events = table(name);
  // Listeners added while this emit runs wait for the next one.
  const std::size_t count = events.entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A copy keeps the callable alive while it runs, even if it removes its own entry.
    std::shared_ptr<detail::ListenerBase> listener = events.entries[i].listener;
    if (!listener) continue;
    if (auto* typed = dynamic_cast<ListenerType*>(listener.get())) {
      typed->call(detail::EventArgT<Args>(args)...);
    }
  }
}

// Emits name with args to every listener registered for it.
template <class... Args>
void dispatchFN(std::string_view name, Args&&... args) {
  getEventProcessor()->emit(name, std::forward<Args>(args)...);
}

// Emits a named event; the argument is converted to the event's one type, so that every
// listener of the event receives it whatever type the emitter held.
inline void emit(const Event<void>& event) { dispatchFN(event.name()); }
template <class Arg, class T>
requires detail::Carries<Arg, T>
void emit(const Event<Arg>& event, T&& argument) {
  dispatchFN(event.name(), static_cast<Arg>(std::forward<T>(argument)));
}

// printf-style formatting into a 102400-byte buffer: at most 102399 bytes are kept.
std::string stringCreateWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Whether the engine delivers touches and other input at all.
bool getEventDispatcherEnabled();
// Turns input delivery on or off; returns the previous value.
bool setEventDispatcherEnabled(bool enabled,
                               engine::SourceLocation where = engine::SourceLocation::current());
// Test hook: told of every use of the switch and where it was called from. Kept until
// replaced; an empty one removes it.
using DispatchSwitchProbe = std::function<void(bool enabled, const engine::SourceLocation& where)>;
void setDispatchSwitchProbe(DispatchSwitchProbe probe);

}  // namespace tavlo2
