/*
 * Shows the user's profile on nodes the menu's layout already has. createWithNode wraps the node
 * and build binds the parts, after which Refresh copies the last user data into them, both when
 * the menu calls it and when a balance event arrives. The nick's font and the bar's width are
 * derived anew each time, from the layout's size and the user's experience.
 */
#include "screens/menus/main/viMainPanelProfile.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/HState.h"
#include "economy/GLevels.h"
#include "engine/ActionEase.h"
#include "engine/CompositeActions.h"
#include "engine/Create.h"
#include "engine/IntervalActions.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "screens/menus/main/viPaneLevel.h"
#include "screens/menus/profile/viPanelAvatar.h"
#include "text/C.h"
#include "ui/QenUIButton.h"
#include "ui/QenUILabel.h"
#include "ui/SizeTo.h"
#include "ui/TimelineAccess.h"
#include "ui/events/Events.h"
#include "ui/events/GameCodes.h"

namespace {

// Eases in and out with a power curve: rate 2 starts and ends gently, fastest in the middle.
class EaseInOutRate : public engine::ActionEase {
 public:
  static engine::RefPtr<EaseInOutRate> create(const engine::RefPtr<engine::FiniteTimeAction>& inner,
                                              float rate) {
    engine::RefPtr<EaseInOutRate> ease = engine::createRef<EaseInOutRate>(inner);
    ease->rate_ = rate;
    return ease;
  }
  explicit EaseInOutRate(const engine::RefPtr<engine::FiniteTimeAction>& inner) : ActionEase(inner) {}

 protected:
  // Two mirrored halves that meet at 0.5. With rate 2, t = 0.25 gives 0.5 * 0.5^2 = 0.125 and t =
  // 0.75 gives 1 - 0.5 * 0.5^2 = 0.875.
  float ease(float t) const override {
    const float doubled = 2 * t;
    if (doubled < 1) return 0.5f * std::pow(doubled, rate_);
    return 1.0f - 0.5f * std::pow(2 - doubled, rate_);
  }

 private:
  float rate_ = 2;
};

}  // namespace

const tavlo2::LayoutContract& viMainPanelProfile::contract() {
  static const tavlo2::LayoutContract profile{"",
                                              {{kButtonTag},
                                               {kBarFrameTag},
                                               {kBarFrameTag, kBarTag},
                                               {kOrnamentTags[0]},
                                               {kOrnamentTags[1]},
                                               {kLevelTag},
                                               {kAvatarTag},
                                               {kNickTag},
                                               {kCaptionTag},
                                               {kStarsTag},
                                               {kGemsTag}},
                                              {}};
  return profile;
}

engine::RefPtr<viMainPanelProfile> viMainPanelProfile::createWithNode(engine::Node* node) {
  if (!node) return nullptr;
  engine::RefPtr<viMainPanelProfile> panel = engine::createRef<viMainPanelProfile>();
  panel->wrap(node, &contract(), "03_main profile panel");
  panel->build();
  return panel;
}

void viMainPanelProfile::build() {
  button = bindWidget<QenUIButton>({kButtonTag});
  barFrame = bind({kBarFrameTag});
  bar = bind({kBarFrameTag, kBarTag});
  for (int tag : kOrnamentTags) {
    if (engine::Node* ornament = bind({tag})) tavlo2::timeline::run(ornament, "idle");
  }
  level = viPaneLevel::createWithNode(bind({kLevelTag}));
  avatar = viPanelAvatar::createWithNode(bind({kAvatarTag}));
  nick = bind<QenUILabel>({kNickTag});
  bind<QenUILabel>({kCaptionTag});
  stars = bind<QenUILabel>({kStarsTag});
  gems = bind<QenUILabel>({kGemsTag});
  // Must be read before the first FitNick, which may shrink the font; every later size is worked
  // out from this one.
  if (nick) designedNickSize = nick->getFontSize();
  FitNick();
  // The reply itself is not read: Refresh takes the values from the last user data.
  events.on(tavlo2::ev::kQenjrValuableSave, [this](QenNJResponse*) { Refresh(); });
}

void viMainPanelProfile::Refresh() {
  QenJRUserInfo* user = QenJRUserInfo::getLastData();
  if (button) {
    button->setEnabled(H::isOnline);
    button->runAnimation(H::isOnline ? "idle" : "offline");
  }
  if (nick) nick->setString(user->nick);
  FitNick();
  if (level) level->SetLevel(std::to_string(user->GetLevel()));
  if (gems) gems->setString(C::CSFDWithFormat(static_cast<long>(user->gems)));
  if (stars) stars->setString(C::CSFDWithFormat(static_cast<long>(user->stars)));
  if (avatar) avatar->SetAvatar(user->getAvatar());
  // The bar grows visibly only while the main menu is the active screen; otherwise it takes its
  // width at once.
  SetExperienceBar(H::activeScn == tavlo2::screenId::scnMain);
}

void viMainPanelProfile::FitNick() {
  // The menu is built once; a nick changed later is measured again, from the layout's size.
  if (!nick) return;
  // Bytes are counted, not letters: 14 bytes keep the designed size and 15 lose 4 points, so eight
  // letters of two bytes each already count as long.
  const bool longNick = QenJRUserInfo::getLastData()->nick.size() > kLongNickBytes;
  // Starting from the designed size keeps repeated calls from shrinking the font further, and lets
  // a shorter nick have the full size back.
  const float size = longNick ? designedNickSize - kLongNickShrink : designedNickSize;
  if (nick->getFontSize() != size) nick->setFontSize(size);
}

float viMainPanelProfile::experienceBarWidth() const {
  if (!barFrame || !bar) return 0;
  const double percent = G::getExperiencePercentageForLevel(QenJRUserInfo::getLastData()->XP);
  const float share = static_cast<float>(std::clamp(percent, 0.0, 100.0) / 100.0);
  // In a frame 300 wide with a bar 20 high, 50 percent gives 150, while 2 percent would give 6 and
  // is raised to 20, so the bar is never narrower than it is high.
  return std::max(barFrame->getContentSize().width * share, bar->getContentSize().height);
}

void viMainPanelProfile::SetExperienceBar(bool animated) {
  if (!bar) return;
  const float width = experienceBarWidth();
  const float height = bar->getContentSize().height;
  // A refresh may come while the bar is still growing; without this stop the old action would go
  // on resizing it against the new width.
  bar->stopActionByTag(kBarActionTag);
  if (!animated) {
    bar->setContentSize({width, height});
    return;
  }
  // Waits 0.3 seconds, then eases for 1 second from the width the bar has by then to the new one.
  // The tag set below is what lets the next call find and stop it.
  engine::RefPtr<engine::Sequence> grow = engine::Sequence::create(
      engine::RefPtr<engine::DelayTime>(engine::DelayTime::create(kBarDelay)),
      engine::RefPtr<EaseInOutRate>(EaseInOutRate::create(SizeTo::create(kBarDuration, width, height), 2)));
  grow->setTag(kBarActionTag);
  bar->runAction(grow);
}
