/*
 * Checks how file names are resolved through an ordered list of search folders, and how the files
 * found are read. The fixture builds a real temporary tree whose folders a, b and c overlap on
 * purpose, so the chosen order decides which file a name leads to. Most checks use the fixture's
 * own FileUtils object, while the reset test needs the shared instance. The working directory and
 * the environment belong to the whole process, so tests that change them put them back.
 */
#include "engine/FileUtils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ProcessReset.h"
#include "tests/support/TempDir.h"

namespace {

using engine::FileUtils;
using testing_support::TempDir;
using testing_support::writeFile;
namespace fs = std::filesystem;

class FileUtilsTest : public testing::Test {
 protected:
  FileUtilsTest() {
    for (const char* name : {"a", "b", "c"}) fs::create_directories(root.file(name));
    writeFile(root.file("b/shared.txt"), "from b");
    writeFile(root.file("c/shared.txt"), "from c");
    writeFile(root.file("a/only-a.txt"), "only in a");
    // Folder a has the path deep/inside but not the file, so a lookup that settled on the first
    // matching folder would miss the one in c.
    fs::create_directories(root.file("a/deep/inside"));
    fs::create_directories(root.file("c/deep/inside"));
    writeFile(root.file("c/deep/inside/file.txt"), "deep in c");
    // The same name is a folder in a and a file in b, so a search over a then b has to skip the
    // first hit.
    fs::create_directories(root.file("a/folder-or-file"));
    writeFile(root.file("b/folder-or-file"), "the file in b");
  }

  std::string in(const char* folder) const { return root.file(folder); }

