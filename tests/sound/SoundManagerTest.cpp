/*
 * Drives the sound manager through its calls and through game events, and reads from a recording
 * engine what it asked for. Time passes when a test updates the scheduler, so fades run without
 * waiting and can be counted in ticks. Search paths, current engine and sound switches are
 * process-wide, and they have to be in place before the first getInstance(): that call creates the
 * manager, which starts the music if it is switched on and begins to listen for events. After a
 * process reset the paths and the engine must be set again.
 */
#include "sound/SoundManager.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/HSettings.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ProcessReset.h"
#include "engine/RecordingAudioEngine.h"
#include "match/Word.h"
#include "tests/support/TempDir.h"
#include "ui/events/Events.h"

namespace {
using Kind = engine::RecordingAudioEngine::Kind;
constexpr float kTick = SoundManager::kFadeTickInterval;

const std::string kSoundFolder = std::string(TAVLO_TEST_DATA_DIR) + "/../assets/snd/";

// Where the manager must find a shipped sound: in the sound folder of the search paths.
std::string soundPath(const std::string& file) { return kSoundFolder + file; }

class SoundManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils::instance().setSearchPaths({kSoundFolder});
    engine::setAudioEngine(audio);
    // Music off keeps a new manager from starting it, so the recording begins empty; tests that
    // want it on switch it before their first getInstance().
    setSwitches(/*music=*/false, /*sound=*/true);
  }

  static void setSwitches(bool music, bool sound) {
    H::changeMusicSetting(music);
    H::changeSoundSetting(sound);
  }

  // One frame of dt seconds of the engine's scheduler.
  static void frame(float dt = kTick) { engine::Director::getInstance()->getScheduler()->update(dt); }

  // Runs 0.01 s frames until the manager's timer stops; returns the number of frames.
  static int runFade(SoundManager& manager, int limit = 1000) {
    int ticks = 0;
    // The limit ends the loop if a timer never stops, so such a fault shows as a wrong tick count
    // and not as a hanging test.
    while (manager.isTimerRunning() && ticks < limit) {
      frame();
      ++ticks;
    }
    return ticks;
  }

  // A manager whose music has faded in completely, with the recording cleared.
  SoundManager& managerWithMusicPlaying() {
    SoundManager& manager = *SoundManager::getInstance();
    // playMusic() works with the music switch off too, which is how SetUp leaves it; the switch
    // matters for the start at first use and for StopVictory.
    manager.playMusic();
    runFade(manager);
    audio->clear();
    return manager;
  }

  // Shared with the engine slot, so the recording survives a process reset and can be installed
  // again.
  std::shared_ptr<engine::RecordingAudioEngine> audio = std::make_shared<engine::RecordingAudioEngine>();
};

