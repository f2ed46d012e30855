#pragma once

#include "app/ScreenPorts.h"

namespace tavlo2 {

// The screens' side of the ports the rules call: the information pop-up (the registered
// screen "scnInfo", shown above the running scene), the waiting indicator over the running
// scene (QenUIHelper), and the active screen as the controllers record it (H::activeScn).
class UiScreenPorts final : public app::ScreenPorts {
 public:
  void showInformation(int number) override;
  void showWaiting() override;
  void hideWaiting() override;
};

}  // namespace tavlo2