  TempDir root;
  FileUtils files;
};

TEST_F(FileUtilsTest, FirstSearchPathHoldingTheNameWins) {
  struct Case {
    const char* name;
    std::vector<std::string> order;  // folders, in search order
    const char* lookedUp;
    std::string expected;  // folder of the match, "" when none
  };
  const Case cases[] = {
      {"earlier path wins", {"a", "b", "c"}, "shared.txt", "b"},
      {"order decides", {"c", "b"}, "shared.txt", "c"},
      {"only one holds it", {"c", "b", "a"}, "only-a.txt", "a"},
      {"names with folders", {"a", "b", "c"}, "deep/inside/file.txt", "c"},
      {"a folder of that name is no match", {"a", "b"}, "folder-or-file", "b"},
      {"nowhere", {"a", "b", "c"}, "missing.txt", ""},
      {"empty name", {"a"}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> paths;
    for (const auto& folder : c.order) paths.push_back(root.file(folder));
    // Replaces the list, so paths from the previous case do not leak into this one.
    files.setSearchPaths(paths);
    // With order c, b the name shared.txt gives the root's c folder plus "/shared.txt". An empty
    // folder name stands for no match, for which the lookup returns an empty string.
    const std::string expected = c.expected.empty() ? "" : root.file(c.expected) + "/" + c.lookedUp;
    EXPECT_EQ(files.fullPathForFilename(c.lookedUp), expected);
    EXPECT_EQ(files.isFileExist(c.lookedUp), !c.expected.empty());
  }
}

TEST_F(FileUtilsTest, AddAppendsPrependPutsFirstAndSetReplaces) {
  files.addSearchPath(in("b"));
  // Given with a slash where the line above has none; both are stored with exactly one at the end.
  files.addSearchPath(in("c") + "/");
  EXPECT_EQ(files.searchPaths(), (std::vector<std::string>{in("b") + "/", in("c") + "/"}));
  EXPECT_EQ(files.getStringFromFile("shared.txt"), "from b");

  files.prependSearchPath(in("c"));
  EXPECT_EQ(files.searchPaths().front(), in("c") + "/");
  EXPECT_EQ(files.getStringFromFile("shared.txt"), "from c");

  files.setSearchPaths({in("a")});
  EXPECT_EQ(files.searchPaths(), (std::vector<std::string>{in("a") + "/"}));
  // Folder a has no shared.txt, so finding one would mean that b or c was still on the list.
  EXPECT_FALSE(files.isFileExist("shared.txt"));
}

TEST_F(FileUtilsTest, AbsoluteNamesBypassTheSearchPaths) {
  files.setSearchPaths({in("b")});
  EXPECT_EQ(files.fullPathForFilename(in("c") + "/shared.txt"), in("c") + "/shared.txt");
  // The search folder b holds a shared.txt too, so "from c" proves that it was not consulted.
  EXPECT_EQ(files.getStringFromFile(in("c") + "/shared.txt"), "from c");
  EXPECT_EQ(files.fullPathForFilename(in("c") + "/absent.txt"), "");
  EXPECT_EQ(files.fullPathForFilename(in("c")), "") << "a folder is not a file";
}

TEST_F(FileUtilsTest, RelativeSearchPathsAndAnEmptyListStartFromTheCurrentDirectory) {
  const fs::path before = fs::current_path();
  fs::current_path(root.path());
  // Asked for again rather than taken from root, because the system reports the working directory
  // with symbolic links resolved, and the temporary folder may be reached through one.
  const fs::path here = fs::current_path();
  files.setSearchPaths({});
  EXPECT_EQ(files.fullPathForFilename("b/shared.txt"), (here / "b/shared.txt").string());
  files.setSearchPaths({"c", "b"});
  const std::string full = files.fullPathForFilename("shared.txt");
  EXPECT_EQ(full, (here / "c/shared.txt").string()) << "a full path is absolute";
  EXPECT_EQ(files.getStringFromFile("shared.txt"), "from c");
  EXPECT_EQ(files.getStringFromFile(full), "from c") << "the full path reads the same file";
  // The checks above are EXPECTs, which carry on after a failure, so a mismatch does not skip this
  // step.
  fs::current_path(before);
}

TEST_F(FileUtilsTest, ContentsAreReadByteForByte) {
  // The explicit length is needed: the first byte is zero and would otherwise end the string at
  // once. The line breaks would expose any text-mode translation.
  const std::string binary("\x00\x01\xff\r\n\x1a text", 10);
  writeFile(in("a") + "/binary.dat", binary);
  writeFile(in("a") + "/empty.dat", "");
  files.setSearchPaths({in("a")});

  EXPECT_EQ(files.getStringFromFile("binary.dat"), binary);
  const auto data = files.getDataFromFile("binary.dat");
  ASSERT_TRUE(data);
  EXPECT_EQ(std::string(data->begin(), data->end()), binary);

  const auto empty = files.getDataFromFile("empty.dat");
  ASSERT_TRUE(empty) << "an empty file exists";
  EXPECT_TRUE(empty->empty());
  // Here a missing file differs from an empty one. The string version below returns "" and cannot
  // tell them apart.
  EXPECT_FALSE(files.getDataFromFile("missing.dat"));
  EXPECT_EQ(files.getStringFromFile("missing.dat"), "");
}

TEST_F(FileUtilsTest, WritablePathIsTheDataFolderAndExists) {
  const std::string saved = std::getenv("TAVLO_DATA_DIR");
  const std::string folder = root.file("data/tavlo");
  // Neither level of this folder exists yet, so asking for the path has to create both.
  setenv("TAVLO_DATA_DIR", folder.c_str(), 1);
  EXPECT_EQ(files.getWritablePath(), folder + "/");
  EXPECT_TRUE(fs::is_directory(folder));
  setenv("TAVLO_DATA_DIR", saved.c_str(), 1);
}

TEST_F(FileUtilsTest, ResetDropsTheSharedSearchPaths) {
  FileUtils::instance().addSearchPath(in("a"));
  // Proves that the file is found before the reset, so the failure afterwards comes from the
  // dropped paths.
  EXPECT_TRUE(FileUtils::instance().isFileExist("only-a.txt"));
  engine::resetProcessState();
  EXPECT_TRUE(FileUtils::instance().searchPaths().empty());
  EXPECT_FALSE(FileUtils::instance().isFileExist("only-a.txt"));
}

}  // namespace
