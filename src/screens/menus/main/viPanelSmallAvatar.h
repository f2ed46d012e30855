#pragma once

#include "engine/Node.h"
#include "ui/DesignerView.h"

// The standard small avatar (layout "small_avatar"): the timeline named by the avatar's
// number ("0", "1" ...) shows that avatar.
class viPanelSmallAvatar : public engine::Node, public tavlo2::DesignerView {
 public:
  static constexpr const char* kLayout = "small_avatar";

  static engine::RefPtr<viPanelSmallAvatar> createWithNode(engine::Node* node);
  static const tavlo2::LayoutContract& contract();

  // A number below 0 hides the avatar; any other shows it again and runs its timeline.
  void SetAvatar(int n);

 protected:
  viPanelSmallAvatar() = default;
};
