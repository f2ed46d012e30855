#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ProcessReset.h"
#include "engine/ProcessSlot.h"
#include "engine/Scene.h"

using engine::ProcessSlot;
using engine::RefPtr;

namespace {

// A screen's class-level cache: built once, one reference held, released by the reset.
RefPtr<engine::Scene> cachedScene() {
  static ProcessSlot<RefPtr<engine::Scene>> cache;
  if (!*cache) cache = engine::Scene::create();
  return *cache;
}

// A flag that keeps its own name, as the fields of H do.
int namedFlag = 3;
ProcessSlot<int&> namedFlagSlot(namedFlag);

struct Keeper {
  int resets = 0;
  std::string state = "start";
  void resetForProcess() {
    ++resets;
    state = "start";
  }
};

}  // namespace

TEST(ProcessSlot, ACachedSceneIsBuiltOnceAndReleasedByTheReset) {
  engine::Scene* first = cachedScene().get();
  EXPECT_EQ(cachedScene().get(), first);
  RefPtr<engine::Scene> held = cachedScene();
  EXPECT_EQ(held->getReferenceCount(), 2u);  // the cache's and ours

  engine::resetProcessState();
  EXPECT_EQ(held->getReferenceCount(), 1u);  // the cache let go
  EXPECT_NE(cachedScene().get(), first);
}

TEST(ProcessSlot, EveryKindGoesBackToItsStartOnTheReset) {
  static ProcessSlot<int> given(7);
  static ProcessSlot<std::string> empty;
  static ProcessSlot<std::unique_ptr<int>> owned;
  static ProcessSlot<Keeper> keeper;
  Keeper* const keeperAddress = &*keeper;

  given = 9;
  empty = "changed";
  owned = std::make_unique<int>(1);
  keeper->state = "changed";
  namedFlag = 8;

  engine::resetProcessState();
  EXPECT_EQ(*given, 7);
  EXPECT_EQ(*empty, "");
  EXPECT_EQ(*owned, nullptr);
  EXPECT_EQ(keeper->state, "start");
  EXPECT_EQ(&*keeper, keeperAddress);  // reset in place, never replaced
  EXPECT_GE(keeper->resets, 1);
  EXPECT_EQ(namedFlag, 3);

  // A slot may be emptied early, to the same start.
  given = 10;
  given.reset();
  EXPECT_EQ(*given, 7);
}
