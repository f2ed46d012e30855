/*
 * Builds the extras rows of the shop from star packs and adverts, and carries their purchases
 * through. A row passes a click to the list's buy(), which branches by product type. A star pack
 * sends a currency request whose outcome comes back through ProcessCurrency() or btnBuyFail(); an
 * advert leaves its reward in H and asks the host for a video. purchasePending_ lets one star-pack
 * purchase run at a time and decides whether ProcessCurrency() ends a purchase or only refreshes
 * the rows. The gem-count event rebuilds the rows from products_, so a cell may hold nothing that
 * must outlast a rebuild.
 */
#include "screens/menus/shop/viListExtrasPanelTable.h"

#include <cmath>
#include <limits>
#include <utility>

#include "app/HLayout.h"
#include "app/HState.h"
#include "app/HostBridge.h"
#include "engine/Create.h"
#include "protocol/QenNJRValuableSave.h"
#include "protocol/RequestSenders.h"
#include "protocol/responses/QenJRProductList.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "protocol/responses/QenJRValuableSave.h"
#include "screens/menus/popups/scnInfo.h"
#include "screens/menus/popups/scnRefill.h"
#include "screens/menus/shop/viShopButton.h"
#include "text/C.h"
#include "text/Localization.h"
#include "ui/QenUIHelper.h"
#include "ui/QenUILabel.h"
#include "ui/events/Events.h"
#include "ui/events/GameCodes.h"

