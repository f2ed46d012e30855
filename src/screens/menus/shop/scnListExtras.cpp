/*
 * Builds the extras screen from its layout, with the balance panel and the product table set on
 * nodes the layout provides, and fills in the header text and the balances when SetData runs.
 */
#include "screens/menus/shop/scnListExtras.h"

#include "app/HostBridge.h"
#include "screens/menus/shop/viListExtrasPanelTable.h"
#include "screens/menus/shop/viPanelShop.h"
#include "text/Localization.h"
#include "ui/events/GameCodes.h"

const tavlo2::LayoutContract& scnListExtras::contract() {
  static const tavlo2::LayoutContract extras{
      "17_listextras", {{kHeaderTag}, {kBalanceTag}, {kListTag}}, {"intro"}};
  return extras;
}

void scnListExtras::FirstInit() {
  loadLayout(contract());
  InitHeader();
  screenId = tavlo2::screenId::scnListExtras;
  balances_ = viPanelShop::createWithNode(bind({kBalanceTag}));
  if (balances_) balances_->runAnimation("nobuttun");
  // The table gets its products here, once; SetData does not hand them over again.
  list_ = viListExtrasPanelTable::createWithNode(bind({kListTag}), viListExtrasPanelTable::extrasProducts(),
                                                 this);
}

void scnListExtras::SetData() {
  analyticsLogScreen("Extras");
  if (header) header->setLblDescription(Localization::ReadString("shophdr_extras"));
  if (balances_) balances_->SetData();
}
