#pragma once

#include "engine/Node.h"
#include "ui/DesignerView.h"
#include "ui/events/EventProcessor.h"

class QenUILabel;
class viPanelAvatar;
class viPanelSmallAvatar;

// The player's strip at the bottom of the game screen (child 506): nick, level, stars,
// gems, avatar and the experience bar of the level. At the end of a match it counts the
// stars up, fills the bar (across a level-up), shows the level-up pop-up and saves the
// match's stars and gems.
class viGamePanelFooter : public engine::Node, public tavlo2::DesignerView {
 public:
  static constexpr int kNickTag = 200;
  static constexpr int kStarsTag = 204;
  static constexpr int kGemsTag = 205;
  static constexpr int kBarTag = 101;
  static constexpr int kBarFillTag = 100;
  static constexpr int kGlowStartTag = 102;
  static constexpr int kGlowEndTag = 103;
  static constexpr int kLevelTag = 104;
  static constexpr int kLevelLabelTag = 200;
  static constexpr int kAvatarTag = 105;
  static constexpr int kSparkleTag = 106;
  static constexpr int kEmitterTag = 100;
  // Input goes off this long after a star gain, and on again at kStarUnlock.
  static constexpr float kStarLock = 2.0f;
  static constexpr float kStarUnlock = 5.0f;
  static constexpr float kCountUpDelay = 3.0f;
  static constexpr float kCountUpTime = 2.0f;
  static constexpr float kXPUnlock = 2.0f;
  static constexpr float kLevelUpUnlock = 3.3f;
  static constexpr float kLevelPopupDelay = 3.5f;
  // Screens of this type show the avatar display instead of the small avatar.
  static constexpr int kDisplayScreenType = 3;
  static constexpr float kDisplayScale = 0.19f;

  static const tavlo2::LayoutContract& contract();
  static engine::RefPtr<viGamePanelFooter> createWithNode(engine::Node* node);
  ~viGamePanelFooter() override;

  engine::Node* getNode() const override { return tavlo2::DesignerView::getNode(); }
  void FirstInit();
  void initLabels();

  void SetData();
  void AddStar(int stars);
  void AddXP(int xp);
  void AddBoth(int stars);
  void AddBothFailed();
  void SetTempGemCount();
  void ShowlevelPopup();
  void AddNoTouch();
  void RemoveNoTouch();
  void showXPstars();
  void hideXPstars();

  // One of the two, by the screen type.
  viPanelAvatar* getAvatar() const { return avatar_.get(); }
  viPanelSmallAvatar* getSmallAvatar() const { return smallAvatar_.get(); }
  // Whether a star gain holds input off (from the gain until its unlock).
  bool starLockHeld() const { return starLock_; }

 protected:
  viGamePanelFooter() = default;

 private:
  void setLevelShown(int level);
  // The bar's full width: the content width of child 101.
  float barWidth() const;

  tavlo2::PerInstanceEvents events_;
  tavlo2::PerInstanceEvents saveEvents_;
  QenUILabel* nick_ = nullptr;
  QenUILabel* stars_ = nullptr;
  QenUILabel* gems_ = nullptr;
  engine::Node* bar_ = nullptr;
  engine::Node* fill_ = nullptr;
  engine::Node* level_ = nullptr;
  engine::Node* sparkle_ = nullptr;
  engine::RefPtr<viPanelAvatar> avatar_;
  engine::RefPtr<viPanelSmallAvatar> smallAvatar_;
  bool starLock_ = false;
};
