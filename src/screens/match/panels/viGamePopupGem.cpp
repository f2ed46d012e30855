/*
 * Fills the "not enough gems" card with its texts and finds its two buttons. No click handlers are
 * attached here: the holder fetches the buttons through the getters, which return null where the
 * layout had no such button.
 */
#include "screens/match/panels/viGamePopupGem.h"

#include "engine/Create.h"
#include "text/Localization.h"
#include "ui/QenUIButton.h"
#include "ui/QenUILabel.h"

const tavlo2::LayoutContract& viGamePopupGem::contract() {
  static const tavlo2::LayoutContract popup{"", {{kCloseTag}, {kShopTag}, {kTitleTag}, {kReasonTag}}, {}};
  return popup;
}

engine::RefPtr<viGamePopupGem> viGamePopupGem::createWithNode(engine::Node* node) {
  if (!node) return nullptr;
  engine::RefPtr<viGamePopupGem> popup = engine::createRef<viGamePopupGem>();
  popup->wrap(node, &contract(), "gem pop-up " + node->getName());
  // Its own timelines end quietly: the offer around it leads.
  popup->setCompletion([] {});
  // Comes after wrap, since the binds in FirstInit look up children of the wrapped node.
  popup->FirstInit();
  return popup;
}

void viGamePopupGem::FirstInit() {
  close_ = bindWidget<QenUIButton>({kCloseTag});
  shop_ = bindWidget<QenUIButton>({kShopTag});
  title_ = bind<QenUILabel>({kTitleTag});
  reason_ = bind<QenUILabel>({kReasonTag});
  if (title_) title_->setString(Localization::ReadString("boardpup_gem-header"));
  if (reason_) reason_->setString(Localization::ReadString("boardpup_gem-description"));
  // The caption sits on the button's own label 0, so both the button and that label must exist.
  if (shop_ && shop_->getLabel(0))
    shop_->getLabel(0)->setString(Localization::ReadString("boardpup_gem-btn"));
}
