// Every layout of the game reads, and every registered screen, built over its layout, finds
// every tag it binds and every timeline it runs without asking.
#include <filesystem>
#include <set>

#include "engine/FileUtils.h"
#include "tests/support/TempDir.h"
#include "tests/ui/UiFixture.h"
#include "ui/LayoutContract.h"
#include "ui/QenUIButton.h"
#include "ui/ScreenRegistry.h"

namespace fs = std::filesystem;

namespace {

// Both the game's layouts and an altered copy of them go through the same contractFaults, so the
// check that must pass and the check that must fail differ only in the folder they are given.
class LayoutContractTest : public LayoutFixture {
 protected:
  static inline const std::string kAssets = std::string(TAVLO_TEST_DATA_DIR) + "/../assets";

  void SetUp() override {
    LayoutFixture::SetUp();
    tavlo2::registerGameScreens();
  }

  // What is wrong with the layouts of folder (found there first, pictures from the assets):
  // files that do not read, and for each registered screen its contract checked against
  // the layout and the faults recorded while its scene is built and shown.
  std::vector<std::string> contractFaults(const std::string& folder) {
    // The list leaves out the fixture's test layouts and the assets' own layouts folder, so an
    // altered copy in the given folder is not hidden by the original.
    engine::FileUtils::instance().setSearchPaths({folder + "/", kAssets + "/", kSoundFolder});
    std::vector<std::string> faults;
    std::set<std::string> layouts;
    // Only the top level of the folder is listed. The file name without its extension is the
    // layout's name, as used by the reader and the contracts: 28_loading.json becomes
    // "28_loading".
    for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
      if (file.path().extension() != ".json") continue;
      const std::string name = file.path().stem().string();
      layouts.insert(name);
      const engine::layout::LayoutResult read = engine::layout::LayoutReader().readFile(name);
      if (!read.ok()) faults.push_back(read.error);
    }
    // With nothing listed there would be no layout to read and nothing to report about reading, so
    // the count is checked on its own.
    EXPECT_GE(layouts.size(), 3u) << "the folder is listed, not named";
    const std::vector<std::string> screens = tavlo2::ScreenRegistry::names();
    EXPECT_FALSE(screens.empty());
    for (const std::string& name : screens) {
      const tavlo2::ScreenEntry* entry = tavlo2::ScreenRegistry::find(name);
      const std::string& layout = entry->contract.layout;
      // A screen whose layout is absent gets this one fault and is skipped, since the steps below
      // all need the file.
      if (!layouts.count(layout)) {
        faults.push_back(name + ": its layout \"" + layout + "\" is not in the folder");
        continue;
      }
      const engine::layout::LayoutResult read = engine::layout::LayoutReader().readFile(layout);
      for (const tavlo2::BindingFault& fault :
           tavlo2::checkContract(read.root.get(), entry->contract, layout)) {
        faults.push_back(name + " (contract): " + fault.describe());
      }
      // The recorded list goes on growing from screen to screen. Remembering its length here,
      // after the contract check and before the scene is built, lets the loop below credit this
      // screen with only the faults it added.
      const std::size_t before = tavlo2::recordedBindingFaults().size();
      engine::RefPtr<engine::Scene> shown = tavlo2::ScreenRegistry::makeScene(name);
      if (!shown) {
        faults.push_back(name + ": the registry makes no scene");
        continue;
      }
      director->replaceScene(shown);
      frames(2);  // the screen enters and its first timelines start
      // Not every entry has a layer function. Where there is one, it is called for the faults it
      // records and its result is dropped; a tag missed by both scene and layer is thus listed
      // twice.
      if (entry->layer) entry->layer();
      const auto& recorded = tavlo2::recordedBindingFaults();
      for (std::size_t i = before; i < recorded.size(); ++i)
        faults.push_back(name + ": " + recorded[i].describe());
    }
    return faults;
  }
};

// Comparing with an empty list instead of asserting inside the helper makes a failure print every
// fault of every screen at once.
TEST_F(LayoutContractTest, EveryRegisteredScreenFindsWhatItBindsInTheGamesLayouts) {
  EXPECT_EQ(contractFaults(kAssets + "/layouts"), std::vector<std::string>{});
}

TEST_F(LayoutContractTest, TheStandardPiecesHaveTheTimelinesOfTheWidgetsThatAdoptThem) {
  engine::FileUtils::instance().setSearchPaths({kAssets + "/layouts/", kAssets + "/"});
  struct Piece {
    std::string layout;
    // Held by reference, so contract() has to return an object that outlives the list, as a static
    // one does.
    const tavlo2::LayoutContract& widget;
  };
  const std::vector<Piece> pieces = {
      {"button", QenUIButton::contract()},
  };
  for (const Piece& piece : pieces) {
    SCOPED_TRACE(piece.layout);
    const engine::layout::LayoutResult read = engine::layout::LayoutReader().readFile(piece.layout);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(tavlo2::checkContract(read.root.get(), piece.widget, piece.layout),
              std::vector<tavlo2::BindingFault>{});
  }
}

TEST_F(LayoutContractTest, ALayoutThatLostATagFailsTheCheck) {
  // The tag is removed from a temporary copy, so the game's own layouts stay as they are.
  testing_support::TempDir copy;
  fs::copy(kAssets + "/layouts", copy.path(), fs::copy_options::recursive);
  const std::string file = copy.file("28_loading.json");
  std::string text = testing_support::readFile(file);
  // The comma and the space go with the tag, which keeps the file valid JSON. The search depends
  // on this exact spacing; if the file is written differently, the assertion stops the test before
  // erase is given an invalid position.
  const std::string tag = "\"tag\": 100, ";
  ASSERT_NE(text.find(tag), std::string::npos);
  text.erase(text.find(tag), tag.size());
  testing_support::writeFile(file, text);

  // All three faults share this text. The order follows contractFaults: the contract check first,
  // then what the scene recorded, then what the layer recorded.
  const std::string lost = "layout \"28_loading\": {100}: no node there";
  EXPECT_EQ(contractFaults(copy.path()),
            (std::vector<std::string>{"scnLoading (contract): " + lost, "scnLoading: " + lost,
                                      "scnLoading: " + lost}))
      << "the contract, the screen's scene and its layer each miss it";
}

}  // namespace
