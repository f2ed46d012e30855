/*
 * Builds the identity texts of this device from the host bridge and the settings store, with
 * md5Hex() turning raw identifiers into digests. The agent text is built once, while the device
 * and network digests are made again on each call.
 */
#include "app/HDevice.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>

#include "app/HostBridge.h"
#include "engine/ProcessSlot.h"
#include "engine/SettingsStore.h"

namespace H {

std::string agentString;
int _screenType = 0;

namespace {
std::string lastSsidDigest;

engine::ProcessSlot<std::string&> agentStringSlot(agentString);
engine::ProcessSlot<std::string&> lastSsidDigestSlot(lastSsidDigest);
engine::ProcessSlot<int&> screenTypeSlot(_screenType);
}  // namespace

std::string md5Hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  // A failed digest gives "". Otherwise each byte becomes two digits, high half first: 0xA7 is
  // written as a7.
  if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr) != 1) return "";
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(size * 2);
  for (unsigned int i = 0; i < size; ++i) {
    hex += digits[digest[i] >> 4];
    hex += digits[digest[i] & 0x0f];
  }
  return hex;
}

const char* getAgentString() {
  if (agentString.empty()) {
    // The prefix keeps the result non-empty even when the host's text is empty, so the emptiness
    // test above lets this run once.
    std::string agent = "Android_" + Agent();
    agent.erase(std::remove_if(agent.begin(), agent.end(),
                               [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }),
                agent.end());
    agentString = agent;
  }
  return agentString.c_str();
}

std::string macAddress() {
  auto& store = engine::SettingsStore::instance();
  // The host is asked only while the store has no "nudid"; the value is then read back from the
  // store.
  if (store.getString("nudid", "").empty()) nUDID();
  store.setString("md5udid", md5Hex(store.getString("nudid", "")));
  store.flush();
  return store.getString("md5udid", "");
}

std::string macAddressAndroid() { return getMacaddress2(); }

std::string nudid() { return md5Hex(macAddressAndroid()); }

std::string ssidAndroid() { return getSSID(); }

std::string ssid() {
  lastSsidDigest = md5Hex(ssidAndroid());
  return lastSsidDigest;
}

int getScreenType() { return _screenType; }

bool is1024() { return false; }

}  // namespace H
