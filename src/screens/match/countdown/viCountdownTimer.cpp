/*
 * Draws the countdown's seconds and its shrinking ring. createWithNode picks the look of the
 * current mode and CreateMask swaps that mode's picture for a ring; each setTime call then updates
 * the label, chooses between "counting" and "pulse" and sweeps the ring on from lastPercent.
 */
#include "screens/match/countdown/viCountdownTimer.h"

#include <cmath>

#include "app/HChildOrder.h"
#include "engine/Create.h"
#include "engine/Sprite.h"
#include "match/GameManager.h"
#include "screens/match/panels/RingSweep.h"
#include "text/C.h"
#include "ui/QenUILabel.h"
#include "ui/TimelineAccess.h"

namespace {
constexpr int kSweepActionTag = 4107;
}

const tavlo2::LayoutContract& viCountdownTimer::contract() {
  static const tavlo2::LayoutContract timer{
      "", {{kLookTag}, {101}, {102}, {103}, {104}, {kTimeTag}}, {"counting", "pulse"}};
  return timer;
}

engine::RefPtr<viCountdownTimer> viCountdownTimer::createWithNode(engine::Node* node) {
  if (!node) return nullptr;
  engine::RefPtr<viCountdownTimer> timer = engine::createRef<viCountdownTimer>();
  timer->wrap(node, &contract(), "countdown timer " + node->getName());
  timer->checkTimelines(node, contract(), {});
  H::AssignZOrder(node);
  timer->timeLabel = timer->bind<QenUILabel>({kTimeTag});
  timer->look = timer->bind({kLookTag});
  timer->lastPercent = 100;
  static const char* const kLooks[] = {"classic", "rational", "idealist", "survivor"};
  int mode = static_cast<int>(GameManager::getInstance()->getGameType());
  // An unknown mode gets the first look and ring rather than an index outside the table.
  if (mode < 1 || mode > 4) mode = 1;
  tavlo2::timeline::run(timer->look, kLooks[mode - 1]);
  for (int m = 1; m <= 4; ++m) {
    if (m == mode) continue;
    if (engine::Node* other = timer->bind({kFirstRingTag + m - 1})) other->setVisible(false);
  }
  timer->CreateMask(kFirstRingTag + mode - 1);
  timer->listenForCompletion();
  return timer;
}

void viCountdownTimer::CreateMask(int tag) {
  auto* picture = bind<engine::Sprite>({tag});
  if (!picture || !getNode()) return;
  if (ring && ring->getParent()) ring->removeFromParent();
  ring = makeRingFrom(*picture);
  // Begins where the last sweep was heading, or full at 100 for a new timer.
  ring->setPercentage(lastPercent);
  getNode()->addChild(ring.get(), picture->getLocalZOrder());
  // Removed last, since the ring needs its image and z-order first.
  picture->removeFromParent();
}

void viCountdownTimer::setTime(double time, double full, int kind) {
  if (timeLabel) timeLabel->setString(C::CSFI(static_cast<int>(std::trunc(time))));
  // At 10.9 the label already reads 10 and the pulse begins. The running timeline is checked
  // because calls come many times a second and would keep restarting it.
  if (kind == 1 && time < 11) {
    if (runningAnimation() != "pulse") StartPulse();
  } else if (runningAnimation() != "counting") {
    StartCounting();
  }
  setMask(time, full);
}

void viCountdownTimer::setMask(double time, double full) {
  // 65 of 95 seconds gives 68.4 - 1, about 67.4 percent.
  auto b = static_cast<float>(time / full * 100 - 1);
  // When time jumps up, as in a new window, the ring goes straight to the higher value instead of
  // sweeping backwards.
  if (b > lastPercent) lastPercent = b;
  if (b < 0.5f) b = 0;
  if (ring) {
    // Only one sweep may run, or two would set the ring's percentage at once.
    ring->stopActionByTag(kSweepActionTag);
    engine::RefPtr<RingSweep> sweep = RingSweep::create(kSweep, lastPercent, b);
    sweep->setTag(kSweepActionTag);
    ring->runAction(sweep);
  }
  lastPercent = b;
}

void viCountdownTimer::StartCounting() { runAnimation("counting"); }

void viCountdownTimer::StartPulse() { runAnimation("pulse"); }
