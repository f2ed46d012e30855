#pragma once

#include "economy/Product.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "screens/menus/shop/viPanelShop.h"
#include "ui/QenUIVCWithHeader.h"

class QenUIButton;
class QenUILabel;

// The avatar detail (screen 20), opened from an avatar slot: the avatar large, its name as
// the header's title, a description and the buy button. It leaves H::isWooden as it finds it.
class scnShopDetail : public QenUIVCWithHeader {
 public:
  static constexpr int kPortraitTag = 101;
  static constexpr int kBadgeTag = 102;
  static constexpr int kDescriptionTag = 200;
  static constexpr int kBuyTag = 701;
  static constexpr int kBalanceTag = 503;

  static engine::RefPtr<engine::Scene> scene() { return sceneWith<scnShopDetail>(); }
  static const tavlo2::LayoutContract& contract();

  void FirstInit() override;
  void SetData() override;
  // Binds the screen to an avatar product; right after the scene is made.
  void AssignData(Product* product);
  void btnBuyClick();
  // The owned state; once a purchase started here has succeeded, also tells the slots.
  void avatarBought();

  Product* getProduct() const { return product_.get(); }
  QenUIButton* getBuyButton() const { return buy_; }

 protected:
  scnShopDetail() = default;

 private:
  void ownedState();

  engine::RefPtr<Product> product_;
  engine::RefPtr<viPanelShop> balances_;
  QenUIButton* buy_ = nullptr;
  QenUILabel* description_ = nullptr;
  engine::Node* badge_ = nullptr;
  engine::Node* portrait_ = nullptr;
};
