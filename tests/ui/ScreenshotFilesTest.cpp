/*
 * Checks what a screenshot leaves on disk: the PNG, the JSON scene dump beside it and the contact
 * sheet that tiles a folder of shots. NamedFolder points TAVLO_SCREENSHOTS at a temporary folder,
 * shoot() writes there, and Picture reads the PNG back so that single pixels can be compared. One
 * test draws the same scene through the director and demands an identical picture. The last one
 * starts this program again as a child process, because its sheet is written only when the program
 * ends.
 */
#include "tests/support/ContactSheet.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/HState.h"
#include "engine/LayerColor.h"
#include "engine/ScrollView.h"
#include "platform/sdl/SdlRenderer.h"
#include "tests/support/ScreenshotFixture.h"
#include "tests/support/TempDir.h"

// POSIX leaves this declaration to the program; run() copies the child's environment from it.
extern char** environ;

namespace {

using testing_support::Shot;
using testing_support::TempDir;

// Names the screenshot folder (none for "") for the test's span and puts back what was
// named before, so that the tests also pass when the whole run writes screenshots.
class NamedFolder {
 public:
  explicit NamedFolder(const std::string& folder) {
    // The value is copied before the variable is changed, since setenv and unsetenv may invalidate
    // the pointer getenv returned.
    if (const char* before = std::getenv("TAVLO_SCREENSHOTS")) before_ = before;
    // Kept apart from the text so that a variable set to an empty value is put back as such and
    // not unset.
    hadOne_ = std::getenv("TAVLO_SCREENSHOTS") != nullptr;
    folder.empty() ? unsetenv("TAVLO_SCREENSHOTS") : setenv("TAVLO_SCREENSHOTS", folder.c_str(), 1);
  }
  ~NamedFolder() {
    hadOne_ ? setenv("TAVLO_SCREENSHOTS", before_.c_str(), 1) : unsetenv("TAVLO_SCREENSHOTS");
  }
  // A copy would put the variable back a second time, possibly after another folder had been
  // named.
  NamedFolder(const NamedFolder&) = delete;
  NamedFolder& operator=(const NamedFolder&) = delete;

 private:
  std::string before_;
  bool hadOne_ = false;
};

// A PNG file's pixels as ARGB8888; null when it cannot be read.
struct Picture {
  explicit Picture(const std::string& path) {
    if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
      // Converted to one fixed format, so that at() can read each pixel as a 32-bit number
      // whatever the file holds.
      surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
    }
  }
  // SDL accepts null here, so a picture that could not be read needs no special case.
  ~Picture() { SDL_FreeSurface(surface); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  // Needs a loaded surface and a position inside it, as neither is checked. Rows count from the
  // top, and pitch is in bytes, so the row offset is added before the cast to pixels. 0xFF1D2B3A
  // reads as alpha FF, red 1D, green 2B, blue 3A.
  uint32_t at(int x, int y) const {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                             y * surface->pitch)[x];
  }
  SDL_Surface* surface = nullptr;
};

std::string programName() { return program_invocation_short_name; }

class ScreenshotFilesTest : public ScreenshotFixture {};

