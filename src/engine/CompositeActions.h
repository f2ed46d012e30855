#pragma once

#include <vector>

#include "engine/ActionInterval.h"

// Actions made of other actions. Inner actions are driven by progress, so a big time step
// finishes each one exactly at progress 1 and hands the remaining time to the next one.
namespace engine {

// Runs its actions one after the other; instant ones fire when reached.
class Sequence : public ActionInterval {
 public:
  static RefPtr<Sequence> create(std::vector<RefPtr<FiniteTimeAction>> actions);
  template <class... A>
  static RefPtr<Sequence> create(const RefPtr<A>&... actions) {
    return create(std::vector<RefPtr<FiniteTimeAction>>{RefPtr<FiniteTimeAction>(actions)...});
  }
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float progress) override;

 protected:
  explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions);

 private:
  enum class State { waiting, running, finished };
  std::vector<RefPtr<FiniteTimeAction>> actions_;
  std::vector<double> starts_;
  std::vector<State> states_;
};

// Runs its actions together; it lasts as long as the longest.
class Spawn : public ActionInterval {
 public:
  static RefPtr<Spawn> create(std::vector<RefPtr<FiniteTimeAction>> actions);
  template <class... A>
  static RefPtr<Spawn> create(const RefPtr<A>&... actions) {
    return create(std::vector<RefPtr<FiniteTimeAction>>{RefPtr<FiniteTimeAction>(actions)...});
  }
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float progress) override;

 protected:
  explicit Spawn(std::vector<RefPtr<FiniteTimeAction>> actions);

 private:
  std::vector<RefPtr<FiniteTimeAction>> actions_;
  std::vector<bool> finished_;
};

// Runs an action `times` times in a row.
class Repeat : public ActionInterval {
 public:
  static RefPtr<Repeat> create(const RefPtr<FiniteTimeAction>& action, unsigned times);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float progress) override;

 protected:
  Repeat(const RefPtr<FiniteTimeAction>& action, unsigned times);

 private:
  RefPtr<FiniteTimeAction> action_;
  unsigned times_;
  unsigned cycle_ = 0;
  bool innerRunning_ = false;
};

// Runs an action again and again until stopped; never done.
class RepeatForever : public Action {
 public:
  static RefPtr<RepeatForever> create(const RefPtr<FiniteTimeAction>& action);
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() const override { return false; }

 protected:
  explicit RepeatForever(const RefPtr<FiniteTimeAction>& action) : action_(action) {}

 private:
  RefPtr<FiniteTimeAction> action_;
  double cycleElapsed_ = 0;
};

}  // namespace engine
