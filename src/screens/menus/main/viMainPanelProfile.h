#pragma once

#include "engine/Node.h"
#include "ui/DesignerView.h"
#include "ui/events/EventProcessor.h"

class QenUIButton;
class QenUILabel;
class viPaneLevel;
class viPanelAvatar;

// The main menu's profile panel over a node of the menu's layout: the profile button, nick,
// level badge, experience bar, stars, gems and avatar. Refreshes itself whenever a
// "ValuableSave" reply brings new balances.
class viMainPanelProfile : public engine::Node, public tavlo2::DesignerView {
 public:
  static constexpr int kButtonTag = 701;
  static constexpr int kBarFrameTag = 101;
  static constexpr int kBarTag = 100;
  static constexpr int kOrnamentTags[] = {103, 102};
  static constexpr int kLevelTag = 104;
  static constexpr int kAvatarTag = 105;
  static constexpr int kNickTag = 200;
  static constexpr int kCaptionTag = 202;  // keeps the text the layout gives it
  static constexpr int kStarsTag = 204;
  static constexpr int kGemsTag = 205;
  // Nicks longer than this many bytes get a smaller font.
  static constexpr std::size_t kLongNickBytes = 14;
  static constexpr float kLongNickShrink = 4;
  static constexpr float kBarDelay = 0.3f;
  static constexpr float kBarDuration = 1.0f;
  static constexpr int kBarActionTag = 0xBA5;

  static engine::RefPtr<viMainPanelProfile> createWithNode(engine::Node* node);
  static const tavlo2::LayoutContract& contract();

  void Refresh();
  // Target width of the bar for the user's experience: the frame's share, at least the
  // bar's height.
  float experienceBarWidth() const;

  QenUIButton* getButton() const { return button; }
  QenUILabel* getNickLabel() const { return nick; }
  engine::Node* getBar() const { return bar; }

 protected:
  viMainPanelProfile() = default;
  void build();
  void SetExperienceBar(bool animated);
  // The layout's nick size, 4 points less for a nick longer than 14 bytes.
  void FitNick();

 private:
  tavlo2::PerInstanceEvents events;
  QenUIButton* button = nullptr;
  engine::Node* barFrame = nullptr;
  engine::Node* bar = nullptr;
  QenUILabel* nick = nullptr;
  QenUILabel* stars = nullptr;
  QenUILabel* gems = nullptr;
  float designedNickSize = 0;
  engine::RefPtr<viPaneLevel> level;
  engine::RefPtr<viPanelAvatar> avatar;
};
