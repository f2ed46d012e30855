#pragma once

#include "engine/Ref.h"
#include "engine/Scene.h"
#include "screens/menus/shop/viListExtrasPanelTable.h"
#include "screens/menus/shop/viPanelShop.h"
#include "ui/QenUIVCWithHeader.h"

// The extras list (screen 17): star packs for gems and adverts that pay gems or stars. It
// leaves H::isWooden as it finds it.
class scnListExtras : public QenUIVCWithHeader {
 public:
  static constexpr int kListTag = 501;
  static constexpr int kBalanceTag = 503;

  static engine::RefPtr<engine::Scene> scene() { return sceneWith<scnListExtras>(); }
  static const tavlo2::LayoutContract& contract();

  void FirstInit() override;
  void SetData() override;

  viListExtrasPanelTable* getList() const { return list_.get(); }

 protected:
  scnListExtras() = default;

 private:
  engine::RefPtr<viListExtrasPanelTable> list_;
  engine::RefPtr<viPanelShop> balances_;
};
