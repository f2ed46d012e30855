#pragma once

// What the pop-up tests share: a plain screen to show pop-ups over, and a player's session
// on the reference server (user info, level list and the interface texts).
#include <string>

#include "app/HLayout.h"
#include "engine/SettingsStore.h"
#include "protocol/RequestSenders.h"
#include "tests/support/ScreenBench.h"
#include "ui/QenUIButton.h"
#include "ui/QenUIViewController.h"
#include "ui/ScreenRegistry.h"

namespace popup_test {

using testing_support::BenchOptions;
using testing_support::Network;
using testing_support::ScreenBench;
using testing_support::TagPath;

// A screen to stand in for whichever the pop-up appears over: the sample screen, which
// comes in with "intro" and leaves with "outro"; its first button counts its clicks.
class Backdrop : public QenUIViewController {
 public:
  static constexpr int kId = 4;
  static constexpr int kButtonTag = 101;
  void FirstInit() override {
    H::readFile("sample_screen", this);
    screenId = kId;
    if (QenUIButton* button = QenUIButton::createWithNode(getNode()->getChildByTag(kButtonTag)))
      button->callback = [this] { ++clicks; };
  }
  int clicks = 0;
};

inline BenchOptions withServer() {
  BenchOptions options;
  options.network = Network::Server;
  return options;
}

inline BenchOptions scripted() {
  BenchOptions options;
  options.network = Network::Scripted;
  return options;
}

// Server info, the level list, the player's record and the English texts, as the start-up fetches them;
// a language has been chosen, so this is no longer the first run.
inline void startSession(ScreenBench& bench) {
  static const protocol::RequestSender session{
      "session of the pop-up tests", 15, 60, 1, false, {6, 1, 2, 12}};
  protocol::sendCommands(session);
  bench.settle();
  engine::SettingsStore::instance().setBool("isFirst", false);
}

// The backdrop, its intro done; the game's screens registered, as the launch has them (the
// waiting indicator and the information pop-up are reached through the registry).
inline Backdrop* showBackdrop(ScreenBench& bench) {
  tavlo2::registerGameScreens();
  Backdrop* backdrop = bench.show<Backdrop>();
  bench.step(1.0);
  return backdrop;
}

}  // namespace popup_test