TEST_F(SoundManagerTest, EveryKeyPlaysItsFileOnceWithoutLoopAtNormalPitchPanAndGain) {
  // Written out by hand and not taken from soundTable(), so a changed file name shows up. The size
  // check below finds entries added on one side alone.
  const std::vector<std::pair<std::string, std::string>> table = {
      {"marjinalGong", "MarjinalGong.mp3"},
      {"bounce", "SplashBounce.mp3"},
      {"grace", "ResultMusic.mp3"},
      {"fitiFiti", "FitiFiti.mp3"},
      {"backClick", "BackClick.mp3"},
      {"buttonClick", "ButtonClick.mp3"},
      {"woodenClick", "WoodenClick.mp3"},
      {"jellyClick", "JellyClick.mp3"},
      {"backGround1", "BackgroundMusic.mp3"},
      {"opening", "Opening.mp3"},
      {"opening2", "O2.mp3"},
      {"popUp", "PopUp.mp3"},
      {"victory", "Victory.mp3"},
      {"mainMenuSlideEffect1", "MMSlider1.mp3"},
      {"outro", "PageSliderIn.mp3"},
      {"intro", "PageSliderOut.mp3"},
      {"bonusWordFound", "BonusWordFound.mp3"},
      {"bonusWordAppear", "BWordAppear.mp3"},
      {"bonusOneLetterAppear", "BOneLetterAppear.mp3"},
      {"wrongWord", "WrongWord.mp3"},
      {"duplicateWord", "DupWord.mp3"},
      {"letters3", "3Letters.mp3"},
      {"letters4", "4Letters.mp3"},
      {"letters5", "5Letters.mp3"},
      {"letters6", "6Letters.mp3"},
      {"letters7", "7Letters.mp3"},
      {"letters8", "8Letters.mp3"},
      {"letters9", "9Letters.mp3"},
      {"letters10", "10Letters.mp3"},
      {"letters11", "11Letters.mp3"},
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
  SoundManager& manager = *SoundManager::getInstance();
  EXPECT_EQ(manager.soundTable().size(), table.size());
  for (const auto& [key, file] : table) {
    SCOPED_TRACE(key);
    EXPECT_EQ(manager.fileForKey(key), file);
    audio->clear();
    manager.playEffect(key);
    // Fatal, because the next line indexes the call; the clear above makes sure that it belongs to
    // this key.
    ASSERT_EQ(audio->calls().size(), 1u);
    const auto& call = audio->calls()[0];
    EXPECT_EQ(call.kind, Kind::PlayEffect);
    EXPECT_EQ(call.path, soundPath(file));
    EXPECT_FALSE(call.loop);
    EXPECT_EQ(call.pitch, 1.0f);
    EXPECT_EQ(call.pan, 0.0f);
    EXPECT_EQ(call.gain, 1.0f);
  }
}

TEST_F(SoundManagerTest, KeysOutsideTheTablePlayNothing) {
  SoundManager& manager = *SoundManager::getInstance();
  // Near misses: numbers just outside 3 to 11, a key with the wrong capital, and a file name in
  // place of its key.
  for (const char* key : {"letters12", "letters2", "letters0", "", "Outro", "BackClick.mp3"}) {
    SCOPED_TRACE(key);
    manager.playEffect(key);
    EXPECT_TRUE(audio->calls().empty());
  }
}

TEST_F(SoundManagerTest, SoundsAreLookedUpAlongTheSearchPathsAndAMissingFilePlaysNothing) {
  testing_support::TempDir earlier;
  // The text is no audio, which does not matter here: what counts is the path the manager picks.
  testing_support::writeFile(earlier.file("Gem.mp3"), "replacement");
  engine::FileUtils::instance().setSearchPaths({earlier.path(), kSoundFolder});
  SoundManager& manager = *SoundManager::getInstance();
  manager.playEffect("gem");
  manager.playEffect("popUp");
  // Gem.mp3 lies in both folders and the earlier one wins; PopUp.mp3 is missing there and is found
  // in the second.
  EXPECT_EQ(audio->effectPaths(),
            (std::vector<std::string>{earlier.file("Gem.mp3"), soundPath("PopUp.mp3")}));

  audio->clear();
  engine::FileUtils::instance().setSearchPaths({earlier.path()});
  manager.playEffect("popUp");
  manager.playMusic();
  EXPECT_TRUE(audio->calls().empty());
  // Without its file the music is not started, but the fade still completes harmlessly.
  runFade(manager);
  EXPECT_EQ(audio->volumes().back(), 1.0f);
}

TEST_F(SoundManagerTest, NamedOperationsPlayTheirEffects) {
  SoundManager& manager = *SoundManager::getInstance();
  manager.PlayTimeWarning();
  manager.PlayMainMenuSlideEffect();
  EXPECT_EQ(audio->effectPaths(),
            (std::vector<std::string>{soundPath("TimeWarning.mp3"), soundPath("MMSlider1.mp3")}));
}

TEST_F(SoundManagerTest, TheSoundSwitchSilencesEveryEffectAtTheMomentOfUseButNotTheMusic) {
  setSwitches(/*music=*/true, /*sound=*/false);
  SoundManager& manager = *SoundManager::getInstance();
  manager.playEffect("buttonClick");
  manager.PlayTimeWarning();
  // With sound on, 0 and 2 would play the wrong-word and the repeated-word effect, so silence here
  // is the switch's doing.
  tavlo2::emit(tavlo2::ev::kBoardUpdate, 0);
  tavlo2::emit(tavlo2::ev::kBoardUpdate, 2);
  tavlo2::emit(tavlo2::ev::kCorrectWordFound, std::string("word"));
  // The cast gives the null the pointer type this event otherwise carries. With sound off the
  // handler has to cope without a word.
  tavlo2::emit(tavlo2::ev::kBonusWordFound, static_cast<Word*>(nullptr));
  EXPECT_EQ(audio->count(Kind::PlayEffect), 0u);
  // This one start comes from getInstance() above, which found the music switched on.
  EXPECT_EQ(audio->count(Kind::PlayMusic), 1u);
  runFade(manager);
  EXPECT_EQ(audio->getBackgroundMusicVolume(), 1.0f);

  // The same manager obeys the new setting at once, so the switch is read at each use and not kept
  // from its creation.
  H::changeSoundSetting(true);
  manager.playEffect("buttonClick");
  EXPECT_EQ(audio->effectPaths(), std::vector<std::string>{soundPath("ButtonClick.mp3")});
}

TEST_F(SoundManagerTest, TheFirstUseStartsTheMusicOnlyWhenMusicIsOn) {
  setSwitches(/*music=*/true, /*sound=*/true);
  SoundManager* manager = SoundManager::getInstance();
  ASSERT_EQ(audio->count(Kind::PlayMusic), 1u);
  EXPECT_EQ(audio->calls()[0].path, soundPath("BackgroundMusic.mp3"));
  EXPECT_TRUE(audio->calls()[0].loop);
  EXPECT_TRUE(manager->isTimerRunning());
  // A second call returns the same object and does not build another manager.
  EXPECT_EQ(SoundManager::getInstance(), manager);

  engine::resetProcessState();
  engine::FileUtils::instance().setSearchPaths({kSoundFolder});
  engine::setAudioEngine(audio);
  audio->clear();
  // Has to precede getInstance(), which would otherwise find the music still on and start it.
  setSwitches(/*music=*/false, /*sound=*/true);
  EXPECT_FALSE(SoundManager::getInstance()->isTimerRunning());
  EXPECT_TRUE(audio->calls().empty());
}

TEST_F(SoundManagerTest, AFadeInRisesTickByTickToExactlyFullVolume) {
  SoundManager& manager = *SoundManager::getInstance();
  // A starting volume other than 0 shows that a fade-in ignores it: the first step below is 0.01
  // and not 0.31.
  audio->setBackgroundMusicVolume(0.3f);
  audio->clear();
  manager.playMusic();
  ASSERT_EQ(audio->calls().size(), 1u);
  EXPECT_EQ(audio->calls()[0].kind, Kind::PlayMusic);

  // The first tick only prepares the fade.
  frame();
  EXPECT_TRUE(audio->volumes().empty());
  frame();
  ASSERT_EQ(audio->volumes().size(), 1u);
  // One tick of 0.01 s in a fade of one second gives a volume of 0.01.
  EXPECT_FLOAT_EQ(audio->volumes()[0], 0.01f);

  // The 2 stands for the frames already run by hand. The range up to 102 leaves one tick for
  // rounding, since 0.01 has no exact float and a hundred of them need not add up to 1.
  const int ticks = 2 + runFade(manager);
  // A little more than one second: 100 steps of 0.01 s after the preparing tick.
  EXPECT_GE(ticks, 101);
  EXPECT_LE(ticks, 102);
  const std::vector<float> volumes = audio->volumes();
  for (std::size_t i = 1; i < volumes.size(); ++i) EXPECT_GE(volumes[i], volumes[i - 1]) << i;
  // Compared exactly: the last step must land on full volume and not just close to it.
  EXPECT_EQ(volumes.back(), 1.0f);
  EXPECT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
  EXPECT_EQ(audio->count(Kind::StopMusic), 0u);

  // The timer is off: further steps change nothing.
  audio->clear();
  frame();
  EXPECT_TRUE(audio->calls().empty());
}

TEST_F(SoundManagerTest, EachFadeRunsAsItsOwnJobAndOnlyWhileTheTimerIsOn) {
  SoundManager& manager = *SoundManager::getInstance();
  manager.playMusic();
  EXPECT_TRUE(manager.isScheduled("tickMusicFadeIn"));
  manager.stopMusic();
  // Stopping replaces the fade-in job with the fade-out job, so the two never pull the volume in
  // opposite directions.
  EXPECT_FALSE(manager.isScheduled("tickMusicFadeIn"));
  EXPECT_TRUE(manager.isScheduled("tickMusicFadeOut"));
  runFade(manager);
  EXPECT_FALSE(manager.isScheduled("tickMusicFadeOut"));

  // After a fade-in the timer is off; its job is left paused and never runs again.
  manager.playMusic();
  runFade(manager);
  audio->clear();
  // A hundred frames cover a whole fade, enough for a job still running to give itself away.
  for (int i = 0; i < 100; ++i) frame();
  EXPECT_TRUE(audio->calls().empty());
}

TEST_F(SoundManagerTest, AtThirtyFramesASecondTheFadeInTakesJustOverOneSecond) {
  SoundManager& manager = *SoundManager::getInstance();
  manager.playMusic();
  int frames = 0;
  while (manager.isTimerRunning() && frames < 100) {
    // A frame of 0.033 s is longer than a tick, so the scheduler has to run about three ticks in
    // it and carry the rest over. Thirty frames make 1.0 s, just short of the 1.01 s that 101
    // ticks need.
    frame(1.0f / 30.0f);
    ++frames;
  }
  // 101 ticks of 0.01 s: the 31st frame (1.033 s) holds the last one.
  EXPECT_EQ(frames, 31);
  EXPECT_EQ(audio->volumes().back(), 1.0f);
}

TEST_F(SoundManagerTest, AFadeOutFallsFromTheCurrentVolumeToZeroThenStopsAndFreesTheMusic) {
  // With 1000 the loop ends when the fade-in is complete, at volume 1. With 51 it breaks off after
  // the preparing tick and 50 steps, at about 0.5.
  for (const int fadeInTicks : {1000, 51}) {
    SCOPED_TRACE(fadeInTicks);
    SoundManager& manager = *SoundManager::getInstance();
    manager.playMusic();
    for (int i = 0; i < fadeInTicks && manager.isTimerRunning(); ++i) frame();
    const float startVolume = audio->getBackgroundMusicVolume();
    EXPECT_GT(startVolume, 0.4f);
    audio->clear();

    manager.stopMusic();
    const int ticks = runFade(manager);
    // The same length for both start volumes: a fade-out from 0.5 takes as long as one from 1.
    EXPECT_GE(ticks, 101);
    EXPECT_LE(ticks, 102);
    const std::vector<float> volumes = audio->volumes();
    ASSERT_FALSE(volumes.empty());
    EXPECT_LT(volumes.front(), startVolume);
    // Each step scales the volume the fade began with. From 0.5 the first step gives 0.5 * 0.99 =
    // 0.495, where subtracting a fixed 0.01 would give 0.49.
    EXPECT_NEAR(volumes.front(), startVolume * 0.99f, 1e-5f);
    for (std::size_t i = 1; i < volumes.size(); ++i) EXPECT_LE(volumes[i], volumes[i - 1]) << i;
    EXPECT_EQ(volumes.back(), 0.0f);
    // The music stops once, after the volume reached 0, and its data is freed.
    ASSERT_EQ(audio->count(Kind::StopMusic), 1u);
    EXPECT_EQ(audio->calls().back().kind, Kind::StopMusic);
    EXPECT_TRUE(audio->calls().back().releaseData);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_FALSE(manager.isTimerRunning());
  }
}

TEST_F(SoundManagerTest, PlayingRightAfterStoppingNeverStopsTheMusic) {
  // Straight away, and halfway through the fade-out.
  for (const int fadeOutTicks : {0, 50}) {
    SCOPED_TRACE(fadeOutTicks);
    SoundManager& manager = managerWithMusicPlaying();
    manager.stopMusic();
    for (int i = 0; i < fadeOutTicks; ++i) frame();
    // stopMusic() only begins the fade; the stop command itself must wait for its end.
    EXPECT_EQ(audio->count(Kind::StopMusic), 0u);
    audio->clear();
    manager.playMusic();
    const int ticks = runFade(manager);
    // A fade-out job left behind would finish during the new fade and stop the music that has just
    // started.
    EXPECT_EQ(audio->count(Kind::StopMusic), 0u);
    // The music restarts from its beginning and only rises, for a whole fade, to full volume.
    ASSERT_EQ(audio->count(Kind::PlayMusic), 1u);
    EXPECT_GE(ticks, 101);
    const std::vector<float> volumes = audio->volumes();
    for (std::size_t i = 1; i < volumes.size(); ++i) EXPECT_GE(volumes[i], volumes[i - 1]) << i;
    EXPECT_EQ(volumes.back(), 1.0f);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  }
}

TEST_F(SoundManagerTest, StopVictoryRestartsTheMusicWhenMusicIsOnAndFadesItOutWhenOff) {
  setSwitches(/*music=*/true, /*sound=*/true);
  // With the music on, the first getInstance() has already started it; the helper plays it again,
  // lets the fade finish and clears the recording, so the counts below belong to StopVictory.
  SoundManager& manager = managerWithMusicPlaying();
  manager.StopVictory(3);
  runFade(manager);
  // The restart is a single play command with no stop before it.
  EXPECT_EQ(audio->count(Kind::StopMusic), 0u);
  EXPECT_EQ(audio->count(Kind::PlayMusic), 1u);
  EXPECT_EQ(audio->volumes().back(), 1.0f);

  audio->clear();
  // Changed on the living manager, so the second call must look at the switch anew and take the
  // other branch.
  H::changeMusicSetting(false);
  manager.StopVictory(1);
  runFade(manager);
  EXPECT_EQ(audio->count(Kind::PlayMusic), 0u);
  EXPECT_EQ(audio->count(Kind::StopMusic), 1u);
  EXPECT_EQ(audio->volumes().back(), 0.0f);
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(SoundManagerTest, BoardResultsSoundWrongAndRepeatedWordsOnly) {
  // Called for its side effect: without a manager nobody listens, and the events below would go
  // unheard.
  SoundManager::getInstance();
  // Result 0 is a wrong word and 2 a repeated one; the other values, also those outside 0 to 2,
  // must play nothing.
  const std::vector<std::pair<int, std::vector<std::string>>> cases = {
      {0, {soundPath("WrongWord.mp3")}}, {1, {}}, {2, {soundPath("DupWord.mp3")}}, {3, {}}, {-1, {}},
  };
  for (const auto& [result, paths] : cases) {
    SCOPED_TRACE(result);
    audio->clear();
    tavlo2::emit(tavlo2::ev::kBoardUpdate, result);
    EXPECT_EQ(audio->effectPaths(), paths);
  }
}

TEST_F(SoundManagerTest, ACorrectWordSoundsItsLetterCountFromThreeToEleven) {
  SoundManager::getInstance();
  // An empty file name means silence, expected below 3 and above 11 letters. Letters are counted
  // as code points and not as bytes: "şeker" has 5 letters in 6 bytes and "한국어" has 3 in 9, so
  // counting bytes would pick 6Letters.mp3 and 9Letters.mp3.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"ab", ""},
      {"cat", "3Letters.mp3"},
      {"word", "4Letters.mp3"},
      {"şeker", "5Letters.mp3"},
      {"한국어", "3Letters.mp3"},
      {"abcdefghij", "10Letters.mp3"},
      {"abcdefghijk", "11Letters.mp3"},
      {"çğıöşüÇĞİÖŞ", "11Letters.mp3"},
      {"abcdefghijkl", ""},
      {"", ""},
  };
  for (const auto& [word, file] : cases) {
    SCOPED_TRACE(word);
    audio->clear();
    tavlo2::emit(tavlo2::ev::kCorrectWordFound, word);
    EXPECT_EQ(audio->effectPaths(),
              file.empty() ? std::vector<std::string>{} : std::vector<std::string>{soundPath(file)});
  }
}

TEST_F(SoundManagerTest, ABonusWordSoundsTheBonusEffect) {
  SoundManager::getInstance();
  rapidjson::Document json;
  json.Parse(R"({"w":"kalem","c":"pen","wt":1,"s":2,"bs":4,"fs":0.5})");
  engine::RefPtr<Word> word = engine::RefPtr<Word>::adopt(Word::CreateWithValue(json));
  // The event carries a bare pointer, so the word must stay owned by the RefPtr above while it is
  // handled.
  tavlo2::emit(tavlo2::ev::kBonusWordFound, word.get());
  EXPECT_EQ(audio->effectPaths(), std::vector<std::string>{soundPath("BonusWordFound.mp3")});
}

TEST_F(SoundManagerTest, AfterAResetANewManagerListensAgain) {
  // Creates a first manager, so that there are old listeners for the reset to remove.
  SoundManager::getInstance();
  engine::resetProcessState();
  // Without the paths the file would not be found, and without the engine the command would miss
  // the recording. The switches are not set again, so the test also relies on sound being on after
  // a reset.
  engine::FileUtils::instance().setSearchPaths({kSoundFolder});
  engine::setAudioEngine(audio);
  SoundManager::getInstance();
  tavlo2::emit(tavlo2::ev::kBoardUpdate, 0);
  // Exactly one: 0 would mean the new manager does not listen, 2 that the old one still does.
  EXPECT_EQ(audio->count(Kind::PlayEffect), 1u);
}

}  // namespace
