#pragma once

#include <functional>

namespace tavlo2 {

// Mixed into widgets: the owner assigns the function object directly; empty until then.
template <class Signature>
class CallbackBase {
 public:
  std::function<Signature> callback;
};

// Two function objects: a plain one and one that, by convention, also receives the widget.
template <class Signature, class SecondSignature>
class CallbackBase2 {
 public:
  std::function<Signature> callback;
  std::function<SecondSignature> secondCallback;
};

}  // namespace tavlo2
