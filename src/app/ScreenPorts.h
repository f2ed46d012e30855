#pragma once

// What the rules (protocol, economy) ask of the screens, installed once at launch. The
// rules never include a screen: they call the installed ports, which do nothing until the
// launch installs the screens' own.
namespace app {

class ScreenPorts {
 public:
  virtual ~ScreenPorts() = default;
  // The information pop-up with this message number (29: the network failed).
  virtual void showInformation(int number) = 0;
  // The waiting indicator over the running scene.
  virtual void showWaiting() = 0;
  virtual void hideWaiting() = 0;
};

// The installed ports; a do-nothing set until install() (and after the process reset).
ScreenPorts& screens();
// Takes effect at once; null goes back to the do-nothing set. The caller keeps ownership
// and keeps the ports alive while installed.
void installScreenPorts(ScreenPorts* ports);

}  // namespace app
