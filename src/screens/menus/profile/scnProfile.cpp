/*
 * Runs the profile screen: a main panel, a shop panel and a settings drawer that opens and closes
 * by button or swipe. FirstInit binds the parts to the layout, SetData fills them, and onEnter and
 * onExit switch the drawer's activity on and off. The static isSettingsOpen records the drawer's
 * state; the button and swipe handlers change it, and SetData applies it to the drawer.
 */
#include "screens/menus/profile/scnProfile.h"

#include "app/HChildOrder.h"
#include "app/HState.h"
#include "app/HostBridge.h"
#include "engine/ProcessSlot.h"
#include "text/Localization.h"
#include "ui/QenUIButton.h"
#include "ui/events/Events.h"
#include "ui/events/GameCodes.h"

bool scnProfile::isSettingsOpen = false;

namespace {
engine::ProcessSlot<bool&> settingsOpenSlot(scnProfile::isSettingsOpen);
}  // namespace

engine::RefPtr<engine::Scene> scnProfile::scene() { return sceneWith<scnProfile>(); }

const tavlo2::LayoutContract& scnProfile::contract() {
  static const tavlo2::LayoutContract profile = [] {
    tavlo2::LayoutContract made{"08_profile",
                                {{kMainTag}, {kDrawerTag}, {kSettingsTag}, {kShopTag}, {kHeaderTag}},
                                {"intro", "reintro", "outro", "open", "close"}};
    // Adds a panel's paths to the screen's contract, each prefixed with the tag of the node that
    // holds the panel.
    auto under = [&made](int root, const tavlo2::LayoutContract& part) {
      for (const tavlo2::TagPath& path : part.tags) {
        tavlo2::TagPath full{root};
        full.insert(full.end(), path.begin(), path.end());
        made.tags.push_back(full);
      }
    };
    under(kMainTag, viProfilePanelMain::contract());
    under(kDrawerTag, viProfilePanelSettings::contract());
    under(kShopTag, viPanelShop::contract());
    return made;
  }();
  return profile;
}

scnProfile::~scnProfile() {
  if (drawer) drawer->Clean();
}

bool scnProfile::init() {
  // The flag is static and outlives the screen, so a new instance resets it before the base class
  // starts its own set-up.
  isSettingsOpen = false;
  return XTLayer<QenUIVCWithHeader>::init();
}

void scnProfile::FirstInit() {
  engine::Node* root = loadLayout(contract());
  screenId = tavlo2::screenId::scnProfile;
  H::ResetLocalZOrder(root);
  settingsButton = bindWidget<QenUIButton>({kSettingsTag}, true);
  if (settingsButton) settingsButton->callback = [this] { btnProfileSettingsClick(); };
  mainPanel = viProfilePanelMain::createWithNode(bind({kMainTag}), this);
  drawer = viProfilePanelSettings::createWithNode(bind({kDrawerTag}));
  shopPanel = viPanelShop::createWithNode(bind({kShopTag}));
  InitHeader();
  if (header) header->setbtnBackHidden(true);
  // Tag 0 stands for a closed drawer, 1 for an open one; openDrawer and closeDrawer keep it up to
  // date.
  if (drawer) drawer->setTag(0);
  xtTouchEnabled(true);
  xtTouchMode(XTTouchMode::OneByOne);
}

void scnProfile::SetData() {
  if (header) header->setLblDescription(Localization::ReadString("profileheader"));
  if (mainPanel) mainPanel->SetData();
  if (drawer) {
    drawer->SetData();
    // A refresh keeps the drawer's controls usable only while it is open.
    drawer->setEnabled(isSettingsOpen);
  }
  if (shopPanel) shopPanel->SetData();
}

void scnProfile::onEnter() {
  H::isWooden = true;
  analyticsLogScreen("Profile");
  events.on(tavlo2::ev::kBeforeExit, [this] { Clear(); });
  if (drawer) drawer->activate();
  XTLayer<QenUIVCWithHeader>::onEnter();
}

void scnProfile::onExit() {
  if (mainPanel) mainPanel->detachRequest();
  if (drawer) drawer->deactivate();
  XTLayer<QenUIVCWithHeader>::onExit();
}

// Runs on the before-exit event registered in onEnter and makes the next entry count as a first
// one.
void scnProfile::Clear() { firstEnter = true; }

void scnProfile::AnimationHandler() {
  // The base handler goes first, before the completed animation's name is read.
  QenUIVCWithHeader::AnimationHandler();
  // The drawer object itself is never drawn; its layout node stays where "open" left it.
  if (lastCompletedAnimation() == "open" && drawer) drawer->setVisible(false);
}

// Does not touch isSettingsOpen; whoever calls this or closeDrawer has to update the flag. Event
// dispatch is switched off before the animation starts, so input cannot reverse the drawer
// halfway.
void scnProfile::openDrawer() {
  tavlo2::setEventDispatcherEnabled(false);
  runAnimation("open");
  if (drawer) {
    drawer->setTag(1);
    drawer->setEnabled(true);
  }
}

void scnProfile::closeDrawer() {
  // The controls are disabled before the closing animation begins, not after it.
  if (drawer) {
    drawer->setEnabled(false);
    drawer->setTag(0);
  }
  tavlo2::setEventDispatcherEnabled(false);
  runAnimation("close");
}

// The flag still holds the old state while the branch is chosen and flips only afterwards.
void scnProfile::btnProfileSettingsClick() {
  if (drawer) drawer->SetData();
  if (isSettingsOpen) {
    closeDrawer();
  } else {
    openDrawer();
  }
  isSettingsOpen = !isSettingsOpen;
}

// Direction 0 opens a closed drawer and 1 closes an open one. Other combinations, such as 0 while
// already open, only refresh the drawer's data.
void scnProfile::xtSwipeGesture(int direction, float /*distance*/, float /*speed*/) {
  if (drawer) drawer->SetData();
  if (direction == 0 && !isSettingsOpen) {
    openDrawer();
    isSettingsOpen = true;
  } else if (direction == 1 && isSettingsOpen) {
    closeDrawer();
    isSettingsOpen = false;
  }
}
