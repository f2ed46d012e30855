/*
 * Deletes an object when its last reference is released, or hands a reference to the current
 * autorelease pool.
 */
#include "engine/Ref.h"

#include "engine/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::release() {
  assert(referenceCount_ > 0);
  if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::current().add(this);
  return this;
}

}  // namespace engine
