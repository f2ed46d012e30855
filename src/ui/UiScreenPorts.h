#pragma once

#include "app/ScreenPorts.h"

namespace tavlo2 {

// The screens' side of the ports the rules call: the waiting indicator over the running
// scene (QenUIHelper), and the active screen as the controllers record it (H::activeScn).
// The information pop-ups are not built yet: until they are, asking for one writes one
// analytics error line naming the pop-up ("information pop-up 29 asked for, not built yet").
class UiScreenPorts final : public app::ScreenPorts {
 public:
  void showInformation(int number) override;
  void showWaiting() override;
  void hideWaiting() override;
};

}  // namespace tavlo2
