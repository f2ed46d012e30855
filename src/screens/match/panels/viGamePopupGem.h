#pragma once

#include "engine/Node.h"
#include "ui/DesignerView.h"

class QenUIButton;
class QenUILabel;

// The "not enough gems" content of the refill offer, over a node laid out like "popup_gem":
// title (200), reason (201), a close button (700) and the button to the shop (701). The
// offer that holds it decides what the buttons do.
class viGamePopupGem : public engine::Node, public tavlo2::DesignerView {
 public:
  static constexpr int kCloseTag = 700;
  static constexpr int kShopTag = 701;
  static constexpr int kTitleTag = 200;
  static constexpr int kReasonTag = 201;

  static const tavlo2::LayoutContract& contract();
  static engine::RefPtr<viGamePopupGem> createWithNode(engine::Node* node);

  // The buttons and the texts.
  void FirstInit();

  QenUIButton* getCloseButton() const { return close_; }
  QenUIButton* getShopButton() const { return shop_; }

 protected:
  viGamePopupGem() = default;

 private:
  QenUIButton* close_ = nullptr;
  QenUIButton* shop_ = nullptr;
  QenUILabel* title_ = nullptr;
  QenUILabel* reason_ = nullptr;
};
