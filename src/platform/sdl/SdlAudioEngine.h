#pragma once

#include <map>
#include <string>

#include "engine/AudioEngine.h"

struct _Mix_Music;
struct Mix_Chunk;

// The desktop audio engine over SDL2_mixer. open() must succeed before anything is heard;
// until then, and after close(), every command is ignored (volume and the playing flag
// are still kept). Effects are decoded once per path and kept until close().
// SDL2_mixer cannot change an effect's pitch, so pitch is ignored.
namespace platform {

class SdlAudioEngine : public engine::AudioEngine {
 public:
  SdlAudioEngine() = default;
  ~SdlAudioEngine() override;
  SdlAudioEngine(const SdlAudioEngine&) = delete;
  SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

  // Opens the audio device (SDL's audio subsystem and the mixer). False, with the reason
  // in lastError(), when there is no device or the mixer cannot start.
  bool open();
  void close();
  bool isOpen() const { return open_; }
  const std::string& lastError() const { return lastError_; }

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
  void freeMusic();
  Mix_Chunk* effectChunk(const std::string& path);

  bool open_ = false;
  std::string lastError_;
  _Mix_Music* music_ = nullptr;
  std::string musicPath_;
  float musicVolume_ = 1.0f;
  std::map<std::string, Mix_Chunk*> effects_;
};

}  // namespace platform
