#pragma once

#include "engine/Node.h"
#include "ui/DesignerView.h"
#include "ui/events/EventProcessor.h"

// The avatar display of the profile panels and the footer, over a node laid out like
// "avatar_display": the avatar shown is child 100, the layout avatar_preview_<id>, swapped
// in when the avatar changes. A display that is `animated` shrinks the old avatar away
// ("outro") and grows the new one in ("intro").
class viPanelAvatar : public engine::Node, public tavlo2::DesignerView {
 public:
  static constexpr int kPreviewTag = 100;
  // Avatars 0 to 11 have a preview layout each.
  static constexpr int kAvatarCount = 12;

  static const tavlo2::LayoutContract& contract();
  static engine::RefPtr<viPanelAvatar> createWithNode(engine::Node* node);

  // Shows avatar id (one without a preview of its own shows avatar 0).
  void SetAvatar(int id);
  // The listener of "avatar-selection-changed".
  void avatarSelectionChanged(int id);
  void AnimationHandler() override;

  // The id whose preview is shown, -1 before the first SetAvatar.
  int shownAvatar() const { return shown_; }
  // The preview's timeline manager (of child 100).
  engine::layout::TimelineManager* getPreviewManager() const;

  int animated = 0;

 protected:
  viPanelAvatar() = default;

 private:
  tavlo2::PerInstanceEvents events;
  int pending_ = 0;
  int shown_ = -1;
};
