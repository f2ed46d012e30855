/*
 * Gives callers either the installed ports or one shared do-nothing object, so they need no null
 * test. The slot holds a bare pointer, looked up again on each screens() call; NoScreens still
 * answers isActiveScreen from H::activeScn.
 */
#include "app/ScreenPorts.h"

#include "app/HState.h"
#include "engine/ProcessSlot.h"

namespace app {
namespace {

class NoScreens final : public ScreenPorts {
 public:
  void showInformation(int) override {}
  void showWaiting() override {}
  void hideWaiting() override {}
};

ScreenPorts*& installed() {
  static engine::ProcessSlot<ScreenPorts*> current(nullptr);
  return *current;
}

}  // namespace

bool ScreenPorts::isActiveScreen(int number) const { return H::activeScn == number; }

ScreenPorts& screens() {
  static NoScreens none;
  ScreenPorts* current = installed();
  return current ? *current : none;
}

void installScreenPorts(ScreenPorts* ports) { installed() = ports; }

}  // namespace app
