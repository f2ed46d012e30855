/*
 * Appends a record of each command to one list and then, for music, passes the command to the
 * silent base class, which keeps the state that queries read. Effects are only logged, as the base
 * holds no state for them. The counting and listing methods scan that list, so clearing it empties
 * their results while the music state stays.
 */
#include "engine/RecordingAudioEngine.h"

#include <algorithm>

namespace engine {

void RecordingAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
  calls_.push_back({.kind = Kind::PlayMusic, .path = path, .loop = loop});
  NullAudioEngine::playBackgroundMusic(path, loop);
}

void RecordingAudioEngine::stopBackgroundMusic(bool releaseData) {
  calls_.push_back({.kind = Kind::StopMusic, .releaseData = releaseData});
  NullAudioEngine::stopBackgroundMusic(releaseData);
}

void RecordingAudioEngine::pauseBackgroundMusic() {
  calls_.push_back({.kind = Kind::PauseMusic});
  NullAudioEngine::pauseBackgroundMusic();
}

void RecordingAudioEngine::resumeBackgroundMusic() {
  calls_.push_back({.kind = Kind::ResumeMusic});
  NullAudioEngine::resumeBackgroundMusic();
}

void RecordingAudioEngine::setBackgroundMusicVolume(float volume) {
  // Logs the raw value before the base clamps it: setting 1.5 records 1.5, while the volume reads
  // back as 1.
  calls_.push_back({.kind = Kind::SetMusicVolume, .volume = volume});
  NullAudioEngine::setBackgroundMusicVolume(volume);
}

unsigned RecordingAudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                          float gain) {
  calls_.push_back(
      {.kind = Kind::PlayEffect, .path = path, .loop = loop, .pitch = pitch, .pan = pan, .gain = gain});
  // Ids start at 1, unlike the base class's constant 0. Clearing the log does not rewind the
  // counter, so later effects still get new numbers.
  return nextEffectId_++;
}

void RecordingAudioEngine::stopAllEffects() { calls_.push_back({.kind = Kind::StopAllEffects}); }

void RecordingAudioEngine::pauseAllEffects() { calls_.push_back({.kind = Kind::PauseAllEffects}); }

void RecordingAudioEngine::resumeAllEffects() { calls_.push_back({.kind = Kind::ResumeAllEffects}); }

std::size_t RecordingAudioEngine::count(Kind kind) const {
  return static_cast<std::size_t>(
      std::count_if(calls_.begin(), calls_.end(), [kind](const Call& call) { return call.kind == kind; }));
}

std::vector<std::string> RecordingAudioEngine::effectPaths() const {
  std::vector<std::string> paths;
  for (const Call& call : calls_) {
    if (call.kind == Kind::PlayEffect) paths.push_back(call.path);
  }
  return paths;
}

std::vector<float> RecordingAudioEngine::volumes() const {
  std::vector<float> values;
  for (const Call& call : calls_) {
    if (call.kind == Kind::SetMusicVolume) values.push_back(call.volume);
  }
  return values;
}

}  // namespace engine
