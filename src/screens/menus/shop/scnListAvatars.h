#pragma once

#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "screens/menus/shop/viAvatarMain.h"
#include "screens/menus/shop/viPanelShop.h"
#include "ui/QenUIVCWithHeader.h"

// The avatar list (screen 18): the avatar grid in a vertical scroll view, the balances and
// the header. Opening an avatar's detail runs "reoutro" first; coming back runs "reintro".
class scnListAvatars : public QenUIVCWithHeader {
 public:
  static constexpr int kScrollPlaceTag = 88;
  static constexpr int kGridTag = 500;
  static constexpr int kBalanceTag = 501;
  static constexpr int kScrollTag = 888;

  static engine::RefPtr<engine::Scene> scene() { return sceneWith<scnListAvatars>(); }
  static const tavlo2::LayoutContract& contract();

  void FirstInit() override;
  void SetData() override;
  void onEnter() override;

  viAvatarMain* getGrid() const { return grid_.get(); }
  engine::ScrollView* getScrollView() const { return scroll_.get(); }

 protected:
  scnListAvatars() = default;

 private:
  engine::RefPtr<engine::ScrollView> scroll_;
  engine::RefPtr<viAvatarMain> grid_;
  engine::RefPtr<viPanelShop> balances_;
};
