#pragma once

#include "engine/Ref.h"
#include "engine/Scene.h"
#include "screens/menus/shop/viPanelShop.h"
#include "ui/QenUIViewController.h"

class QenUIButton;
class QenUILabel;

// The shop's first screen (16), from the main menu's shop button: the way to the avatar list
// and to the extras list, the balances, the logo, its own title and back button.
class scnProductType : public QenUIViewController {
 public:
  static constexpr int kTitleTag = 200;
  static constexpr int kBalanceTag = 501;
  static constexpr int kExtrasTag = 701;
  static constexpr int kAvatarsTag = 702;
  static constexpr int kBackTag = 705;
  // The entry buttons' captions share one font size, at most this.
  static constexpr float kLargestEntryFontSize = 120;

  static engine::RefPtr<engine::Scene> scene() { return sceneWith<scnProductType>(); }
  static const tavlo2::LayoutContract& contract();

  void FirstInit() override;
  void SetData() override;
  void AnimationHandler() override;
  void btnBackClick();

  QenUIButton* getAvatarsButton() const { return avatars_; }
  QenUIButton* getExtrasButton() const { return extras_; }

 protected:
  scnProductType() = default;

 private:
  engine::RefPtr<viPanelShop> balances_;
  QenUIButton* extras_ = nullptr;
  QenUIButton* avatars_ = nullptr;
  QenUIButton* back_ = nullptr;
  QenUILabel* title_ = nullptr;
};
