/*
 * Runs small command line programs through ProgramRunner to check how arguments, failures, the
 * output limit and launching are reported.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ProgramRunner.h"

namespace {

TEST(ProgramRunnerTest, ArgumentsReachTheProgramAsTheyAre) {
  // A shell would run the second command; the program just prints its argument.
  const auto printed = ProgramRunner::output({"printf", "%s|%s", "a b; echo injected", "$(id) `id` *"});
  ASSERT_TRUE(printed.has_value());
  EXPECT_EQ(*printed, "a b; echo injected|$(id) `id` *");
}

// A failing exit status, an unknown program, an empty list and an empty name give no value at all,
// which differs from an empty text.
TEST(ProgramRunnerTest, FailuresAreNoOutput) {
  EXPECT_FALSE(ProgramRunner::output({"false"}).has_value());
  EXPECT_FALSE(ProgramRunner::output({"tavlo-no-such-program"}).has_value());
  EXPECT_FALSE(ProgramRunner::output({}).has_value());
  EXPECT_FALSE(ProgramRunner::output({""}).has_value());
}

TEST(ProgramRunnerTest, OutputIsCappedAtTheLimit) {
  // Ten characters against a limit of 4: the first four are kept and the run still counts as a
  // success.
  const auto printed = ProgramRunner::output({"printf", "%s", "0123456789"}, 4);
  ASSERT_TRUE(printed.has_value());
  EXPECT_EQ(*printed, "0123");
}

TEST(ProgramRunnerTest, LaunchReportsWhetherTheProgramStarted) {
  EXPECT_TRUE(ProgramRunner::launch({"true"}));
  EXPECT_FALSE(ProgramRunner::launch({"tavlo-no-such-program"}));
  EXPECT_FALSE(ProgramRunner::launch({}));
}

}  // namespace
