/*
 * Fills a shop product from one JSON catalogue entry, leaving the default wherever a member is
 * missing or unusable.
 */
#include "economy/Product.h"

#include "protocol/ResponseFields.h"

Product* Product::createWith(const rapidjson::Value& value) {
  using namespace protocol;
  auto* product = new Product();
  const rapidjson::Value* source = &value;
  readInto(product->itemDesctiption, source, "itemDesctiption");
  readInto(product->itemName, source, "itemName");
  readInto(product->requiredBenefit, source, "requiredBenefit");
  if (auto currency = readString(source, "currency")) {
    if (*currency == "gem") product->currency = 2;
    if (*currency == "star") product->currency = 3;
  }
  readInto(product->price, source, "price");
  readInto(product->amount, source, "amount");
  readInto(product->productID, source, "productID");
  if (auto type = readInt(source, "productType")) {
    // A type outside 2 to 5 is ignored and leaves 0. This has to run before the badge is read,
    // which depends on the type.
    if (*type >= 2 && *type <= 5) product->productType = *type;
  }
  // Type 4 with badge 7 gives badgeValue 7 and no badge flag; type 2 with badge 1 sets the flag
  // but leaves badgeValue 0.
  if (const rapidjson::Value* badge = findMember(source, "badge"); badge && badge->IsNumber()) {
    if (product->productType == 4 || product->productType == 5) product->badgeValue = toInt(*badge);
    product->badge = badge->IsInt() && badge->GetInt() == 1;
  }
  return product;
}