TEST_F(ScreenshotFilesTest, ANamedFolderGetsTheFrameAndTheSceneDump) {
  show("sample_screen");
  play(1.0);
  // Set by hand to a recognisable value, which the dump must repeat as its "screen".
  H::activeScn = 7;
  {
    // Lives only to the end of this block, so the folder named further down does not overlap with
    // it.
    NamedFolder none("");
    const Shot unnamed = shoot("not-written");
    // With no folder named the shot is still taken and checked; only the two file paths stay
    // empty.
    EXPECT_TRUE(unnamed.ok()) << unnamed;
    EXPECT_TRUE(unnamed.png.empty() && unnamed.dump.empty());
  }

  TempDir folder;
  NamedFolder named(folder.path());
  // The space becomes an underscore in the file name but stays in the dump's "state". The number
  // is 01 although this is the second shot, so one that writes nothing uses up no number.
  const Shot shot = shoot("menu shown");
  EXPECT_TRUE(shot.ok()) << shot;
  const std::string base = folder.path() + "/" + programName() +
                           "/ScreenshotFilesTest.ANamedFolderGetsTheFrameAndTheSceneDump.01-menu_shown";
  EXPECT_EQ(shot.png, base + ".png");
  EXPECT_EQ(shot.dump, base + ".json");
  std::vector<std::string> written;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path() + "/" + programName())) {
    written.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified, so the names are sorted; ".json" then comes before ".png".
  std::sort(written.begin(), written.end());
  EXPECT_EQ(written, (std::vector<std::string>{std::filesystem::path(shot.dump).filename().string(),
                                               std::filesystem::path(shot.png).filename().string()}))
      << "nothing half-written is left";

  const Picture frame(shot.png);
  ASSERT_NE(frame.surface, nullptr);
  EXPECT_EQ(frame.surface->w, 640);
  EXPECT_EQ(frame.surface->h, 960);
  EXPECT_EQ(frame.at(10, 10), 0xFF1D2B3Au) << "the sample screen's background";

  rapidjson::Document dump;
  dump.Parse(testing_support::readFile(shot.dump).c_str());
  ASSERT_TRUE(dump.IsObject());
  EXPECT_EQ(dump["screen"].GetInt(), 7);
  EXPECT_STREQ(dump["state"].GetString(), "menu shown");
  EXPECT_STREQ(dump["test"].GetString(), "ScreenshotFilesTest.ANamedFolderGetsTheFrameAndTheSceneDump");
  std::vector<std::string> texts;
  for (const auto& text : dump["texts"].GetArray()) texts.emplace_back(text.GetString());
  EXPECT_EQ(texts, (std::vector<std::string>{"tavlo", "Play", "Settings", "Quit"}));
  EXPECT_TRUE(dump["faults"].GetArray().Empty());
  bool foundTitle = false;
  for (const auto& node : dump["nodes"].GetArray()) {
    // A path is made of tags from the layout's root down: 1982 is the root and 10 the title.
    if (std::string(node["path"].GetString()) != "1982/10") continue;
    foundTitle = true;
    EXPECT_STREQ(node["type"].GetString(), "label");
    EXPECT_STREQ(node["text"].GetString(), "tavlo");
    const auto& box = node["box"].GetArray();
    EXPECT_EQ(
        std::vector<double>({box[0].GetDouble(), box[1].GetDouble(), box[2].GetDouble(), box[3].GetDouble()}),
        (std::vector<double>{20, 750, 600, 140}));
    // A lower bound only, so small differences in how glyphs are drawn do not matter.
    EXPECT_GT(node["changedPixels"].GetInt64(), 1000);
  }
  // Without this the loop would pass unnoticed if no node had the title's path.
  EXPECT_TRUE(foundTitle);
}

// The shot walks the tree itself to book pixels to nodes; it must draw what the director
// draws, overlay and clipping scroll views included.
TEST_F(ScreenshotFilesTest, TheShotIsTheFrameTheDirectorDraws) {
  show("sample_screen");
  // With its position this covers x 40 to 240 and y 40 to 160, while its content is 600 by 600, so
  // most of the yellow has to be clipped away.
  auto list = engine::ScrollView::create({200, 120});
  list->setPosition(40, 40);
  list->getContainer()->addChild(engine::LayerColor::create({255, 255, 0}, 255, {600, 600}).get());
  list->setContainerSize({600, 600});
  scene->addChild(list.get());
  engine::RefPtr<engine::Node> overlay = engine::Node::create();
  H::readFile("28_loading", overlay.get());
  director->setNotificationNode(overlay);
  play(1.0);

  std::string error;
  std::unique_ptr<platform::SdlRenderer> renderer = platform::SdlRenderer::createOffscreen(640, 960, error);
  ASSERT_NE(renderer, nullptr) << error;
  director->setRenderer(renderer.get());
  // A step of zero draws without moving any timeline on, so this frame and the shot below show the
  // same moment.
  director->mainLoop(0);
  // The renderer is local to this test, so the director must let go of it before it is destroyed.
  director->setRenderer(nullptr);

  TempDir folder;
  NamedFolder named(folder.path());
  const Shot shot = shoot("as drawn");
  EXPECT_TRUE(shot.ok()) << shot;
  const Picture written(shot.png);
  ASSERT_NE(written.surface, nullptr);
  int different = 0;
  for (int y = 0; y < 960; ++y) {
    for (int x = 0; x < 640; ++x) {
      // A pixel the renderer cannot give counts as transparent black and so as a difference from
      // an opaque frame.
      const platform::Rgba pixel = renderer->pixelAt(x, y).value_or(platform::Rgba{});
      const uint32_t drawn =
          (uint32_t{pixel.a} << 24) | (uint32_t{pixel.r} << 16) | (uint32_t{pixel.g} << 8) | pixel.b;
      // Counted instead of expected one by one, as 640 x 960 pixels could otherwise print 614400
      // failures.
      different += written.at(x, y) == drawn ? 0 : 1;
    }
  }
  EXPECT_EQ(different, 0);
  // Yellow under black at alpha 100 of 255 keeps 155 of 255.
  EXPECT_EQ(written.at(60, 960 - 60), 0xFF9B9B00u) << "the clipped list under the dimming";
  // x 260 is past the list's edge at 240 but still within its 600 wide content, so equal colours
  // would mean that nothing was clipped.
  EXPECT_NE(written.at(260, 960 - 60), written.at(60, 960 - 60)) << "right of the list";
}

