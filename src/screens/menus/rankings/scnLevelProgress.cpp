#include "screens/menus/rankings/scnLevelProgress.h"

#include "app/HChildOrder.h"
#include "app/HState.h"
#include "app/HostBridge.h"
#include "screens/menus/rankings/viLevelProgressPanelTable.h"
#include "screens/menus/shop/viPanelShop.h"
#include "text/Localization.h"
#include "ui/TimelineAccess.h"
#include "ui/events/GameCodes.h"

const tavlo2::LayoutContract& scnLevelProgress::contract() {
  static const tavlo2::LayoutContract levels{
      "10_levelprogress", {{kHeaderTag}, {kTableTag}, {kBalanceTag}}, {"intro"}};
  return levels;
}

void scnLevelProgress::FirstInit() {
  loadLayout(contract());
  screenId = tavlo2::screenId::scnLevelProgress;
  InitHeader();
  table = viLevelProgressPanelTable::createWithNode(bind({kTableTag}));
  engine::Node* balances = bind({kBalanceTag});
  shopPanel = viPanelShop::createWithNode(balances);
  // Shown as the shop shows it: the balances without a way into the shop.
  tavlo2::timeline::run(balances, "nobuttun");
}

void scnLevelProgress::SetData() {
  // A wooden screen: the main menu comes back from it with its wooden re-entry.
  H::isWooden = true;
  analyticsLogScreen("Levels");
  if (header) header->setLblDescription(Localization::ReadString("levelsheader"));
  if (shopPanel) shopPanel->SetData();
  if (table) table->reloadTable();
}
