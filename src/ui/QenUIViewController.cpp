/*
 * Runs the life of a screen: sets up its layout, plays its entry animation and holds navigation
 * back until an exit animation completes. onEnter turns input off, and AnimationHandler turns it
 * on when a timeline completes. On the way out, leaveThrough stores the next scene and installs
 * OutroAnimationHandler as the completion, which hands that scene to the director. The shared
 * pop-up is detached on exit and joined to the running scene by the next screen that enters.
 */
#include "ui/QenUIViewController.h"

#include "app/HLayout.h"
#include "app/HState.h"
#include "engine/Director.h"
#include "engine/ProcessSlot.h"
#include "engine/SettingsStore.h"
#include "text/HLanguage.h"
#include "ui/NodeAdoption.h"
#include "ui/QenUIHelper.h"
#include "ui/TimelineAccess.h"
#include "ui/events/GameCodes.h"

QenUIViewController* QenUIViewController::activeView = nullptr;

namespace {
engine::ProcessSlot<QenUIViewController*&> activeViewSlot(QenUIViewController::activeView);

engine::Director* director() { return engine::Director::getInstance(); }
}  // namespace

QenUIViewController::~QenUIViewController() {
  // A later screen may have entered and taken the pointer, so it is cleared only while it still
  // names this one.
  if (activeView == this) activeView = nullptr;
}

engine::RefPtr<engine::Scene> QenUIViewController::scene() { return engine::Scene::create(); }

QenUIViewController* QenUIViewController::controllerOf(engine::Scene* holder) {
  return holder ? dynamic_cast<QenUIViewController*>(holder->getChildByTag(kControllerTag)) : nullptr;
}

bool QenUIViewController::init() {
  setIgnoreAnchorPointForPosition(true);
  setContentSize(director()->getWinSize());
  useLayoutChild(this);  // subclasses may also load their layout with H::readFile(name, this)
  FirstInit();
  return true;
}

void QenUIViewController::FirstInit() {
  if (engine::Node* root = getNode()) logoNode = root->getChildByTag(kLogoTag);
}

void QenUIViewController::AnimationHandler() { tavlo2::setEventDispatcherEnabled(true); }

void QenUIViewController::onEnter() {
  tavlo2::setEventDispatcherEnabled(false);
  H::activeScn = screenId;
  activeView = this;
  engine::Node::onEnter();
  // Copied before SetData, so the tests below use the value at entry whatever an override does to
  // the flag.
  const bool cameFromWooden = H::isWooden;
  SetData();
  // Needed on each entry, because leaving through a timeline replaces the completion handler.
  listenForCompletion();
  const bool mainMenu = H::activeScn == tavlo2::screenId::scnMain;
  if (firstEnter) {
    firstEnter = false;
    // A layout without an entry animation must not leave input off for good.
    if (!RunAnimation("intro")) tavlo2::setEventDispatcherEnabled(true);
  } else if (mainMenu && cameFromWooden) {
    startAnimation();
    if (!RunAnimation("reintroCredits")) tavlo2::setEventDispatcherEnabled(true);
  } else if (hasAnimation("reintro")) {
    tavlo2::setEventDispatcherEnabled(true);
  }
  // The "reintroCredits" branch starts the logo itself, so this condition keeps it from being
  // started twice in one entry.
  if (mainMenu && !cameFromWooden) startAnimation();
  PopupControl();
}

void QenUIViewController::onExit() {
  if (engine::Node* popUp = QenUIHelper::PopUp; popUp && popUp->getParent()) {
    // Held first, since removal drops the parent's reference; PopupControl lets the hold go after
    // giving the pop-up a new parent.
    QenUIHelper::holdPopUp();
    popUp->removeFromParent(false);
  }
  engine::SettingsStore::instance().flush();
  engine::Node::onExit();
}

void QenUIViewController::PopupControl() {
  engine::Node* popUp = QenUIHelper::PopUp;
  if (!popUp) return;
  QenUIHelper::holdPopUp();
  if (popUp->getParent()) popUp->removeFromParent(false);
  // Joining the running scene enters the pop-up again.
  if (engine::Scene* running = director()->getRunningScene()) running->addChild(popUp);
  QenUIHelper::dropPopUpHold();
  if (!popUp->getParent()) QenUIHelper::PopUp = nullptr;  // nowhere to show it: it is gone
}

bool QenUIViewController::leaveThrough(const std::string& timeline, const engine::RefPtr<engine::Scene>& next,
                                       bool push) {
  // Returns before anything is stored, so the caller can go to the scene directly.
  if (!hasAnimation(timeline)) return false;
  pendingIsPush = push;
  pendingScene = next;
  // The scene and the handler are in place before the timeline starts, so its completion finds
  // both.
  setCompletion([this] { OutroAnimationHandler(); });
  RunAnimation(timeline);
  return true;
}

void QenUIViewController::replaceScene(const engine::RefPtr<engine::Scene>& next) {
  tavlo2::setEventDispatcherEnabled(false);
  if (!leaveThrough("outro", next, false)) director()->replaceScene(next);
}

void QenUIViewController::pushScene(const engine::RefPtr<engine::Scene>& next) {
  tavlo2::setEventDispatcherEnabled(false);
  // Only the avatar list tries an exit timeline here; other screens, or a list without "reoutro",
  // push at once.
  if (H::activeScn == tavlo2::screenId::scnListAvatars && leaveThrough("reoutro", next, true)) return;
  // Pushed at once, the screen stays laid out as it is and needs no intro when shown again.
  director()->pushScene(next);
}

void QenUIViewController::pushShop(const engine::RefPtr<engine::Scene>& next) {
  tavlo2::setEventDispatcherEnabled(false);
  // Without an outro the shop still opens, rather than leaving the screen untouchable.
  if (!leaveThrough("outro", next, true)) director()->pushScene(next);
}

void QenUIViewController::OutroAnimationHandler() {
  // Taken out of the member first, so a second completion finds no scene and does not navigate
  // twice.
  engine::RefPtr<engine::Scene> next = std::move(pendingScene);
  pendingScene = nullptr;
  if (!next) return;
  if (pendingIsPush) {
    director()->pushScene(next);
  } else {
    director()->replaceScene(next);
  }
}

void QenUIViewController::startAnimation() {
  if (!logoNode) return;
  const std::string language = H::getLanguage();
  if (logoLanguage != language) {
    engine::RefPtr<engine::Node> logo = H::readFile(H::getDictValue("loader_logo"));
    // The language is recorded only after a successful swap; otherwise logoNode stays as it was
    // and the next call tries again.
    if (tavlo2::replaceDesignerNode(logoNode, logo.get())) {
      logoNode = logo.get();
      logoLanguage = language;
    }
  }
  tavlo2::timeline::run(logoNode, "idle" + language);
}
