#pragma once

#include <utility>

#include "engine/Ref.h"

namespace engine {

// Builds an engine object whose constructor is protected (so that it can only live on
// the heap, behind references) and adopts its first reference. Classes call it from
// their static create().
template <class T, class... Args>
RefPtr<T> createRef(Args&&... args) {
  struct Made final : T {
    explicit Made(Args&&... values) : T(std::forward<Args>(values)...) {}
  };
  return RefPtr<T>::adopt(new Made(std::forward<Args>(args)...));
}

}  // namespace engine
