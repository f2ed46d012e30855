/*
 * Maps screen names to entries whose optional functions create a scene, create a layer or show the
 * screen. Lookups go through find, and an unknown name or an empty function gives null or false
 * instead of a call.
 */
#include "ui/ScreenRegistry.h"

#include <algorithm>
#include <map>

namespace tavlo2 {
namespace {
// Registrations describe the program, not a test's state, so the process reset keeps them.
std::map<std::string, ScreenEntry>& entries() {
  // Built on first use, so registrations made during static initialisation work in whatever order
  // the source files are initialised.
  static std::map<std::string, ScreenEntry> all;
  return all;
}
}  // namespace

void ScreenRegistry::add(ScreenEntry entry) {
  std::string name = entry.name;
  // Registering a name again replaces its earlier entry.
  entries()[name] = std::move(entry);
}

const ScreenEntry* ScreenRegistry::find(const std::string& name) {
  auto it = entries().find(name);
  return it == entries().end() ? nullptr : &it->second;
}

engine::RefPtr<engine::Scene> ScreenRegistry::makeScene(const std::string& name) {
  const ScreenEntry* entry = find(name);
  return entry && entry->scene ? entry->scene() : nullptr;
}

engine::RefPtr<engine::Node> ScreenRegistry::makeLayer(const std::string& name) {
  const ScreenEntry* entry = find(name);
  return entry && entry->layer ? entry->layer() : nullptr;
}

bool ScreenRegistry::show(const std::string& name, int number) {
  const ScreenEntry* entry = find(name);
  if (!entry || !entry->show) return false;
  entry->show(number);
  return true;
}

std::vector<std::string> ScreenRegistry::names() {
  std::vector<std::string> all;
  // The map keeps its keys sorted, so the names come out in that order, not in order of
  // registration.
  for (const auto& [name, entry] : entries()) all.push_back(name);
  return all;
}

}  // namespace tavlo2
