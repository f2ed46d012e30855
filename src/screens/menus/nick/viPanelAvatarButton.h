#pragma once

#include "engine/Node.h"
#include "ui/DesignerView.h"
#include "ui/events/EventProcessor.h"

class QenUIButton;
class QenUILabel;

// One avatar of the settings drawer over a "profile_avatar_button" node: its tile (child 100,
// swapped for content_avatar_settings_<index>) shows it owned or for sale, the button shows it
// selected, free to pick or locked (label 200: "PRO" or the unlocking level).
class viPanelAvatarButton : public engine::Node, public tavlo2::DesignerView {
 public:
  static constexpr int kContentTag = 100, kLabelTag = 200;

  static const tavlo2::LayoutContract& contract();
  static engine::RefPtr<viPanelAvatarButton> createWithNode(engine::Node* node, int index);

  void SetData(bool owned, bool selected, bool locked);
  void setEnabled(bool value);
  void btnClick();
  // "avatar-selection-changed".
  void avatarSelectionChanged(int id);

  int getIndex() const { return index; }
  bool isOwned() const { return owned; }
  bool isSelected() const { return selected; }
  bool isLocked() const { return locked; }
  QenUIButton* getButton() const { return button; }
  engine::Node* getContent() const { return content; }

 protected:
  viPanelAvatarButton() = default;

 private:
  engine::Node* content = nullptr;
  QenUILabel* label = nullptr;
  int index = 0;
  QenUIButton* button = nullptr;
  bool owned = false;
  bool selected = false;
  bool locked = false;
  tavlo2::PerInstanceEvents events;
};
