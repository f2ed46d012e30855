/*
 * Answers the game's named host calls on a desktop machine. The constructor fills a table from
 * method name to handler, and call() looks the name up there. A handler checks its arguments first
 * and gives nullopt on a mismatch, the same answer as for an unknown name; a method with no result
 * gives monostate. Machine and network details are read afresh on each call and are "" when the
 * source gives nothing. The simulated advert keeps state between calls, shared with a delayed task
 * that ends it and then runs the reward handler.
 */
#include "app/DesktopHost.h"

#include <openssl/evp.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sys/utsname.h>
#include <utf8.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/ProgramRunner.h"
#include "engine/Clock.h"
#include "engine/MainThread.h"
#include "engine/SettingsStore.h"

#ifndef TAVLO_VERSION
#define TAVLO_VERSION "0.0.0"
#endif

// Held through a shared_ptr so that the delayed end of an advert can keep a weak reference and
// notice that the host is gone. `playing` stays true from showAdvert() until that end runs, which
// limits the host to one advert at a time.
struct DesktopHost::Advert {
  bool playing = false;
  std::function<void()> finished;
};

namespace {

std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // Blank text has no character to keep, and substr() would throw on npos. Past this return the
  // search for the last character is sure to succeed.
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// The value of one KEY=value line of os-release, quotes removed.
std::string osReleaseValue(const std::string& contents, const std::string& key) {
  std::istringstream lines(contents);
  for (std::string line; std::getline(lines, line);) {
    // The key must start the line and be followed by "=", so asking for NAME skips a PRETTY_NAME
    // line. The first match wins.
    if (line.rfind(key + "=", 0) != 0) continue;
    std::string value = trimmed(line.substr(key.size() + 1));
    // Quotes come off only as a matching pair; the length check keeps a lone quote character from
    // counting as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    return value;
  }
  return "";
}

// Signature checks: a method is found only with the argument types it declares.
bool noArguments(const std::vector<HostValue>& arguments) { return arguments.empty(); }
bool textArguments(const std::vector<HostValue>& arguments, size_t count) {
  return arguments.size() == count &&
         std::all_of(arguments.begin(), arguments.end(),
                     [](const HostValue& value) { return std::holds_alternative<std::string>(value); });
}
bool oneNumber(const std::vector<HostValue>& arguments) {
  return arguments.size() == 1 && std::holds_alternative<int>(arguments[0]);
}
const std::string& text(const HostValue& value) { return std::get<std::string>(value); }

// Game-time wait without a scheduler: look at the game clock once per frame.
void pollUntil(int64_t dueMillis, std::function<void()> task) {
  // A run that comes too early posts a new task with the same due time, so the wait is a chain of
  // posts and not a blocking loop. The lambda is mutable so that the task can be moved along the
  // chain.
  engine::postToMainThread([dueMillis, task = std::move(task)]() mutable {
    if (engine::clock::nowMillis() >= dueMillis) {
      task();
    } else {
      pollUntil(dueMillis, std::move(task));
    }
  });
}

}  // namespace

DesktopHost::DesktopHost() : DesktopHost(SystemFiles{}) {}

DesktopHost::DesktopHost(SystemFiles files)
    : files_(std::move(files)),
      programOutput_(
          [](const std::vector<std::string>& arguments) { return ProgramRunner::output(arguments); }),
      programLaunch_(
          [](const std::vector<std::string>& arguments) { return ProgramRunner::launch(arguments); }),
      advert_(std::make_shared<Advert>()) {
  advert_->finished = [] { giveAdGem(); };
  defineMethods();
}

DesktopHost::~DesktopHost() = default;

std::optional<HostValue> DesktopHost::call(const std::string& method,
                                           const std::vector<HostValue>& arguments) {
  auto found = methods_.find(method);
  if (found == methods_.end()) return std::nullopt;
  return found->second(arguments);
}

