#pragma once

#include <string>
#include <vector>

#include "engine/NullAudioEngine.h"

// Test seam: a silent engine that records every command it is given, in order, so that
// tests can see what would have been heard. Queries (volume, playing) are answered from
// the state the commands left, as a real engine would, and are not recorded.
namespace engine {

class RecordingAudioEngine : public NullAudioEngine {
 public:
  enum class Kind {
    PlayMusic,
    StopMusic,
    PauseMusic,
    ResumeMusic,
    SetMusicVolume,
    PlayEffect,
    StopAllEffects,
    PauseAllEffects,
    ResumeAllEffects,
  };
  struct Call {
    Kind kind = Kind::PlayMusic;
    std::string path{};        // PlayMusic, PlayEffect
    bool loop = false;         // PlayMusic, PlayEffect
    bool releaseData = false;  // StopMusic
    float volume = 0.0f;       // SetMusicVolume: the value asked for, before clamping
    float pitch = 0.0f;        // PlayEffect
    float pan = 0.0f;
    float gain = 0.0f;
  };

  void playBackgroundMusic(const std::string& path, bool loop) override;
  void stopBackgroundMusic(bool releaseData) override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  void setBackgroundMusicVolume(float volume) override;
  unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
  void stopAllEffects() override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;

  const std::vector<Call>& calls() const { return calls_; }
  std::size_t count(Kind kind) const;
  // Paths of the played effects, in order.
  std::vector<std::string> effectPaths() const;
  // The volumes set, in order.
  std::vector<float> volumes() const;
  void clear() { calls_.clear(); }

 private:
  std::vector<Call> calls_;
  unsigned nextEffectId_ = 1;
};

}  // namespace engine
