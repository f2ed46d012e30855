#pragma once

#include "engine/Scene.h"
#include "screens/menus/nick/viProfilePanelSettings.h"
#include "screens/menus/profile/viProfilePanelMain.h"
#include "screens/menus/shop/viPanelShop.h"
#include "ui/QenUIVCWithHeader.h"
#include "ui/XTLayer.h"

class QenUIButton;

// The player's own page (screen 10, wooden): the profile page, the settings drawer that a
// button or a horizontal swipe slides over it, and the balances. A new screen each time.
class scnProfile : public XTLayer<QenUIVCWithHeader> {
 public:
  static constexpr int kDrawerTag = 500, kMainTag = 501, kShopTag = 503, kSettingsTag = 700;
  // Whether the drawer is out.
  static bool isSettingsOpen;

  static engine::RefPtr<engine::Scene> scene();
  static const tavlo2::LayoutContract& contract();

  bool init() override;
  void FirstInit() override;
  void SetData() override;
  void onEnter() override;
  void onExit() override;
  void AnimationHandler() override;

  void btnProfileSettingsClick();
  void xtSwipeGesture(int direction, float distance, float speed) override;
  // "before-exit": the next entry runs "intro" again.
  void Clear();

  viProfilePanelMain* getMainPanel() const { return mainPanel.get(); }
  viProfilePanelSettings* getDrawer() const { return drawer.get(); }
  viPanelShop* getShopPanel() const { return shopPanel.get(); }

 protected:
  scnProfile() = default;
  ~scnProfile() override;

 private:
  void openDrawer();
  void closeDrawer();

  engine::RefPtr<viProfilePanelMain> mainPanel;
  engine::RefPtr<viProfilePanelSettings> drawer;
  QenUIButton* settingsButton = nullptr;
  engine::RefPtr<viPanelShop> shopPanel;
};