void DesktopHost::setExitHandler(std::function<void()> handler) { exitHandler_ = std::move(handler); }
void DesktopHost::setAdvertFinished(std::function<void()> handler) { advert_->finished = std::move(handler); }
void DesktopHost::setTimer(Timer timer) { timer_ = std::move(timer); }
void DesktopHost::setProgramOutput(ProgramOutput output) { programOutput_ = std::move(output); }
void DesktopHost::setProgramLaunch(ProgramLaunch launch) { programLaunch_ = std::move(launch); }

void DesktopHost::defineMethods() {
  // Wraps a text answer as a method that takes no arguments. The answer function runs on every
  // call, so nothing is cached here.
  auto textMethod = [](std::function<std::string()> answer) -> Method {
    return [answer](const std::vector<HostValue>& arguments) -> std::optional<HostValue> {
      if (!noArguments(arguments)) return std::nullopt;
      return answer();
    };
  };
  methods_["toJNISafeString"] = [](const std::vector<HostValue>& arguments) -> std::optional<HostValue> {
    if (arguments.size() != 1 || !std::holds_alternative<HostBytes>(arguments[0])) return std::nullopt;
    const auto& bytes = std::get<HostBytes>(arguments[0]);
    // Like a host string built from UTF-8: malformed sequences become U+FFFD.
    std::string result;
    utf8::replace_invalid(bytes.begin(), bytes.end(), std::back_inserter(result));
    return result;
  };
  methods_["getMAC"] = textMethod([this] { return machineId(); });
  methods_["getMAC2"] = textMethod([this] { return hardwareAddress(); });
  methods_["getAgent"] = textMethod([this] { return agent(); });
  methods_["getSSID"] = textMethod([this] { return networkName(); });
  methods_["getVersion"] = textMethod([] { return std::string(TAVLO_VERSION); });
  methods_["RateUs"] = textMethod([this] { return rateUs(); });
  methods_["SendMail"] = [this](const std::vector<HostValue>& arguments) -> std::optional<HostValue> {
    if (!textArguments(arguments, 2)) return std::nullopt;
    sendMail(text(arguments[0]), text(arguments[1]));
    return std::monostate{};
  };
  methods_["analyticsLog"] = [this](const std::vector<HostValue>& arguments) -> std::optional<HostValue> {
    if (!textArguments(arguments, 2)) return std::nullopt;
    appendAnalytics(text(arguments[0]), text(arguments[1]));
    return std::monostate{};
  };
  // The start-up screen decides by "gcID" and the language choice by this answer; taking it
  // from "gcID" keeps both on the same side (nothing writes "gcID" here: both sign in).
  methods_["isGameCenterLoginAlready"] =
      [](const std::vector<HostValue>& arguments) -> std::optional<HostValue> {
    if (!noArguments(arguments)) return std::nullopt;
    return !engine::SettingsStore::instance().getString("gcID", "").empty();
  };
  methods_["ExitGame"] = [this](const std::vector<HostValue>& arguments) -> std::optional<HostValue> {
    if (!noArguments(arguments)) return std::nullopt;
    if (exitHandler_) exitHandler_();
    return std::monostate{};
  };
  methods_["Decode"] = [](const std::vector<HostValue>& arguments) -> std::optional<HostValue> {
    if (arguments.size() != 2 || !std::holds_alternative<std::string>(arguments[0]) ||
        !std::holds_alternative<int>(arguments[1])) {
      return std::nullopt;
    }
    const std::string& encoded = text(arguments[0]);
    // The caller's length is clamped to the text: for 8 characters, 20 becomes 8 and -1 becomes 0.
    // A cut inside a group of four, such as 6 of 8 characters without line breaks, is invalid
    // base64 and is answered with "".
    const auto length =
        static_cast<size_t>(std::clamp(std::get<int>(arguments[1]), 0, static_cast<int>(encoded.size())));
    return decodeBase64(encoded.substr(0, length)).value_or("");
  };
  methods_["canShowIncentive"] = [this](const std::vector<HostValue>& arguments) -> std::optional<HostValue> {
    if (!oneNumber(arguments)) return std::nullopt;
    return canShowAdvert(std::get<int>(arguments[0]));
  };
  methods_["showIncentive"] = [this](const std::vector<HostValue>& arguments) -> std::optional<HostValue> {
    if (!oneNumber(arguments)) return std::nullopt;
    showAdvert(std::get<int>(arguments[0]));
    return std::monostate{};
  };
}

