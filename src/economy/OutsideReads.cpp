/*
 * Forwards the economy's pop-up and waiting-indicator calls straight to the installed screen
 * ports.
 */
#include "economy/OutsideReads.h"

#include "app/ScreenPorts.h"

namespace economy::outside {

void showInformation(int number) { app::screens().showInformation(number); }
void showWaitingIndicator() { app::screens().showWaiting(); }
void hideWaitingIndicator() { app::screens().hideWaiting(); }

}  // namespace economy::outside
