#pragma once

#include <array>

#include "engine/Node.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "ui/DesignerView.h"
#include "ui/events/EventProcessor.h"

class QenUILabel;

// The in-game timer (game panel child 106): the time of the play phase (or, in Survival
// mode, the player's own Survival time) over a ring that shrinks with the window's play
// time. Children 100 and 107 take the mode's look; the ring pictures 101-104 (per mode)
// and 105 (end of play) are taken out of the layout and one of them is shown as the ring.
// In Survival mode it keeps the streak: +1 at each end of play with time left, 0 at a
// time-out.
class viGameCountdownTimer : public engine::Node, public tavlo2::DesignerView {
 public:
  static constexpr int kDiscTag = 100;
  static constexpr int kFaceTag = 107;
  static constexpr int kFirstRingTag = 101;  // 101-104 by mode, 105 the end of play
  static constexpr int kEndRingTag = 105;
  static constexpr int kTimeTag = 201;
  static constexpr int kExtraTag = 202;
  // How long the ring takes to reach a new share.
  static constexpr float kSweep = 0.09f;

  // Refresh kinds of the game screen.
  static constexpr int kNewPhase = 0;
  static constexpr int kUpdate = 1;
  static constexpr int kSurvivalTimeOut = 2;
  static constexpr int kEndOfPlay = 5;

  static const tavlo2::LayoutContract& contract();
  static engine::RefPtr<viGameCountdownTimer> createWithNode(engine::Node* node);

  void FirstInit();
  void setTime(double shown, double full, int kind, double survivalLeft);
  void setTime(double shown, double full, int kind) { setTime(shown, full, kind, -1); }
  virtual void setMask(double time, double full);
  void CreateMask();
  void CreateEndGameMask();
  void CreateSurvivorGameMask();
  void longestWordFound();
  // The final value of the match, on a timer the result panel reuses.
  void setResult();

  engine::ProgressTimer* getRing() const { return ring.get(); }
  float getLastPercent() const { return lastPercent; }
  double getShownTime() const { return shownTime; }
  QenUILabel* getTimeLabel() const { return timeLabel; }
  QenUILabel* getExtraLabel() const { return extraLabel; }

 protected:
  viGameCountdownTimer() = default;

 private:
  void useRing(int pictureTag);
  void runLooks(const char* timeline);
  void showIdealistTime();

  tavlo2::PerInstanceEvents events;
  engine::Node* disc = nullptr;
  engine::Node* face = nullptr;
  QenUILabel* timeLabel = nullptr;
  QenUILabel* extraLabel = nullptr;
  std::array<engine::RefPtr<engine::Sprite>, 5> pictures;
  std::array<int, 5> pictureZ{};
  engine::RefPtr<engine::ProgressTimer> ring;
  float lastPercent = 100;
  double shownTime = 0;
};
