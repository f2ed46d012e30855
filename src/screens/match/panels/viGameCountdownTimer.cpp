/*
 * Shows a time as a number and as a ring. createWithNode takes the ring pictures out of the
 * layout; each setTime then updates the number, lets the refresh kind swap look and ring, and ends
 * in setMask, which sweeps the ring to its new share. lastPercent outlives a replaced ring, so the
 * new one continues from the share the old one was heading for. The Survival streak lives in the
 * game manager, not here.
 */
#include "screens/match/panels/viGameCountdownTimer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Create.h"
#include "match/GameManager.h"
#include "screens/match/panels/RingSweep.h"
#include "text/C.h"
#include "ui/QenUILabel.h"
#include "ui/TimelineAccess.h"
#include "ui/events/Events.h"

namespace {
// Tag of the action that sweeps the ring.
constexpr int kSweepActionTag = 4106;

GameManager& manager() { return *GameManager::getInstance(); }
gameType mode() { return manager().getGameType(); }
}  // namespace

const tavlo2::LayoutContract& viGameCountdownTimer::contract() {
  static const tavlo2::LayoutContract timer{
      "", {{kDiscTag}, {kFaceTag}, {101}, {102}, {103}, {104}, {105}, {kTimeTag}, {kExtraTag}}, {"counting"}};
  return timer;
}

engine::RefPtr<viGameCountdownTimer> viGameCountdownTimer::createWithNode(engine::Node* node) {
  if (!node) return nullptr;
  engine::RefPtr<viGameCountdownTimer> timer = engine::createRef<viGameCountdownTimer>();
  timer->wrap(node, &contract(), "in-game timer " + node->getName());
  timer->checkTimelines(node, contract(), {});
  timer->runAnimation("counting");
  timer->FirstInit();
  return timer;
}

void viGameCountdownTimer::FirstInit() {
  disc = bind({kDiscTag});
  face = bind({kFaceTag});
  timeLabel = bind<QenUILabel>({kTimeTag});
  extraLabel = bind<QenUILabel>({kExtraTag});
  // The ring pictures leave the tree: one of them at a time is shown as the ring.
  for (int i = 0; i < 5; ++i) {
    auto* picture = bind<engine::Sprite>({kFirstRingTag + i});
    if (!picture) continue;
    pictures[static_cast<std::size_t>(i)] = picture;
    pictureZ[static_cast<std::size_t>(i)] = picture->getLocalZOrder();
    // The reference stored in pictures keeps the sprite alive once its parent lets go, so it has
    // to be stored before this call.
    picture->removeFromParent(false);
  }
  lastPercent = 100;
  events.on(tavlo2::ev::kLongestFound, [this] { longestWordFound(); });
}

void viGameCountdownTimer::setTime(double shown, double full, int kind, double survivalLeft) {
  // -1 means there is no Survival time of the player's own. Any other value replaces the shown
  // time and is kept in the manager, even when negative.
  if (survivalLeft == -1) {
    shownTime = shown;
  } else {
    manager().survivalCarry = survivalLeft;
    shownTime = survivalLeft;
  }
  // A Survival time that has run out keeps showing 0, not the seconds since.
  if (timeLabel) timeLabel->setString(C::CSFI(static_cast<int>(std::max(0.0, std::trunc(shownTime)))));
  switch (kind) {
    case kNewPhase:
      CreateMask();
      if (ring) ring->stopAllActions();
      break;
    case kSurvivalTimeOut:
      CreateSurvivorGameMask();
      break;
    case kEndOfPlay:
      CreateEndGameMask();
      break;
    default:
      break;
  }
  setMask(shown, full);
}

void viGameCountdownTimer::setMask(double time, double full) {
  // Once the ring's share is 0, times under 4 no longer move it; it takes a time of 4 or more to
  // fill it again.
  if (lastPercent == 0 && time < 4) return;
  auto b = static_cast<float>(time / full * 100);
  // Written as a negated range so that NaN, as from 0 / 0, is turned away along with shares
  // outside 0 to 100.
  if (!(b <= 100 && b >= 0)) return;
  // The last second can close the ring early: 0.9 of 30 is 3 percent and becomes 0, while 0.9 of
  // 10 is 9 percent and stays.
  if (b < 5 && time < 1) b = 0;
  if (ring) {
    // Two sweeps at once would both set the percentage. The new one starts from the previous
    // target, even if the ring had not got there yet.
    ring->stopActionByTag(kSweepActionTag);
    engine::RefPtr<RingSweep> sweep = RingSweep::create(kSweep, lastPercent, b);
    sweep->setTag(kSweepActionTag);
    ring->runAction(sweep);
  }
  lastPercent = b;
}

