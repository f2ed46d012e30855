#pragma once

#include "engine/Node.h"
#include "engine/Scene.h"
#include "ui/DesignerView.h"
#include "ui/events/TouchProxy.h"

// The waiting indicator: a full-screen layer over the layout "28_loading" (which dims the
// screen) that swallows every touch; a touch on it emits "loader-canceled".
class scnLoading : public engine::Node, public tavlo2::TouchProxy, public tavlo2::DesignerView {
 public:
  // The darkening layer, stretched over the whole indicator.
  static constexpr int kDimTag = 100;

  static engine::RefPtr<scnLoading> CreateLoading();
  // A scene showing one indicator, tagged as QenUIHelper::AddWaiting tags it (the
  // registry's and the desktop program's way to it).
  static engine::RefPtr<engine::Scene> scene();
  static const tavlo2::LayoutContract& contract();

  void registerListenerFunctions() override;

 protected:
  scnLoading() = default;
};