namespace {

constexpr int kGemCurrency = 2;
constexpr int kStarCurrency = 3;
constexpr int kRefusedStatus = 7;
const char* const kAdvertRefreshKey = "extras-advert-refresh";

// Toward zero, held within the int range; a NaN is nothing.
int wholePrice(double price) {
  // The guards come before the cast, because converting a NaN or an out-of-range double to int is
  // undefined in C++. The lower bound is minus the largest int, not the smallest int, so that
  // buyStarPack() can negate the result without overflow. 19.99 gives 19, and 1e12 gives
  // 2147483647.
  if (std::isnan(price)) return 0;
  if (price >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (price <= -static_cast<double>(std::numeric_limits<int>::max())) return -std::numeric_limits<int>::max();
  return static_cast<int>(price);
}

bool isAdvert(const Product& product) {
  return product.productType == viListExtrasPanelTable::kAdvertType1 ||
         product.productType == viListExtrasPanelTable::kAdvertType2;
}

int providerOf(const Product& product) {
  return product.productType == viListExtrasPanelTable::kAdvertType1 ? 1 : 2;
}

// Mini, Midi or Maxi by the amount, with the step to Midi at midiFrom.
std::string sizeWord(int amount, int midiFrom) {
  // Each bound belongs to the larger size: with midiFrom at 200, 199 is Mini, 200 and 999 are
  // Midi, and 1000 is Maxi.
  if (amount < midiFrom) return "Mini";
  if (amount < 1000) return "Midi";
  return "Maxi";
}

}  // namespace

// ---- a row ---------------------------------------------------------------------------

const tavlo2::LayoutContract& viListExtrasPanelTableCell::contract() {
  // Static, because create() hands its address to wrap() and the rows share it. The nine timelines
  // are the names iconFor() can build, so a new prefix or size word there needs an entry here.
  static const tavlo2::LayoutContract cell{
      kLayout,
      {{kNameTag}, {kAmountTag}, {kBadgeTag}, {kBuyTag}, {kSecondBuyTag}},
      {"starMini", "starMidi", "starMaxi", "adstarMini", "adstarMidi", "adstarMaxi", "adgemMini", "adgemMidi",
       "adgemMaxi"}};
  return cell;
}

engine::RefPtr<viListExtrasPanelTableCell> viListExtrasPanelTableCell::create(viListExtrasPanelTable* table) {
  engine::RefPtr<viListExtrasPanelTableCell> cell = engine::createRef<viListExtrasPanelTableCell>();
  cell->table_ = table;
  cell->root_ = H::readFile(kLayout);
  cell->wrap(cell->root_.get(), &contract(), kLayout);
  cell->checkTimelines(cell->root_.get(), contract(), {});
  cell->name_ = cell->bind<QenUILabel>({kNameTag});
  cell->amount_ = cell->bind<QenUILabel>({kAmountTag});
  cell->badge_ = cell->bind({kBadgeTag});
  engine::ScrollView* list = table ? table->getListView() : nullptr;
  viListExtrasPanelTableCell* raw = cell.get();
  // The callbacks capture a plain pointer: a counted one, stored in a button of the cell's own
  // layout, would let the cell keep itself alive.
  if (engine::Node* node = cell->bind({kBuyTag})) {
    cell->buy_ = viShopButton::createWithNode(node, list);
    cell->buy_->callback = [raw] { raw->btnBuyClick(); };
  }
  if (engine::Node* node = cell->bind({kSecondBuyTag})) {
    cell->second_ = viShopButton::createWithNode(node, list);
    cell->second_->callback = [raw] { raw->btnBuyClick(); };
  }
  return cell;
}

std::string viListExtrasPanelTableCell::iconFor(const Product& product) {
  // The step to Midi depends on the currency: an amount of 220 is Midi for a star advert but Mini
  // for a gem advert. An advert in another currency gets an empty name, and SelectAnimation() then
  // leaves the icon as it is.
  if (isAdvert(product)) {
    if (product.currency == kStarCurrency) return "adstar" + sizeWord(product.amount, 200);
    if (product.currency == kGemCurrency) return "adgem" + sizeWord(product.amount, 250);
    return "";
  }
  return "star" + sizeWord(product.amount, 200);
}

void viListExtrasPanelTableCell::AssignData(Product* product) {
  // A null product is stored too: the row keeps its old texts, but btnBuyClick() does nothing
  // until a product is assigned.
  product_ = product;
  if (!product) return;
  if (name_) name_->setString(Localization::ReadStringFromScreen(product->itemName, "shop"));
  if (buy_) {
    if (QenUILabel* price = buy_->getLabel(0)) price->setString(C::CSFD(static_cast<long>(product->price)));
  }
  if (amount_) amount_->setString(C::CSFI(product->amount));
  SelectAnimation(product);
}

void viListExtrasPanelTableCell::SelectAnimation(Product* product) {
  if (!product) return;
  if (badge_) badge_->setVisible(product->badge);
  bool enabled = true;
  // An advert is offered while its provider can show one; a star pack while the gems cover the
  // price, so a balance equal to the price is enough.
  if (isAdvert(*product)) {
    enabled = canShowIncentive(providerOf(*product));
    if (buy_) buy_->runAnimation(enabled ? "idle" : "disabled");
  } else {
    enabled = QenJRUserInfo::getLastData()->gems >= product->price;
    if (buy_) buy_->runAnimation(enabled ? "idle" : "nofunds");
  }
  // The icon's button does what the buy button does, so it is offered when that one is.
  if (buy_) buy_->setEnabled(enabled);
  if (second_) second_->setEnabled(enabled);
  const std::string icon = iconFor(*product);
  if (!icon.empty()) runAnimation(icon);
}

void viListExtrasPanelTableCell::btnBuyClick() {
  // Keeps the cell alive to the end of the click: if anything that buy() sets off rebuilds the
  // list, cells_ drops its reference to this row.
  const engine::RefPtr<viListExtrasPanelTableCell> keep(this);
  if (table_ && product_) table_->buy(product_.get());
}

// ---- the list ------------------------------------------------------------------------

engine::RefPtr<viListExtrasPanelTable> viListExtrasPanelTable::createWithNode(engine::Node* node,
                                                                              std::vector<Product*> products,
                                                                              engine::Node* refillHost) {
  if (!node) return nullptr;
  engine::RefPtr<viListExtrasPanelTable> table = engine::createRef<viListExtrasPanelTable>();
  table->refillHost_ = refillHost;
  // Counted references keep the products for later rebuilds, and nulls are dropped here, so
  // reloadList() need not test for them.
  for (Product* product : products)
    if (product) table->products_.emplace_back(product);
  node->addChild(table.get());  // in the scene, so that its delayed refresh runs
  table->initList(node);
  if (engine::ListView* list = table->getListView()) {
    list->setTag(kListViewTag);
    if (list->getContainer()) list->getContainer()->setTag(kContainerTag);
  }
  viListExtrasPanelTable* raw = table.get();
  table->events.on(tavlo2::ev::kQenjrValuableSave,
                   [raw](QenNJResponse* response) { raw->ProcessCurrency(response); });
  table->events.on(tavlo2::ev::kGemCountChanged, [raw] { raw->reloadList(); });
  table->reloadList();
  return table;
}

std::vector<Product*> viListExtrasPanelTable::extrasProducts() {
  std::vector<Product*> extras;
  const QenJRProductList* list = QenJRProductList::getLastData();
  if (!list) return extras;  // no catalogue yet: nothing on sale
  for (Product* product : list->getList()) {
    if (!product) continue;
    const int type = product->productType;
    if (type == kStarPackType || type == kAdvertType1 || type == kAdvertType2) extras.push_back(product);
  }
  return extras;
}

void viListExtrasPanelTable::reloadList() {
  if (!listView) return;
  // The same rows come back: the player keeps his place in the list.
  const float fromTop = listView->getContentOffset().y - listView->minContainerOffset().y;
  // The position had to be measured before this, since removing the rows changes the container.
  // With a lowest offset of -600 and a position of -500, fromTop is 100, and rows of the same
  // total height bring back -500.
  listView->removeAllItems();
  cells_.clear();
  for (const engine::RefPtr<Product>& product : products_) {
    engine::RefPtr<viListExtrasPanelTableCell> cell = viListExtrasPanelTableCell::create(this);
    cell->getNode()->setTag(kFirstRowTag + static_cast<int>(cells_.size()));
    listView->pushBackItem(cell->getNode());
    cell->AssignData(product.get());
    cells_.push_back(std::move(cell));
  }
  listView->setContentOffset({0, listView->minContainerOffset().y + fromTop});
}

void viListExtrasPanelTable::buy(Product* product) {
  if (!product) return;
  if (product->productType == kStarPackType) return buyStarPack(product);
  if (!isAdvert(*product)) return;
  // The event rebuilds the rows, and each new advert row asks canShowIncentive() again. The timer
  // is set on the list because the clicked cell may be gone by then.
  scheduleOnce([](float) { tavlo2::emit(tavlo2::ev::kGemCountChanged); }, kAdvertRefreshSeconds,
               kAdvertRefreshKey);
  playVideo(product);
}

void viListExtrasPanelTable::buyStarPack(Product* product) {
  if (purchasePending_) return;
  QenUIHelper::AddWaiting();
  purchasePending_ = true;
  auto request = QenNJRValuableSave::CreateRequest();
  // The cost goes out as a negative change beside the stars gained: a price of 50 for 300 stars
  // sends -50 and 300 with the product's id.
  request->AddBoth(-wholePrice(product->price), product->amount, product->productID);
  // No success handler is passed: the reply reaches ProcessCurrency() through the listener set up
  // in createWithNode().
  protocol::sendDocument(protocol::senders::viListExtrasPanelTableCell::btnBuyClick, request->getDocument(),
                         this, nullptr, &viListExtrasPanelTable::btnBuyFail);
}

void viListExtrasPanelTable::ProcessCurrency(QenNJResponse* /*response*/) {
  const int status = QenJRValuableSave::lastStatus;
  if (!purchasePending_) {
    // Someone else's confirmed change (an advert's reward): the rows follow the balances.
    if (status == 0)
      for (const auto& cell : cells_) cell->SelectAnimation(cell->getProduct());
    return;
  }
  // The flag and the indicator are released whatever the status. A refusal then opens the refill
  // offer, and success rebuilds the rows through the event; another status shows nothing further.
  purchasePending_ = false;
  QenUIHelper::CancelWaiting();
  if (status == kRefusedStatus) {
    scnRefill::PopRefill(refillHost_);
  } else if (status == 0) {
    tavlo2::emit(tavlo2::ev::kGemCountChanged);
  }
}

void viListExtrasPanelTable::btnBuyFail() {
  // The flag must be cleared on this path too, or buyStarPack() would turn away later purchases.
  purchasePending_ = false;
  QenUIHelper::CancelWaiting();
  scnInfo::ShowInfo(tavlo2::infoPopup::kNetworkError);
}

void viListExtrasPanelTable::playVideo(Product* product) {
  if (!product) return;
  // Both are cleared first, so that an earlier advert's reward cannot stay pending beside this
  // one. A product in neither currency leaves both at zero.
  H::rewardStars = 0;
  H::rewardGem = 0;
  // The reward is pending before the host is asked: a host that reports the advert watched
  // at once, inside the call, must find it.
  if (product->currency == kStarCurrency) H::rewardStars = product->amount;
  if (product->currency == kGemCurrency) H::rewardGem = product->amount;
  const int provider = providerOf(*product);
  showIncentive(provider);
  analyticsLogEvent(provider == 1 ? "Ad Provider Vungle" : "Ad Provider Colony");
}
