#pragma once

// What the economy hands to the screens passes through one function here, so each
// connection is made (or changed) in exactly one place: the screen ports installed at launch.
namespace economy::outside {

// Information pop-up `number` (21 avatar bought, 22 avatar save failed, 29 network failure).
void showInformation(int number);

// The waiting indicator over the running scene, while a purchase is being saved.
void showWaitingIndicator();
void hideWaitingIndicator();

}  // namespace economy::outside
