#pragma once

#include <vector>

#include "engine/Ref.h"
#include "ui/QenUISwitchButton.h"

// A radio group of tabs: exactly one is on. Every change is announced as
// "result-type-button-click" with the index of the tab that is on.
class QenUISwitchButtonSet : public engine::Ref {
 public:
  static engine::RefPtr<QenUISwitchButtonSet> Create(const std::vector<QenUISwitchButton*>& buttons);

  int getState() const { return state; }
  // index must name one of the buttons.
  void SetState(int index);
  // Every enabled tab shows whether it is the current one; disabled tabs keep their state.
  void RefreshButtons();

 protected:
  explicit QenUISwitchButtonSet(const std::vector<QenUISwitchButton*>& buttons);
  ~QenUISwitchButtonSet() override;

 private:
  void buttonClicked();

  std::vector<engine::RefPtr<QenUISwitchButton>> buttons;
  int state = 0;
};
