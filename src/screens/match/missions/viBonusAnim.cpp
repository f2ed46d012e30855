/*
 * Plays a reward overlay through one path: both public shows load their layout tree, then hand it
 * to `show`, which starts the looks and installs a keeper. The keeper's serial ties later
 * callbacks to the show that set them up. When the reward's timeline completes, the callback takes
 * the overlay off the director and lets the keeper go, while the trees stay loaded for the next
 * show.
 */
#include "screens/match/missions/viBonusAnim.h"

#include <string>

#include "app/HLayout.h"
#include "economy/ScoreCardManager.h"
#include "engine/CallFunc.h"
#include "engine/CompositeActions.h"
#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/IntervalActions.h"
#include "engine/ProcessSlot.h"
#include "engine/layout/TimelineManager.h"
#include "sound/SoundManager.h"
#include "ui/QenUILabel.h"
#include "ui/TimelineAccess.h"

namespace {

engine::ProcessSlot<engine::RefPtr<engine::Node>> starTree;
engine::ProcessSlot<engine::RefPtr<engine::Node>> gemTree;
// The one keeper of the overlay on show.
engine::ProcessSlot<engine::RefPtr<viBonusAnim>> keeper;
// Serials tell a completion of a replaced keeper from the current one's.
engine::ProcessSlot<uint64_t> serials;

// The tree is read only while the slot is empty, so a read that gave null is tried again at the
// next show.
engine::Node* loaded(engine::ProcessSlot<engine::RefPtr<engine::Node>>& tree) {
  if (!tree.get()) tree = H::readFile("panel_particle");
  return tree.get().get();
}

}  // namespace

engine::Node* viBonusAnim::starOverlay() { return starTree.get().get(); }

engine::Node* viBonusAnim::gemOverlay() { return gemTree.get().get(); }

viBonusAnim* viBonusAnim::current() { return keeper.get().get(); }

engine::RefPtr<viBonusAnim> viBonusAnim::create() {
  engine::RefPtr<viBonusAnim> made = engine::createRef<viBonusAnim>();
  if (!made) return nullptr;
  made->serial_ = ++serials.get();
  return made;
}

// Both limits are inclusive: 5 stars play "min", 6 and 25 play "mid", 26 plays "max".
const char* viBonusAnim::starLook(int stars) {
  if (stars <= kMinStars) return "min";
  if (stars <= kMidStars) return "mid";
  return "max";
}

viBonusAnim* viBonusAnim::show(engine::Node* overlay, const char* overlayLook, int rewardTag, int amount,
                               const char* look) {
  engine::RefPtr<viBonusAnim> k = create();
  if (!k || !overlay) return nullptr;
  // A repeated show of the same tree first drops what the earlier one left running on it, such as
  // the delayed gem sound.
  overlay->stopAllActions();
  tavlo2::timeline::run(overlay, overlayLook);
  engine::Node* reward = overlay->getChildByTag(rewardTag);
  if (reward) {
    reward->stopAllActions();
    k->timeline = reward;
    const uint64_t serial = k->serial_;
    // A replaced keeper is gone: only the current one may end the overlay.
    tavlo2::timeline::setCompletion(reward, [serial] {
      if (viBonusAnim* now = current(); now && now->serial_ == serial) now->AnimCallBack();
    });
    if (auto* label = QenUILabel::LabelCreateWithNode(reward->getChildByTag(kAmountTag)))
      label->setString(std::to_string(amount));
  }
  // Holding the new keeper releases the one it replaces.
  keeper = k;
  engine::Director* director = engine::Director::getInstance();
  if (director->getNotificationNode() != overlay)
    director->setNotificationNode(engine::RefPtr<engine::Node>(overlay));
  // The reward's look starts last, when the completion is set and the new keeper is already
  // current; otherwise the serial check could turn its completion away.
  if (reward) tavlo2::timeline::run(reward, look);
  return k.get();
}

void viBonusAnim::ShowStarAnim(int stars) {
  viBonusAnim* k = show(loaded(starTree), "star", kStarRewardTag, stars, starLook(stars));
  if (k) k->PlayStarSound();
}

void viBonusAnim::ShowGemAnim(int gems) {
  ScoreCardManager::getInstance()->ProcessGemEarned();
  engine::Node* overlay = loaded(gemTree);
  viBonusAnim* k = show(overlay, "gem", kGemRewardTag, gems, "max");
  if (!k) return;
  // A star show within the half second leaves this sequence running on the gem tree, so the serial
  // decides whether the sound still belongs to the overlay on show.
  const uint64_t serial = k->serial_;
  overlay->runAction(
      engine::Sequence::create(engine::DelayTime::create(kGemSoundDelay), engine::CallFunc::create([serial] {
                                 if (viBonusAnim* now = current(); now && now->serial_ == serial)
                                   now->PlayGemSound();
                               })));
}

void viBonusAnim::AnimCallBack() {
  engine::RefPtr<viBonusAnim> self(this);  // the slot may hold the last reference
  engine::Director::getInstance()->setNotificationNode(nullptr);
  if (keeper.get().get() == this) keeper.reset();
}

void viBonusAnim::PlayGemSound() { SoundManager::getInstance()->playEffect("gem"); }

void viBonusAnim::PlayStarSound() { SoundManager::getInstance()->playEffect("starParticle"); }
