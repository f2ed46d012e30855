#pragma once

#include "engine/Node.h"
#include "ui/DesignerView.h"
#include "ui/events/EventProcessor.h"

class QenUIButton;

// The nick panel of the settings drawer (child 102): saves the typed nick (700) and buys a
// nick change for gems (701). "update" while a nick change is at hand, else "updategem".
class viPanelNickName : public engine::Node, public tavlo2::DesignerView {
 public:
  static constexpr int kSaveTag = 700, kBuyTag = 701, kPriceTag = 201;

  static const tavlo2::LayoutContract& contract();
  static engine::RefPtr<viPanelNickName> createWithNode(engine::Node* node);

  void SetData();
  void checkBalance();
  void btnUpdateClick();
  void btnUpdateNickClick();
  // "nick-change-used": an accepted nick spends one nick change.
  void nickChangeUsed();
  void EnableSaveButton();
  void DisableSaveButton();

  void NickSaveFinished();
  void NickSaveFailed();
  void NickChangeBought();
  void NickChangeFailed();

  QenUIButton* getSaveButton() const { return save; }
  QenUIButton* getBuyButton() const { return buy; }

 protected:
  viPanelNickName() = default;

 private:
  QenUIButton* save = nullptr;
  QenUIButton* buy = nullptr;
  // The nick change bought, taken back when the purchase fails.
  bool buying = false;
  tavlo2::PerInstanceEvents events;
  // The one-time listener of "nick-change-cancel-waiting", apart from the panel's own.
  tavlo2::PerInstanceEvents waitingListener;
};
