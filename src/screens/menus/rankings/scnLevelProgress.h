#pragma once

#include "engine/Ref.h"
#include "engine/Scene.h"
#include "ui/QenUIVCWithHeader.h"

#include "screens/menus/rankings/viLevelProgressPanelTable.h"
#include "screens/menus/shop/viPanelShop.h"

// The levels around the player's: one row per level from 1 to three above his own, each with
// its XP threshold and benefits, and his balances above the table.
class scnLevelProgress : public QenUIVCWithHeader {
 public:
  static constexpr int kTableTag = 501;
  static constexpr int kBalanceTag = 503;

  static engine::RefPtr<engine::Scene> scene() { return sceneWith<scnLevelProgress>(); }
  static const tavlo2::LayoutContract& contract();

  void FirstInit() override;
  void SetData() override;

  viLevelProgressPanelTable* getTable() const { return table.get(); }
  viPanelShop* getShopPanel() const { return shopPanel.get(); }

 protected:
  scnLevelProgress() = default;

  engine::RefPtr<viLevelProgressPanelTable> table;
  engine::RefPtr<viPanelShop> shopPanel;
};