std::string DesktopHost::machineId() const {
  std::string id = trimmed(readWholeFile(files_.machineId));
  if (id.empty()) id = trimmed(readWholeFile(files_.fallbackMachineId));
  return id;
}

std::string DesktopHost::hardwareAddress() const {
  namespace fs = std::filesystem;
  std::error_code error;
  std::vector<fs::path> interfaces;
  // The error_code overloads keep a missing or unreadable folder from throwing; the loop stops and
  // the search goes on with the interfaces collected so far, possibly none.
  for (fs::directory_iterator it(files_.networkInterfaces, error), end; !error && it != end;
       it.increment(error)) {
    interfaces.push_back(it->path());
  }
  // In name order, so the same interface is chosen on every run.
  std::sort(interfaces.begin(), interfaces.end());
  constexpr const char* kLoopbackType = "772";
  for (const fs::path& interface : interfaces) {
    if (interface.filename() == "lo" ||
        trimmed(readWholeFile((interface / "type").string())) == kLoopbackType) {
      continue;
    }
    const std::string address = trimmed(readWholeFile((interface / "address").string()));
    // An all-zero address is passed over like a missing one, and the next interface is tried.
    if (!address.empty() && address != "00:00:00:00:00:00") return address;
  }
  return "";
}

std::string DesktopHost::agent() const {
  std::string kernel;
  std::string machine;
  utsname system{};
  if (uname(&system) == 0) {
    kernel = std::string(system.sysname) + " " + system.release;
    machine = system.machine;
  }
  const std::string release = readWholeFile(files_.osRelease);
  std::string distribution = osReleaseValue(release, "PRETTY_NAME");
  if (distribution.empty()) distribution = osReleaseValue(release, "NAME");
  std::string agent;
  for (const std::string& part : {kernel, distribution, machine}) {
    // Empty parts are left out along with their space, so without a distribution name the kernel
    // and machine are still joined by one space.
    if (part.empty()) continue;
    if (!agent.empty()) agent += " ";
    agent += part;
  }
  return agent;
}

std::string DesktopHost::networkName() const {
  // Reads the wireless network's name where the tool is installed; wired or unknown: "".
  if (!programOutput_) return "";
  // With -r the tool prints the bare network name; trimming drops the newline after it.
  return trimmed(programOutput_({"iwgetid", "-r"}).value_or(""));
}

std::string DesktopHost::percentEncode(const std::string& text, const std::string& keep) {
  static const char digits[] = "0123456789ABCDEF";
  std::string encoded;
  // Works byte by byte, so a UTF-8 letter stored as C3 A9 becomes %C3%A9. The unsigned type
  // matters: c >> 4 must lie between 0 and 15 to index the digits.
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved || (c != 0 && keep.find(static_cast<char>(c)) != std::string::npos)) {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%';
      encoded += digits[c >> 4];
      encoded += digits[c & 0x0f];
    }
  }
  return encoded;
}

void DesktopHost::sendMail(const std::string& address, const std::string& body) const {
  if (!programLaunch_) return;
  // The address keeps its @, while the body keeps only unreserved characters: & becomes %26 and a
  // line break %0A, so neither can end the body or add a field to the URL.
  const std::string url = "mailto:" + percentEncode(address, "@") + "?body=" + percentEncode(body);
  programLaunch_({"xdg-open", url});
}

