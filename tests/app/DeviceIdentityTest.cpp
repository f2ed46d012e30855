/*
 * Checks the device identity made from the host's answers, the stored switches and the 32-bit
 * uptime. RecordingHost stands in for the platform: answer() sets what a method returns and
 * callsOf() lists the requests, which lets the tests tell values made on every call from values
 * made once. The identity and settings tests each start from a FreshInstallation.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/HClock.h"
#include "app/HDevice.h"
#include "app/HSettings.h"
#include "app/HostBridge.h"
#include "engine/Clock.h"
#include "engine/SettingsStore.h"
#include "tests/support/FreshInstallation.h"
#include "tests/support/RecordingHost.h"

using testing_support::RecordingHost;

namespace {

constexpr const char* kEmptyDigest = "d41d8cd98f00b204e9800998ecf8427e";

class DeviceIdentityTest : public testing::Test {
 protected:
  void SetUp() override { setHostActivity(host); }
  testing_support::FreshInstallation installation;
  std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
  engine::SettingsStore& store = engine::SettingsStore::instance();
};

TEST_F(DeviceIdentityTest, DigestsAreRfc1321InLowerCaseHex) {
  // The last text has 80 characters, more than MD5's 64-byte block, so the digest has to run over
  // several blocks.
  const std::pair<std::string, std::string> cases[] = {
      {"", kEmptyDigest},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [text, digest] : cases) EXPECT_EQ(H::md5Hex(text), digest) << text;
}

TEST_F(DeviceIdentityTest, AMissingHostGivesTheDigestOfTheEmptyText) {
  EXPECT_EQ(H::nudid(), kEmptyDigest);
  EXPECT_EQ(H::ssid(), kEmptyDigest);
  EXPECT_EQ(H::macAddress(), kEmptyDigest);
  EXPECT_STREQ(H::getAgentString(), "Android_");
}

TEST_F(DeviceIdentityTest, SecondIdAndNetworkAreDigestsMadeOnEveryCall) {
  host->answer("getMAC2", std::string("abc"));
  host->answer("getSSID", std::string("message digest"));
  EXPECT_EQ(H::macAddressAndroid(), "abc");
  EXPECT_EQ(H::nudid(), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(H::ssidAndroid(), "message digest");
  EXPECT_EQ(H::ssid(), "f96b697d7cb7938d525a2f31aaf161d0");
  // The new answer shows at once, so the digest is not kept between calls, unlike the agent and
  // the device id below.
  host->answer("getMAC2", std::string(""));
  EXPECT_EQ(H::nudid(), kEmptyDigest);
}

TEST_F(DeviceIdentityTest, TheAgentLosesEveryWhitespaceAndIsBuiltOnce) {
  host->answer("getAgent", std::string(" Linux 6.1\tDebian 12\n x86_64\r\v\f "));
  EXPECT_STREQ(H::getAgentString(), "Android_Linux6.1Debian12x86_64");
  EXPECT_EQ(H::agentString, "Android_Linux6.1Debian12x86_64");
  host->answer("getAgent", std::string("Changed"));
  EXPECT_STREQ(H::getAgentString(), "Android_Linux6.1Debian12x86_64");
  // One request in all: the second call returned the kept text without asking the host.
  EXPECT_EQ(host->callsOf("getAgent").size(), 1u);
}

TEST_F(DeviceIdentityTest, TheDeviceIdIsMadeOncePerInstallation) {
  host->answer("getMAC", std::string("00:11:22:33:44:55"));
  // Neither key may exist yet, or the values read below could be left from earlier.
  ASSERT_FALSE(store.contains("nudid"));
  ASSERT_FALSE(store.contains("md5udid"));
  EXPECT_EQ(H::macAddress(), "4a7074688ea4a32cd257f7c672d56365");
  // The key "nudid" holds the raw getMAC answer and "md5udid" its digest. H::nudid() is something
  // else, made from getMAC2.
  EXPECT_EQ(store.getString("nudid"), "00:11:22:33:44:55");
  EXPECT_EQ(store.getString("md5udid"), "4a7074688ea4a32cd257f7c672d56365");

  // The stored hardware address is kept even if the host answers differently later.
  host->answer("getMAC", std::string("66:77:88:99:aa:bb"));
  EXPECT_EQ(H::macAddress(), "4a7074688ea4a32cd257f7c672d56365");
  EXPECT_EQ(host->callsOf("getMAC").size(), 1u);
}

TEST_F(DeviceIdentityTest, ScreenTypeIsThePhone) {
  EXPECT_EQ(H::getScreenType(), 0);
  EXPECT_FALSE(H::is1024());
}

TEST(SettingsSwitchesTest, AFreshInstallationHasMusicSoundAndFirstRun) {
  testing_support::FreshInstallation installation;
  EXPECT_TRUE(H::getMusicSetting());
  EXPECT_TRUE(H::getSoundSetting());
  EXPECT_TRUE(H::isFirst());
}

TEST(SettingsSwitchesTest, SwitchesAreStoredUnderTheirKeys) {
  testing_support::FreshInstallation installation;
  auto& store = engine::SettingsStore::instance();
  H::changeMusicSetting(false);
  EXPECT_FALSE(H::getMusicSetting());
  EXPECT_TRUE(H::getSoundSetting());
  // The default given is true, so false can only come from the store.
  EXPECT_FALSE(store.getBool("pMusic", true));
  H::changeSoundSetting(false);
  // Turning music back on after sound went off shows that neither switch touches the other.
  H::changeMusicSetting(true);
  EXPECT_TRUE(H::getMusicSetting());
  EXPECT_FALSE(H::getSoundSetting());
  EXPECT_FALSE(store.getBool("pSound", true));
  store.setBool("isFirst", false);
  EXPECT_FALSE(H::isFirst());
}

TEST(UptimeTest, WallClockMillisecondsWrapInSigned32Bits) {
  // The result is the low 32 bits read as signed. 1700000000123 leaves 3487918203 after 395 full
  // turns of 4294967296, and one more turn off gives -807049093.
  const std::pair<int64_t, int> cases[] = {
      {0, 0},
      {1'234, 1'234},
      {INT64_C(2147483647), 2147483647},
      {INT64_C(2147483648), -2147483647 - 1},
      {INT64_C(4294967296) + 7, 7},
      {INT64_C(1700000000123), -807049093},
  };
  for (const auto& [millis, expected] : cases) {
    engine::clock::setFixedMillis(millis);
    EXPECT_EQ(H::getUptimeInMilliseconds(), expected) << millis;
  }
}

TEST(UptimeTest, DifferencesOfNearbyReadingsSurviveTheWrap) {
  engine::clock::setFixedMillis(INT64_C(2147483000));
  const int before = H::getUptimeInMilliseconds();
  engine::clock::advanceMillis(1'500);
  const int after = H::getUptimeInMilliseconds();
  // The reading goes from 2147483000 to -2147482796. Subtracting as unsigned wraps back to 1500,
  // whereas a signed subtraction would overflow, which is undefined.
  EXPECT_EQ(static_cast<int32_t>(static_cast<uint32_t>(after) - static_cast<uint32_t>(before)), 1'500);
}

}  // namespace
