/*
 * Plays one music track and a set of short effects through SDL_mixer. open() starts SDL audio, the
 * MP3 decoder and the mixer in that order; close() frees what is loaded and then shuts them down
 * in reverse. Music is reloaded only when its path changes, while effects are cached by path and
 * share a fixed number of channels. The public commands check open_ before touching the mixer, but
 * the music volume is stored regardless and applied once the device opens.
 */
#include "platform/sdl/SdlAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
constexpr int kFrequency = 44100;
constexpr int kChunkBytes = 1024;
constexpr int kEffectChannels = 16;

// ALSA prints every failed probe of a missing card on stderr; whether the device opens is
// what counts, and open() reports that.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Holds ALSA quiet while SDL looks for a device.
struct QuietAlsa {
  // The handler is global to the process. Passing null in the destructor brings back ALSA's
  // default on every way out of open().
  QuietAlsa() { snd_lib_error_set_handler(ignoreAlsaError); }
  ~QuietAlsa() { snd_lib_error_set_handler(nullptr); }
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;
};

// Written as a >= test so that NaN ends up as 0; std::clamp would hand it through.
float clampUnit(float value) { return value >= 0.0f ? std::min(value, 1.0f) : 0.0f; }

Uint8 panLevel(float share) {
  return static_cast<Uint8>(std::lround(255.0f * std::clamp(share, 0.0f, 1.0f)));
}
}  // namespace

SdlAudioEngine::~SdlAudioEngine() { close(); }

bool SdlAudioEngine::open() {
  if (open_) return true;
  lastError_.clear();
  QuietAlsa quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    lastError_ = std::string("SDL audio: ") + SDL_GetError();
    return false;
  }
  // MP3 is what the game ships; without it the device still works for other formats.
  if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
    // Recorded without failing, so lastError() can hold this text although open() returns true.
    lastError_ = std::string("MP3 decoder unavailable: ") + Mix_GetError();
  }
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkBytes) != 0) {
    lastError_ = std::string("mixer: ") + Mix_GetError();
    // open_ is still false here, so close() would do nothing; the earlier steps are undone on the
    // spot.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kEffectChannels);
  open_ = true;
  // Hands the mixer a volume that was set while closed. It must follow open_ = true, or only the
  // stored value would change.
  setBackgroundMusicVolume(musicVolume_);
  return true;
}

void SdlAudioEngine::close() {
  if (!open_) return;
  // Channel -1 means all of them. Playback ends and the loaded data is freed while the mixer is
  // still open.
  Mix_HaltChannel(-1);
  freeMusic();
  for (auto& [path, chunk] : effects_) Mix_FreeChunk(chunk);
  effects_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

void SdlAudioEngine::freeMusic() {
  if (!music_) return;
  Mix_HaltMusic();
  Mix_FreeMusic(music_);
  music_ = nullptr;
  musicPath_.clear();
}

void SdlAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
  if (!open_) return;
  // After a failed load music_ is null, so the next call tries the file again even for the same
  // path.
  if (!music_ || musicPath_ != path) {
    freeMusic();
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
      lastError_ = "cannot load music " + path + ": " + Mix_GetError();
      return;
    }
    musicPath_ = path;
  }
  // Playing again starts from the beginning, as a restart is meant to.
  if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) lastError_ = std::string("music: ") + Mix_GetError();
}

void SdlAudioEngine::stopBackgroundMusic(bool releaseData) {
  if (!open_) return;
  // Releasing also forgets the path, so the next play loads the file anew; otherwise the track
  // stays loaded for a restart.
  if (releaseData) {
    freeMusic();
  } else {
    Mix_HaltMusic();
  }
}

void SdlAudioEngine::pauseBackgroundMusic() {
  if (open_) Mix_PauseMusic();
}

void SdlAudioEngine::resumeBackgroundMusic() {
  if (open_) Mix_ResumeMusic();
}

bool SdlAudioEngine::isBackgroundMusicPlaying() const {
  // SDL_mixer reports paused music as playing, hence the second test.
  return open_ && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

float SdlAudioEngine::getBackgroundMusicVolume() const { return musicVolume_; }

void SdlAudioEngine::setBackgroundMusicVolume(float volume) {
  // Kept as given (clamped), so a fade reads back exactly what it set.
  musicVolume_ = clampUnit(volume);
  if (open_) Mix_VolumeMusic(static_cast<int>(std::lround(musicVolume_ * MIX_MAX_VOLUME)));
}

Mix_Chunk* SdlAudioEngine::effectChunk(const std::string& path) {
  auto found = effects_.find(path);
  if (found != effects_.end()) return found->second;
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    // A failure is not cached, so the next request for this path reads the file again.
    lastError_ = "cannot load effect " + path + ": " + Mix_GetError();
    return nullptr;
  }
  effects_.emplace(path, chunk);
  return chunk;
}

unsigned SdlAudioEngine::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan,
                                    float gain) {
  if (!open_) return 0;
  Mix_Chunk* chunk = effectChunk(path);
  if (!chunk) return 0;
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0) return 0;  // every channel busy: this effect is dropped
  // Panning only quietens the far side: 0 gives 255 on both, 0.5 gives 128 left and 255 right. A
  // pan that is not finite counts as centre.
  const float side = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
  Mix_SetPanning(channel, panLevel(1.0f - side), panLevel(1.0f + side));
  Mix_Volume(channel, static_cast<int>(std::lround(clampUnit(gain) * MIX_MAX_VOLUME)));
  // Channels count from 0, so one is added to keep 0 free for "nothing was played".
  return static_cast<unsigned>(channel) + 1;
}

void SdlAudioEngine::stopAllEffects() {
  // The channels fall silent but the decoded chunks stay in effects_ for the next play.
  if (open_) Mix_HaltChannel(-1);
}

void SdlAudioEngine::pauseAllEffects() {
  if (open_) Mix_Pause(-1);
}

void SdlAudioEngine::resumeAllEffects() {
  if (open_) Mix_Resume(-1);
}

}  // namespace platform
