// The reward overlays over the real panel_particle layout: the star looks by amount, the gem
// look with its late sound, the overlay leaving when its look ends, and a reward shown during
// another leaving no keeper behind.
#include "screens/match/missions/viBonusAnim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/HLayout.h"
#include "economy/ScoreCard.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/layout/TimelineManager.h"
#include "protocol/RequestSenders.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "screens/match/missions/viBonusWordBonus.h"
#include "tests/support/ScreenBench.h"
#include "ui/QenUILabel.h"
#include "ui/TimelineAccess.h"

namespace {

using testing_support::ScreenBench;

// Null here means no reward is on show, which is how these tests detect that a look has ended.
engine::Node* overlay() { return engine::Director::getInstance()->getNotificationNode(); }

// A missing child and a child of another type both make the cast null, so a wrong layout fails the
// comparison with "(none)" in the message instead of crashing.
std::string amountShown(engine::Node* reward) {
  auto* label = dynamic_cast<QenUILabel*>(reward->getChildByTag(viBonusAnim::kAmountTag));
  return label ? label->getString() : "(none)";
}

// Counts exact file names over everything the bench has logged so far, so a result of 1 also
// proves the sound was not played twice.
int played(const ScreenBench& bench, const std::string& file) {
  const std::vector<std::string> sounds = bench.sounds();
  return static_cast<int>(std::count(sounds.begin(), sounds.end(), file));
}

TEST(viBonusAnim, AStarRewardPlaysItsLookByAmountAndLeavesWhenItEnds) {
  struct Case {
    int stars;
    const char* look;
  };
  // 25 and 26 pin the upper boundary: 25 stars still play "mid", one more plays "max".
  for (const Case& c : std::vector<Case>{{5, "min"}, {25, "mid"}, {26, "max"}}) {
    SCOPED_TRACE(c.stars);
    // A new bench for each case, so the sound count expected below is 1 every time and not a
    // running total.
    ScreenBench bench;
    bench.present(engine::Scene::create());
    viBonusAnim::ShowStarAnim(c.stars);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay(), viBonusAnim::starOverlay());
    engine::Node* reward = overlay()->getChildByTag(viBonusAnim::kStarRewardTag);
    ASSERT_NE(reward, nullptr);
    // Two timelines run at once: the overlay's names the kind of reward, the reward node's is the
    // one picked by amount.
    EXPECT_EQ(tavlo2::timeline::running(overlay()), "star");
    EXPECT_EQ(tavlo2::timeline::running(reward), c.look);
    EXPECT_EQ(amountShown(reward), std::to_string(c.stars));
    EXPECT_EQ(played(bench, "StarParticle.mp3"), 1);
    bench.step(0.6);
    bench.screenshot(std::string("star-") + c.look, {{"200"}});
    ASSERT_TRUE(bench.stepUntil([] { return overlay() == nullptr; }, "the overlay to leave", 5));
    EXPECT_EQ(viBonusAnim::current(), nullptr);
  }
}

TEST(viBonusAnim, AGemRewardPlaysMaxAndSoundsHalfASecondLater) {
  ScreenBench bench;
  bench.present(engine::Scene::create());
  viBonusAnim::ShowGemAnim(3);
  ASSERT_EQ(overlay(), viBonusAnim::gemOverlay());
  engine::Node* reward = overlay()->getChildByTag(viBonusAnim::kGemRewardTag);
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(tavlo2::timeline::running(overlay()), "gem");
  EXPECT_EQ(tavlo2::timeline::running(reward), "max");
  EXPECT_EQ(amountShown(reward), "3");
  // The two steps bracket the half second: silent at 0.4 s, played once by 0.6 s.
  bench.step(0.4);
  EXPECT_EQ(played(bench, "Gem.mp3"), 0);
  bench.step(0.2);
  EXPECT_EQ(played(bench, "Gem.mp3"), 1);
  bench.screenshot("gem", {{"200"}});
  ASSERT_TRUE(bench.stepUntil([] { return overlay() == nullptr; }, "the overlay to leave", 5));
}

TEST(viBonusAnim, ARewardDuringAnotherReleasesTheKeeperItReplaces) {
  for (bool gemSecond : {false, true}) {
    SCOPED_TRACE(gemSecond);
    ScreenBench bench;
    bench.present(engine::Scene::create());
    viBonusAnim::ShowStarAnim(3);
    // This reference keeps the first keeper alive after it is replaced. Without it the count below
    // could be read from a destroyed object, and a new keeper might even reuse the same address
    // and defeat the comparison.
    engine::RefPtr<viBonusAnim> first(viBonusAnim::current());
    ASSERT_NE(first, nullptr);
    bench.step(0.3);
    if (gemSecond) {
      viBonusAnim::ShowGemAnim(2);
    } else {
      viBonusAnim::ShowStarAnim(40);
    }
    ASSERT_NE(viBonusAnim::current(), first.get());
    // A count of 2 or more would mean something else still holds the replaced keeper.
    EXPECT_EQ(first->getReferenceCount(), 1u) << "only this test holds the replaced keeper";
    ASSERT_TRUE(bench.stepUntil([] { return overlay() == nullptr; }, "the overlay to leave", 5));
    EXPECT_EQ(viBonusAnim::current(), nullptr) << "the second keeper went with its look";
  }
}

TEST(viBonusAnim, AGemRewardCountsInTheScoreCardAndSavesIt) {
  testing_support::BenchOptions options;
  options.network = testing_support::Network::Server;
  ScreenBench bench(options);
  protocol::sendCommands(protocol::senders::scnDefault::startChecked);
  ASSERT_TRUE(bench.settle());
  ScoreCard* card = QenJRUserInfo::getLastData()->getScoreCard();
  ASSERT_NE(card, nullptr);
  const double before = card->GetDouble("sGemEarned");
  // Taken after the session's own requests, so the growth checked below can only come from the
  // reward.
  const std::size_t sent = bench.requests().size();
  viBonusAnim::ShowGemAnim(4);
  // The entry rises by one for a reward of 4 gems: it counts rewards, not gems.
  EXPECT_EQ(card->GetDouble("sGemEarned"), before + 1);
  ASSERT_GT(bench.requests().size(), sent);
  // No step is taken after the reward, so the save has to be sent within the call itself.
  EXPECT_EQ(bench.requests().back().tag, 17) << "the score card's save";
  ASSERT_TRUE(bench.untilRequestCompleted(17));
}

TEST(viBonusWordBonus, ItGivesItsNodeAndTheNodesTimelines) {
  ScreenBench bench;
  engine::RefPtr<engine::Node> node = H::readFile("mission_counter");
  engine::RefPtr<viBonusWordBonus> level = viBonusWordBonus::createWithNode(node.get());
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->getNode(), node.get());
  EXPECT_EQ(level->getAnimationManager(), engine::layout::TimelineManager::of(node.get()));
  EXPECT_TRUE(level->runAnimation("3"));
  EXPECT_EQ(level->runningAnimation(), "3");
  // A null node yields no object, so callers must check the result before using it.
  EXPECT_EQ(viBonusWordBonus::createWithNode(nullptr), nullptr);
}

}  // namespace
