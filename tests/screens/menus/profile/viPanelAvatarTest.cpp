// The avatar display over the real avatar_display and avatar_preview_<n> layouts: every
// avatar shows its own preview, the display's timelines follow the swapped preview, a
// selection change swaps at once or through "outro" and "intro", and an id without a
// picture shows the default avatar.
#include "screens/menus/profile/viPanelAvatar.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/HLayout.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/layout/TimelineManager.h"
#include "tests/support/ScreenBench.h"
#include "ui/LayoutContract.h"
#include "ui/TimelineAccess.h"
#include "ui/events/Events.h"

namespace {

using engine::layout::TimelineManager;
using testing_support::BenchOptions;
using testing_support::ScreenBench;

// Display i carries tag 300 + i, so the twelve displays run from 300 to 311; the timeline paths
// below name display 3 as kFirstDisplay + 3.
constexpr int kFirstDisplay = 300;

// Stage reads "avatar_stage" by its bare name, so the bench has to be given the test data's layout
// folder before a Stage is built on it.
BenchOptions stageLayouts() {
  BenchOptions options;
  options.layoutFolders = {std::string(TAVLO_TEST_DATA_DIR) + "/screens/menus/profile/layouts"};
  return options;
}

// The stage: twelve displays, each a panel.
struct Stage {
  // The stage is read into the scene and presented before the panels bind to its nodes, so they
  // are created on a tree that is already on screen. Panel i takes the node with tag 300 + i.
  explicit Stage(ScreenBench& bench) {
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    root = H::readFile("avatar_stage", scene.get()).get();
    bench.present(scene);
    for (int i = 0; i < viPanelAvatar::kAvatarCount; ++i) {
      panels.push_back(viPanelAvatar::createWithNode(root->getChildByTag(kFirstDisplay + i)));
    }
  }
  // Looks the node up afresh on each call, because SetAvatar puts a different node under the same
  // tag. A pointer taken before a swap still means the old preview.
  engine::Node* preview(int i) const {
    return panels[static_cast<std::size_t>(i)]->find({viPanelAvatar::kPreviewTag});
  }
  engine::Node* root = nullptr;
  std::vector<engine::RefPtr<viPanelAvatar>> panels;
};

// The picture file the preview of a display shows.
std::string pictureOf(engine::Node* preview) {
  // A portrait sits inside the preview under the same tag as the preview itself. Avatar 0 has
  // none, so its picture is looked for directly among the preview's children.
  engine::Node* portrait = preview->getChildByTag(viPanelAvatar::kPreviewTag);
  engine::Node* holder = portrait ? portrait : preview;
  for (engine::Node* child : holder->getChildren()) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && sprite->getName() == "picture")
      return sprite->getImageName();
  }
  // Previews without a sprite named "picture" all give the same empty string, so two of them count
  // as one entry in a set of pictures.
  return "";
}

TEST(viPanelAvatar, EveryAvatarShowsItsOwnPreview) {
  ScreenBench bench(stageLayouts());
  Stage stage(bench);
  std::set<std::string> pictures;
  for (int id = 0; id < viPanelAvatar::kAvatarCount; ++id) {
    SCOPED_TRACE(id);
    viPanelAvatar& panel = *stage.panels[static_cast<std::size_t>(id)];
    EXPECT_TRUE(panel.bindingFaults().empty());
    EXPECT_EQ(panel.runningAnimation(), "idle");
    // Without this reference the swap could free the place holder, and both the comparison and the
    // question for its parent would use a dead node.
    const engine::RefPtr<engine::Node> holder(stage.preview(id));  // kept to see it leave
    const engine::Vec2 where = holder->getPosition();
    panel.SetAvatar(id);
    engine::Node* preview = stage.preview(id);
    ASSERT_NE(preview, nullptr);
    EXPECT_NE(preview, holder.get()) << "the place holder gave way";
    EXPECT_EQ(holder->getParent(), nullptr);
    EXPECT_EQ(preview->getPosition(), where);
    EXPECT_EQ(panel.shownAvatar(), id);
    // The preview runs a timeline named after the avatar's number, "7" for avatar 7, while the
    // portrait inside it runs its own "idle".
    EXPECT_EQ(tavlo2::timeline::running(preview), std::to_string(id));
    engine::Node* portrait = preview->getChildByTag(viPanelAvatar::kPreviewTag);
    if (id == 0) {
      EXPECT_EQ(portrait, nullptr) << "avatar 0 has no portrait of its own";
    } else {
      ASSERT_NE(portrait, nullptr);
      EXPECT_EQ(tavlo2::timeline::running(portrait), "idle");
    }
    pictures.insert(pictureOf(preview));
  }
  // The set drops duplicates, so two avatars sharing a picture would bring the count below twelve.
  EXPECT_EQ(pictures.size(), 12u) << "twelve different pictures";
  bench.step(0.5);
  // Starts at 1 because avatar 0 has no portrait whose timeline could be asked for.
  for (int id = 1; id < viPanelAvatar::kAvatarCount; ++id) {
    EXPECT_EQ(tavlo2::timeline::running(stage.preview(id)->getChildByTag(viPanelAvatar::kPreviewTag)), "idle")
        << "it keeps breathing";
  }
  EXPECT_TRUE(tavlo2::recordedBindingFaults().empty());
  bench.screenshot("avatars-0-to-11");
}

