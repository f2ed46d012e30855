#pragma once

#include <vector>

#include "engine/Ref.h"
#include "engine/Scene.h"
#include "ui/QenUIVCWithHeader.h"

class QenUIButton;
class QenUIFlagButton;

// The language change: one flag per entry of the language table (the shared flag grid);
// confirming a language other than the current one stores it, drops the old language's
// data and fetches everything from the new language's server, or goes back to the old
// language when that fails.
class scnLanguages : public QenUIVCWithHeader {
 public:
  static constexpr int kConfirmTag = 777;
  static constexpr int kFlagPanelTag = 100;
  static constexpr int kFirstFlagTag = 700;
  static constexpr int kFlagCount = 39;
  static constexpr float kBackDelay = 1.0f;

  static engine::RefPtr<engine::Scene> scene() { return sceneWith<scnLanguages>(); }
  static const tavlo2::LayoutContract& contract();

  void FirstInit() override;
  void SetData() override;

  QenUIButton* getConfirmButton() const { return confirm; }
  int getSelectedIndex() const { return selectedIndex; }
  int getPendingIndex() const { return pendingIndex; }
  int getPreviousIndex() const { return previousIndex; }

 protected:
  scnLanguages() = default;

  void SetTexts();
  // Greyed while there is nothing to confirm.
  void setConfirmEnabled(bool enabled);
  void flagTouched(int index);
  void confirmTouched();
  void UpdateStrings();
  void stringsLoaded();
  void stringsFailed();
  QenUIFlagButton* flagAt(int index) const;

  QenUIButton* confirm = nullptr;
  std::vector<QenUIFlagButton*> flags;
  int selectedIndex = 0;
  int pendingIndex = 0;
  int previousIndex = 0;
};
