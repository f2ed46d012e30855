#pragma once

#include "engine/ActionInterval.h"

// Counts a number up or down in a text label, as whole numbers with thousands separated by
// "."; a label whose text begins with "%" shows the count in the language's percent form.
class CountTo : public engine::ActionInterval {
 public:
  // Counts from `from` to `from` + `amount`.
  static engine::RefPtr<CountTo> create(float duration, float from, float amount);

  void startWithTarget(engine::Node* target) override;
  void update(float progress) override;

 protected:
  CountTo(float duration, float from, float amount);

 private:
  void show(long value);

  float from;
  float to;
  float delta = 0;
};
