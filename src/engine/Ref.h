#pragma once

#include <cassert>
#include <cstdint>
#include <utility>

namespace engine {

// Base of every engine object. An object starts with one reference held by its creator;
// holders retain and release. autorelease() hands one reference to the current
// AutoreleasePool, which releases it when the pool is drained (once per frame).
class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  void retain() {
    assert(referenceCount_ > 0);
    ++referenceCount_;
  }
  void release();
  Ref* autorelease();
  uint32_t getReferenceCount() const { return referenceCount_; }

 protected:
  Ref() = default;
  virtual ~Ref();

 private:
  uint32_t referenceCount_ = 1;
};

// Owning pointer over Ref: retains on copy, releases on destruction, so C++ holders
// can neither leak nor release twice. adopt() takes over a reference the caller owns
// (a fresh object's first one); the constructor from a raw pointer retains.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  RefPtr(T* object) : object_(object) {
    if (object_) object_->retain();
  }
  RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
  RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  template <class U>
  RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
  ~RefPtr() { reset(); }

  RefPtr& operator=(RefPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  static RefPtr adopt(T* object) {
    RefPtr pointer;
    pointer.object_ = object;
    return pointer;
  }

  void reset() {
    if (object_) std::exchange(object_, nullptr)->release();
  }
  // Gives up ownership without releasing; the caller now holds the reference.
  T* leak() { return std::exchange(object_, nullptr); }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  bool operator==(const RefPtr& other) const { return object_ == other.object_; }
  bool operator==(const T* other) const { return object_ == other; }

 private:
  T* object_ = nullptr;
};

// Builds an engine object and adopts its first reference.
template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
  return RefPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

}  // namespace engine
