/*
 * Builds the product list from the "items" array and installs it as the current, cached and
 * published instance. getLastData uses the same cache key and names the static ParseData as the
 * way to rebuild the list.
 */
#include "protocol/responses/QenJRProductList.h"

#include "protocol/ResponseFields.h"
#include "protocol/ResponseInstall.h"

namespace {
const char* const kCacheKey = "QenJRProductList";
}

QenJRProductList* QenJRProductList::ParseData(const rapidjson::Value& value) {
  return protocol::installCurrent<QenJRProductList>(value, {.cacheKey = kCacheKey, .publish = true});
}

QenJRProductList* QenJRProductList::getLastData() {
  return protocol::currentOrCached<QenJRProductList>(kCacheKey, false, &QenJRProductList::ParseData);
}

void QenJRProductList::ParseData() {
  const rapidjson::Value* items = protocol::readArray(source(), "items");
  if (!items) {
    protocol::logMissing("Network Error 035 1 - %s");
    return;
  }
  products_.reserve(items->Size());
  for (const auto& element : items->GetArray()) {
    products_.push_back(engine::RefPtr<Product>::adopt(Product::createWith(element)));
  }
}

// Each call builds a new vector, so changing it leaves the list alone; the pointers in it carry no
// reference of their own.
std::vector<Product*> QenJRProductList::getList() const {
  std::vector<Product*> list;
  list.reserve(products_.size());
  for (const auto& product : products_) list.push_back(product.get());
  return list;
}
