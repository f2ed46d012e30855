/*
 * Lets the player pick a language by its flag and switches to it after a confirmation. A touch on
 * a flag only moves the selection and updates the confirm button; confirmTouched stores the
 * language, resets the cached versions, drops the running match and requests the new strings. The
 * answer either leaves the screen or restores the previous language. Three indexes carry the
 * state: selectedIndex is the flag shown chosen, pendingIndex the language to confirm, and
 * previousIndex the one to return to on failure.
 */
#include "screens/menus/settings/scnLanguages.h"

#include <string>

#include "app/HChildOrder.h"
#include "app/HState.h"
#include "app/ScreenPorts.h"
#include "engine/SettingsStore.h"
#include "match/GameManager.h"
#include "protocol/RequestSenders.h"
#include "text/HLanguage.h"
#include "text/Localization.h"
#include "ui/QenUIButton.h"
#include "ui/QenUIFlagButton.h"
#include "ui/QenUIHelper.h"
#include "ui/QenUILabel.h"
#include "ui/events/GameCodes.h"

namespace {

engine::SettingsStore& settings() { return engine::SettingsStore::instance(); }

// Set to 0 so that the next exchange fetches every catalogue of the new language.
constexpr const char* kResetKeys[] = {"result_selectedtab", "stringsVersion", "shopVersion",
                                      "levelsVersion",      "boardVersion",   "upgradeVersion"};
constexpr int kEnglishIndex = 10;
constexpr const char* kBackKey = "languagesBack";

// A flag is addressed through its panel, and its tag is kFirstFlagTag plus its language index.
tavlo2::LayoutContract makeContract() {
  tavlo2::LayoutContract contract{
      "23_languages", {{QenUIVCWithHeader::kHeaderTag}, {scnLanguages::kConfirmTag}}, {"intro"}};
  for (int i = 0; i < scnLanguages::kFlagCount; ++i)
    contract.tags.push_back({scnLanguages::kFlagPanelTag, scnLanguages::kFirstFlagTag + i});
  return contract;
}

std::string keyOf(int index) { return H::indexToKey(static_cast<unsigned>(index)); }

}  // namespace

const tavlo2::LayoutContract& scnLanguages::contract() {
  static const tavlo2::LayoutContract languages = makeContract();
  return languages;
}

// Null stands both for an index outside the list and for a flag the layout lacks, so callers make
// a single check.
QenUIFlagButton* scnLanguages::flagAt(int index) const {
  return index >= 0 && index < static_cast<int>(flags.size()) ? flags[static_cast<std::size_t>(index)]
                                                              : nullptr;
}

void scnLanguages::FirstInit() {
  engine::Node* root = loadLayout(contract());
  screenId = tavlo2::screenId::scnLanguages;
  H::ResetLocalZOrder(root);
  InitHeader();
  confirm = bindWidget<QenUIButton>({kConfirmTag});
  if (confirm) confirm->callback = [this] { confirmTouched(); };
  // Nothing has been picked yet, so there is nothing to confirm.
  setConfirmEnabled(false);
  for (int i = 0; i < kFlagCount; ++i) {
    QenUIFlagButton* flag = bindWidget<QenUIFlagButton>({kFlagPanelTag, kFirstFlagTag + i});
    // A missing flag is stored as null too. Skipping it would shift the later ones, and a position
    // in flags would no longer be the language index.
    flags.push_back(flag);
    if (flag) flag->callback = [this, i] { flagTouched(i); };
  }
  selectedIndex = H::getLanguageIndex();
  // A stored index outside the table (a damaged settings file) is taken as English.
  if (selectedIndex < 0 || selectedIndex >= kFlagCount) selectedIndex = kEnglishIndex;
  pendingIndex = selectedIndex;
  previousIndex = selectedIndex;
  if (QenUIFlagButton* selected = flagAt(selectedIndex)) {
    selected->runAnimation("touchIntro");
    // The chosen flag is disabled while it is chosen; flagTouched enables it again when another
    // one is picked.
    selected->setEnabled(false);
  }
}

void scnLanguages::setConfirmEnabled(bool enabled) {
  if (!confirm) return;
  confirm->setEnabled(enabled);
  confirm->runAnimation(enabled ? "idle" : "locked");
}

void scnLanguages::SetData() {
  H::isWooden = true;
  SetTexts();
}

void scnLanguages::SetTexts() {
  if (header) header->setLblDescription(Localization::ReadString("languageheader"));
  if (confirm) {
    // The caption follows the pending pick, so it changes with each newly touched flag, before the
    // language itself does.
    if (QenUILabel* caption = confirm->getLabel(0))
      caption->setString(H::getLabel(static_cast<unsigned>(pendingIndex)));
  }
}

void scnLanguages::flagTouched(int index) {
  // Touching the chosen flag again changes nothing and replays no animation.
  if (index == selectedIndex) return;
  if (QenUIFlagButton* previous = flagAt(selectedIndex)) {
    previous->setEnabled(true);
    previous->runAnimation("release");
  }
  selectedIndex = index;
  if (QenUIFlagButton* chosen = flagAt(index)) chosen->setEnabled(false);
  pendingIndex = index;
  // By key: the second English entry is no change from the first.
  setConfirmEnabled(keyOf(pendingIndex) != H::getLanguage());
  SetTexts();
}

void scnLanguages::confirmTouched() {
  // Read before the change below, because stringsFailed needs the old index to go back.
  previousIndex = H::getLanguageIndex();
  // Index and key are set separately and must stay a pair. Both are in place before UpdateStrings
  // sends its request.
  H::setLanguageIndex(pendingIndex);
  H::setLanguage(keyOf(pendingIndex));
  if (QenUIFlagButton* selected = flagAt(selectedIndex)) selected->runAnimation("release");
  for (const char* key : kResetKeys) settings().setInt(key, 0);
  // The match of the old language is no more; the manager itself stays.
  GameManager::getInstance()->ReleaseMatch();
  settings().flush();
  H::newNickString.clear();
  // Stays up until the answer comes; stringsLoaded and stringsFailed each have to take it down.
  QenUIHelper::AddWaiting();
  UpdateStrings();
}

void scnLanguages::UpdateStrings() {
  // The new language is stored, so the request goes to its server.
  protocol::sendCommands(protocol::senders::scnLanguages::UpdateStrings, this, &scnLanguages::stringsLoaded,
                         &scnLanguages::stringsFailed);
}

void scnLanguages::stringsLoaded() {
  // The waiting display stays through the delay as well. Leaving goes through the header's back
  // button, the same way as a touch on it.
  scheduleOnce(
      [this](float) {
        QenUIHelper::CancelWaiting();
        if (header) header->btnBackClick();
      },
      kBackDelay, kBackKey);
}

void scnLanguages::stringsFailed() {
  // Only the stored language goes back. selectedIndex and pendingIndex keep the player's pick.
  H::setLanguageIndex(previousIndex);
  H::setLanguage(keyOf(previousIndex));
  QenUIHelper::CancelWaiting();
  // The pick stands, shown chosen, for another try.
  if (QenUIFlagButton* selected = flagAt(selectedIndex)) selected->runAnimation("touchIntro");
  // With the old language restored, the pending key differs from it again, so the button is open
  // for a new attempt.
  setConfirmEnabled(keyOf(pendingIndex) != H::getLanguage());
  app::screens().showInformation(tavlo2::infoPopup::kNetworkError);
}
