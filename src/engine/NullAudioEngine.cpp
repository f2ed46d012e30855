/*
 * Tracks the music commands in two flags and a volume and ignores effects, so music state can be
 * read back though nothing sounds.
 */
#include "engine/NullAudioEngine.h"

#include <algorithm>

namespace engine {

void NullAudioEngine::playBackgroundMusic(const std::string&, bool) {
  musicPlaying_ = true;
  musicPaused_ = false;
}

void NullAudioEngine::stopBackgroundMusic(bool) {
  musicPlaying_ = false;
  musicPaused_ = false;
}

// Copying the playing flag makes a pause without music do nothing, which keeps the rule that
// paused implies playing.
void NullAudioEngine::pauseBackgroundMusic() { musicPaused_ = musicPlaying_; }

void NullAudioEngine::resumeBackgroundMusic() { musicPaused_ = false; }

bool NullAudioEngine::isBackgroundMusicPlaying() const { return musicPlaying_ && !musicPaused_; }

float NullAudioEngine::getBackgroundMusicVolume() const { return musicVolume_; }

void NullAudioEngine::setBackgroundMusicVolume(float volume) {
  // NaN would otherwise stick and poison every fade computed from it.
  musicVolume_ = volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;
}

unsigned NullAudioEngine::playEffect(const std::string&, bool, float, float, float) { return 0; }

void NullAudioEngine::stopAllEffects() {}

void NullAudioEngine::pauseAllEffects() {}

void NullAudioEngine::resumeAllEffects() {}

}  // namespace engine
