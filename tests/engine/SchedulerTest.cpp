/*
 * Checks when the scheduler runs its jobs, in what order and with which time value. Each test owns
 * a local Scheduler, registers callbacks that count or log, and steps time by calling update()
 * with chosen deltas, so no real clock is involved. A job is identified by its target's address
 * together with a key, which is a string or a member function; the plain int targets exist just to
 * supply distinct addresses. Later tests change the schedule from inside a running job, where the
 * scheduler must stay consistent in the middle of a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Scheduler.h"
#include "tests/engine/CaseName.h"

using engine::Scheduler;

namespace {

struct Recorder {
  std::vector<float> deltas;
  void tick(float dt) { deltas.push_back(dt); }
  // Stores the step negated, so the sign of an entry tells which of the two members ran.
  void other(float dt) { deltas.push_back(-dt); }
};

void stepFrames(Scheduler& scheduler, int frames, float dt) {
  for (int i = 0; i < frames; ++i) scheduler.update(dt);
}

struct IntervalCase {
  const char* name;
  float interval;
  // Counts the runs after the first: 0 means one run, and 2 means three.
  unsigned repeat;
  // Time until the first run. It takes the place of the first interval rather than adding to it.
  float delay;
  float step;
  int frames;
  int expectedRuns;
};

class SchedulerIntervals : public testing::TestWithParam<IntervalCase> {};

// Counts runs over equal steps. With delay 1.0, interval 0.1 and steps of 0.1, the first run comes
// at frame 10 and the next two at frames 11 and 12, so 12 frames give 3 runs and 9 frames give
// none.
TEST_P(SchedulerIntervals, FiresTheExpectedNumberOfTimes) {
  const IntervalCase& c = GetParam();
  Scheduler scheduler;
  int target = 0;
  int runs = 0;
  scheduler.schedule([&](float) { ++runs; }, &target, c.interval, c.repeat, c.delay, false, "job");
  stepFrames(scheduler, c.frames, c.step);
  EXPECT_EQ(runs, c.expectedRuns) << c.name;
}

// Several cases end right on a due time. At 30 fps an interval of 0.1 s spans three frames, so the
// tenth run is due in the thirtieth, and a run lost to float rounding would leave nine. A step of
// 10 s covers about a hundred intervals, but repeat 2 still caps the runs at three.
INSTANTIATE_TEST_SUITE_P(
    Table, SchedulerIntervals,
    testing::Values(
        IntervalCase{"every 0.1 s for 1 s at 30 fps", 0.1f, Scheduler::kRepeatForever, 0, 1.0f / 30, 30, 10},
        IntervalCase{"every frame", 0, Scheduler::kRepeatForever, 0, 1.0f / 30, 7, 7},
        IntervalCase{"repeat 2 runs three times", 0.1f, 2, 0, 0.1f, 10, 3},
        IntervalCase{"repeat 0 runs once", 0.1f, 0, 0, 0.1f, 10, 1},
        IntervalCase{"one big step spans five intervals", 0.1f, Scheduler::kRepeatForever, 0, 0.5f, 1, 5},
        IntervalCase{"a big step never exceeds repeat", 0.1f, 2, 0, 10.0f, 1, 3},
        IntervalCase{"not yet due", 0.5f, Scheduler::kRepeatForever, 0, 0.1f, 4, 0},
        IntervalCase{"delay holds the first run", 0.1f, Scheduler::kRepeatForever, 1.0f, 0.1f, 9, 0},
        IntervalCase{"delay then interval", 0.1f, Scheduler::kRepeatForever, 1.0f, 0.1f, 12, 3}),
    [](const testing::TestParamInfo<IntervalCase>& info) {
      return engine_testing::caseName(info.param.name);
    });

TEST(Scheduler, ABigStepDeliversTheIntervalEachTime) {
  Scheduler scheduler;
  Recorder recorder;
  scheduler.schedule(&recorder, &Recorder::tick, 0.25f);
  scheduler.update(0.6f);
  // A step of 0.6 covers two intervals of 0.25, and each run is handed the interval, not the 0.6
  // that passed.
  ASSERT_EQ(recorder.deltas.size(), 2u);
  EXPECT_FLOAT_EQ(recorder.deltas[0], 0.25f);
  EXPECT_FLOAT_EQ(recorder.deltas[1], 0.25f);
  // The remaining 0.1 s carries over: 0.15 more makes the third interval.
  scheduler.update(0.15f);
  EXPECT_EQ(recorder.deltas.size(), 3u);
}

TEST(Scheduler, AStepThatIsNotAFiniteTimeIsNoTimeAtAll) {
  Scheduler scheduler;
  Recorder recorder;
  int runs = 0;
  scheduler.schedule(&recorder, &Recorder::tick, 0);
  scheduler.schedule([&](float) { ++runs; }, &runs, 0.1f, Scheduler::kRepeatForever, 0, false, "job");
  // Each of these steps counts as zero time. The every-frame job still runs, receiving 0 three
  // times, while the interval job gains nothing towards its 0.1 s.
  for (float step : {INFINITY, NAN, -1.0f}) scheduler.update(step);
  EXPECT_EQ(recorder.deltas, (std::vector<float>{0, 0, 0}));
  EXPECT_EQ(runs, 0);
  // An ordinary step then fires the interval job at once, which shows that no infinity, NaN or
  // negative second stayed in its elapsed time.
  scheduler.update(0.1f);
  EXPECT_EQ(runs, 1);
}

TEST(Scheduler, AnEveryFrameJobReceivesTheFrameStep) {
  Scheduler scheduler;
  Recorder recorder;
  scheduler.schedule(&recorder, &Recorder::tick, 0);
  scheduler.update(0.02f);
  scheduler.update(0.5f);
  // Exact comparison is fine here because the step is passed on without arithmetic.
  EXPECT_EQ(recorder.deltas, (std::vector<float>{0.02f, 0.5f}));
}

TEST(Scheduler, OneShotJobFiresOnceAfterItsDelay) {
  Scheduler scheduler;
  int target = 0;
  std::vector<float> fired;
  scheduler.scheduleOnce([&](float dt) { fired.push_back(dt); }, &target, 0.3f, "once");
  scheduler.update(0.2f);
  EXPECT_TRUE(fired.empty());
  EXPECT_TRUE(scheduler.isScheduled("once", &target));
  // The total is now 0.4, past the 0.3 delay. The callback receives the delay rather than the
  // elapsed time, and the job is gone afterwards, so the 1.0 step below adds no run.
  scheduler.update(0.2f);
  scheduler.update(1.0f);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_FLOAT_EQ(fired[0], 0.3f);
  EXPECT_FALSE(scheduler.isScheduled("once", &target));
}

TEST(Scheduler, MemberFunctionsAreTheirOwnKeys) {
  Scheduler scheduler;
  Recorder recorder;
  scheduler.schedule(&recorder, &Recorder::tick, 0);
  scheduler.schedule(&recorder, &Recorder::other, 0);
  EXPECT_TRUE(scheduler.isScheduled(&Recorder::tick, &recorder));
  scheduler.unschedule(&Recorder::tick, &recorder);
  EXPECT_FALSE(scheduler.isScheduled(&Recorder::tick, &recorder));
  EXPECT_TRUE(scheduler.isScheduled(&Recorder::other, &recorder));
  scheduler.update(0.1f);
  // The single negative entry shows that other ran and tick, though it has the same target, did
  // not.
  EXPECT_EQ(recorder.deltas, std::vector<float>{-0.1f});
}

TEST(Scheduler, SchedulingAKeyAgainReplacesTheJob) {
  Scheduler scheduler;
  int target = 0;
  std::vector<std::string> log;
  scheduler.schedule([&](float) { log.push_back("old"); }, &target, 0, false, "tick");
  // Same target and same key, so this takes the first job's place instead of adding a second one.
  scheduler.schedule([&](float) { log.push_back("new"); }, &target, 0, false, "tick");
  scheduler.update(0.1f);
  EXPECT_EQ(log, std::vector<std::string>{"new"});
  EXPECT_EQ(scheduler.jobCount(), 1u);
}

// Update jobs run before timers whatever the order of the calls: timer a is scheduled first but
// runs fifth. Lower priorities go first, and the two jobs at 5 keep their scheduling order.
// Targets a and c each own both kinds, which shows that jobs are not grouped by target.
TEST(Scheduler, FrameOrderIsUpdatesByPriorityThenTimersInSchedulingOrder) {
  Scheduler scheduler;
  int a = 0, b = 0, c = 0, d = 0;
  std::vector<std::string> log;
  scheduler.schedule([&](float) { log.push_back("timer a"); }, &a, 0, false, "t");
  scheduler.scheduleUpdate([&](float) { log.push_back("update 5"); }, &b, 5, false);
  scheduler.schedule([&](float) { log.push_back("timer c"); }, &c, 0, false, "t");
  scheduler.scheduleUpdate([&](float) { log.push_back("update -1"); }, &c, -1, false);
  scheduler.scheduleUpdate([&](float) { log.push_back("update 5 later"); }, &d, 5, false);
  scheduler.scheduleUpdate([&](float) { log.push_back("update 0"); }, &a, 0, false);
  scheduler.update(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"update -1", "update 0", "update 5", "update 5 later", "timer a",
                                           "timer c"}));
}

TEST(Scheduler, PausedTargetsWaitAndKeepTheirTime) {
  Scheduler scheduler;
  int paused = 0, running = 0;
  int pausedRuns = 0, runningRuns = 0, updates = 0;
  scheduler.schedule([&](float) { ++pausedRuns; }, &paused, 0.1f, false, "job");
  scheduler.scheduleUpdate([&](float) { ++updates; }, &paused, 0, false);
  scheduler.schedule([&](float) { ++runningRuns; }, &running, 0.1f, false, "job");
  scheduler.pauseTarget(&paused);
  EXPECT_TRUE(scheduler.isTargetPaused(&paused));
  stepFrames(scheduler, 5, 0.1f);
  EXPECT_EQ(pausedRuns, 0);
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(runningRuns, 5);
  scheduler.resumeTarget(&paused);
  stepFrames(scheduler, 2, 0.1f);
  // Two frames after resuming give two runs. Had the 0.5 s spent paused counted, five more would
  // have come due.
  EXPECT_EQ(pausedRuns, 2);
  EXPECT_EQ(updates, 2);
}

TEST(Scheduler, SchedulingPausedPausesTheTargetAndNewJobsFollowIt) {
  Scheduler scheduler;
  int target = 0;
  int runs = 0;
  scheduler.schedule([&](float) { ++runs; }, &target, 0, true, "first");
  // Passing false does not resume a target that is already paused; the new job waits along with
  // the first until resumeTarget().
  scheduler.schedule([&](float) { ++runs; }, &target, 0, false, "second");
  scheduler.update(0.1f);
  EXPECT_EQ(runs, 0);
  scheduler.resumeTarget(&target);
  scheduler.update(0.1f);
  EXPECT_EQ(runs, 2);
}

TEST(Scheduler, AJobUnschedulingItselfOrALaterJobDuringAFrame) {
  Scheduler scheduler;
  int first = 0, second = 0;
  std::vector<std::string> log;
  scheduler.schedule(
      [&](float) {
        log.push_back("first");
        scheduler.unschedule("job", &first);
        // The second job is also due in this frame but has not had its turn, so removing it here
        // must keep it from running at all.
        scheduler.unschedule("job", &second);
      },
      &first, 0.1f, false, "job");
  scheduler.schedule([&](float) { log.push_back("second"); }, &second, 0.1f, false, "job");
  // Five intervals due in one frame: the job removed itself after the first run.
  scheduler.update(0.5f);
  // A further frame confirms that neither job comes back.
  scheduler.update(0.5f);
  EXPECT_EQ(log, std::vector<std::string>{"first"});
  EXPECT_EQ(scheduler.jobCount(), 0u);
}

TEST(Scheduler, JobsScheduledDuringAFrameStartInTheNextOne) {
  Scheduler scheduler;
  int target = 0;
  std::vector<std::string> log;
  scheduler.scheduleOnce(
      [&](float) {
        log.push_back("outer");
        scheduler.schedule([&](float) { log.push_back("timer"); }, &target, 0, false, "inner");
        // Scheduled from a timer, when this frame's update jobs have already had their turn. In
        // the next frame it runs ahead of the inner timer although it was scheduled after it.
        scheduler.scheduleUpdate([&](float) { log.push_back("update"); }, &target, 0, false);
      },
      &target, 0.1f, "outer");
  scheduler.update(0.1f);
  EXPECT_EQ(log, std::vector<std::string>{"outer"});
  scheduler.update(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"outer", "update", "timer"}));
}

TEST(Scheduler, AJobReschedulingItsOwnKeyKeepsRunning) {
  Scheduler scheduler;
  int target = 0;
  int runs = 0;
  // The lambda captures job by reference in order to schedule itself again, so the variable must
  // stay alive for as long as the scheduler may run it.
  std::function<void(float)> job = [&](float) {
    ++runs;
    // The key is that of the one-shot firing now. Finishing the old job must not remove its
    // replacement, or the count would stop at 1 instead of reaching 4.
    scheduler.scheduleOnce(job, &target, 0.1f, "again");
  };
  scheduler.scheduleOnce(job, &target, 0.1f, "again");
  stepFrames(scheduler, 4, 0.1f);
  EXPECT_EQ(runs, 4);
}

TEST(Scheduler, UnscheduleAllForTargetAndUnscheduleAll) {
  Scheduler scheduler;
  int a = 0, b = 0;
  int runsA = 0, runsB = 0, system = 0;
  // A job at kSystemPriority is spared by unscheduleAll(), so it runs in both frames and ends at
  // 2.
  scheduler.scheduleUpdate([&](float) { ++system; }, &system, Scheduler::kSystemPriority, false);
  scheduler.schedule([&](float) { ++runsA; }, &a, 0, false, "one");
  scheduler.scheduleUpdate([&](float) { ++runsA; }, &a, 0, false);
  scheduler.schedule([&](float) { ++runsB; }, &b, 0, false, "one");
  scheduler.pauseTarget(&a);
  // Removes the timer and the update job together and also forgets the target's pause, so jobs
  // scheduled on it later would not start out paused.
  scheduler.unscheduleAllForTarget(&a);
  EXPECT_FALSE(scheduler.isTargetPaused(&a));
  scheduler.update(0.1f);
  EXPECT_EQ(runsA, 0);
  EXPECT_EQ(runsB, 1);
  scheduler.unscheduleAll();
  scheduler.update(0.1f);
  EXPECT_EQ(runsB, 1);
  EXPECT_EQ(system, 2);
}

TEST(Scheduler, UnscheduleAllFromInsideAJobStopsTheRestOfTheFrame) {
  Scheduler scheduler;
  int a = 0, b = 0;
  int runsB = 0;
  // The job empties the schedule while update() is still working through it. The later job was due
  // in the same frame but must not run, and the clearing job itself is gone too.
  scheduler.schedule([&](float) { scheduler.unscheduleAll(); }, &a, 0, false, "clear");
  scheduler.schedule([&](float) { ++runsB; }, &b, 0, false, "later");
  scheduler.update(0.1f);
  scheduler.update(0.1f);
  EXPECT_EQ(runsB, 0);
  EXPECT_EQ(scheduler.jobCount(), 0u);
}

}  // namespace
