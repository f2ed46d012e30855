#include "screens/menus/profile/viPanelAvatar.h"

#include <string>

#include "app/HLayout.h"
#include "engine/Create.h"
#include "ui/TimelineAccess.h"
#include "ui/events/Events.h"

const tavlo2::LayoutContract& viPanelAvatar::contract() {
  // "outro" and "intro" are asked for before an animated change runs them.
  static const tavlo2::LayoutContract display{"", {{kPreviewTag}}, {"idle"}};
  return display;
}

engine::RefPtr<viPanelAvatar> viPanelAvatar::createWithNode(engine::Node* node) {
  if (!node) return nullptr;
  engine::RefPtr<viPanelAvatar> panel = engine::createRef<viPanelAvatar>();
  panel->wrap(node, &contract(), "avatar display " + node->getName());
  panel->bind({kPreviewTag});
  panel->checkTimelines(node, contract(), {});
  panel->listenForCompletion();
  panel->runAnimation("idle");
  panel->events.on(tavlo2::ev::kAvatarSelectionChanged,
                   [raw = panel.get()](int id) { raw->avatarSelectionChanged(id); });
  return panel;
}

engine::layout::TimelineManager* viPanelAvatar::getPreviewManager() const {
  return engine::layout::TimelineManager::of(find({kPreviewTag}));
}

void viPanelAvatar::SetAvatar(int id) {
  // An id the game has no picture for (a newer server's avatar, a damaged record) would
  // otherwise leave an empty place: the default avatar stands in.
  if (id < 0 || id >= kAvatarCount) id = 0;
  engine::Node* current = bind({kPreviewTag});
  if (!current) return;
  engine::RefPtr<engine::Node> preview = H::readFile("avatar_preview_" + std::to_string(id));
  if (!preview || !tavlo2::replaceDesignerNode(current, preview.get(), true)) return;
  shown_ = id;
  tavlo2::timeline::run(preview.get(), std::to_string(id));
  if (id != 0) tavlo2::timeline::run(preview->getChildByTag(kPreviewTag), "idle");
}

void viPanelAvatar::avatarSelectionChanged(int id) {
  if (animated == 0) return SetAvatar(id);
  pending_ = id;
  // Without its exit the display changes at once.
  if (!hasAnimation("outro") || !runAnimation("outro")) {
    SetAvatar(pending_);
    if (hasAnimation("intro")) runAnimation("intro");
  }
}

void viPanelAvatar::AnimationHandler() {
  if (lastCompletedAnimation() != "outro") return;
  SetAvatar(pending_);
  if (hasAnimation("intro")) runAnimation("intro");
}
