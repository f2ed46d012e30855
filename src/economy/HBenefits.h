#pragma once

#include <string>

#include "economy/LevelBenefits.h"

namespace H {

// The text form of a benefit ("UNLOCK_SHOP"); "" for values that name none.
std::string GetBenefitTypeName(int type);
// The first benefit whose name occurs in `text` (a product's requiredBenefit), in a fixed
// order of names; NO_BENEFIT when none does.
benefitType GetBenefitType(const std::string& text);

}  // namespace H
