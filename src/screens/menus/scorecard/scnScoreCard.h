#pragma once

#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "ui/QenUIVCWithHeader.h"

#include "screens/menus/scorecard/viScoreCardMain.h"
#include "screens/menus/shop/viPanelShop.h"

// The player's lifetime statistics on one long sheet that scrolls vertically, with his
// balances above it. Built anew for every visit; nothing on it can be changed.
class scnScoreCard : public QenUIVCWithHeader {
 public:
  static constexpr int kSheetTag = 500;
  static constexpr int kAreaTag = 88;
  static constexpr int kScrollTag = 888;
  static constexpr int kBalanceTag = 503;

  static engine::RefPtr<engine::Scene> scene() { return sceneWith<scnScoreCard>(); }
  static const tavlo2::LayoutContract& contract();

  void FirstInit() override;
  void SetData() override;
  void setLocalization();

  viScoreCardMain* getMainPanel() const { return mainPanel.get(); }
  engine::ScrollView* getScrollView() const { return scrollView; }

 protected:
  scnScoreCard() = default;

  engine::RefPtr<viScoreCardMain> mainPanel;
  engine::RefPtr<viPanelShop> shopPanel;
  engine::ScrollView* scrollView = nullptr;  // held by the layout root
};
