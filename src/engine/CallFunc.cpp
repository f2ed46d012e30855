#include "engine/CallFunc.h"

#include "engine/Create.h"

namespace engine {

RefPtr<CallFunc> CallFunc::create(std::function<void()> function) {
  return createRef<CallFunc>(std::move(function));
}

void CallFunc::update(float) {
  // A copy, so that the function may stop (and release) this very action.
  RefPtr<CallFunc> self(this);
  if (function_) function_();
}

}  // namespace engine
