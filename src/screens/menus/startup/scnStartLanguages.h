#pragma once

#include <vector>

#include "engine/Ref.h"
#include "engine/Scene.h"
#include "ui/QenUIViewController.h"

class QenUIButton;
class QenUIFlagButton;

// The first-run language choice: one flag per entry of the language table (the flag at
// position i stands for language index i), the chosen one raised and untouchable; the start
// button, captioned in the chosen language, fetches everything for it and goes on to the
// main menu or the sign-in screen.
class scnStartLanguages : public QenUIViewController {
 public:
  static constexpr int kStartTag = 777;
  static constexpr int kFlagPanelTag = 100;
  static constexpr int kFirstFlagTag = 700;
  static constexpr int kFlagCount = 39;

  static engine::RefPtr<engine::Scene> scene() { return sceneWith<scnStartLanguages>(); }
  static const tavlo2::LayoutContract& contract();

  void FirstInit() override;
  void SetData() override;

  int getSelectedIndex() const { return selectedIndex; }
  QenUIButton* getStartButton() const { return startButton; }

 protected:
  scnStartLanguages() = default;

  void languageTouched(int index);
  void startTouched();
  void UpdateStrings();
  void stringsLoaded();
  void stringsFailed();

  QenUIButton* startButton = nullptr;
  std::vector<QenUIFlagButton*> flags;
  int selectedIndex = 0;
};
