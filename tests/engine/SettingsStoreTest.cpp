/*
 * Checks a persistent key-value store by writing real files in temporary folders and opening them
 * again with a second store object. Most tests follow one path: set values in memory, call
 * flush(), then construct a new store on the same path and compare what it reads. Others prepare
 * the file or folder first, to see what loading reports and what defaults are returned. The shared
 * instance is tested through environment variables and a process reset, which must happen in that
 * order. The last test forks children that flush without pause and kills them, checking the file
 * after each kill.
 */
#include "engine/SettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include <rapidjson/document.h>

#include "engine/Clock.h"
#include "engine/ProcessReset.h"
#include "tests/support/TempDir.h"

namespace {

using engine::SettingsStore;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;
namespace fs = std::filesystem;

// Sets (or unsets, for nullopt) an environment variable for one scope.
class ScopedEnvironment {
 public:
  // The old value is copied into saved_ before anything is changed, because the pointer from
  // getenv may stop being valid once setenv or unsetenv runs. An unset variable leaves saved_
  // empty, which the destructor tells apart from a variable set to an empty string.
  ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  // Puts back the state found by the constructor: a saved value is set again, and a variable that
  // did not exist is removed. Several of these objects in one scope are undone in reverse order.
  ~ScopedEnvironment() {
    if (saved_) {
      setenv(name_, saved_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  std::optional<std::string> saved_;
};

// Returns full paths, not bare names, so callers can hand them to readFile. The order is whatever
// the directory iterator gives, which is unspecified, so callers must count or sort the result.
std::vector<std::string> filesStartingWith(const std::string& folder, const std::string& prefix) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test that does not scan the rest of the name.
    if (name.rfind(prefix, 0) == 0) found.push_back(entry.path().string());
  }
  return found;
}

class SettingsStoreTest : public testing::Test {
 protected:
  TempDir folder;
  // The initializer uses folder, so folder must stay declared first: members are built in
  // declaration order.
  std::string path = folder.file("settings.json");
};

TEST_F(SettingsStoreTest, EveryKindSurvivesAReloadExactly) {
  // The explicit length carries the text past the embedded NUL. Built from a plain C string, it
  // would end after "nul", at 28 characters, and the escape would go untested.
  const std::string awkward("quote\" back\\slash \n tab\t nul\0 end \xc3\xa9\xea\xb0\x80", 33);
  {
    // The inner scope destroys this store before the file is opened again, so everything checked
    // below has been through the disk.
    SettingsStore store(path);
    store.setBool("yes", true);
    store.setBool("no", false);
    store.setInt("zero", 0);
    store.setInt("max", std::numeric_limits<int>::max());
    store.setInt("min", std::numeric_limits<int>::min());
    store.setDouble("integral", 3.0);
    store.setDouble("fraction", -0.1);
    store.setDouble("huge", 1e300);
    // This is the smallest positive double, a subnormal. Any loss of digits in writing or parsing
    // would turn it into 0 or a different value.
    store.setDouble("tiny", 5e-324);
    // JSON has no number literal for infinity or NaN, so these two show that the store's own way
    // of writing them can be read back.
    store.setDouble("infinity", std::numeric_limits<double>::infinity());
    store.setDouble("nan", std::nan(""));
    store.setString("empty", "");
    store.setString("awkward", awkward);
    // Set and removed before any flush, so the key must not show up in the file at all.
    store.setString("gone", "removed before the flush");
    store.remove("gone");
    ASSERT_TRUE(store.flush()) << store.lastError();
  }
  SettingsStore reloaded(path);
  EXPECT_FALSE(reloaded.loadReport());
  EXPECT_TRUE(reloaded.getBool("yes"));
  // The default is the opposite of the stored value. A lost key would return true here and fail,
  // where a default of false would hide the loss. The 7 given for "zero" below does the same job.
  EXPECT_FALSE(reloaded.getBool("no", true));
  EXPECT_EQ(reloaded.getInt("zero", 7), 0);
  EXPECT_EQ(reloaded.getInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(reloaded.getInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(reloaded.getDouble("integral"), 3.0);
  // An integral double stays a double: it must not turn into an int on reload.
  EXPECT_EQ(reloaded.getString("integral", "double"), "double");
  EXPECT_EQ(reloaded.getDouble("fraction"), -0.1);
  EXPECT_EQ(reloaded.getDouble("huge"), 1e300);
  EXPECT_EQ(reloaded.getDouble("tiny"), 5e-324);
  EXPECT_EQ(reloaded.getDouble("infinity"), std::numeric_limits<double>::infinity());
  // NaN is not equal to itself, so an equality check could not pass here.
  EXPECT_TRUE(std::isnan(reloaded.getDouble("nan")));
  // An empty string must count as a stored value: the key exists, and the next line must return ""
  // rather than the default.
  EXPECT_TRUE(reloaded.contains("empty"));
  EXPECT_EQ(reloaded.getString("empty", "default"), "");
  EXPECT_EQ(reloaded.getString("awkward"), awkward);
  EXPECT_FALSE(reloaded.contains("gone"));
}

TEST_F(SettingsStoreTest, RemovalAndOverwriteReachTheFile) {
  {
    SettingsStore store(path);
    store.setInt("kept", 1);
    store.setInt("dropped", 2);
    store.setInt("changed", 3);
    ASSERT_TRUE(store.flush());
    // The first flush has already put these keys on disk, so the second one has to take "dropped"
    // out and replace "changed", not merely add new entries.
    store.remove("dropped");
    store.setString("changed", "now a string");
    ASSERT_TRUE(store.flush());
  }
  SettingsStore reloaded(path);
  EXPECT_EQ(reloaded.getInt("kept"), 1);
  EXPECT_FALSE(reloaded.contains("dropped"));
  EXPECT_EQ(reloaded.getString("changed"), "now a string");
  // The key went from int 3 to a string. Getting -1 shows that the old int is gone and that a
  // string read as an int gives the default.
  EXPECT_EQ(reloaded.getInt("changed", -1), -1);
}

TEST_F(SettingsStoreTest, MissingFileGivesDefaultsWithoutReportOrFile) {
  SettingsStore store(path);
  EXPECT_FALSE(store.loadReport());
  EXPECT_FALSE(store.contains("pMusic"));
  EXPECT_TRUE(store.getBool("pMusic", true));
  EXPECT_EQ(store.getInt("hLanguageIndex", 4), 4);
  EXPECT_EQ(store.getDouble("ratio", 0.5), 0.5);
  EXPECT_EQ(store.getString("hLanguage", "EN"), "EN");
  // Both construction and the four kinds of read have happened by now, so none of them may write.
  EXPECT_FALSE(fs::exists(path)) << "reading must not create the file";
}

TEST_F(SettingsStoreTest, ReadsOfAnotherKindConvertPredictably) {
  SettingsStore store(path);
  store.setBool("bool", true);
  store.setInt("int", -7);
  store.setDouble("double", -2.9);
  store.setDouble("big", 1e12);
  store.setDouble("nan", std::nan(""));
  store.setString("text", "12");

  // One row holds the expected result of reading a key through all four getters. Where the stored
  // kind cannot be converted, the expected value equals the default passed in the loop.
  struct Case {
    const char* key;
    bool asBool;
    int asInt;
    double asDouble;
    const char* asString;
  };
  // Defaults used below: bool false, int 99, double 0.25, string "default".
  const Case cases[] = {
      {"bool", true, 1, 1.0, "default"},     {"int", true, -7, -7.0, "default"},
      {"double", true, -2, -2.9, "default"}, {"big", true, std::numeric_limits<int>::max(), 1e12, "default"},
      {"text", false, 99, 0.25, "12"},       {"absent", false, 99, 0.25, "default"},
  };
  // The rows fix these rules: a number is true when it is not zero, a bool reads as 1, and a
  // double is cut towards zero, so -2.9 gives -2 and not -3. 1e12 does not fit in an int and is
  // held at the maximum. Text is never parsed, so "12" read as an int gives 99, and numbers are
  // never turned into text.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.getBool(c.key, false), c.asBool);
    EXPECT_EQ(store.getInt(c.key, 99), c.asInt);
    EXPECT_EQ(store.getDouble(c.key, 0.25), c.asDouble);
    EXPECT_EQ(store.getString(c.key, "default"), c.asString);
  }
  // NaN has no sensible int or bool value, so the default is returned. Asking for a bool with both
  // defaults proves that the result follows the default and is not a fixed answer.
  EXPECT_EQ(store.getInt("nan", 99), 99);
  EXPECT_TRUE(store.getBool("nan", true));
  EXPECT_FALSE(store.getBool("nan", false));
}

TEST_F(SettingsStoreTest, DamagedFilesAreMovedAsideReportedAndGiveDefaults) {
  struct Case {
    const char* name;
    std::string contents;
    const char* reason;  // part of the report
  };
  // The rows cover three sorts of damage: text that does not parse, valid JSON whose top level is
  // not an object, and an object with a member of a kind the store does not hold. The last sort
  // must name the member, as in "\"inner\" is an object". The binary row gives its length because
  // its first byte is NUL.
  const Case cases[] = {
      {"garbage", "this is not a settings file", "not valid JSON"},
      {"truncated", R"({"pMusic": true, "hLanguage": "E)", "not valid JSON"},
      {"array", R"([1, 2, 3])", "array"},
      {"top-level string", R"("pMusic")", "not an object"},
      {"empty", "", "empty"},
      {"binary", std::string("\x00\xff\xfe\x01\x80{", 6), "not valid JSON"},
      {"trailing data", R"({"pMusic": true} {"pSound": false})", "not valid JSON"},
      {"nested object", R"({"pMusic": true, "inner": {"a": 1}})", "\"inner\" is an object"},
      {"array member", R"({"list": [1]})", "\"list\" is an array"},
      {"null member", R"({"pSound": null})", "\"pSound\" is null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each row keeps the count of files moved aside at exactly one; a shared
    // folder would add up those of earlier rows.
    TempDir caseFolder;
    const std::string file = caseFolder.file("settings.json");
    writeFile(file, c.contents);

    // Capturing must start before the store is built, because loading, and so the printed report,
    // happens in the constructor.
    testing::internal::CaptureStderr();
    SettingsStore store(file);
    const std::string printed = testing::internal::GetCapturedStderr();

    // Stops the test when there is no report, since the next line dereferences the optional.
    ASSERT_TRUE(store.loadReport());
    const std::string& report = *store.loadReport();
    EXPECT_NE(report.find(file), std::string::npos) << report;
    EXPECT_NE(report.find(c.reason), std::string::npos) << report;
    // Exact equality means the report is printed once, with a newline and nothing else around it.
    EXPECT_EQ(printed, report + "\n");
    // Nothing of a damaged file is trusted, not even its readable members.
    EXPECT_FALSE(store.contains("pMusic"));
    EXPECT_TRUE(store.getBool("pMusic", true));

    EXPECT_FALSE(fs::exists(file));
    const auto aside = filesStartingWith(caseFolder.path(), "settings.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(aside[0]), c.contents) << "the damaged file is kept as it was";
    EXPECT_NE(report.find(aside[0]), std::string::npos) << report;

    // The store goes on working from defaults.
    store.setBool("pMusic", false);
    // The damaged file has left the path, so this flush writes a new one, and the reload must find
    // it valid.
    ASSERT_TRUE(store.flush()) << store.lastError();
    SettingsStore reloaded(file);
    EXPECT_FALSE(reloaded.loadReport());
    EXPECT_FALSE(reloaded.getBool("pMusic", true));
  }
}

TEST_F(SettingsStoreTest, DamagedFilesNeverOverwriteAnEarlierOneMovedAside) {
  // With the clock fixed, all three files are moved aside at the same millisecond. A name built
  // from the time alone would be the same each time, so the store has to find a free one.
  engine::clock::setFixedMillis(1'700'000'000'000);
  for (int i = 0; i < 3; ++i) {
    writeFile(path, "broken " + std::to_string(i));
    testing::internal::CaptureStderr();
    SettingsStore store(path);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store.loadReport());
  }
  const auto aside = filesStartingWith(folder.path(), "settings.json.corrupt-1700000000000");
  ASSERT_EQ(aside.size(), 3u);
  std::vector<std::string> contents;
  for (const auto& file : aside) contents.push_back(readFile(file));
  // Directory order is unspecified, so the contents are sorted before the comparison. Finding all
  // three texts shows that no file replaced another.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"broken 0", "broken 1", "broken 2"}));
}

TEST_F(SettingsStoreTest, AnUnreadablePathIsReportedNotFatal) {
  // This makes settings.json itself a folder that is not empty, so it exists but cannot be read as
  // a file.
  fs::create_directories(path + "/inside");
  testing::internal::CaptureStderr();
  SettingsStore store(path);
  testing::internal::GetCapturedStderr();
  ASSERT_TRUE(store.loadReport());
  EXPECT_NE(store.loadReport()->find(path), std::string::npos);
  EXPECT_EQ(store.getInt("n", 5), 5);
  store.setInt("n", 6);
  // The flush must succeed although a folder stood at this path when the store was built. In the
  // next test a folder that appears only after loading makes the flush fail.
  ASSERT_TRUE(store.flush()) << store.lastError();
  EXPECT_EQ(SettingsStore(path).getInt("n"), 6);
}

TEST_F(SettingsStoreTest, FlushFailuresAreValuesWithAReason) {
  struct Case {
    const char* name;
    std::string file;
    std::string folderMadeAfterLoad;  // occupies the target once the store has loaded
    const char* reason;
  };
  // Runs as any user, root included: permission bits alone would not stop root.
  writeFile(folder.file("plain-file"), "x");
  // The first row puts a folder below a regular file, which the system refuses to any user. The
  // second puts a non-empty folder where the finished file should go, which a rename cannot
  // replace.
  const Case cases[] = {
      {"folder below a plain file", folder.file("plain-file/sub/settings.json"), "", "cannot create folder"},
      {"target taken by a folder", folder.file("settings.json"), folder.file("settings.json/child"),
       "cannot replace"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsStore store(c.file);
    // The folder must appear after the constructor has run; made earlier, it would be dealt with
    // during loading and the flush would not fail.
    if (!c.folderMadeAfterLoad.empty()) fs::create_directories(c.folderMadeAfterLoad);
    store.setInt("n", 1);
    EXPECT_FALSE(store.flush());
    EXPECT_NE(store.lastError().find(c.reason), std::string::npos) << store.lastError();
    EXPECT_EQ(store.getInt("n"), 1) << "values stay in memory after a failed flush";
    EXPECT_FALSE(fs::exists(c.file + ".tmp")) << "a failed flush leaves no temporary file";
  }
}

TEST_F(SettingsStoreTest, AStaleTemporaryFileIsReplacedByTheNextFlush) {
  // The text breaks off in the middle of a key, as a write cut short would leave it. If the store
  // read it, loading would have to report damage, which the check below rules out.
  writeFile(path + ".tmp", R"({"n": 1, "payl)");
  SettingsStore store(path);
  EXPECT_FALSE(store.loadReport()) << "the temporary file is never read";
  store.setInt("n", 2);
  ASSERT_TRUE(store.flush());
  EXPECT_FALSE(fs::exists(path + ".tmp"));
  EXPECT_EQ(SettingsStore(path).getInt("n"), 2);
}

TEST_F(SettingsStoreTest, DataFolderFollowsTheEnvironment) {
  struct Case {
    const char* name;
    std::optional<std::string> tavlo, xdg, home;
    std::string expected;
  };
  // The order is TAVLO_DATA_DIR, then XDG_DATA_HOME, then HOME. The chosen folder is used as it
  // stands, while "/tavlo" is added to the XDG folder and "/.local/share/tavlo" to the home
  // folder. An empty or relative value falls through to the next choice.
  const Case cases[] = {
      {"chosen folder wins", "/chosen", "/xdg", "/home/u", "/chosen"},
      {"xdg data home", std::nullopt, "/xdg", "/home/u", "/xdg/tavlo"},
      {"empty chosen folder is ignored", "", "/xdg", "/home/u", "/xdg/tavlo"},
      {"relative xdg is ignored", std::nullopt, "relative", "/home/u", "/home/u/.local/share/tavlo"},
      {"home fallback", std::nullopt, std::nullopt, "/home/u", "/home/u/.local/share/tavlo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All three variables are set or unset for every row, so values from the machine running the
    // test cannot affect the result.
    ScopedEnvironment tavlo("TAVLO_DATA_DIR", c.tavlo);
    ScopedEnvironment xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnvironment home("HOME", c.home);
    EXPECT_EQ(SettingsStore::dataFolder(), c.expected);
    EXPECT_EQ(SettingsStore::settingsPath(), c.expected + "/settings.json");
  }
}

TEST_F(SettingsStoreTest, InstanceIsReloadedFromTheCurrentDataFolderAfterReset) {
  TempDir first;
  TempDir second;
  {
    ScopedEnvironment chosen("TAVLO_DATA_DIR", first.path() + "/nested");
    // The reset comes after the variable is set, so that the next instance() call builds the store
    // from this folder and not from one chosen earlier.
    engine::resetProcessState();
    SettingsStore::instance().setString("hLanguage", "KO");
    EXPECT_EQ(&SettingsStore::instance(), &SettingsStore::instance());
    ASSERT_TRUE(SettingsStore::instance().flush()) << "the data folder is created on flush";
    EXPECT_EQ(SettingsStore::instance().path(), first.path() + "/nested/settings.json");
    // This value exists only in memory. Reading "KO" after the reset proves that the instance was
    // loaded from the file again and that the reset did not write the pending change.
    SettingsStore::instance().setString("hLanguage", "unflushed");

    engine::resetProcessState();
    EXPECT_EQ(SettingsStore::instance().getString("hLanguage"), "KO");
  }
  ScopedEnvironment chosen("TAVLO_DATA_DIR", second.path());
  engine::resetProcessState();
  EXPECT_FALSE(SettingsStore::instance().contains("hLanguage"));
  // Drops the instance bound to the second folder, which is about to be deleted, so that later
  // tests do not receive it.
  engine::resetProcessState();
}

// A child process flushes complete states as fast as it can; it is killed at random
// moments. Whatever moment the kill hits, the file must hold one whole state, never
// an older one than the last seen and never a mix of two.
std::string payloadFor(int n) {
  // The text depends only on n, so a reader can rebuild it and compare. Its length changes too: n
  // = 100 gives 2003 copies of "100,", or 8012 characters. Pieces of two states therefore differ
  // in both content and size.
  std::string payload;
  const std::string piece = std::to_string(n) + ",";
  for (int i = 0; i < 2000 + n % 97; ++i) payload += piece;
  return payload;
}

[[noreturn]] void flushForever(const std::string& path) {
  // Runs only in the forked child. It leaves through _exit, which skips exit handlers and buffered
  // output inherited from the test process. The codes tell failures apart: 3 for a damaged file, 4
  // for a missing number, 2 for a failed flush.
  SettingsStore store(path);
  if (store.loadReport()) _exit(3);
  // Counting goes on from the state on disk, so the number keeps growing over all rounds and the
  // parent can notice a step back.
  int n = store.getInt("n", -1);
  if (n < 0) _exit(4);
  for (;;) {
    ++n;
    store.setInt("n", n);
    store.setString("payload", payloadFor(n));
    store.setDouble("half", n / 2.0);
    if (!store.flush()) _exit(2);
  }
}

// The state number held by the file, or a failure saying why it is not one whole state.
testing::AssertionResult holdsOneWholeState(const std::string& path, int& n) {
  // Parses with rapidjson directly rather than through the store, so the store's own handling of
  // damage cannot hide a broken file.
  const std::string text = readFile(path);
  rapidjson::Document document;
  document.Parse(text.c_str(), text.size());
  if (document.HasParseError() || !document.IsObject()) {
    return testing::AssertionFailure() << "not a JSON object: " << text.substr(0, 80);
  }
  if (!document.HasMember("n") || !document["n"].IsInt() || !document.HasMember("payload") ||
      !document["payload"].IsString() || !document.HasMember("half") || !document["half"].IsNumber()) {
    return testing::AssertionFailure() << "members missing: " << text.substr(0, 80);
  }
  // Set before the members are compared, so the failure message can name the state. It keeps the
  // caller's value when parsing fails or members are missing.
  n = document["n"].GetInt();
  // Both other members are recomputed from n. Halving an int gives an exact double, so half can be
  // compared without a tolerance.
  if (document["payload"].GetString() != payloadFor(n) || document["half"].GetDouble() != n / 2.0) {
    return testing::AssertionFailure() << "members of different states, n = " << n;
  }
  return testing::AssertionSuccess();
}

TEST_F(SettingsStoreTest, AKilledFlushLeavesThePreviousOrTheNewStateWhole) {
  {
    // State 0 must be on disk before the first fork, because a child that finds no number exits
    // with code 4.
    SettingsStore initial(path);
    initial.setInt("n", 0);
    initial.setString("payload", payloadFor(0));
    initial.setDouble("half", 0.0);
    ASSERT_TRUE(initial.flush());
  }
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // Waits of 0 to 8 milliseconds spread the kills over process start, the building of a state and
  // the flush itself.
  std::uniform_int_distribution<int> delayMicros(0, 8000);

  constexpr int kRounds = 200;
  const auto start = std::chrono::steady_clock::now();
  // Bounds the run on a slow machine: the loop ends after 200 rounds or 60 seconds, whichever
  // comes first.
  const auto deadline = start + std::chrono::seconds(60);
  int rounds = 0;
  int advancedRounds = 0;
  int midFlushRounds = 0;
  int lastN = 0;
  while (rounds < kRounds && std::chrono::steady_clock::now() < deadline) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // flushForever does not return, so the child can never carry on with the parent's part of the
    // loop.
    if (child == 0) flushForever(path);

    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    // A child that has already exited stays a zombie until waitpid, so this call still succeeds
    // for it. The check of the status below is what reveals an early exit.
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child stopped by itself with status " << status;
    ++rounds;
    // A finished flush leaves no temporary file, so one found here comes from a flush that was cut
    // short.
    if (fs::exists(path + ".tmp")) ++midFlushRounds;

    int n = -1;
    ASSERT_TRUE(holdsOneWholeState(path, n)) << "after round " << rounds;
    // Equal is allowed: a child killed before its first flush completes leaves the state of the
    // round before.
    ASSERT_GE(n, lastN) << "an older state came back after round " << rounds;
    if (n > lastN) ++advancedRounds;
    lastN = n;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The first state is 0 and each flush adds one, so lastN is also the number of flushes whose
  // result reached the file.
  std::printf(
      "kill test: %d rounds in %.2f s; %d advanced the state, %d hit a flush in progress; %d flushes in "
      "all\n",
      rounds, seconds, advancedRounds, midFlushRounds, lastN);

  EXPECT_GE(rounds, 50) << "too few rounds within the time limit";
  // Kills must land both between flushes and in the middle of them to mean anything.
  EXPECT_GT(advancedRounds, rounds / 10);
  // With all 200 rounds done, more than 20 must have left a temporary file behind. Otherwise the
  // kills would mostly miss the moment this test is about.
  EXPECT_GT(midFlushRounds, rounds / 10);
  // The children load the file as well, so this shows that none of them judged it damaged and
  // moved it aside.
  EXPECT_TRUE(filesStartingWith(folder.path(), "settings.json.corrupt-").empty());

  // The store opens the survivor cleanly and its next flush clears a leftover temporary file.
  SettingsStore survivor(path);
  EXPECT_FALSE(survivor.loadReport());
  EXPECT_EQ(survivor.getInt("n"), lastN);
  ASSERT_TRUE(survivor.flush());
  EXPECT_FALSE(fs::exists(path + ".tmp"));
}

}  // namespace
