#pragma once

#include <memory>
#include <string>

// The platform's audio: one background music stream and any number of short effects.
// Paths are full paths (resolved by the caller). Every operation accepts any input and
// fails quietly: a file that cannot be loaded simply stays silent.
namespace engine {

class AudioEngine {
 public:
  virtual ~AudioEngine() = default;

  virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
  // releaseData also frees the decoded music, so the next play loads it again.
  virtual void stopBackgroundMusic(bool releaseData) = 0;
  virtual void pauseBackgroundMusic() = 0;
  virtual void resumeBackgroundMusic() = 0;
  virtual bool isBackgroundMusicPlaying() const = 0;
  // 0 (silent) to 1 (full); values outside are clamped.
  virtual float getBackgroundMusicVolume() const = 0;
  virtual void setBackgroundMusicVolume(float volume) = 0;

  // pitch 1 is the recorded speed, pan -1 (left) to 1 (right), gain 0 to 1.
  // Returns an id for the playing effect; 0 when nothing plays.
  virtual unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
  virtual void stopAllEffects() = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;
};

// The process-wide audio engine; a silent one until a host installs its own.
// Never null. A reset returns to the silent engine.
AudioEngine* getAudioEngine();
// Installs engine (null installs the silent engine again).
void setAudioEngine(std::shared_ptr<AudioEngine> engine);

}  // namespace engine
