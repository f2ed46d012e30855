#pragma once

#include "engine/Node.h"
#include "engine/ProgressTimer.h"
#include "ui/DesignerView.h"

class QenUILabel;

// The countdown screen's timer, laid out like the in-game one: the seconds until the
// player's window opens (201), the mode's look (the timeline of child 100) and a ring made
// from the mode's ring picture (101-104). Rises jump, falls glide; the last ten seconds
// pulse.
class viCountdownTimer : public engine::Node, public tavlo2::DesignerView {
 public:
  static constexpr int kLookTag = 100;
  static constexpr int kFirstRingTag = 101;
  static constexpr int kTimeTag = 201;
  static constexpr float kSweep = 0.09f;

  static const tavlo2::LayoutContract& contract();
  static engine::RefPtr<viCountdownTimer> createWithNode(engine::Node* node);

  void setTime(double time, double full, int kind);
  void setMask(double time, double full);
  void StartCounting();
  void StartPulse();
  // The ring from picture `tag`, which leaves the layout.
  void CreateMask(int tag);
  void AnimationHandler() override {}

  engine::ProgressTimer* getRing() const { return ring.get(); }
  float getLastPercent() const { return lastPercent; }
  QenUILabel* getTimeLabel() const { return timeLabel; }

 protected:
  viCountdownTimer() = default;

 private:
  QenUILabel* timeLabel = nullptr;
  engine::Node* look = nullptr;
  engine::RefPtr<engine::ProgressTimer> ring;
  float lastPercent = 100;
};
