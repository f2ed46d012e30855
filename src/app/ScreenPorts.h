#pragma once

// What the rules (protocol, economy) ask of the screens, installed once at launch. The
// rules never include a screen: they call the installed ports, which do nothing until the
// launch installs the screens' own.
namespace app {

class ScreenPorts {
 public:
  virtual ~ScreenPorts() = default;
  // The information pop-up with this message number (6 duplicate submission, 10-12 nick
  // save, 21 avatar bought, 22 avatar save failed, 29 the network failed).
  virtual void showInformation(int number) = 0;
  // The waiting indicator over the running scene, while a purchase is being saved.
  virtual void showWaiting() = 0;
  virtual void hideWaiting() = 0;
  // Whether the screen with this number is the active one (a user info reply is not
  // installed under the profile screen). By default: the number the active controller
  // recorded in H::activeScn.
  virtual bool isActiveScreen(int number) const;
};

// The installed ports; a do-nothing set until install() (and after the process reset).
ScreenPorts& screens();
// Takes effect at once; null goes back to the do-nothing set. The caller keeps ownership
// and keeps the ports alive while installed.
void installScreenPorts(ScreenPorts* ports);

}  // namespace app
