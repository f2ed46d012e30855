#pragma once

#include <map>
#include <string>

#include "engine/Node.h"
#include "ui/events/EventProcessor.h"

class Word;

// The one owner of sound: a looping background music that fades in and out, and one-shot
// effects named by key. Effects play only while the "pSound" switch is on; the music
// follows the callers of playMusic() and stopMusic(), who read "pMusic" themselves.
// It also voices the word results of a match by listening to "board-update",
// "correct-word-found" and "bonus-word-found".
//
// The manager is a node that is never added to a scene: it switches its own timer on
// (onEnter) for a fade and off (onExit) when the fade ends, and the fade steps run as its
// scheduled jobs every kFadeTickInterval seconds. Only one fade runs at a time: starting
// one cancels the other, so stopMusic() at once followed by playMusic() keeps the music
// going and fades it back in.
class SoundManager : public engine::Node {
 public:
  static constexpr float K_MUSIC_FADE_TIME = 1.0f;
  static constexpr float kFadeTickInterval = 0.01f;

  // Created on first use; starts the music when "pMusic" is on.
  static SoundManager* getInstance();

  // Plays the key's file once when "pSound" is on; an unknown key plays nothing.
  void playEffect(const std::string& key);
  // Restarts "backGround1" from its beginning, looping, and fades it in.
  void playMusic();
  // Fades the music out, then stops it and frees it.
  void stopMusic();
  // After the results: the victory tune gives way to the music again when "pMusic" is on.
  void StopVictory(int rank);
  void PlayTimeWarning();
  void PlayMainMenuSlideEffect();

  // The fade steps, scheduled under their own names every kFadeTickInterval.
  void tickMusicFadeIn(float dt);
  void tickMusicFadeOut(float dt);

  // Key to file name, for every sound of the game.
  const std::map<std::string, std::string>& soundTable() const { return table_; }
  // The key's file name, "" for an unknown key.
  std::string fileForKey(const std::string& key) const;
  // Whether a fade is under way (the manager's timer is on).
  bool isTimerRunning() const { return isRunning(); }

 private:
  SoundManager();
  ~SoundManager() override;

  void fillTable();
  void listenToMatch();
  void startFade(const std::string& key, void (SoundManager::*tick)(float));
  // The full path of a sound file, "" when it cannot be found.
  static std::string fullPathOf(const std::string& file);

  std::map<std::string, std::string> table_;
  tavlo2::PerInstanceEvents events_;

  int tickCount_ = 0;
  float elapsed_ = 0.0f;
  float volume_ = 0.0f;
  float startVolume_ = 0.0f;
};
