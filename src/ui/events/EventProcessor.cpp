/*
 * Keeps the string-named event bus and each object's record of the names it registered. The bus
 * maps a name to a table of listener slots, one per owner, while the owner's name list lets it
 * withdraw its registrations when it ends. Removal empties a slot but leaves it in place, so
 * stored indexes and an emit in progress stay valid.
 */
#include "ui/events/EventProcessor.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "engine/ProcessSlot.h"

namespace tavlo2 {

EventProcessor* getEventProcessor() {
  // Never destroyed: listeners held by other process-wide objects (the game manager, cached
  // screens) leave the bus while statics are torn down at exit, in no fixed order.
  static auto* processor = new engine::ProcessSlot<EventProcessor>();
  return &**processor;
}

EventProcessor::EventTable& EventProcessor::table(std::string_view name) {
  auto found = tables_.find(name);
  if (found == tables_.end()) {
    found = tables_.emplace(std::string(name), std::make_unique<EventTable>()).first;
  }
  return *found->second;
}

void EventProcessor::add(const std::string& name, const PerInstanceEvents* owner,
                         std::unique_ptr<detail::ListenerBase> listener) {
  EventTable& events = table(name);
  // The current size is the index a new owner would get: with two entries, the third owner gets 2.
  // A known owner keeps its index, and so its place in the calling order.
  auto [position, inserted] = events.indexByOwner.try_emplace(owner, events.entries.size());
  if (inserted) {
    events.entries.push_back({owner, std::move(listener)});
  } else {
    events.entries[position->second].listener = std::move(listener);
  }
}

void EventProcessor::rem(const std::string& name, const PerInstanceEvents* owner) {
  EventTable& events = table(name);
  auto [position, inserted] = events.indexByOwner.try_emplace(owner, events.entries.size());
  // An owner unknown here still gets an empty slot, which a later add fills at this position.
  if (inserted) {
    events.entries.push_back({owner, nullptr});
  } else {
    events.entries[position->second].listener.reset();
  }
}

void EventProcessor::clear() {
  for (auto& [name, events] : tables_) {
    for (auto& entry : events->entries) entry.listener.reset();
  }
}

std::size_t EventProcessor::listenerCount(std::string_view name) const {
  auto found = tables_.find(name);
  if (found == tables_.end()) return 0;
  std::size_t count = 0;
  for (const auto& entry : found->second->entries) count += entry.listener ? 1 : 0;
  return count;
}

void PerInstanceEvents::rem(const std::string& name) {
  getEventProcessor()->rem(name, this);
  // Drops every copy of the name, since registering again under one name pushes it again.
  names_.remove(name);
}

void PerInstanceEvents::clear() {
  for (const auto& name : names_) getEventProcessor()->rem(name, this);
  names_.clear();
}

std::string stringCreateWithFormat(const char* format, ...) {
  constexpr std::size_t kBufferSize = 102400;
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[kBufferSize]);
  if (!buffer) return {};
  va_list arguments;
  va_start(arguments, format);
  // The result is the full length the text needs, so only an encoding error is negative; text that
  // is too long is cut and still returned.
  const int written = std::vsnprintf(buffer.get(), kBufferSize, format, arguments);
  va_end(arguments);
  if (written < 0) return {};
  return std::string(buffer.get());
}

}  // namespace tavlo2
