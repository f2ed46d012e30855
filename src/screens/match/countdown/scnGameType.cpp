/*
 * Shows the four match modes and turns a touch into the next screen. SetData refreshes the
 * captions, locks and font sizes on a visit, since the player's level and the player type may have
 * changed since the cached scene was last shown. A touch goes through chooseMode, which stores the
 * game type, to CheckGame, which pushes the game screen for training or creates a game and pushes
 * the countdown for online play. The back button plays "reoutro", and AnimationHandler pops the
 * scene when that timeline ends.
 */
#include "screens/match/countdown/scnGameType.h"

#include <algorithm>
#include <string>

#include "app/HState.h"
#include "app/HostBridge.h"
#include "economy/LevelBenefits.h"
#include "engine/Director.h"
#include "engine/ProcessSlot.h"
#include "match/GameManager.h"
#include "protocol/responses/QenJRLevelList.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "sound/SoundManager.h"
#include "text/C.h"
#include "text/Localization.h"
#include "ui/QenUIButton.h"
#include "ui/QenUILabel.h"
#include "ui/ScreenRegistry.h"
#include "ui/events/GameCodes.h"

namespace {
// Holds a reference, so the scene survives being popped and is shown again on the next visit.
engine::ProcessSlot<engine::RefPtr<engine::Scene>> cachedScene;
engine::ProcessSlot<scnGameType*> cachedLayer;

// The benefit gives the level that opens a mode; the caption is shown whether the mode is locked
// or not.
struct ModeLock {
  benefitType benefit;
  const char* caption;
};
// Rational, Idealist and Survival, in button order after Classic.
constexpr ModeLock kLocks[] = {{UNLOCK_RATIONAL, "gamemodeshdr_rational"},
                               {UNLOCK_IDEALIST, "gamemodeshdr_idealist"},
                               {UNLOCK_SURVIVOR, "gamemodeshdr_marginal"}};

// Does nothing when the button or the label is missing, so callers needn't check either.
void setLabel(QenUIButton* button, int index, const std::string& value) {
  if (!button) return;
  if (QenUILabel* label = button->getLabel(index)) label->setString(value);
}

// A screen that is not registered (yet) is logged; the mode screen stays usable.
engine::RefPtr<engine::Scene> registered(const char* name) {
  engine::RefPtr<engine::Scene> next = tavlo2::ScreenRegistry::makeScene(name);
  if (!next) analyticsLogError(std::string("game types: no screen \"") + name + "\" to open");
  return next;
}

// A button widget over the layout's node, drawn where the node was in the layout's order
// (a widget joins its parent at z-order 0, under the backgrounds).
QenUIButton* bindButton(tavlo2::DesignerView& view, int tag) {
  engine::Node* node = view.find({tag});
  // Taken before the widget is bound, because the widget doesn't inherit the node's z-order.
  const int zOrder = node ? node->getLocalZOrder() : 0;
  QenUIButton* button = view.bindWidget<QenUIButton>({tag});
  if (button) button->setLocalZOrder(zOrder);
  return button;
}
}  // namespace

engine::RefPtr<engine::Scene> scnGameType::scene() {
  if (!*cachedScene) {
    cachedScene = sceneWith<scnGameType>();
    cachedLayer = dynamic_cast<scnGameType*>((*cachedScene)->getChildByTag(kControllerTag));
  }
  return *cachedScene;
}

scnGameType* scnGameType::cachedController() { return *cachedLayer; }

scnGameType::~scnGameType() {
  // Leaves the slot alone if it has come to point at another controller.
  if (*cachedLayer == this) cachedLayer = nullptr;
}

const tavlo2::LayoutContract& scnGameType::contract() {
  static const tavlo2::LayoutContract types{
      "04_gametype",
      {{kClassicTag}, {kRationalTag}, {kIdealistTag}, {kSurvivalTag}, {kBackTag}, {kHeaderTag}},
      {"intro", "reintro", "reoutro"}};
  return types;
}

void scnGameType::FirstInit() {
  loadLayout(contract());
  screenId = tavlo2::screenId::scnGameType;
  for (int type = 1; type <= 4; ++type) {
    // Relies on the four mode tags being consecutive: type 3 binds tag 701 + 3 - 1 = 703 and is
    // stored at index 2.
    QenUIButton* button = bindButton(*this, kClassicTag + type - 1);
    modes[static_cast<std::size_t>(type - 1)] = button;
    // The type is captured by value, since the loop variable is gone by the time the button is
    // touched.
    if (button) button->callback = [this, type] { chooseMode(type); };
  }
  back = bindButton(*this, kBackTag);
  if (back) {
    // The back button has a sound of its own ("backClick"), played by its action.
    back->setSoundEnabled(false);
    back->callback = [this] { btnBackClick(); };
  }
  header = bind<QenUILabel>({kHeaderTag});
  QenUIViewController::FirstInit();
}

