/*
 * Keeps one index as the selection of a group of tabs and makes the enabled tabs show it. A
 * selection arrives by a tap, through the callback installed in each tab, or by SetState; both
 * send an event carrying the index and then refresh the tabs.
 */
#include "ui/QenUISwitchButtonSet.h"

#include "engine/Create.h"
#include "sound/SoundManager.h"
#include "ui/events/Events.h"

QenUISwitchButtonSet::QenUISwitchButtonSet(const std::vector<QenUISwitchButton*>& members) {
  for (QenUISwitchButton* button : members) {
    // Null members are skipped and take no index: for {a, null, b}, b is tab 1.
    if (!button) continue;
    buttons.emplace_back(button);
    button->callback = [this] { buttonClicked(); };
  }
}

QenUISwitchButtonSet::~QenUISwitchButtonSet() {
  // The tabs may outlive the set; they must not call back into it.
  for (auto& button : buttons) button->callback = nullptr;
}

engine::RefPtr<QenUISwitchButtonSet> QenUISwitchButtonSet::Create(
    const std::vector<QenUISwitchButton*>& buttons) {
  return engine::createRef<QenUISwitchButtonSet>(buttons);
}

void QenUISwitchButtonSet::buttonClicked() {
  SoundManager::getInstance()->playEffect("woodenClick");
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // The tapped tab is already on beside the previous one, so the current index is passed over.
    // With state 0 and a tap on tab 2, tab 0 is skipped, state becomes 2 and the refresh turns tab
    // 0 off.
    if (buttons[i]->getState() == QenUISwitchButton::on && static_cast<int>(i) != state) {
      state = static_cast<int>(i);
      break;
    }
  }
  tavlo2::emit(tavlo2::ev::kResultTypeButtonClick, state);
  RefreshButtons();
}

void QenUISwitchButtonSet::SetState(int index) {
  if (index < 0 || index >= static_cast<int>(buttons.size())) return;
  state = index;
  for (auto& button : buttons) {
    if (button->isEnabled()) button->setState(QenUISwitchButton::off);
  }
  buttons[index]->setState(QenUISwitchButton::on);
  tavlo2::emit(tavlo2::ev::kResultTypeButtonClick, state);
  RefreshButtons();
}

void QenUISwitchButtonSet::RefreshButtons() {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (!buttons[i]->isEnabled()) continue;
    buttons[i]->setState(static_cast<int>(i) == state ? QenUISwitchButton::on : QenUISwitchButton::off);
  }
}
