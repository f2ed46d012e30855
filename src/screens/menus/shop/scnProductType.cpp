/*
 * Runs the shop's entry screen, whose two buttons push the avatar list and the extras list as new
 * scenes. Leaving takes two steps: btnBackClick turns input off and starts "reoutro", and
 * AnimationHandler pops the scene when that timeline has completed. SetData fills in the captions
 * and balances, and only then evens out the two caption sizes.
 */
#include "screens/menus/shop/scnProductType.h"

#include <algorithm>

#include "app/HState.h"
#include "app/HostBridge.h"
#include "engine/Director.h"
#include "screens/menus/shop/scnListAvatars.h"
#include "screens/menus/shop/scnListExtras.h"
#include "screens/menus/shop/viPanelShop.h"
#include "sound/SoundManager.h"
#include "text/HLanguage.h"
#include "text/Localization.h"
#include "ui/QenUIButton.h"
#include "ui/QenUILabel.h"
#include "ui/events/EventProcessor.h"
#include "ui/events/GameCodes.h"

const tavlo2::LayoutContract& scnProductType::contract() {
  // "reintro" is never run here: having it turns input on at once when a list is closed.
  static const tavlo2::LayoutContract productType{
      "16_producttype",
      {{kTitleTag}, {kBalanceTag}, {kExtrasTag}, {kAvatarsTag}, {kBackTag}},
      {"intro", "reoutro", "reintro"}};
  return productType;
}

namespace {
// The layout's drawing order among the root's children, which a widget taking a node's
// place would otherwise lose.
template <class Bind>
QenUIButton* inPlace(engine::Node* node, Bind bind) {
  // The order has to be read before bind() runs, because afterwards the button may already stand
  // in the node's place. A missing node counts as 0.
  const int z = node ? node->getLocalZOrder() : 0;
  QenUIButton* button = bind();
  if (button) button->setLocalZOrder(z);
  return button;
}
}  // namespace

void scnProductType::FirstInit() {
  loadLayout(contract());
  screenId = tavlo2::screenId::scnProductType;
  balances_ = viPanelShop::createWithNode(bind({kBalanceTag}));
  if (balances_) balances_->runAnimation("nobuttun");
  extras_ = inPlace(find({kExtrasTag}), [this] { return bindWidget<QenUIButton>({kExtrasTag}); });
  if (extras_) extras_->callback = [this] { pushScene(scnListExtras::scene()); };
  avatars_ = inPlace(find({kAvatarsTag}), [this] { return bindWidget<QenUIButton>({kAvatarsTag}); });
  if (avatars_) avatars_->callback = [this] { pushScene(scnListAvatars::scene()); };
  back_ = inPlace(find({kBackTag}), [this] { return bindWidget<QenUIButton>({kBackTag}); });
  if (back_) {
    back_->setSoundEnabled(false);  // the back sound instead of the click
    back_->callback = [this] { btnBackClick(); };
  }
  title_ = bind<QenUILabel>({kTitleTag});
  QenUIViewController::FirstInit();
}

void scnProductType::SetData() {
  H::isWooden = false;
  analyticsLogScreen("Shop");
  H::renewLogoEntry();
  startAnimation();
  if (title_) title_->setString(Localization::ReadString("shopheader"));
  QenUILabel* avatars = avatars_ ? avatars_->getLabel(0) : nullptr;
  QenUILabel* extras = extras_ ? extras_->getLabel(0) : nullptr;
  if (avatars) avatars->setString(Localization::ReadString("shopbtn_avatars"));
  if (extras) extras->setString(Localization::ReadString("shopbtn_extras"));
  if (balances_) balances_->SetData();
  // The two captions read as a pair: both at the smaller size.
  float size = kLargestEntryFontSize;
  // A missing button leaves a null label, which both loops skip. With captions at 96 and 110, size
  // falls from 120 to 96 and both get 96; with 130 and 140 it stays at 120 and both come down to
  // that.
  for (QenUILabel* label : {avatars, extras})
    if (label) size = std::min(size, label->getFontSize());
  for (QenUILabel* label : {avatars, extras})
    if (label) label->setFontSize(size);
}

void scnProductType::btnBackClick() {
  SoundManager::getInstance()->playEffect("backClick");
  // Input goes off before the timeline starts, so that a second tap cannot start another exit
  // while it plays.
  tavlo2::setEventDispatcherEnabled(false);
  // If "reoutro" does not start, no completion will arrive to pop the scene, so input is turned on
  // again and the scene is popped here.
  if (!runAnimation("reoutro")) {
    tavlo2::setEventDispatcherEnabled(true);
    engine::Director::getInstance()->popScene();
  }
}

void scnProductType::AnimationHandler() {
  QenUIViewController::AnimationHandler();
  // Other timelines, such as "intro", also end here and must not close the screen.
  if (lastCompletedAnimation() == "reoutro") engine::Director::getInstance()->popScene();
}
