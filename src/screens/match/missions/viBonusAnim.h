#pragma once

#include <cstdint>

#include "engine/Node.h"
#include "ui/events/TouchProxy.h"

// The star and gem reward animations, drawn above every scene on the platform's overlay
// node. Both overlay trees come from the layout "panel_particle" (one copy each), loaded on
// first use and kept for the rest of the run: its root runs "star" or "gem"; the star
// reward (child 101) plays "min", "mid" or "max", the gem reward (child 100) "max"; label
// 200 of each shows the amount.
//
// One overlay shows at a time. The keeper of the overlay lives from the show until its look
// completes; a new show replaces (and releases) the keeper before it.
class viBonusAnim : public engine::Node, public tavlo2::TouchProxy {
 public:
  static constexpr int kStarRewardTag = 101;
  static constexpr int kGemRewardTag = 100;
  static constexpr int kAmountTag = 200;
  static constexpr int kMinStars = 5;   // up to this: "min"
  static constexpr int kMidStars = 25;  // up to this: "mid"; above: "max"
  static constexpr float kGemSoundDelay = 0.5f;

  static void ShowStarAnim(int stars);
  static void ShowGemAnim(int gems);
  // A new keeper (the caller's reference).
  static engine::RefPtr<viBonusAnim> create();

  void AnimCallBack();
  void PlayGemSound();
  void PlayStarSound();
  void registerListenerFunctions() override {}

  // The overlay trees (null until first shown).
  static engine::Node* starOverlay();
  static engine::Node* gemOverlay();
  // The keeper of the overlay on show, or null.
  static viBonusAnim* current();
  // The look a star reward plays.
  static const char* starLook(int stars);

  // The reward node whose timeline's completion ends the animation.
  engine::Node* timeline = nullptr;

 protected:
  viBonusAnim() = default;

 private:
  static viBonusAnim* show(engine::Node* overlay, const char* overlayLook, int rewardTag, int amount,
                           const char* look);
  uint64_t serial_ = 0;
};
