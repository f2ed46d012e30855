#pragma once

#include "engine/AudioEngine.h"

// Plays nothing. It keeps the music volume and the playing flag, so that code reading
// them back (fades) behaves as it would with sound.
namespace engine {

class NullAudioEngine : public AudioEngine {
 public:
  void playBackgroundMusic(const std::string& path, bool loop) override;
  void stopBackgroundMusic(bool releaseData) override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  bool isBackgroundMusicPlaying() const override;
  float getBackgroundMusicVolume() const override;
  void setBackgroundMusicVolume(float volume) override;

  unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
  void stopAllEffects() override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;

 private:
  bool musicPlaying_ = false;
  bool musicPaused_ = false;
  float musicVolume_ = 1.0f;
};

}  // namespace engine
