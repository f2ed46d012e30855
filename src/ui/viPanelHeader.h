#pragma once

#include <ctime>
#include <memory>
#include <string>

#include "engine/Ref.h"
#include "ui/DesignerView.h"

class QenUIButton;
class QenUILabel;
class QenUIViewController;

// The header bar of the secondary screens (the layout "header_bar", embedded as the root's
// child 502): the back button leaves the screen, the exit button goes back to the main menu,
// both through the screen's own exit timeline when it has one; the title; and the clock of
// the game screen. The screen holds the header; the header does not hold the screen.
class viPanelHeader : public engine::Ref, public tavlo2::DesignerView {
 public:
  static constexpr int kExitTag = 701;
  static constexpr int kBackTag = 702;
  static constexpr int kClockTag = 703;
  static constexpr int kDescriptionTag = 201;
  static constexpr int kTimeTag = 200;  // in the clock box

  // What the completion of the screen's exit timeline does.
  enum class Pending { None, Pop, PopToRoot };

  static const tavlo2::LayoutContract& contract();
  // Over the header node of owner's layout; null without a node.
  static engine::RefPtr<viPanelHeader> createWithNode(engine::Node* node, QenUIViewController* owner);

  void setLblDescription(const std::string& text);
  void setbtnBackHidden(bool hidden);
  void setbtnExitHidden(bool hidden);
  // Shows the clock box with the time of day, kept current while the header lives.
  void ShowClock();

  // The buttons' actions.
  void btnBackClick();
  void btnExitClick();

  Pending pending() const { return pending_; }
  // The screen timeline the header left through; "" before, or when it popped at once.
  const std::string& leavingThrough() const { return leavingThrough_; }
  QenUIButton* getBackButton() const { return back_; }
  QenUIButton* getExitButton() const { return exit_; }

  // "%H:%M".
  static std::string clockText(const std::tm& time);

 protected:
  viPanelHeader() = default;
  ~viPanelHeader() override;

 private:
  void build(engine::Node* node, QenUIViewController* owner);
  bool hasScreenTimeline(const std::string& name) const;
  // Runs the in-match outro: "outroMain1" while the play phase lasts, else "outroEndgame".
  void gameOutro();
  // Runs timeline on the screen and acts on pending_ when it completes; at once when the
  // screen lacks it.
  void leaveThrough(const std::string& timeline);
  void screenTimelineCompleted();
  void finish();
  void refreshClock();

  QenUIViewController* owner_ = nullptr;
  QenUIButton* exit_ = nullptr;
  QenUIButton* back_ = nullptr;
  QenUILabel* description_ = nullptr;
  engine::Node* clockBox_ = nullptr;
  QenUILabel* time_ = nullptr;
  Pending pending_ = Pending::None;
  std::string leavingThrough_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
