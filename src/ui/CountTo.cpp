/*
 * Turns an action's progress into a whole number and writes it to the target label, whose own text
 * picks the format. startWithTarget has to run before update, since it sets delta.
 */
#include "ui/CountTo.h"

#include <cmath>

#include "engine/Create.h"
#include "engine/Label.h"
#include "text/C.h"
#include "text/Localization.h"

CountTo::CountTo(float duration, float fromValue, float amount)
    : engine::ActionInterval(duration), from(fromValue), to(fromValue + amount) {}

engine::RefPtr<CountTo> CountTo::create(float duration, float from, float amount) {
  return engine::createRef<CountTo>(duration, from, amount);
}

void CountTo::startWithTarget(engine::Node* target) {
  engine::ActionInterval::startWithTarget(target);
  show(static_cast<long>(std::trunc(from)));
  delta = to - from;
}

// From 100 with an amount of -50, progress 0.5 gives 100 + 0.5 * -50 = 75.
void CountTo::update(float progress) { show(std::lround(from + progress * delta)); }

void CountTo::show(long value) {
  auto* label = dynamic_cast<engine::Label*>(target_);
  // A target that is not a label is left as it is.
  if (!label) return;
  if (label->getString().starts_with("%")) {
    const std::string percentForm = Localization::ReadString("generalpercent");
    const std::string number = C::CSFI(static_cast<int>(value));
    label->setString(C::Format(percentForm.c_str(), number.c_str(), nullptr));
  } else {
    label->setString(C::CSFDWithFormat(value));
  }
}