// Null also stands for a mode whose button could not be bound, so callers check the result even
// for types 1 to 4.
QenUIButton* scnGameType::getModeButton(int type) const {
  return type >= 1 && type <= 4 ? modes[static_cast<std::size_t>(type - 1)] : nullptr;
}

void scnGameType::SetData() {
  H::isWooden = false;
  // Started before SetLocks, which then sets each card's own "locked" or "idle" timeline.
  startAnimation();
  SetTexts();
  SetLocks();
  // Runs after SetTexts and SetLocks, so the sizes are read with all four captions in place.
  ArrangeFontSizes();
  // btnBackClick disabled it on the way out, and the cached button would otherwise stay disabled.
  if (back) back->setEnabled(true);
}

void scnGameType::SetTexts() {
  // Only Classic is captioned here; SetLocks writes the other three along with their lock state.
  setLabel(getModeButton(1), 0, Localization::ReadString("gamemodeshdr_classic"));
  const bool training = GameManager::getInstance()->getPlayerType() == playerType::Training;
  if (header)
    header->setString(Localization::ReadString(training ? "mainhdr_trainning" : "mainhdr_onlinegame"));
}

void scnGameType::SetLocks() {
  const int level = QenJRUserInfo::getLastData()->GetLevel();
  for (int type = 2; type <= 4; ++type) {
    QenUIButton* button = getModeButton(type);
    if (!button) continue;
    // Classic has no lock, so the table starts at type 2: type 3 reads kLocks[1], the Idealist
    // row.
    const ModeLock& lock = kLocks[type - 2];
    const int unlockLevel = QenJRLevelList::GetLevelForBenefit(lock.benefit);
    // A locked card still names its mode, beside the level that opens it.
    setLabel(button, 0, Localization::ReadString(lock.caption));
    // Reaching the level is enough: with an unlock level of 7, a player at 6 sees the lock and a
    // player at 7 can play.
    if (level < unlockLevel) {
      button->setEnabled(false);
      button->runAnimation("locked");
      setLabel(button, 1, Localization::ReadString("generallbl_lvl"));
      setLabel(button, 2, C::CSFI(unlockLevel));
    } else {
      button->setEnabled(true);
      button->runAnimation("idle");
      // A card unlocked since the last visit drops the lock's texts.
      setLabel(button, 1, "");
      setLabel(button, 2, "");
    }
  }
}

void scnGameType::ArrangeFontSizes() {
  // Two passes: the first finds the smallest caption size, the second gives it to every button.
  // Sizes of 110, 96, 120 and 104 all become 96, and kLargestCaption is the upper limit.
  float size = kLargestCaption;
  for (QenUIButton* button : modes) {
    if (QenUILabel* label = button ? button->getLabel(0) : nullptr)
      size = std::min(size, label->getFontSize());
  }
  for (QenUIButton* button : modes) {
    if (QenUILabel* label = button ? button->getLabel(0) : nullptr) label->setFontSize(size);
  }
}

void scnGameType::chooseMode(int type) {
  if (type < 1 || type > 4) return;
  // Stored before CheckGame, because the countdown reads the game type for its timer, texts and
  // opening.
  GameManager::getInstance()->setGameType(static_cast<gameType>(type));
  CheckGame();
}

void scnGameType::CheckGame() {
  GameManager* manager = GameManager::getInstance();
  // Cleared for either player type, so a new match doesn't begin with the survival values of the
  // last one.
  manager->survivalScore = 0;
  manager->survivalCarry = 0;
  if (manager->getPlayerType() == playerType::Training) {
    engine::RefPtr<engine::Scene> game = registered("scnGame");
    if (!game) return;
    // A screen that is kept between visits would otherwise not play its entry timeline again.
    if (QenUIViewController* controller = controllerOf(game.get())) controller->markToReplayEntry();
    pushScene(game);
    return;
  }
  // Online play needs the game before the countdown is shown, as that screen reads its clock from
  // the first tick; training returns above without this call.
  manager->CreateGame();
  engine::RefPtr<engine::Scene> countdown = registered("scnCountdown");
  if (!countdown) return;
  if (QenUIViewController* controller = controllerOf(countdown.get())) controller->markToReplayEntry();
  pushScene(countdown);
}

void scnGameType::btnBackClick() {
  // The button and then all touches are switched off, so a second touch can't start another exit
  // while "reoutro" plays.
  if (back) back->setEnabled(false);
  SoundManager::getInstance()->playEffect("backClick");
  tavlo2::setEventDispatcherEnabled(false);
  // Without its outro the screen still leaves rather than staying untouchable.
  if (!RunAnimation("reoutro")) engine::Director::getInstance()->popScene();
}

void scnGameType::AnimationHandler() {
  QenUIViewController::AnimationHandler();
  // Other timelines, such as "intro" and "reintro", end here without further effect.
  if (lastCompletedAnimation() == "reoutro") {
    // Dropped before the pop, so that a later completion can't pop a second scene.
    setCompletion(nullptr);
    engine::Director::getInstance()->popScene();
  }
}
