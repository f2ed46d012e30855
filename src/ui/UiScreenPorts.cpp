#include "ui/UiScreenPorts.h"

#include <string>

#include "app/HostBridge.h"
#include "ui/QenUIHelper.h"

namespace tavlo2 {

void UiScreenPorts::showInformation(int number) {
  analyticsLogError("information pop-up " + std::to_string(number) + " asked for, not built yet");
}

void UiScreenPorts::showWaiting() { QenUIHelper::AddWaiting(); }

void UiScreenPorts::hideWaiting() { QenUIHelper::CancelWaiting(); }

}  // namespace tavlo2
