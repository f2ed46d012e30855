/*
 * Drives one avatar tile of a selection group. The panel wraps the node, puts the avatar's own
 * picture into it and lets a button adopt the same node. SetData gives the state; a click
 * announces the new choice by event, and the panels react to it themselves, so they need no
 * knowledge of each other.
 */
#include "screens/menus/nick/viPanelAvatarButton.h"

#include <string>

#include "app/HLayout.h"
#include "economy/AvatarLocks.h"
#include "engine/Create.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "text/C.h"
#include "ui/NodeAdoption.h"
#include "ui/QenUIButton.h"
#include "ui/QenUILabel.h"
#include "ui/TimelineAccess.h"
#include "ui/events/Events.h"

const tavlo2::LayoutContract& viPanelAvatarButton::contract() {
  static const tavlo2::LayoutContract avatarButton{
      "", {{kContentTag}, {kLabelTag}}, {"idle", "touchIntro", "touch", "release", "selected", "locked"}};
  return avatarButton;
}

engine::RefPtr<viPanelAvatarButton> viPanelAvatarButton::createWithNode(engine::Node* node, int index) {
  if (!node) return nullptr;
  engine::RefPtr<viPanelAvatarButton> made = engine::createRef<viPanelAvatarButton>();
  viPanelAvatarButton* self = made.get();
  made->index = index;
  made->wrap(node, &contract(), "avatar button " + std::to_string(index));
  made->checkTimelines(node, contract(), {});
  if (engine::Node* holder = made->bind({kContentTag})) {
    engine::RefPtr<engine::Node> tile = H::readFile("content_avatar_settings_" + std::to_string(index));
    // If the tile's file is missing or cannot take the holder's place, the holder itself serves as
    // the content.
    made->content = tile && tavlo2::replaceDesignerNode(holder, tile.get(), true) ? tile.get() : holder;
  }
  made->label = made->bind<QenUILabel>({kLabelTag});
  // The button adopts the node; the view keeps working through the same node and manager.
  made->button = QenUIButton::createWithNode(node, true);
  if (made->button) made->button->callback = [self] { self->btnClick(); };
  // The handler captures a plain pointer: a counted one, kept in the panel's own events, would
  // hold the panel alive for good.
  made->events.on(tavlo2::ev::kAvatarSelectionChanged, [self](int id) { self->avatarSelectionChanged(id); });
  return made;
}

void viPanelAvatarButton::SetData(bool isOwned, bool isSelected, bool isLocked) {
  owned = isOwned;
  selected = isSelected;
  locked = isLocked;
  // Leaves the button disabled. A later setEnabled(true) takes effect only for an owned avatar
  // that is not selected, so it must follow this call.
  setEnabled(false);
  const std::string state = selected ? "selected" : "idle";
  if (owned) {
    // The content's timelines carry the index in their names: avatar 3 runs "3owned" here and
    // "3available" below.
    tavlo2::timeline::run(content, C::Format("%@owned", C::CSFI(index).c_str(), nullptr));
    runAnimation(state);
  } else if (!locked) {
    tavlo2::timeline::run(content, C::Format("%@available", C::CSFI(index).c_str(), nullptr));
    runAnimation(state);
  } else if (selected) {
    runAnimation("selected");
  } else {
    runAnimation("locked");
    // Avatar 1 shows "PRO" in place of a level; the others show the level that unlocks them.
    if (label) label->setString(index == 1 ? "PRO" : C::CSFI(economy::avatarLockLevel(index)));
  }
}

void viPanelAvatarButton::setEnabled(bool value) {
  if (button) button->setEnabled(value && !selected && owned);
}

void viPanelAvatarButton::btnClick() {
  // Both are asked because the "selected" timeline may still be playing or have ended already.
  if (lastCompletedAnimation() == "selected" || runningAnimation() == "selected") return;
  // This panel hears the event as well and marks itself selected there.
  tavlo2::emit(tavlo2::ev::kAvatarSelectionChanged, index);
  QenJRUserInfo::getLastData()->setAvatar(index);
}

void viPanelAvatarButton::avatarSelectionChanged(int id) {
  if (id == index) {
    selected = true;
    if (button) button->setEnabled(false);
    // Only the panel that showed "selected" goes back to "idle"; the rest do nothing, so a locked
    // tile keeps its locked look.
    runAnimation("selected");
  } else if (lastCompletedAnimation() == "selected" || runningAnimation() == "selected") {
    selected = false;
    if (button) button->setEnabled(owned);
    runAnimation("idle");
  }
}
