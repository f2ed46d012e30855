#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "app/HLog.h"
#include "app/HostBridge.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/SettingsStore.h"
#include "match/GameManager.h"
#include "protocol/responses/QenJRGameInfo.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "tests/support/RecordingHost.h"
#include "ui/events/Events.h"

namespace match_test {

// One word object of a word list.
struct WordSpec {
  std::string text;
  int stars = 0;
  int bonusStars = 0;
  int category = 1;
};

inline std::string wordJson(const WordSpec& word) {
  return "{\"c\":\"\",\"wt\":" + std::to_string(word.category) + ",\"w\":\"" + word.text +
         "\",\"s\":" + std::to_string(word.stars) + ",\"bs\":" + std::to_string(word.bonusStars) +
         ",\"fs\":1}";
}

inline std::string wordsJson(const std::vector<WordSpec>& words) {
  std::string text = "[";
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) text += ',';
    text += wordJson(words[i]);
  }
  return text + "]";
}

inline rapidjson::Document parse(const std::string& text) {
  rapidjson::Document document;
  document.Parse(text.c_str());
  EXPECT_FALSE(document.HasParseError()) << text;
  return document;
}

// Device clock of the tests, in seconds (well inside the 32-bit uptime reading).
constexpr double kNow = 100000.0;

inline void setClock(double seconds) {
  engine::clock::setFixedMillis(static_cast<int64_t>(seconds * 1000.0));
}

// Installs a server game ending 120 s from now (x = 120) and starts an online match on it.
inline Game* startOnlineMatch(const std::vector<WordSpec>& words, gameType mode = gameType::Classic) {
  setClock(kNow);
  const std::string reply = "{\"nextGame\":" + std::to_string(kNow + 120.0) +
                            ",\"gameID\":7,\"board\":\"abcdefghijklmnop\",\"words\":" + wordsJson(words) +
                            "}";
  rapidjson::Document document = parse(reply);
  QenJRGameInfo::ParseData(document);
  GameManager* manager = GameManager::getInstance();
  manager->setPlayerType(playerType::Online);
  manager->setGameType(mode);
  EXPECT_TRUE(manager->CreateGame());
  return manager->getGame();
}

// Every text handed to the diagnostic log while it lives.
struct LogCapture {
  std::vector<std::string> lines;
  LogCapture() {
    H::setLogSink([this](const std::string& text) { lines.push_back(text); });
  }
  ~LogCapture() { H::setLogSink(nullptr); }
};

// The texts handed to the host's analytics error log while it lives.
struct HostErrors {
  std::shared_ptr<testing_support::RecordingHost> host = std::make_shared<testing_support::RecordingHost>();
  HostErrors() {
    host->answer("analyticsLog", std::monostate{});
    setHostActivity(host);
  }
  ~HostErrors() { setHostActivity(nullptr); }
  std::vector<std::string> lines() const {
    std::vector<std::string> texts;
    for (const auto& call : host->callsOf("analyticsLog")) {
      if (call.arguments.size() == 2 && testing_support::textOf(call.arguments[0]) == "error") {
        texts.push_back(testing_support::textOf(call.arguments[1]));
      }
    }
    return texts;
  }
};

// The effects heard while it lives, through the sound manager and a recording audio engine.
struct HeardSounds {
  std::shared_ptr<engine::RecordingAudioEngine> audio = std::make_shared<engine::RecordingAudioEngine>();
  HeardSounds() {
    engine::FileUtils::instance().setSearchPaths({std::string(TAVLO_TEST_DATA_DIR) + "/../assets/snd/"});
    engine::SettingsStore::instance().setBool("pMusic", false);
    engine::SettingsStore::instance().setBool("pSound", true);
    engine::setAudioEngine(audio);
  }
  ~HeardSounds() { engine::setAudioEngine(nullptr); }
  // How often the effect file was played.
  int count(const std::string& file) const {
    int plays = 0;
    for (const auto& path : audio->effectPaths()) {
      plays += path.size() >= file.size() && path.compare(path.size() - file.size(), file.size(), file) == 0;
    }
    return plays;
  }
};

// Installs a user record whose inventory holds `inventoryJson`.
inline void installUser(const std::string& inventoryJson) {
  rapidjson::Document reply = parse(R"({"nick":"tester","inventory":)" + inventoryJson + "}");
  QenJRUserInfo::ParseData(reply);
}

// The match events, in the order they arrive, written "name" or "name:argument".
struct EventRecorder {
  tavlo2::PerInstanceEvents events;
  std::vector<std::string> seen;
  EventRecorder() {
    using tavlo2::ev;
    events.on(ev::kScoreUpdate, [this] { record(ev::kScoreUpdate, ""); });
    events.on(ev::kLongestFound, [this] { record(ev::kLongestFound, ""); });
    events.on(ev::kBonusWordFound, [this](const Word* w) { record(ev::kBonusWordFound, w->text); });
    events.on(ev::kBoardUpdate, [this](int r) { record(ev::kBoardUpdate, std::to_string(r)); });
    events.on(ev::kCorrectWordFound, [this](const std::string& w) { record(ev::kCorrectWordFound, w); });
  }
  template <class Arg>
  void record(const tavlo2::Event<Arg>& event, const std::string& argument) {
    seen.push_back(std::string(event.name()) + (argument.empty() ? "" : ":" + argument));
  }
};

}  // namespace match_test