TEST(viPanelAvatar, TheDisplaysTimelinesFollowTheSwappedPreview) {
  ScreenBench bench(stageLayouts());
  Stage stage(bench);
  viPanelAvatar& panel = *stage.panels[0];
  TimelineManager* manager = panel.getAnimationManager();
  ASSERT_NE(manager, nullptr);
  engine::Node* first = stage.preview(0);
  const std::size_t tracks = manager->countTracks(first);
  // With no tracks at the start, the comparisons in the loop would hold as 0 == 0 and prove
  // nothing.
  ASSERT_GT(tracks, 0u);
  // Three swaps in a row, the last one back to avatar 0: each time the full number of tracks must
  // arrive at the new preview and none may stay on the one just replaced.
  for (int id : {5, 9, 0}) {
    engine::Node* before = stage.preview(0);
    panel.SetAvatar(id);
    EXPECT_EQ(manager->countTracks(stage.preview(0)), tracks);
    EXPECT_EQ(manager->countTracks(before), 0u);
  }
}

TEST(viPanelAvatar, ASelectionChangeSwapsAtOnceOrThroughOutroAndIntro) {
  for (int animated : {0, 1}) {
    SCOPED_TRACE(animated);
    ScreenBench bench(stageLayouts());
    Stage stage(bench);
    viPanelAvatar& panel = *stage.panels[3];
    panel.animated = animated;
    panel.SetAvatar(3);
    // The panel is not called directly here; it hears of avatar 7 through the event. With animated
    // at 0 the checks follow without a frame in between, so the swap has to happen inside the
    // emit.
    tavlo2::emit(tavlo2::ev::kAvatarSelectionChanged, 7);
    if (animated == 0) {
      EXPECT_EQ(panel.shownAvatar(), 7);
      EXPECT_EQ(panel.runningAnimation(), "idle");
      continue;
    }
    EXPECT_EQ(panel.shownAvatar(), 3) << "the old avatar leaves first";
    EXPECT_EQ(panel.runningAnimation(), "outro");
    // The swap falls between the two timelines: avatar 3 stays until "outro" has ended, and by
    // then 7 is in place and "intro" is already running.
    ASSERT_TRUE(bench.untilTimelineCompleted("outro", {1982, kFirstDisplay + 3}));
    EXPECT_EQ(panel.shownAvatar(), 7);
    EXPECT_EQ(panel.runningAnimation(), "intro");
    ASSERT_TRUE(bench.untilTimelineCompleted("intro", {1982, kFirstDisplay + 3}));
    EXPECT_FLOAT_EQ(stage.preview(3)->getScaleX(), 1.0f) << "grown back to full size";
    bench.screenshot("avatar-changed");
  }
}

TEST(viPanelAvatar, AnAvatarWithoutAPictureShowsTheDefaultOne) {
  ScreenBench bench(stageLayouts());
  Stage stage(bench);
  // Display 2 is the yardstick: it is given avatar 0 openly, and display 1 must end up with the
  // same picture.
  stage.panels[2]->SetAvatar(0);
  // Valid ids are 0 to 11, so these are one below the range, the first one above it and one far
  // above.
  for (int id : {-1, 12, 57}) {
    SCOPED_TRACE(id);
    // Going back to avatar 4 in each round makes the fallback visible. Otherwise display 1 would
    // still show 0 from the round before, and a call that did nothing would pass.
    stage.panels[1]->SetAvatar(4);
    stage.panels[1]->SetAvatar(id);
    EXPECT_EQ(stage.panels[1]->shownAvatar(), 0);
    EXPECT_EQ(pictureOf(stage.preview(1)), pictureOf(stage.preview(2)));
    EXPECT_EQ(tavlo2::timeline::running(stage.preview(1)), "0");
  }
  EXPECT_TRUE(tavlo2::recordedBindingFaults().empty());
}

}  // namespace
