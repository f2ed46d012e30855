#pragma once

#include <string>
#include <vector>

#include "economy/Product.h"
#include "engine/Node.h"
#include "ui/DesignerView.h"
#include "ui/MyListView.h"
#include "ui/events/EventProcessor.h"

class QenNJResponse;
class QenUILabel;
class viListExtrasPanelTable;
class viShopButton;

// One row of the extras list (a "panel_extralist" layout): a star pack or an advert offer,
// its name, amount and price, its icon by kind and amount, and its two buy buttons.
class viListExtrasPanelTableCell : public engine::Ref, public tavlo2::DesignerView {
 public:
  static constexpr int kNameTag = 200;
  static constexpr int kAmountTag = 201;
  static constexpr int kBadgeTag = 105;
  static constexpr int kBuyTag = 103;
  static constexpr int kSecondBuyTag = 104;
  static constexpr const char* kLayout = "panel_extralist";

  static const tavlo2::LayoutContract& contract();
  // A new row over a freshly loaded layout, for table (which holds it).
  static engine::RefPtr<viListExtrasPanelTableCell> create(viListExtrasPanelTable* table);

  void AssignData(Product* product);
  // The badge, the buy button's state and the icon.
  void SelectAnimation(Product* product);
  void btnBuyClick();

  // The icon timeline for a product: by kind, currency and amount.
  static std::string iconFor(const Product& product);

  Product* getProduct() const { return product_.get(); }
  viShopButton* getBuyButton() const { return buy_; }

 protected:
  viListExtrasPanelTableCell() = default;

 private:
  viListExtrasPanelTable* table_ = nullptr;  // holds the cell
  engine::RefPtr<engine::Node> root_;
  engine::RefPtr<Product> product_;
  viShopButton* buy_ = nullptr;
  viShopButton* second_ = nullptr;
  QenUILabel* name_ = nullptr;
  QenUILabel* amount_ = nullptr;
  engine::Node* badge_ = nullptr;
};

// The extras list over its place in the layout (child 501 of the extras screen): one row per
// star pack and advert product, in product-list order. The list, not its rows, carries a
// star-pack purchase to its end, so that rebuilding the rows ("gem-count-changed") cannot
// lose the reply.
class viListExtrasPanelTable : public engine::Node, public tavlo2::MyListView {
 public:
  static constexpr int kStarPackType = 3;
  static constexpr int kAdvertType1 = 4;  // provider 1
  static constexpr int kAdvertType2 = 5;  // provider 2
  // After an advert was asked for, the rows show the adverts' readiness again.
  static constexpr float kAdvertRefreshSeconds = 3;
  // Tags of the list view, its container and the rows (kFirstRowTag + index), for tag paths.
  static constexpr int kListViewTag = 888;
  static constexpr int kContainerTag = 1;
  static constexpr int kFirstRowTag = 100;

  // refillHost: where the refill offer appears (the screen).
  static engine::RefPtr<viListExtrasPanelTable> createWithNode(engine::Node* node,
                                                               std::vector<Product*> products,
                                                               engine::Node* refillHost);
  // The star packs and adverts of the current product list, in its order.
  static std::vector<Product*> extrasProducts();

  // Every row made again.
  void reloadList() override;
  // A row's buy buttons.
  void buy(Product* product);
  // The replies of every currency change; the one to the list's own purchase ends it.
  void ProcessCurrency(QenNJResponse* response);
  void btnBuyFail();
  void playVideo(Product* product);

  const std::vector<engine::RefPtr<viListExtrasPanelTableCell>>& getCells() const { return cells_; }
  bool purchasePending() const { return purchasePending_; }

 protected:
  viListExtrasPanelTable() = default;

 private:
  void buyStarPack(Product* product);

  tavlo2::PerInstanceEvents events;
  std::vector<engine::RefPtr<Product>> products_;
  std::vector<engine::RefPtr<viListExtrasPanelTableCell>> cells_;
  engine::Node* refillHost_ = nullptr;  // the screen, which holds the list
  bool purchasePending_ = false;
};
