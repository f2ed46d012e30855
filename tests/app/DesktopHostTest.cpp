/*
 * Tests the desktop host with its surroundings replaced: system files lie in a temporary folder,
 * programs are recorded instead of started, and the engine clock is set by hand where time
 * matters. The tests reach the host in two ways, through call() by method name and through free
 * functions such as SendMail(), which go to the host registered as the activity. The kernel data
 * comes from the real uname(), so the expected agent texts are put together from it.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sys/utsname.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "app/HDevice.h"
#include "app/HostBridge.h"
#include "engine/Clock.h"
#include "engine/MainThread.h"
#include "engine/SettingsStore.h"
#include "tests/support/FreshInstallation.h"
#include "tests/support/TempDir.h"

using testing_support::readFile;
using testing_support::writeFile;

namespace {

class DesktopHostTest : public testing::Test {
 protected:
  DesktopHostTest() {
    files.machineId = system.file("machine-id");
    files.fallbackMachineId = system.file("dbus-machine-id");
    files.networkInterfaces = system.file("net");
    files.osRelease = system.file("os-release");
    // Only the interface folder is made here; the other entries are paths whose files appear when
    // a test writes them.
    std::filesystem::create_directories(files.networkInterfaces);
    host = std::make_shared<DesktopHost>(files);
    host->setProgramLaunch([this](const std::vector<std::string>& arguments) {
      launched.push_back(arguments);
      return true;
    });
    // An unset programAnswer stands for a program that could not be run or gave nothing.
    host->setProgramOutput([this](const std::vector<std::string>& arguments) -> std::optional<std::string> {
      ran.push_back(arguments);
      return programAnswer;
    });
    // The free functions find the host through this registration; call() would work without it.
    setHostActivity(host);
  }

  void addInterface(const std::string& name, const std::string& address, const std::string& type = "1") {
    const std::string folder = files.networkInterfaces + "/" + name;
    std::filesystem::create_directories(folder);
    writeFile(folder + "/address", address + "\n");
    writeFile(folder + "/type", type + "\n");
  }

  std::optional<HostValue> call(const std::string& method, std::vector<HostValue> arguments = {}) {
    return host->call(method, arguments);
  }
  static std::string textOf(const std::optional<HostValue>& value) {
    return value && std::holds_alternative<std::string>(*value) ? std::get<std::string>(*value) : "<none>";
  }

  testing_support::FreshInstallation installation;
  testing_support::TempDir system;
  DesktopHost::SystemFiles files;
  std::shared_ptr<DesktopHost> host;
  std::vector<std::vector<std::string>> launched;
  std::vector<std::vector<std::string>> ran;
  std::optional<std::string> programAnswer;
};

TEST_F(DesktopHostTest, TheMachineIdIsTheFirstStableId) {
  writeFile(files.machineId, "4c4c4544004d3510804cb4c04f4e3732\n");
  writeFile(files.fallbackMachineId, "ffff\n");
  EXPECT_EQ(textOf(call("getMAC")), "4c4c4544004d3510804cb4c04f4e3732");
  // The fallback counts only once the first file is gone. With neither file the answer is empty
  // text, and the line end is dropped in each case.
  std::filesystem::remove(files.machineId);
  EXPECT_EQ(textOf(call("getMAC")), "ffff");
  std::filesystem::remove(files.fallbackMachineId);
  EXPECT_EQ(textOf(call("getMAC")), "");
}

TEST_F(DesktopHostTest, TheSecondIdIsTheFirstRealInterfaceAddress) {
  EXPECT_EQ(textOf(call("getMAC2")), "");
  addInterface("lo", "00:00:00:00:00:00", "772");
  addInterface("wlp2s0", "aa:bb:cc:dd:ee:ff");
  addInterface("enp1s0", "00:00:00:00:00:00");  // no address of its own
  // By name "dummy" sorts before the other interfaces here and it has a full address, so only its
  // type can keep it out.
  addInterface("dummy", "11:11:11:11:11:11", "772");
  addInterface("eth9", "");
  EXPECT_EQ(textOf(call("getMAC2")), "aa:bb:cc:dd:ee:ff");
  // "enp0s31f6" sorts before "wlp2s0", so it takes over although it was added last.
  addInterface("enp0s31f6", "12:34:56:78:9a:bc");
  EXPECT_EQ(textOf(call("getMAC2")), "12:34:56:78:9a:bc");  // chosen by name, the same on every run
}

TEST_F(DesktopHostTest, TheAgentDescribesKernelDistributionAndArchitecture) {
  // Both names are given to show that PRETTY_NAME wins over NAME, without its quotes.
  writeFile(files.osRelease,
            "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n");
  utsname system{};
  ASSERT_EQ(uname(&system), 0);
  const std::string expected = std::string(system.sysname) + " " + system.release +
                               " Debian GNU/Linux 12 (bookworm) " + system.machine;
  EXPECT_EQ(textOf(call("getAgent")), expected);

  std::string compact = "Android_" + expected;
  // Repeats on the expected text what H::getAgentString() does to the host's answer: the prefix
  // goes in front, then all whitespace goes out.
  std::erase_if(compact, [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
  EXPECT_STREQ(H::getAgentString(), compact.c_str());
}

TEST_F(DesktopHostTest, TheAgentDoesWithoutADistribution) {
  utsname system{};
  ASSERT_EQ(uname(&system), 0);
  // The missing distribution leaves a single space between release and machine, not two.
  EXPECT_EQ(textOf(call("getAgent")),
            std::string(system.sysname) + " " + system.release + " " + system.machine);
  writeFile(files.osRelease, "NAME=Plain\n");
  EXPECT_EQ(textOf(call("getAgent")),
            std::string(system.sysname) + " " + system.release + " Plain " + system.machine);
}

TEST_F(DesktopHostTest, TheNetworkNameComesFromIwgetid) {
  programAnswer = "Home Network\n";
  EXPECT_EQ(textOf(call("getSSID")), "Home Network");
  EXPECT_EQ(ran, (std::vector<std::vector<std::string>>{{"iwgetid", "-r"}}));
  programAnswer.reset();  // not installed, or no wireless network
  EXPECT_EQ(textOf(call("getSSID")), "");
}

TEST_F(DesktopHostTest, TheVersionIsTheProjectVersion) {
  EXPECT_EQ(textOf(call("getVersion")), TAVLO_VERSION);
  // Keeps the comparisons from passing on two empty texts.
  EXPECT_FALSE(std::string(TAVLO_VERSION).empty());
  EXPECT_EQ(Version(), TAVLO_VERSION);
}

TEST_F(DesktopHostTest, MailOpensAMailtoUrlPassedAsOneArgument) {
  // The text mixes characters that mean something to a URL or a shell. In the result "ü" becomes
  // its two UTF-8 bytes, %C3%BC, the line break %0A and the "+" of the address %2B, while "@" and
  // "~" stay. The "rm -rf" part remains inside one element of the argument list.
  SendMail("support+tr@tavlo.example", "Merhaba dünya & \"hi\"; rm -rf ~\nline 2");
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0],
            (std::vector<std::string>{"xdg-open",
                                      "mailto:support%2Btr@tavlo.example?body=Merhaba%20d%C3%BCnya%20%26%"
                                      "20%22hi%22%3B%20rm%20-rf%20~%0Aline%202"}));
}

TEST_F(DesktopHostTest, RateUsOpensTheProjectPage) {
  RateUs();
  engine::SettingsStore::instance().setString(DesktopHost::kProjectPageKey, "https://example.org/tavlo");
  RateUs();
  // Only web pages are opened, whatever the setting says.
  engine::SettingsStore::instance().setString(DesktopHost::kProjectPageKey, "file:///etc/passwd");
  RateUs();
  // Passed on as it is, this would be read by xdg-open as an option rather than an address.
  engine::SettingsStore::instance().setString(DesktopHost::kProjectPageKey, "--help");
  RateUs();
  EXPECT_EQ(launched,
            (std::vector<std::vector<std::string>>{{"xdg-open", DesktopHost::kDefaultProjectPage},
                                                   {"xdg-open", "https://example.org/tavlo"},
                                                   {"xdg-open", DesktopHost::kDefaultProjectPage},
                                                   {"xdg-open", DesktopHost::kDefaultProjectPage}}));
}

TEST_F(DesktopHostTest, AnalyticsAreAppendedAsJsonLines) {
  engine::clock::setFixedMillis(1700000000123);
  analyticsLogScreen("scnMain");
  engine::clock::advanceMillis(5);
  analyticsLogError("Network Error 022 1 - EN \"quoted\"\nnext");
  const std::string log = readFile(engine::SettingsStore::dataFolder() + "/analytics.log");
  std::istringstream lines(log);
  // The second value contains a line break. It has to be escaped in the log, or splitting by lines
  // would give three entries instead of two.
  std::vector<std::string> all;
  for (std::string line; std::getline(lines, line);) all.push_back(line);
  ASSERT_EQ(all.size(), 2u) << log;
  // Compared as text, which also pins the order of the keys; the second entry is parsed, so there
  // only the values count.
  EXPECT_EQ(all[0], R"({"time":1700000000123,"kind":"screen","value":"scnMain"})");
  rapidjson::Document second;
  ASSERT_FALSE(second.Parse(all[1].c_str()).HasParseError());
  EXPECT_EQ(second["time"].GetInt64(), 1700000000128);
  EXPECT_STREQ(second["kind"].GetString(), "error");
  EXPECT_STREQ(second["value"].GetString(), "Network Error 022 1 - EN \"quoted\"\nnext");
}

TEST_F(DesktopHostTest, GameServiceSignInFollowsTheStoredId) {
  EXPECT_FALSE(isGameCenterLoginAlready());
  engine::SettingsStore::instance().setString("gcID", "G:12345");
  EXPECT_TRUE(isGameCenterLoginAlready());
}

TEST_F(DesktopHostTest, ExitGameEndsTheMainLoop) {
  ExitGame();  // no handler yet: nothing happens
  int exits = 0;
  host->setExitHandler([&exits] { ++exits; });
  ExitGame();
  EXPECT_EQ(exits, 1);
}

TEST_F(DesktopHostTest, DecodeTakesBase64) {
  // The length limits how much is read: 4 of the 8 characters of "e30=e30=" give "{}", 100 reads
  // just the text there is, and -1 gives nothing. Malformed input gives empty text too: a group of
  // three characters, padding inside a group or padding alone.
  const std::tuple<std::string, int, std::string> cases[] = {
      {"eyJhIjoxfQ==", 12, R"({"a":1})"},
      {"eyJTZXJ2ZXJJbmZvIjp7fX0=", 24, R"({"ServerInfo":{}})"},
      {"eyJh\nIjox\r\nfQ==", 16, R"({"a":1})"},  // line breaks as mail-style base64 has them
      {"e30=e30=", 4, "{}"},                     // only the given length counts
      {"e30=", 100, "{}"},
      {"", 0, ""},
      {"not base64!", 11, ""},
      {"abc", 3, ""},
      {"ab=c", 4, ""},
      {"====", 4, ""},
      {"e30=", -1, ""},
  };
  for (const auto& [encoded, length, decoded] : cases) {
    EXPECT_EQ(decryptData(encoded, length), decoded) << encoded;
  }
  // Decoded bytes may include zeros, so the expected text is built with its length of 3; as a
  // plain C string it would end before the first byte.
  EXPECT_EQ(DesktopHost::decodeBase64("AP8A"), std::string("\0\xff\0", 3));
}

TEST_F(DesktopHostTest, AnAdvertPlaysForAFewSecondsOfGameTimeThenRewards) {
  engine::clock::setFixedMillis(1'000'000);
  int rewards = 0;
  host->setAdvertFinished([&rewards] { ++rewards; });
  EXPECT_TRUE(canShowIncentive(1));
  EXPECT_TRUE(canShowIncentive(2));
  EXPECT_FALSE(canShowIncentive(3));
  showIncentive(3);  // no such provider: nothing plays
  EXPECT_TRUE(canShowIncentive(1));

  showIncentive(1);
  EXPECT_FALSE(canShowIncentive(2));  // one advert at a time
  // Refused, not queued: the reward count is still 1 after ten more seconds at the end.
  showIncentive(2);
  // The advert's end is noticed when the main thread queue is drained, so each step of the clock
  // needs a drain after it. At 2,999 ms there is no reward yet, at 3,000 ms there is one.
  engine::drainMainThreadQueue();
  engine::clock::advanceMillis(2'999);
  engine::drainMainThreadQueue();
  EXPECT_EQ(rewards, 0);
  engine::clock::advanceMillis(1);
  engine::drainMainThreadQueue();
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(canShowIncentive(1));
  engine::clock::advanceMillis(10'000);
  engine::drainMainThreadQueue();
  EXPECT_EQ(rewards, 1);
}

TEST_F(DesktopHostTest, AnAdvertCanRunOnTheGameScheduler) {
  std::vector<std::pair<double, std::function<void()>>> scheduled;
  // With a timer set, the advert's end is handed over as a task. The test keeps it and runs it by
  // hand, so the clock plays no part.
  host->setTimer([&scheduled](double seconds, std::function<void()> task) {
    scheduled.emplace_back(seconds, std::move(task));
  });
  int rewards = 0;
  host->setAdvertFinished([&rewards] { ++rewards; });
  showIncentive(2);
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_DOUBLE_EQ(scheduled[0].first, DesktopHost::kAdvertSeconds);
  EXPECT_EQ(rewards, 0);
  scheduled[0].second();
  EXPECT_EQ(rewards, 1);
  scheduled[0].second();  // a stray second call rewards nothing more
  EXPECT_EQ(rewards, 1);
}

TEST_F(DesktopHostTest, AnAdvertOfAHostThatIsGoneEndsSilently) {
  engine::clock::setFixedMillis(0);
  int rewards = 0;
  host->setAdvertFinished([&rewards] { ++rewards; });
  showIncentive(1);
  setHostActivity(nullptr);
  // The activity and the fixture each hold the host, so both must let go before it is destroyed.
  // The advert's pending end then has to cope without it.
  host.reset();
  engine::clock::advanceMillis(10'000);
  engine::drainMainThreadQueue();
  EXPECT_EQ(rewards, 0);
}

TEST_F(DesktopHostTest, MethodsAreFoundByNameAndArgumentTypes) {
  // A method matches only when its name, letter case included, and the number and types of its
  // arguments agree. Otherwise call() returns no value, which differs from an empty answer, and
  // nothing is launched.
  EXPECT_FALSE(call("getMAC", {1}).has_value());
  EXPECT_FALSE(call("SendMail", {std::string("only one")}).has_value());
  EXPECT_FALSE(call("Decode", {std::string("e30="), std::string("4")}).has_value());
  EXPECT_FALSE(call("showIncentive", {std::string("1")}).has_value());
  EXPECT_FALSE(call("toJNISafeString", {std::string("text, not bytes")}).has_value());
  EXPECT_FALSE(call("getmac").has_value());
  EXPECT_FALSE(call("NoSuchMethod").has_value());
  EXPECT_TRUE(launched.empty());
}

TEST_F(DesktopHostTest, SafeStringsReplaceMalformedUtf8) {
  // The byte C3 opens a two-byte character but a space follows, so it alone becomes U+FFFD (EF BF
  // BD in UTF-8); the space and the valid "ü" are kept.
  const std::string broken = std::string("ok ") + '\xc3' + " ü";
  EXPECT_EQ(toJString(broken), "ok \xEF\xBF\xBD ü");
  EXPECT_EQ(toJString("한글"), "한글");
}

}  // namespace
