/*
 * Lets the player pick a language on the first run and fetches the data for it. Touching a flag
 * stores the language at once and refreshes the screen; the start button then resets the catalogue
 * versions and sends the request. Success clears "isFirst" and opens the next screen, while
 * failure leaves the player here to try again. selectedIndex serves both as the language index and
 * as the position in flags, so the two orders must stay the same.
 */
#include "screens/menus/startup/scnStartLanguages.h"

#include <string>

#include "app/HChildOrder.h"
#include "app/HState.h"
#include "app/HostBridge.h"
#include "app/ScreenPorts.h"
#include "engine/SettingsStore.h"
#include "protocol/RequestSenders.h"
#include "screens/menus/startup/scnDefault.h"
#include "text/HLanguage.h"
#include "ui/QenUIButton.h"
#include "ui/QenUIFlagButton.h"
#include "ui/QenUIHelper.h"
#include "ui/QenUILabel.h"
#include "ui/ScreenRegistry.h"
#include "ui/events/GameCodes.h"

namespace {

engine::SettingsStore& settings() { return engine::SettingsStore::instance(); }

constexpr const char* kDataVersions[] = {"stringsVersion", "shopVersion", "levelsVersion", "boardVersion",
                                         "upgradeVersion"};
constexpr int kEnglishIndex = 10;

tavlo2::LayoutContract makeContract() {
  tavlo2::LayoutContract contract{"32_startlanguage", {{scnStartLanguages::kStartTag}}, {"intro"}};
  // Flag tags are consecutive, so flag i is looked up as kFirstFlagTag + i under the panel;
  // FirstInit() binds with the same path.
  for (int i = 0; i < scnStartLanguages::kFlagCount; ++i)
    contract.tags.push_back({scnStartLanguages::kFlagPanelTag, scnStartLanguages::kFirstFlagTag + i});
  return contract;
}

}  // namespace

const tavlo2::LayoutContract& scnStartLanguages::contract() {
  static const tavlo2::LayoutContract languages = makeContract();
  return languages;
}

void scnStartLanguages::FirstInit() {
  engine::Node* root = loadLayout(contract());
  screenId = tavlo2::screenId::scnStartLanguages;
  H::ResetLocalZOrder(root);

  startButton = bindWidget<QenUIButton>({kStartTag});
  if (startButton) startButton->callback = [this] { startTouched(); };
  for (int i = 0; i < kFlagCount; ++i) {
    QenUIFlagButton* flag = bindWidget<QenUIFlagButton>({kFlagPanelTag, kFirstFlagTag + i});
    // A missing flag is stored as null rather than skipped, so that position i still means
    // language i. Users of flags therefore test the pointer.
    flags.push_back(flag);
    if (!flag) continue;
    flag->setVisible(true);
    flag->setEnabled(true);
    flag->callback = [this, i] { languageTouched(i); };
  }

  selectedIndex = H::getLanguageIndex();
  // A stored index outside the table (a damaged settings file) falls back to English.
  if (selectedIndex < 0 || selectedIndex >= kFlagCount) selectedIndex = kEnglishIndex;
  if (QenUIFlagButton* selected = flags[static_cast<std::size_t>(selectedIndex)]) {
    selected->runAnimation("touchIntro");
    // The chosen flag is kept disabled, and languageTouched() enables it again once another one is
    // picked.
    selected->setEnabled(false);
  }
  QenUIViewController::FirstInit();
}

void scnStartLanguages::SetData() {
  H::isWooden = false;
  if (startButton) {
    if (QenUILabel* caption = startButton->getLabel(0))
      caption->setString(H::getLabel(static_cast<unsigned>(H::getLanguageIndex())));
  }
  H::renewLogoEntry();
  startAnimation();
}

void scnStartLanguages::languageTouched(int index) {
  // Past this test the old and new flags differ, so enabling one and disabling the other cannot
  // undo each other.
  if (index == selectedIndex) return;
  if (QenUIFlagButton* previous = flags[static_cast<std::size_t>(selectedIndex)]) {
    previous->setEnabled(true);
    previous->runAnimation("release");
  }
  selectedIndex = index;
  if (QenUIFlagButton* chosen = flags[static_cast<std::size_t>(index)]) chosen->setEnabled(false);
  H::setLanguageIndex(index);
  H::setLanguage(H::indexToKey(static_cast<unsigned>(H::getLanguageIndex())));
  // Runs after the new index is stored, because SetData() reads it back for the start button's
  // caption.
  SetData();
}

void scnStartLanguages::startTouched() {
  if (QenUIFlagButton* selected = flags[static_cast<std::size_t>(selectedIndex)])
    selected->runAnimation("release");
  // The flag and the zeroed versions are flushed before the request goes out. If the game is
  // closed during the fetch, the next launch still counts as a first run and no catalogue is taken
  // as current.
  settings().setBool("isFirst", true);
  for (const char* version : kDataVersions) settings().setInt(version, 0);
  settings().flush();
  QenUIHelper::AddWaiting();
  UpdateStrings();
}

void scnStartLanguages::UpdateStrings() {
  // The language was stored when its flag was touched, so this goes to its server.
  protocol::sendCommands(protocol::senders::scnStartLanguages::UpdateStrings, this,
                         &scnStartLanguages::stringsLoaded, &scnStartLanguages::stringsFailed);
}

void scnStartLanguages::stringsLoaded() {
  QenUIHelper::CancelWaiting();
  SetData();
  ReloadGame();
  // Cleared only after the data has arrived, and flushed before the screen is replaced, so that
  // the next launch takes the normal start.
  settings().setBool("isFirst", false);
  settings().flush();
  // The host's sign-in state decides here, whereas scnDefault::nextScene() looks at the stored
  // "gcID".
  const char* name = isGameCenterLoginAlready() ? "scnMain" : "scnLogin";
  if (engine::RefPtr<engine::Scene> next = tavlo2::ScreenRegistry::makeScene(name)) replaceScene(next);
}

void scnStartLanguages::stringsFailed() {
  QenUIHelper::CancelWaiting();
  // The choice stands: its flag is shown chosen again for the next try.
  if (QenUIFlagButton* selected = flags[static_cast<std::size_t>(selectedIndex)])
    selected->runAnimation("touchIntro");
  // "isFirst" stays true: the next launch opens the language choice again.
  app::screens().showInformation(tavlo2::infoPopup::kNetworkError);
}
