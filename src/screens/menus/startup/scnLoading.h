#pragma once

#include "engine/Node.h"
#include "ui/events/TouchProxy.h"

// The waiting indicator: a full-screen layer over the layout "28_loading" (which dims the
// screen) that swallows every touch; a touch on it emits "loader-canceled".
class scnLoading : public engine::Node, public tavlo2::TouchProxy {
 public:
  static engine::RefPtr<scnLoading> CreateLoading();

  void registerListenerFunctions() override;

 protected:
  scnLoading() = default;
};
