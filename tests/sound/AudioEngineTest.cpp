/*
 * Checks the process-wide current engine and the two engines that make no sound: the silent one
 * and the recording one. Installing an engine changes what getAudioEngine returns, while
 * installing null or resetting the process state takes the installed one away again but still
 * leaves an engine to call. Both engines track the music volume and whether music plays, and the
 * recording one also logs the commands with their arguments.
 */
#include "engine/AudioEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/NullAudioEngine.h"
#include "engine/ProcessReset.h"
#include "engine/RecordingAudioEngine.h"

namespace {

TEST(AudioEngine, TheCurrentEngineIsSilentUntilOneIsInstalledAndAgainAfterAReset) {
  engine::AudioEngine* silent = engine::getAudioEngine();
  ASSERT_NE(silent, nullptr);
  EXPECT_NE(dynamic_cast<engine::NullAudioEngine*>(silent), nullptr);

  auto recording = std::make_shared<engine::RecordingAudioEngine>();
  engine::setAudioEngine(recording);
  EXPECT_EQ(engine::getAudioEngine(), recording.get());
  engine::getAudioEngine()->stopAllEffects();
  EXPECT_EQ(recording->count(engine::RecordingAudioEngine::Kind::StopAllEffects), 1u);

  engine::resetProcessState();
  // The local shared_ptr still holds the recording, so no new engine can sit at its address and
  // the comparison of pointers is reliable.
  EXPECT_NE(engine::getAudioEngine(), recording.get());
  EXPECT_EQ(dynamic_cast<engine::RecordingAudioEngine*>(engine::getAudioEngine()), nullptr);

  engine::setAudioEngine(recording);
  // Null is a valid argument: it removes the recording, and callers still get an engine they can
  // use without a null check.
  engine::setAudioEngine(nullptr);
  ASSERT_NE(engine::getAudioEngine(), nullptr);
  EXPECT_NE(engine::getAudioEngine(), recording.get());
}

TEST(AudioEngine, TheSilentEngineKeepsAClampedVolumeAndThePlayingState) {
  engine::NullAudioEngine audio;
  EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
  // Pairs of the volume asked for and the volume kept. NaN needs its own case because comparisons
  // with it are false, so a clamp built from them can let it through; it has to end as 0.
  const std::pair<float, float> volumes[] = {{0.25f, 0.25f}, {1.5f, 1.0f}, {-0.5f, 0.0f}, {NAN, 0.0f}};
  for (const auto& [asked, kept] : volumes) {
    audio.setBackgroundMusicVolume(asked);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), kept) << asked;
  }

  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  // Resuming with no music started must not count as playing.
  audio.pauseBackgroundMusic();
  audio.resumeBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  audio.playBackgroundMusic("music.mp3", true);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.pauseBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  audio.resumeBackgroundMusic();
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.stopBackgroundMusic(true);
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  // An id of 0 means that no effect was started, which is the silent engine's answer even to a
  // valid request.
  EXPECT_EQ(audio.playEffect("click.mp3", false, 1.0f, 0.0f, 1.0f), 0u);
}

TEST(AudioEngine, TheRecordingEngineKeepsEveryCommandInOrder) {
  using Kind = engine::RecordingAudioEngine::Kind;
  engine::RecordingAudioEngine audio;
  audio.playBackgroundMusic("music.mp3", true);
  // Pitch, pan and gain get different values here, so that two swapped arguments would show in the
  // recorded call.
  const unsigned first = audio.playEffect("a.mp3", false, 1.0f, -0.5f, 0.75f);
  const unsigned second = audio.playEffect("b.mp3", true, 2.0f, 0.0f, 1.0f);
  audio.setBackgroundMusicVolume(0.5f);
  audio.pauseBackgroundMusic();
  audio.pauseAllEffects();
  audio.resumeBackgroundMusic();
  audio.resumeAllEffects();
  audio.stopAllEffects();
  audio.stopBackgroundMusic(false);

  EXPECT_NE(first, 0u);
  EXPECT_NE(second, first);
  const Kind expected[] = {Kind::PlayMusic,      Kind::PlayEffect,       Kind::PlayEffect,
                           Kind::SetMusicVolume, Kind::PauseMusic,       Kind::PauseAllEffects,
                           Kind::ResumeMusic,    Kind::ResumeAllEffects, Kind::StopAllEffects,
                           Kind::StopMusic};
  // Has to be fatal: the loop and the checks after it index into calls().
  ASSERT_EQ(audio.calls().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(audio.calls()[i].kind, expected[i]) << i;
  EXPECT_EQ(audio.calls()[1].pan, -0.5f);
  EXPECT_EQ(audio.calls()[1].gain, 0.75f);
  EXPECT_TRUE(audio.calls()[2].loop);
  EXPECT_EQ(audio.calls()[2].pitch, 2.0f);
  // The last call is stopBackgroundMusic(false), whose argument is recorded as releaseData.
  EXPECT_FALSE(audio.calls().back().releaseData);
  EXPECT_EQ(audio.effectPaths(), (std::vector<std::string>{"a.mp3", "b.mp3"}));
  EXPECT_EQ(audio.volumes(), std::vector<float>{0.5f});
  EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.5f);
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

}  // namespace
