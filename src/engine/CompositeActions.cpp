/*
 * Combines actions in order, side by side or in a loop. Each combination turns its own progress or
 * elapsed time into progress for its inner actions, and starts, updates and stops them directly
 * instead of stepping them. An inner update may run a function that stops the whole combination,
 * so target_ is then compared with the value held before the call, and the method returns at once
 * if it changed. Stopping a combination also stops the inner actions still running.
 */
#include "engine/CompositeActions.h"

#include <algorithm>

#include "engine/Create.h"

namespace engine {

namespace {
constexpr double kTolerance = ActionInterval::kCompletionTolerance;

float totalDuration(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
  double total = 0;
  for (const auto& action : actions) total += action->getDuration();
  return static_cast<float>(total);
}
float longestDuration(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
  float longest = 0;
  for (const auto& action : actions) longest = std::max(longest, action->getDuration());
  return longest;
}
// Nulls have to go before construction, since the duration helpers and the update loops
// dereference each entry.
std::vector<RefPtr<FiniteTimeAction>> withoutNulls(std::vector<RefPtr<FiniteTimeAction>> actions) {
  std::erase_if(actions, [](const RefPtr<FiniteTimeAction>& action) { return !action; });
  return actions;
}
}  // namespace

// Sequence ------------------------------------------------------------------

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions)
    : ActionInterval(totalDuration(actions)), actions_(std::move(actions)) {
  // Durations 1, 0 and 2 give the starts 0, 1 and 1 and a total of 3.
  double start = 0;
  for (const auto& action : actions_) {
    starts_.push_back(start);
    start += action->getDuration();
  }
  states_.assign(actions_.size(), State::waiting);
}

RefPtr<Sequence> Sequence::create(std::vector<RefPtr<FiniteTimeAction>> actions) {
  return createRef<Sequence>(withoutNulls(std::move(actions)));
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  states_.assign(actions_.size(), State::waiting);
}

void Sequence::stop() {
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    // Waiting actions were never started, so they get no stop(). Marking them finished as well
    // keeps a later update() from starting them.
    if (states_[i] == State::running) actions_[i]->stop();
    states_[i] = State::finished;
  }
  ActionInterval::stop();
}

// Catches up in one call when time has passed several actions. With durations 1, 0 and 2, a first
// update at progress 0.5 means time 1.5: the first two are started, completed and stopped in
// order, and the third is shown at 0.25.
void Sequence::update(float progress) {
  const double time = static_cast<double>(progress) * duration_;
  Node* const target = target_;
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    if (states_[i] == State::finished) continue;
    FiniteTimeAction& action = *actions_[i];
    const double start = starts_[i];
    const double length = action.getDuration();
    if (time + kTolerance < start) return;
    if (states_[i] == State::waiting) {
      action.startWithTarget(target);
      states_[i] = State::running;
    }
    // An action of length 0 completes here as soon as it is reached, so the division below never
    // sees a zero length.
    if (time + kTolerance >= start + length) {
      action.update(1.0f);
      // A called function may have stopped this sequence.
      if (target_ != target) return;
      action.stop();
      states_[i] = State::finished;
      continue;
    }
    action.update(static_cast<float>((time - start) / length));
    return;
  }
}

// Spawn ---------------------------------------------------------------------

Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions)
    : ActionInterval(longestDuration(actions)),
      actions_(std::move(actions)),
      finished_(actions_.size(), false) {}

RefPtr<Spawn> Spawn::create(std::vector<RefPtr<FiniteTimeAction>> actions) {
  return createRef<Spawn>(withoutNulls(std::move(actions)));
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  finished_.assign(actions_.size(), false);
  for (auto& action : actions_) action->startWithTarget(target);
}

void Spawn::stop() {
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    if (!finished_[i]) actions_[i]->stop();
    finished_[i] = true;
  }
  ActionInterval::stop();
}

void Spawn::update(float progress) {
  const double time = static_cast<double>(progress) * duration_;
  Node* const target = target_;
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    if (finished_[i]) continue;
    const double length = actions_[i]->getDuration();
    // Each action runs at its own length: with lengths 1 and 2, time 1 completes the first and
    // shows the second at 0.5. A length of 0 is complete at once and never divides.
    const bool complete = time + kTolerance >= length;
    actions_[i]->update(complete ? 1.0f : static_cast<float>(time / length));
    if (target_ != target) return;
    if (complete) {
      actions_[i]->stop();
      finished_[i] = true;
    }
  }
}

// Repeat --------------------------------------------------------------------

Repeat::Repeat(const RefPtr<FiniteTimeAction>& action, unsigned times)
    : ActionInterval(action ? action->getDuration() * static_cast<float>(times) : 0),
      action_(action),
      times_(action ? times : 0) {}

RefPtr<Repeat> Repeat::create(const RefPtr<FiniteTimeAction>& action, unsigned times) {
  return createRef<Repeat>(action, times);
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Starting the inner action is left to update(), so a repeat of zero times never starts it.
  cycle_ = 0;
  innerRunning_ = false;
}

void Repeat::stop() {
  if (innerRunning_) action_->stop();
  innerRunning_ = false;
  cycle_ = times_;
  ActionInterval::stop();
}

void Repeat::update(float progress) {
  const double time = static_cast<double>(progress) * duration_;
  // times_ is 0 for a null action, which keeps this line from dereferencing it.
  const double length = times_ ? action_->getDuration() : 0;
  Node* const target = target_;
  // With length 1 and 3 times, a first update at time 2.5 completes two cycles and shows the third
  // at 0.5. With length 0, the cycles all run in the first update.
  while (cycle_ < times_) {
    const double start = length * cycle_;
    if (!innerRunning_) {
      action_->startWithTarget(target);
      innerRunning_ = true;
    }
    if (time + kTolerance >= start + length) {
      action_->update(1.0f);
      if (target_ != target) return;
      action_->stop();
      innerRunning_ = false;
      ++cycle_;
      continue;
    }
    action_->update(static_cast<float>((time - start) / length));
    return;
  }
}

// RepeatForever -------------------------------------------------------------

RefPtr<RepeatForever> RepeatForever::create(const RefPtr<FiniteTimeAction>& action) {
  // The other methods use action_ without a check, so a null action yields no repeat at all.
  if (!action) return nullptr;
  return createRef<RepeatForever>(action);
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  cycleElapsed_ = 0;
  action_->startWithTarget(target);
}

void RepeatForever::stop() {
  if (target_) action_->stop();
  Action::stop();
}

void RepeatForever::step(float dt) {
  Node* const target = target_;
  if (!target) return;
  const double length = action_->getDuration();
  cycleElapsed_ += std::max(0.0f, dt);
  if (length <= 0) {
    // An instant inner action runs once per frame, not endlessly within one.
    action_->update(1.0f);
    if (target_ != target) return;
    // Stopped and started again so that the next frame's update belongs to a fresh run of the
    // inner action.
    action_->stop();
    action_->startWithTarget(target);
    cycleElapsed_ = 0;
    return;
  }
  while (cycleElapsed_ + kTolerance >= length) {
    action_->update(1.0f);
    if (target_ != target) return;
    action_->stop();
    // The excess carries over: length 1 at 1.2 seconds completes a cycle and shows the next at
    // 0.2. The tolerance can end a cycle slightly early, and max() then keeps the remainder from
    // going negative.
    cycleElapsed_ = std::max(0.0, cycleElapsed_ - length);
    action_->startWithTarget(target);
  }
  action_->update(static_cast<float>(cycleElapsed_ / length));
}

}  // namespace engine
