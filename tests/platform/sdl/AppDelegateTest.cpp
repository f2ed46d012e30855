/*
 * Exercises the application's launch, its trips to the background and back, and its end, without a
 * real window. A recorded surface stands in for the platform, and the delegate gets a resource
 * root, a label loader, a first scene factory and screen ports, some of them left empty. Launching
 * sets up shared engine state such as the search paths, the director and the layout loader, so the
 * tests read their results from those singletons after applicationDidFinishLaunching.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/HState.h"
#include "engine/AudioEngine.h"
#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/SettingsStore.h"
#include "engine/layout/LayoutReader.h"
#include "tests/support/TempDir.h"

using engine::RecordingAudioEngine;
using Kind = engine::RecordingAudioEngine::Kind;

namespace {

// Test seam for the platform's drawing surface: nothing real to observe without a
// window, so it records what the launch asked of it.
class RecordedSurface : public AppSurface {
 public:
  bool exists = false;
  // Set to false to make createSurface fail. The request is still recorded, but no surface exists
  // afterwards.
  bool canCreate = true;
  engine::Size size{1280, 960};
  std::vector<std::string> titles;
  SurfaceAttributes attributes;

  bool hasSurface() const override { return exists; }
  bool createSurface(const SurfaceAttributes& asked, const std::string& title) override {
    titles.push_back(title);
    attributes = asked;
    exists = canCreate;
    return canCreate;
  }
  engine::Size frameSize() const override { return size; }
};

class GameLabel : public engine::Label {
 public:
  // The loader test needs a type of its own here, since a plain engine label could not be told
  // apart by a cast.
  static engine::RefPtr<GameLabel> create() { return engine::createRef<GameLabel>(); }
};

class GameLabelLoader : public engine::layout::LabelLoader {
 protected:
  // Only the creation of the node is replaced. Reading the properties stays with the base loader,
  // which the test on layout labels checks through the string.
  engine::RefPtr<engine::Label> createLabel() override { return GameLabel::create(); }
};

// Ports that only need to be told apart from the do-nothing set.
class SilentPorts : public app::ScreenPorts {
 public:
  void showInformation(int) override {}
  void showWaiting() override {}
  void hideWaiting() override {}
};

void touch(const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // The file holds its own path, and the missing parent folders are made first because writing
  // alone would need them to exist.
  testing_support::writeFile(path, path);
}

TEST(AppDelegateTest, SearchPathsComeInTheirOrder) {
  // The order is the lookup priority: layouts comes before the root itself, and snd comes last. A
  // root that already ends in a slash gets no second one, and it appears in the list just as it
  // was given.
  EXPECT_EQ(AppDelegate::searchPaths("/r"),
            (std::vector<std::string>{"/r/layouts", "/r", "/r/layouts/iphone", "/r/layouts/Logos",
                                      "/r/layouts/avatars", "/r/snd"}));
  EXPECT_EQ(AppDelegate::searchPaths("assets/"),
            (std::vector<std::string>{"assets/layouts", "assets/", "assets/layouts/iphone",
                                      "assets/layouts/Logos", "assets/layouts/avatars", "assets/snd"}));
}

TEST(AppDelegateTest, TheFirstFolderHoldingAResourceWins) {
  testing_support::TempDir root;
  struct Case {
    std::vector<std::string> holders;  // folders under the root that hold the file
    std::string winner;
  };
  // Each row leaves out the winners of the rows before it, so the priority is walked down folder
  // by folder. In the third row, for example, Logos wins over avatars and snd.
  const std::vector<Case> cases = {
      {{"layouts", "."}, "layouts"},
      {{".", "layouts/iphone"}, "."},
      {{"layouts/Logos", "layouts/avatars", "snd"}, "layouts/Logos"},
      {{"layouts/avatars", "snd"}, "layouts/avatars"},
      {{"snd"}, "snd"},
  };
  RecordedSurface surface;
  AppDelegate app(surface, {root.path(), nullptr, nullptr});
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // A new name for every case keeps files left by earlier rows from deciding a later one.
    const std::string name = "resource" + std::to_string(i) + ".png";
    for (const std::string& folder : cases[i].holders) touch(root.path() + "/" + folder + "/" + name);
    const std::string found = engine::FileUtils::instance().fullPathForFilename(name);
    // Both sides are made canonical because the winner "." leaves a "/./" in the expected path,
    // which would differ as text from the same file found through the root.
    EXPECT_EQ(std::filesystem::weakly_canonical(found),
              std::filesystem::weakly_canonical(root.path() + "/" + cases[i].winner + "/" + name))
        << name;
  }
}

TEST(AppDelegateTest, LaunchPreparesTheSurfaceTheScreenAndTheFirstScene) {
  RecordedSurface surface;
  engine::RefPtr<engine::Scene> first = engine::Scene::create();
  AppDelegate app(surface, {"", nullptr, [&] { return first; }});
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  EXPECT_EQ(surface.titles, std::vector<std::string>{"Tavlo2"});
  EXPECT_EQ(surface.attributes.depthBits, 24);
  EXPECT_EQ(surface.attributes.stencilBits, 8);
  EXPECT_EQ(surface.attributes.alphaBits, 8);
  engine::Director* director = engine::Director::getInstance();
  // The window size is the 640 x 960 design size that scenes work in, while the frame size is the
  // one the surface reports. The two differ here so that a mix-up would show.
  EXPECT_EQ(director->getWinSize(), engine::Size(640, 960));
  EXPECT_EQ(director->getFrameSize(), engine::Size(1280, 960));
  EXPECT_EQ(H::screenDimension, engine::Size(1280, 960));
  EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 30);
  // The scene is looked for after one turn of the loop, when the director has had a frame in which
  // to make it the running one.
  director->mainLoop(1.0 / 30);
  EXPECT_EQ(director->getRunningScene(), first.get());

  // A platform that already has its surface is not asked for another.
  RecordedSurface existing;
  existing.exists = true;
  // All options are empty here, so the launch also has to succeed without a root, a loader or a
  // scene factory.
  AppDelegate again(existing, {});
  EXPECT_TRUE(again.applicationDidFinishLaunching());
  EXPECT_TRUE(existing.titles.empty());
}

TEST(AppDelegateTest, TheScreenPortsServeFromLaunchForTheApplicationsLifetime) {
  RecordedSurface surface;
  auto ports = std::make_shared<SilentPorts>();
  bool installedForTheFirstScene = false;
  {
    AppDelegate app(surface, {"", nullptr,
                              [&] {
                                // The check sits inside the factory because a first scene may use
                                // the ports while it is being built, so they have to be installed
                                // before it is asked for.
                                installedForTheFirstScene = &app::screens() == ports.get();
                                return engine::Scene::create();
                              },
                              ports});
    EXPECT_NE(&app::screens(), ports.get()) << "installed before launch";
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(&app::screens(), ports.get());
    EXPECT_TRUE(installedForTheFirstScene);
  }
  // The inner block has destroyed the delegate by now. The test's own shared pointer keeps the
  // ports alive, so the comparison is between valid addresses.
  EXPECT_NE(&app::screens(), ports.get()) << "still installed after the application ended";
}

TEST(AppDelegateTest, NoSurfaceNoLaunch) {
  RecordedSurface surface;
  surface.canCreate = false;
  bool asked = false;
  AppDelegate app(surface, {"", nullptr, [&] {
                              asked = true;
                              return engine::Scene::create();
                            }});
  EXPECT_FALSE(app.applicationDidFinishLaunching());
  // Without a surface the launch has to stop before any scene is built.
  EXPECT_FALSE(asked);
}

TEST(AppDelegateTest, LabelsOfLayoutsLoadedAfterLaunchAreTheGamesLabelClass) {
  testing_support::TempDir root;
  std::filesystem::create_directories(root.path() + "/layouts");
  // The file goes into the layouts folder and is read below by its bare name, so the load also
  // depends on the search paths set at launch.
  testing_support::writeFile(root.path() + "/layouts/labels.json",
                             R"({"root": {"type": "node", "children": [
                                   {"type": "label", "tag": 5, "string": "hi", "fontSize": 20}]}})");
  RecordedSurface surface;
  AppDelegate app(surface, {root.path(), std::make_shared<GameLabelLoader>(), nullptr});
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  const engine::layout::LayoutResult loaded = engine::layout::LayoutReader().readFile("labels");
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  // The cast gives null for a plain label, which is how a launch that did not install the loader
  // would show up.
  auto* label = dynamic_cast<GameLabel*>(loaded.root->getChildByTag(5));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "hi") << "the loader still hands the properties over";
}

TEST(AppDelegateTest, BackgroundPausesMusicStopsEffectsAndWritesSettingsForegroundResumes) {
  auto audio = std::make_shared<RecordingAudioEngine>();
  // The engine and the test share this recorder, so the calls the delegate makes can be read here
  // in order.
  engine::setAudioEngine(audio);
  RecordedSurface surface;
  AppDelegate app(surface, {});
  engine::SettingsStore::instance().setString("pMusic", "kept");
  // With the file gone after the setting was made, anything read from that path later must have
  // been written on the way to the background.
  std::filesystem::remove(engine::SettingsStore::settingsPath());

  app.applicationDidEnterBackground();
  EXPECT_TRUE(H::isBackground);
  // An ASSERT, because the lines below index both calls. The exact count also rules out extra
  // calls to the audio engine.
  ASSERT_EQ(audio->calls().size(), 2u);
  EXPECT_EQ(audio->calls()[0].kind, Kind::PauseMusic);
  EXPECT_EQ(audio->calls()[1].kind, Kind::StopAllEffects);
  // A second store reads the file itself. Asking the shared instance would only show the value
  // still held in memory.
  engine::SettingsStore reread(engine::SettingsStore::settingsPath());
  EXPECT_EQ(reread.getString("pMusic"), "kept") << "flushed to disk";

  // Drops the two background calls so that the indexes start at 0 again for the return to the
  // foreground.
  audio->clear();
  app.applicationWillEnterForeground();
  EXPECT_FALSE(H::isBackground);
  ASSERT_EQ(audio->calls().size(), 2u);
  EXPECT_EQ(audio->calls()[0].kind, Kind::ResumeMusic);
  EXPECT_EQ(audio->calls()[1].kind, Kind::ResumeAllEffects);
}

TEST(AppDelegateTest, GoingToTheBackgroundLeavesAnimationsAndJobsRunning) {
  RecordedSurface surface;
  auto scene = engine::Scene::create();
  AppDelegate app(surface, {"", nullptr, [&] { return scene; }});
  app.applicationDidFinishLaunching();
  engine::Director* director = engine::Director::getInstance();
  // This turn makes the scene the running one before anything is scheduled, so it does not add to
  // the ticks.
  director->mainLoop(0);
  int ticks = 0;
  // An interval of 0 runs the callback once per frame, so the two frames after going to the
  // background must give exactly 2 ticks.
  scene->schedule([&](float) { ++ticks; }, 0, "tick");
  app.applicationDidEnterBackground();
  director->mainLoop(1.0 / 30);
  director->mainLoop(1.0 / 30);
  EXPECT_EQ(ticks, 2);
}

}  // namespace
