#include "app/ScreenPorts.h"

#include "app/HState.h"
#include "engine/ProcessReset.h"

namespace app {
namespace {

class NoScreens final : public ScreenPorts {
 public:
  void showInformation(int) override {}
  void showWaiting() override {}
  void hideWaiting() override {}
};

ScreenPorts*& installed() {
  static ScreenPorts* current = nullptr;
  static const bool registered = [] {
    engine::registerResetHook([] { current = nullptr; });
    return true;
  }();
  (void)registered;
  return current;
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
