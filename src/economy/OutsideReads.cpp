#include "economy/OutsideReads.h"

#include "engine/ProcessReset.h"
#include "protocol/OutsideReads.h"

namespace economy::outside {

// The pop-up screen stand-in of the protocol layer, so that the pop-up, once built, is
// connected in one place for both.
void showInformation(int number) { protocol::outside::showInformation(number); }

namespace {
bool& waitingShown() {
  static bool shown = false;
  static const bool registered = [] {
    engine::registerResetHook([] { shown = false; });
    return true;
  }();
  (void)registered;
  return shown;
}
}  // namespace

// Not yet wired: the waiting indicator of the screen controllers. Until it is, only whether
// it would be shown is kept.
void showWaitingIndicator() { waitingShown() = true; }
void hideWaitingIndicator() { waitingShown() = false; }
bool isWaitingIndicatorShown() { return waitingShown(); }

}  // namespace economy::outside
