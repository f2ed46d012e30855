#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "ui/LayoutContract.h"

// Screen name -> how to make it. The first scene, the test bench and the desktop program's
// --screen option find screens here; the core reaches none of them by include. Names are the
// controller class names ("scnLoading", "scnMain").
namespace tavlo2 {

struct ScreenEntry {
  std::string name;
  // The screen's scene, as its class's scene() gives it (cached screens give their cache).
  std::function<engine::RefPtr<engine::Scene>()> scene;
  // The bare layer, for screens that are also added to other nodes (the waiting
  // indicator); may be empty.
  std::function<engine::RefPtr<engine::Node>()> layer;
  // What the screen requires of its layout (the class's contract()); the layout-contract
  // test checks every registered screen against it.
  LayoutContract contract;
  // Shows the screen by number above the running scene, for pop-ups asked for by number
  // (the information pop-up); may be empty.
  std::function<void(int)> show;
};

// The entry of a screen controller class T: T::scene() and T::contract().
template <class T>
ScreenEntry screenEntry(std::string name) {
  return {std::move(name), [] { return engine::RefPtr<engine::Scene>(T::scene()); }, {}, T::contract(), {}};
}

class ScreenRegistry {
 public:
  // Replaces an entry of the same name.
  static void add(ScreenEntry entry);
  static const ScreenEntry* find(const std::string& name);
  // Null when the name is unknown or the entry has no such factory.
  static engine::RefPtr<engine::Scene> makeScene(const std::string& name);
  static engine::RefPtr<engine::Node> makeLayer(const std::string& name);
  // False when the name is unknown or the entry shows nothing by number.
  static bool show(const std::string& name, int number);
  // Every registered name, sorted.
  static std::vector<std::string> names();
};

// Registers every screen of the game (src/screens/Screens.cpp); safe to call again.
void registerGameScreens();

}  // namespace tavlo2
