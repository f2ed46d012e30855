#include "ui/UiScreenPorts.h"

#include <string>

#include "app/HostBridge.h"
#include "ui/QenUIHelper.h"
#include "ui/ScreenRegistry.h"

namespace tavlo2 {

void UiScreenPorts::showInformation(int number) {
  // The pop-up is a screen; the rules' ports reach it only through the registry.
  if (!ScreenRegistry::show("scnInfo", number))
    analyticsLogError("information pop-up " + std::to_string(number) + " asked for, but none is registered");
}

void UiScreenPorts::showWaiting() { QenUIHelper::AddWaiting(); }

void UiScreenPorts::hideWaiting() { QenUIHelper::CancelWaiting(); }

}  // namespace tavlo2
