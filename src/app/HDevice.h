#pragma once

#include <string>

// Device identity: the values every server request carries. Identities sent to the server
// are MD5 digests written as 32 lower-case hexadecimal digits.
namespace H {

extern std::string agentString;  // the agent string once built; never rebuilt
extern int _screenType;          // 0, the phone type: nothing assigns it

// "Android_" and the host's agent text with every whitespace character removed; built on
// the first call and kept for the life of the process.
const char* getAgentString();
// The device id: MD5 of "nudid" (asked of the host once and stored), stored as "md5udid".
std::string macAddress();
// The host's second device identifier, and its digest (made on every call).
std::string macAddressAndroid();
std::string nudid();
// The current network's name, and its digest.
std::string ssidAndroid();
std::string ssid();

// RFC 1321 digest of the bytes of `text`, 32 lower-case hexadecimal digits.
std::string md5Hex(const std::string& text);

int getScreenType();
bool is1024();

}  // namespace H
