#include "sound/SoundManager.h"

#include "app/HSettings.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/ProcessSlot.h"
#include "match/GLetters.h"
#include "ui/events/Events.h"

namespace {
constexpr const char* kMusicKey = "backGround1";
constexpr const char* kFadeInKey = "tickMusicFadeIn";
constexpr const char* kFadeOutKey = "tickMusicFadeOut";

}  // namespace

SoundManager* SoundManager::getInstance() {
  static engine::ProcessSlot<engine::RefPtr<SoundManager>> instance;
  if (!*instance) {
    // Published before the music starts, so that anything playMusic reaches finds this
    // instance instead of building a second one.
    instance = engine::RefPtr<SoundManager>::adopt(new SoundManager());
    if (H::getMusicSetting()) (*instance)->playMusic();
  }
  return instance->get();
}

SoundManager::SoundManager() {
  fillTable();
  listenToMatch();
}

SoundManager::~SoundManager() = default;

void SoundManager::fillTable() {
  table_ = {
      {"marjinalGong", "MarjinalGong.mp3"},
      {"bounce", "SplashBounce.mp3"},
      {"grace", "ResultMusic.mp3"},
      {"fitiFiti", "FitiFiti.mp3"},
      {"backClick", "BackClick.mp3"},
      {"buttonClick", "ButtonClick.mp3"},
      {"woodenClick", "WoodenClick.mp3"},
      {"jellyClick", "JellyClick.mp3"},
      {kMusicKey, "BackgroundMusic.mp3"},
      {"opening", "Opening.mp3"},
      {"opening2", "O2.mp3"},
      {"popUp", "PopUp.mp3"},
      {"victory", "Victory.mp3"},
      {"mainMenuSlideEffect1", "MMSlider1.mp3"},
      // The page slides are named from the other side: "outro" slides the page in.
      {"outro", "PageSliderIn.mp3"},
      {"intro", "PageSliderOut.mp3"},
      {"bonusWordFound", "BonusWordFound.mp3"},
      {"bonusWordAppear", "BWordAppear.mp3"},
      {"bonusOneLetterAppear", "BOneLetterAppear.mp3"},
      {"wrongWord", "WrongWord.mp3"},
      {"duplicateWord", "DupWord.mp3"},
      {"firstStart", "FirstStart.mp3"},
      {"gameStart", "GameStart.mp3"},
      {"lettersFall", "LettersFall.mp3"},
      {"timeClick", "TimeClick.mp3"},
      {"timeWarning", "TimeWarning.mp3"},
      {"gem", "Gem.mp3"},
      {"barLoading", "BarLoading.mp3"},
      {"resultTop10", "ResultTop10.mp3"},
      {"resultTop3", "ResultTop3.mp3"},
      {"starParticle", "StarParticle.mp3"},
      {"xpBarLoading", "Bar.mp3"},
      {"switchControl", "SwitchControl.mp3"},
  };
  for (int letters = 3; letters <= 11; ++letters) {
    table_["letters" + std::to_string(letters)] = std::to_string(letters) + "Letters.mp3";
  }
}

void SoundManager::listenToMatch() {
  events_.on(tavlo2::ev::kCorrectWordFound, [this](const std::string& word) {
    // Only lengths 3 to 11 have a sound; any other key is simply not in the table.
    playEffect("letters" + std::to_string(G::getLength(word)));
  });
  events_.on(tavlo2::ev::kBoardUpdate, [this](int result) {
    // 1, a new word, is voiced by "correct-word-found" instead.
    if (result == 0) playEffect("wrongWord");
    if (result == 2) playEffect("duplicateWord");
  });
  events_.on(tavlo2::ev::kBonusWordFound, [this](const Word*) { playEffect("bonusWordFound"); });
}

std::string SoundManager::fileForKey(const std::string& key) const {
  auto found = table_.find(key);
  return found == table_.end() ? std::string() : found->second;
}

// The sound folder "snd" is one of the resource search paths, so the bare file name is
// looked up: a file of the same name in an earlier search path takes precedence.
std::string SoundManager::fullPathOf(const std::string& file) {
  return file.empty() ? std::string() : engine::FileUtils::instance().fullPathForFilename(file);
}

void SoundManager::playEffect(const std::string& key) {
  if (!H::getSoundSetting()) return;
  const std::string file = fileForKey(key);
  if (file.empty()) return;
  const std::string path = fullPathOf(file);
  if (path.empty()) return;
  engine::getAudioEngine()->playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

void SoundManager::playMusic() {
  const std::string path = fullPathOf(fileForKey(kMusicKey));
  if (!path.empty()) engine::getAudioEngine()->playBackgroundMusic(path, true);
  startFade(kFadeInKey, &SoundManager::tickMusicFadeIn);
}

void SoundManager::stopMusic() { startFade(kFadeOutKey, &SoundManager::tickMusicFadeOut); }

void SoundManager::StopVictory(int /*rank*/) {
  stopMusic();
  // The fade-in replaces the fade-out just begun: the music restarts instead of stopping.
  if (H::getMusicSetting()) playMusic();
}

void SoundManager::PlayTimeWarning() { playEffect("timeWarning"); }

void SoundManager::PlayMainMenuSlideEffect() { playEffect("mainMenuSlideEffect1"); }

void SoundManager::startFade(const std::string& key, void (SoundManager::*tick)(float)) {
  onEnter();
  tickCount_ = 0;
  // Whichever fade was running gives way to this one, which starts from its first tick.
  unscheduleAllCallbacks();
  schedule([this, tick](float dt) { (this->*tick)(dt); }, kFadeTickInterval, key);
}

void SoundManager::tickMusicFadeIn(float dt) {
  ++tickCount_;
  if (tickCount_ == 1) {
    elapsed_ = 0.0f;
    volume_ = 0.0f;
    startVolume_ = 1.0f;
    return;
  }
  elapsed_ += dt;
  const float rising = startVolume_ * elapsed_ / K_MUSIC_FADE_TIME;
  volume_ = rising < 1.0f ? rising : 1.0f;
  engine::getAudioEngine()->setBackgroundMusicVolume(volume_);
  if (elapsed_ > K_MUSIC_FADE_TIME) volume_ = 1.0f;
  if (volume_ == 1.0f) {
    engine::getAudioEngine()->setBackgroundMusicVolume(1.0f);
    onExit();
  }
}

void SoundManager::tickMusicFadeOut(float dt) {
  ++tickCount_;
  if (tickCount_ == 1) {
    elapsed_ = 0.0f;
    volume_ = 0.0f;
    startVolume_ = engine::getAudioEngine()->getBackgroundMusicVolume();
    return;
  }
  elapsed_ += dt;
  const float falling = startVolume_ * (1.0f - elapsed_ / K_MUSIC_FADE_TIME);
  volume_ = falling > 0.0f ? falling : 0.0f;
  engine::getAudioEngine()->setBackgroundMusicVolume(volume_);
  if (elapsed_ > K_MUSIC_FADE_TIME) volume_ = 0.0f;
  if (volume_ == 0.0f) {
    engine::getAudioEngine()->setBackgroundMusicVolume(0.0f);
    engine::getAudioEngine()->stopBackgroundMusic(true);
    unschedule(kFadeOutKey);
    onExit();
  }
}