TEST_F(ScreenshotFilesTest, TheSheetTilesEveryStateWithItsName) {
  TempDir folder;
  std::string error;
  // A folder without shots is an error with a message, not an empty sheet.
  EXPECT_FALSE(testing_support::makeContactSheet(folder.path(), folder.file("sheet.png"), error));
  EXPECT_NE(error.find("no screenshots"), std::string::npos) << error;

  NamedFolder named(folder.path());
  show("sample_screen");
  play(1.0);
  shoot("menu");
  scene->removeAllChildren();
  scene->addChild(engine::LayerColor::create({200, 0, 0}, 255, {640, 960}).get());
  shoot("red");
  // Added over the red layer without clearing the scene, which is why the third tile is dimmed
  // red.
  show("28_loading");
  play(0.5);
  shoot("waiting");

  ASSERT_TRUE(
      testing_support::makeContactSheet(folder.path() + "/" + programName(), folder.file("sheet.png"), error))
      << error;
  const Picture sheet(folder.file("sheet.png"));
  ASSERT_NE(sheet.surface, nullptr);
  // Three tiles of 160 x 240 side by side, each with its caption beneath, 8 apart.
  EXPECT_EQ(sheet.surface->w, 8 + 3 * 168);
  EXPECT_EQ(sheet.surface->h, 8 + 240 + 52 + 8);
  EXPECT_EQ(sheet.at(8 + 2, 8 + 2), 0xFF1D2B3Au) << "the menu, first by name";
  EXPECT_EQ(sheet.at(176 + 80, 8 + 120), 0xFFC80000u) << "the red state";
  // 200 under black at alpha 100 of 255 keeps 155 / 255 of it.
  EXPECT_EQ(sheet.at(344 + 2, 8 + 2), 0xFF790000u) << "the red state dimmed by the waiting indicator";
  // The caption rows run from 248 to 299. Any pixel whose blue is above 150 counts as ink, and
  // more than 100 of them are needed for a caption to count as drawn.
  for (int tile = 0; tile < 3; ++tile) {
    int ink = 0;
    for (int y = 8 + 240; y < 8 + 240 + 52; ++y) {
      for (int x = 8 + tile * 168; x < 8 + tile * 168 + 160; ++x)
        ink += (sheet.at(x, y) & 0xFF) > 150 ? 1 : 0;
    }
    EXPECT_GT(ink, 100) << "caption of tile " << tile;
  }
}

// Runs a program with TAVLO_SCREENSHOTS set to folder (or unset for ""), its output
// discarded; its exit code, or -1.
int run(std::vector<std::string> arguments, const std::string& folder) {
  // The child gets an environment of its own, so this process keeps its variables as they are.
  std::vector<std::string> environment;
  if (!folder.empty()) environment.push_back("TAVLO_SCREENSHOTS=" + folder);
  for (char** entry = environ; *entry; ++entry) {
    // An inherited entry is left out, or the child would see two values, or one where none is
    // wanted.
    if (std::string(*entry).rfind("TAVLO_SCREENSHOTS=", 0) != 0) environment.emplace_back(*entry);
  }
  // These pointers lead into the strings above, so both vectors must stay unchanged until the
  // spawn. Each array ends in the null that posix_spawn requires.
  std::vector<char*> envp;
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  // The program is taken as a path and not searched for in PATH. An error comes back as the return
  // value, so no child has to be waited for then.
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal has no exit code and also gives -1, which no real exit code equals.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The program itself, run on one test with a folder named, leaves its sheet when it ends;
// the sheet program makes the same from any folder.
TEST(ScreenshotFilesAtExitTest, TheProgramLeavesItsSheetWhenItEnds) {
  TempDir folder;
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  // The filter names a test of another suite, so the child does not run this test and start
  // children without end.
  ASSERT_EQ(run({self, "--gtest_filter=ScreenshotTest.RealLayoutsPassTheContentCheck"}, folder.path()), 0);
  // The sheet lies beside the folder of shots, not in it, and both carry the program's name.
  const Picture sheet(folder.file(programName() + "-contact-sheet.png"));
  ASSERT_NE(sheet.surface, nullptr);
  EXPECT_EQ(sheet.surface->w, 8 + 2 * 168) << "the two states of that test";
  EXPECT_EQ(sheet.surface->h, 8 + 240 + 52 + 8);

  const std::string again = folder.file("again.png");
  EXPECT_EQ(run({TAVLO_CONTACT_SHEET_PROGRAM, folder.path() + "/" + programName(), again}, ""), 0);
  const Picture remade(again);
  ASSERT_NE(remade.surface, nullptr);
  EXPECT_EQ(remade.surface->w, sheet.surface->w);
  // The middle of the first tile stands for the whole picture when the two sheets are compared.
  EXPECT_EQ(remade.at(8 + 80, 8 + 120), sheet.at(8 + 80, 8 + 120));
  // A folder that is not there gives 1, while a call without its arguments gives 64, so a script
  // can tell the two apart.
  EXPECT_EQ(run({TAVLO_CONTACT_SHEET_PROGRAM, folder.file("no-such-folder"), again}, ""), 1);
  EXPECT_EQ(run({TAVLO_CONTACT_SHEET_PROGRAM}, ""), 64);
}

}  // namespace
