#pragma once

#include <array>

#include "engine/Scene.h"
#include "ui/QenUIViewController.h"

class QenUIButton;
class QenUILabel;

// The mode choice between the main menu and a match: Classic, Rational, Idealist and
// Survival, the last three locked below the levels of their benefits. Training starts the
// match at once; online play waits on the countdown screen. Its scene and controller are
// cached; "reintro" lets it be shown again at once when the countdown pops.
class scnGameType : public QenUIViewController {
 public:
  static constexpr int kClassicTag = 701;
  static constexpr int kRationalTag = 702;
  static constexpr int kIdealistTag = 703;
  static constexpr int kSurvivalTag = 704;
  static constexpr int kBackTag = 705;
  static constexpr int kHeaderTag = 200;
  static constexpr float kLargestCaption = 120;

  static engine::RefPtr<engine::Scene> scene();
  static scnGameType* cachedController();
  static const tavlo2::LayoutContract& contract();

  void FirstInit() override;
  void SetData() override;
  void AnimationHandler() override;

  // The mode button of game type 1 to 4, or null.
  QenUIButton* getModeButton(int type) const;
  QenUIButton* getBackButton() const { return back; }
  QenUILabel* getHeader() const { return header; }

  // Sets the mode and starts: the game screen for training, else the countdown.
  void chooseMode(int type);

 protected:
  scnGameType() = default;
  ~scnGameType() override;

 private:
  void SetTexts();
  void SetLocks();
  void ArrangeFontSizes();
  void CheckGame();
  void btnBackClick();

  std::array<QenUIButton*, 4> modes{};
  QenUIButton* back = nullptr;
  QenUILabel* header = nullptr;
};
