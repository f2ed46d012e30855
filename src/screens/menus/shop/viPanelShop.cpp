/*
 * Shows the player's star and gem balances on an existing layout node and keeps them current.
 * createWithNode() only binds the labels and icons and starts listening, so the texts are first
 * written when SetData() is called. After that, confirmed currency replies lead through
 * UpdateCurrency() to setUserInfo(), which reads the shared user info again.
 */
#include "screens/menus/shop/viPanelShop.h"

#include "engine/Create.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "protocol/responses/QenJRValuableSave.h"
#include "text/C.h"
#include "ui/QenUILabel.h"
#include "ui/TimelineAccess.h"
#include "ui/events/Events.h"

const tavlo2::LayoutContract& viPanelShop::contract() {
  static const tavlo2::LayoutContract balances{
      "", {{kStarsTag}, {kGemsTag}, {kStarIconTag}, {kGemIconTag}}, {}};
  return balances;
}

engine::RefPtr<viPanelShop> viPanelShop::createWithNode(engine::Node* node) {
  if (!node) return nullptr;
  engine::RefPtr<viPanelShop> panel = engine::createRef<viPanelShop>();
  panel->wrap(node, &contract(), "balance panel " + node->getName());
  panel->stars_ = panel->bind<QenUILabel>({kStarsTag});
  panel->gems_ = panel->bind<QenUILabel>({kGemsTag});
  panel->starIcon_ = panel->bind({kStarIconTag});
  panel->gemIcon_ = panel->bind({kGemIconTag});
  // The listener holds a plain pointer, because a counted one inside the panel's own events member
  // would keep the panel alive.
  panel->events.on(tavlo2::ev::kQenjrValuableSave,
                   [raw = panel.get()](QenNJResponse* response) { raw->UpdateCurrency(response); });
  return panel;
}

void viPanelShop::SetData() {
  tavlo2::timeline::run(starIcon_, "idle");
  tavlo2::timeline::run(gemIcon_, "idle");
  setUserInfo();
}

void viPanelShop::setUserInfo() {
  const QenJRUserInfo* user = QenJRUserInfo::getLastData();
  // The cast to long drops any fraction, so 12.9 would show as 12.
  if (gems_) gems_->setString(C::CSFDWithFormat(static_cast<long>(user->gems)));
  if (stars_) stars_->setString(C::CSFDWithFormat(static_cast<long>(user->stars)));
}

void viPanelShop::UpdateCurrency(QenNJResponse* /*response*/) {
  // The reply's balances are already in the current user info; a refused or malformed
  // reply changed nothing there and shows nothing new here.
  if (QenJRValuableSave::lastStatus == 0) setUserInfo();
}
