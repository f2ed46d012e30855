/*
 * Runs the SDL engine on the game's real sound files, from decoding to playing, and checks ids,
 * playing state and error texts instead of audible output. The fixture opens an engine on SDL's
 * dummy driver before each of its tests. The tests about an engine that is closed or has no device
 * build their own, because there the state before or without a successful open matters. In those
 * states commands must do nothing and report 0 or not playing.
 */
#include "platform/sdl/SdlAudioEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "sound/SoundManager.h"
#include "tests/support/TempDir.h"

namespace {

// Ends in a slash because file names are appended to it directly.
const std::string kSoundFolder = std::string(TAVLO_TEST_DATA_DIR) + "/../assets/snd/";

// SDL's dummy driver mixes into nothing, so the whole path from file to mixer runs
// without a sound card.
class SdlAudioEngineTest : public testing::Test {
 protected:
  void SetUp() override {
    // Must come before open(), as SDL reads the driver name when audio is initialised. The 1
    // overwrites a value set outside.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // A fatal failure in SetUp skips the test body, so no test runs on an engine that did not
    // open.
    ASSERT_TRUE(audio.open()) << audio.lastError();
  }
  platform::SdlAudioEngine audio;
};

TEST_F(SdlAudioEngineTest, EveryShippedSoundDecodesAndPlays) {
  // The manager serves just as the list of shipped files; the sounds go to the fixture's engine,
  // which is not installed as the current one.
  for (const auto& [key, file] : SoundManager::getInstance()->soundTable()) {
    SCOPED_TRACE(file);
    EXPECT_NE(audio.playEffect(kSoundFolder + file, false, 1.0f, 0.0f, 1.0f), 0u) << audio.lastError();
    // Stopped before the next file, so that a failure concerns that file and not sounds still
    // running.
    audio.stopAllEffects();
  }
}

TEST_F(SdlAudioEngineTest, MusicPlaysPausesResumesAndStops) {
  audio.playBackgroundMusic(kSoundFolder + "BackgroundMusic.mp3", true);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << audio.lastError();
  audio.setBackgroundMusicVolume(0.5f);
  EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.5f);
  audio.pauseBackgroundMusic();
  // Paused music counts as not playing, the same as stopped music.
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  audio.resumeBackgroundMusic();
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.stopBackgroundMusic(true);
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  // Freed music loads again on the next play.
  audio.playBackgroundMusic(kSoundFolder + "BackgroundMusic.mp3", false);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.stopBackgroundMusic(false);
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(SdlAudioEngineTest, EffectsPanPauseResumeAndStop) {
  const std::string click = kSoundFolder + "ButtonClick.mp3";
  // Pans beyond the range and NaN must not keep the effect from playing. The test asks for an id
  // other than 0 and does not check where the sound ends up.
  for (const float pan : {-1.0f, -0.3f, 0.0f, 0.7f, 1.0f, 5.0f, NAN}) {
    EXPECT_NE(audio.playEffect(click, false, 1.0f, pan, 0.8f), 0u) << pan;
  }
  // A looping effect does not end by itself, so pause, resume and stop below have something to act
  // on.
  EXPECT_NE(audio.playEffect(click, true, 1.5f, 0.0f, 2.0f), 0u);
  audio.pauseAllEffects();
  audio.resumeAllEffects();
  audio.stopAllEffects();
}

TEST_F(SdlAudioEngineTest, FilesThatAreMissingOrNotSoundStaySilent) {
  testing_support::TempDir folder;
  testing_support::writeFile(folder.file("Noise.mp3"), "this is not audio");
  // A path to nothing, a file whose content cannot be decoded, and an empty path.
  for (const std::string& path : {folder.file("Missing.mp3"), folder.file("Noise.mp3"), std::string()}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(audio.playEffect(path, false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_FALSE(audio.lastError().empty());
    audio.playBackgroundMusic(path, true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  }
}

TEST(SdlAudioEngineClosed, CommandsBeforeOpenAndAfterCloseAreIgnored) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Built here and not by the fixture, whose engine is already open when a test begins.
  platform::SdlAudioEngine audio;
  const std::string music = kSoundFolder + "BackgroundMusic.mp3";
  EXPECT_EQ(audio.playEffect(kSoundFolder + "Gem.mp3", false, 1.0f, 0.0f, 1.0f), 0u);
  audio.playBackgroundMusic(music, true);
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  // A volume set while closed is not lost: it is read back after open() below.
  audio.setBackgroundMusicVolume(0.25f);

  ASSERT_TRUE(audio.open()) << audio.lastError();
  // Opening an open engine again succeeds.
  EXPECT_TRUE(audio.open());
  EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.25f);
  audio.playBackgroundMusic(music, true);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.close();
  EXPECT_FALSE(audio.isOpen());
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  // A second close must be harmless.
  audio.close();
}

// Setting an environment variable for one scope, the value before it back afterwards.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    // Copied into before_ at once, because the text getenv points to may change with the setenv
    // below.
    const char* before = std::getenv(name);
    had_ = before != nullptr;
    if (had_) before_ = before;
    setenv(name, value, 1);
  }
  // had_ tells a variable that was unset from one set to an empty text, and the unset one is
  // removed again.
  ~ScopedVariable() { had_ ? setenv(name_, before_.c_str(), 1) : unsetenv(name_); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  // Kept as a bare pointer, so the name must outlive this object; string literals do.
  const char* name_;
  bool had_ = false;
  std::string before_;
};

// No device to play on: the open fails with a reason and prints nothing itself (ALSA's
// complaints about the missing card included), and the engine stays a silent no-op.
TEST(SdlAudioEngineWithoutDevice, FailsQuietlyAndStaysSilent) {
  struct Case {
    const char* name;
    const char* driver;
    const char* device;  // ALSA's device name, read by SDL from AUDIODEV
  };
  // ALSA numbers at most 32 cards, so card 99 is missing on every machine.
  const Case cases[] = {{"alsa without the card", "alsa", "hw:99"},
                        {"alsa without the device", "alsa", "no_such_device"},
                        {"a driver SDL does not have", "no_such_driver", "default"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both guards need names, as unnamed ones would restore the old values at the end of their own
    // line. Declared before the engine, they are destroyed after it.
    const ScopedVariable driver("SDL_AUDIODRIVER", c.driver);
    const ScopedVariable device("AUDIODEV", c.device);
    platform::SdlAudioEngine audio;
    testing::internal::CaptureStderr();
    const bool opened = audio.open();
    // Ends the capture before the first fatal check: returning with it still active would upset
    // the next test that captures stderr.
    const std::string printed = testing::internal::GetCapturedStderr();
    ASSERT_FALSE(opened);
    EXPECT_EQ(printed, "");
    EXPECT_FALSE(audio.lastError().empty());
    EXPECT_FALSE(audio.isOpen());
    EXPECT_EQ(audio.playEffect(kSoundFolder + "Gem.mp3", false, 1.0f, 0.0f, 1.0f), 0u);
    audio.playBackgroundMusic(kSoundFolder + "BackgroundMusic.mp3", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.close();
  }
}

}  // namespace
