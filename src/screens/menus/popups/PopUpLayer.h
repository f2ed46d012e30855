#pragma once

#include <string>

#include "engine/Node.h"
#include "ui/DesignerView.h"
#include "ui/LayoutContract.h"
#include "ui/events/TouchProxy.h"

// What the four pop-ups share: a full-screen layer over its own layout, which embeds the
// standard frame ("popup_frame": the darkened screen under a centred panel). It swallows
// every touch its own widgets leave, comes in with "intro", leaves with "outro" (input off
// meanwhile) and removes itself when "outro" completes, turning input back on.
class PopUpLayer : public engine::Node, public tavlo2::TouchProxy, public tavlo2::DesignerView {
 public:
  // The embedded frame, a child of the layout root.
  static constexpr int kFrameTag = 90;
  // Of the frame: the darkening layer and the panel.
  static constexpr int kDimTag = 100;
  static constexpr int kPanelTag = 101;

  // Runs "outro" once; input stays off until it completes (or the layer is dropped).
  void close();
  // "intro" on the layer and on its frame.
  void playIntro();
  bool isClosing() const { return closing; }
  bool isShowing() const { return shown; }

  void AnimationHandler() override;
  void registerListenerFunctions() override;
  // A layer taken away before its outro completed must not leave input off.
  void onExit() override;

  // The information and level-up pop-ups float: one at a time, carried over screen changes.
  virtual bool isFloating() const { return false; }
  // Takes the floating pop-up (QenUIHelper::PopUp) off its parent, and any floating pop-up
  // of the running scene still animating away, so that a new one is the only one shown.
  static void dropFloating();
  // Makes layer the floating pop-up, above the running scene, and runs its intro; false
  // when no scene runs.
  static bool showFloating(PopUpLayer* layer);

 protected:
  PopUpLayer() = default;

  // Loads the layout full screen, stretches the darkening over it and starts listening.
  void build(const tavlo2::LayoutContract& contract);
  // After "intro" completed.
  virtual void introDone() {}
  // After "outro" completed and the layer left its parent.
  virtual void outroDone() {}

 private:
  void playFrame(const std::string& name);

  bool closing = false;
  bool shown = false;
};
