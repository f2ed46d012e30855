#include "economy/AvatarLocks.h"

#include "economy/HBenefits.h"
#include "economy/Product.h"
#include "protocol/responses/QenJRLevelList.h"
#include "protocol/responses/QenJRProductList.h"

namespace economy {

namespace {
constexpr int kAvatarProduct = 2;

const Product* avatarProduct(int id) {
  const QenJRProductList* products = QenJRProductList::getLastData();
  if (!products) return nullptr;
  for (const Product* product : products->getList())
    if (product && product->productType == kAvatarProduct && product->amount == id) return product;
  return nullptr;
}
}  // namespace

benefitType avatarBenefit(int id) {
  const Product* product = avatarProduct(id);
  return product ? H::GetBenefitType(product->requiredBenefit) : UNLOCK_AVATAR5;
}

int avatarLockLevel(int id) {
  // The level shown is the level the lock is decided by, so the two cannot disagree.
  return QenJRLevelList::GetLevelForBenefit(avatarBenefit(id));
}

}  // namespace economy