std::string DesktopHost::rateUs() const {
  std::string page = engine::SettingsStore::instance().getString(kProjectPageKey, kDefaultProjectPage);
  // Only web pages: the setting must not make xdg-open run or open anything else.
  if (page.rfind("https://", 0) != 0 && page.rfind("http://", 0) != 0) page = kDefaultProjectPage;
  // The page is returned even when no launcher is set, so the answer tells which page was chosen,
  // not whether it opened.
  if (programLaunch_) programLaunch_({"xdg-open", page});
  return page;
}

// Adds one JSON object per line to analytics.log. The writer escapes line breaks inside the texts,
// which keeps a record on a single line.
void DesktopHost::appendAnalytics(const std::string& kind, const std::string& value) const {
  rapidjson::StringBuffer line;
  rapidjson::Writer<rapidjson::StringBuffer> writer(line);
  writer.StartObject();
  writer.Key("time");
  writer.Int64(engine::clock::nowMillis());
  writer.Key("kind");
  writer.String(kind.c_str(), static_cast<rapidjson::SizeType>(kind.size()));
  writer.Key("value");
  writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
  writer.EndObject();

  const std::filesystem::path folder = engine::SettingsStore::dataFolder();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::ofstream log(folder / "analytics.log", std::ios::binary | std::ios::app);
  log << line.GetString() << '\n';
}

bool DesktopHost::canShowAdvert(int provider) const {
  return (provider == 1 || provider == 2) && !advert_->playing;
}

void DesktopHost::showAdvert(int provider) {
  // Checked again because showIncentive can be called without canShowIncentive. A request made
  // while an advert plays is dropped and does not extend it.
  if (!canShowAdvert(provider)) return;
  advert_->playing = true;
  // The advert outlives nothing: once this host is gone, its end does nothing.
  std::weak_ptr<Advert> weak = advert_;
  auto finish = [weak] {
    auto advert = weak.lock();
    if (!advert || !advert->playing) return;
    // Cleared before the handler runs, so that the handler may start the next advert; showAdvert()
    // would refuse it otherwise.
    advert->playing = false;
    if (advert->finished) advert->finished();
  };
  if (timer_) {
    timer_(kAdvertSeconds, finish);
  } else {
    pollUntil(engine::clock::nowMillis() + static_cast<int64_t>(kAdvertSeconds * 1000), finish);
  }
}

std::optional<std::string> DesktopHost::decodeBase64(const std::string& text) {
  std::string input;
  input.reserve(text.size());
  for (char c : text) {
    if (c != '\n' && c != '\r') input += c;
  }
  if (input.size() % 4 != 0) return std::nullopt;
  if (input.empty()) return std::string();
  // Counts the trailing '=': "QUI=" gives 4 - 2 - 1 = 1. When the text is nothing but '=', the
  // search returns npos and the unsigned arithmetic wraps to the full length, so "====" counts 4
  // and is refused.
  const size_t padding = input.size() - input.find_last_not_of('=') - 1;
  if (padding > 2) return std::nullopt;
  // EVP_DecodeBlock is lenient about '=' inside the text; the format is not.
  const bool alphabetOnly =
      std::all_of(input.begin(), input.end() - static_cast<std::ptrdiff_t>(padding), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
               c == '/';
      });
  if (!alphabetOnly) return std::nullopt;
  // Four characters carry three bytes, and EVP_DecodeBlock writes whole groups, so the buffer
  // needs room for the padding bytes too. "QUI=" decodes to 3 bytes, and dropping 1 for the
  // padding leaves "AB".
  std::string decoded(input.size() / 4 * 3, '\0');
  const int size =
      EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                      reinterpret_cast<const unsigned char*>(input.data()), static_cast<int>(input.size()));
  if (size < 0) return std::nullopt;
  // EVP_DecodeBlock counts the padding as decoded zero bytes.
  decoded.resize(static_cast<size_t>(size) - padding);
  return decoded;
}
