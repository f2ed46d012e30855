#pragma once

#include <string>

// Everything the protocol layer reads from, or hands to, other subsystems passes through
// one function here, so each connection is made (or changed) in exactly one place.
namespace protocol::outside {

// Current language key ("EN"), used in server host names and numbered error texts.
std::string languageKey();

// Identity values of the request documents.
std::string agentString();
std::string deviceId();        // the stored device digest, made on first use
std::string secondDeviceId();  // digest of the host's second identifier
std::string networkId();       // digest of the current network's name
std::string applicationVersion();

// Text forms: the interface upper case and the Korean composition of a word.
std::string upperCase(const std::string& text);
std::string hangulWord(const std::string& text);

// The device's uptime reading in milliseconds (wrapping 32-bit count).
int deviceUptimeMillis();

// Host services.
void reportError(const std::string& text);
void reportEvent(const std::string& text);
void submitPlayerRating(int rating);
std::string decodeReply(const std::string& text);

// The screens, through the ports installed at launch: information pop-up `number`, and
// whether the screen with this number is the active one.
void showInformation(int number);
bool isActiveScreen(int number);

}  // namespace protocol::outside
