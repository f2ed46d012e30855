#pragma once

#include "engine/Node.h"
#include "ui/DesignerView.h"
#include "ui/events/EventProcessor.h"

class QenNJResponse;
class QenUILabel;

// The player's balances over a node laid out like "balance_panel": stars (label 200) and
// gems (label 201) of the current user info, with their icons (102, 103). It follows every
// confirmed currency change ("qenjr-valuable-save") for as long as it lives.
class viPanelShop : public engine::Node, public tavlo2::DesignerView {
 public:
  static constexpr int kStarsTag = 200;
  static constexpr int kGemsTag = 201;
  static constexpr int kStarIconTag = 102;
  static constexpr int kGemIconTag = 103;

  static const tavlo2::LayoutContract& contract();
  static engine::RefPtr<viPanelShop> createWithNode(engine::Node* node);

  // Icons to "idle", then the balances.
  void SetData();
  void setUserInfo();
  // The listener of "qenjr-valuable-save": only a confirmed change (status 0) is shown.
  void UpdateCurrency(QenNJResponse* response);

 protected:
  viPanelShop() = default;

 private:
  tavlo2::PerInstanceEvents events;
  QenUILabel* stars_ = nullptr;
  QenUILabel* gems_ = nullptr;
  engine::Node* starIcon_ = nullptr;
  engine::Node* gemIcon_ = nullptr;
};