void viGameCountdownTimer::useRing(int pictureTag) {
  if (ring && ring->getParent()) ring->removeFromParent();
  ring = nullptr;
  // A tag below 101 wraps round to a huge unsigned value, so the one size check rejects both ends.
  const auto slot = static_cast<std::size_t>(pictureTag - kFirstRingTag);
  if (slot >= pictures.size() || !pictures[slot] || !getNode()) return;
  ring = makeRingFrom(*pictures[slot]);
  ring->setPercentage(lastPercent);
  getNode()->addChild(ring.get(), pictureZ[slot]);
}

void viGameCountdownTimer::runLooks(const char* timeline) {
  tavlo2::timeline::run(disc, timeline);
  tavlo2::timeline::run(face, timeline);
}

void viGameCountdownTimer::CreateMask() {
  if (extraLabel) extraLabel->setVisible(false);
  switch (mode()) {
    case gameType::Survival:
      if (QenGameInfo* info = manager().getGameInfo()) info->setSurvivalFrozen(false);
      if (extraLabel) {
        extraLabel->setString(C::CSFI(manager().survivalScore));
        extraLabel->setVisible(true);
      }
      runLooks("survivor");
      useRing(104);
      break;
    case gameType::Rational:
      runLooks("rational");
      useRing(102);
      break;
    case gameType::Idealist:
      runLooks("idealist");
      useRing(103);
      break;
    default:
      runLooks("classic");
      useRing(101);
      break;
  }
}

void viGameCountdownTimer::CreateEndGameMask() {
  if (mode() == gameType::Survival) {
    QenGameInfo* info = manager().getGameInfo();
    // A frozen Survival game has already timed out, so it neither adds to the streak nor changes
    // the look until CreateMask unfreezes it.
    if (info && info->isSurvivalFrozen()) return;
    manager().survivalScore += 1;
    if (extraLabel) extraLabel->setString(C::CSFI(manager().survivalScore));
  }
  const bool plus = mode() == gameType::Idealist || mode() == gameType::Survival;
  runLooks(plus ? "plusoff" : "off");
  useRing(kEndRingTag);
}

void viGameCountdownTimer::CreateSurvivorGameMask() {
  // This must run before the freeze is set, or its early return would skip the look and the ring.
  // The point it adds to the streak is wiped just below.
  CreateEndGameMask();
  if (QenGameInfo* info = manager().getGameInfo()) info->setSurvivalFrozen(true);
  manager().survivalScore = 0;
  manager().survivalCarry = 0;
  if (extraLabel) extraLabel->setString("0");
}

void viGameCountdownTimer::showIdealistTime() {
  Game* game = manager().getGame();
  if (!extraLabel || !game) return;
  std::string text = C::CSFDWP(game->idealistScore / 1000.0);
  std::replace(text.begin(), text.end(), '.', '"');
  extraLabel->setString(text);
  extraLabel->setVisible(true);
}

void viGameCountdownTimer::longestWordFound() {
  if (mode() == gameType::Idealist) showIdealistTime();
}

void viGameCountdownTimer::setResult() {
  if (extraLabel) extraLabel->setVisible(false);
  switch (mode()) {
    case gameType::Survival:
      if (extraLabel) {
        extraLabel->setString(C::CSFI(manager().survivalScore));
        extraLabel->setVisible(true);
      }
      runLooks("plusoff");
      break;
    case gameType::Idealist: {
      Game* game = manager().getGame();
      // A score at or above kIdealistNotFound stands for no time, and the label stays hidden.
      if (game && game->idealistScore < Game::kIdealistNotFound) showIdealistTime();
      runLooks("plusoff");
      break;
    }
    default:
      runLooks("off");
      break;
  }
  useRing(kEndRingTag);
}
