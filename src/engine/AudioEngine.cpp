#include "engine/AudioEngine.h"

#include "engine/NullAudioEngine.h"
#include "engine/ProcessSlot.h"

namespace engine {
namespace {
std::shared_ptr<AudioEngine>& current() {
  // Empty after a reset: the next use makes a new silent engine.
  static ProcessSlot<std::shared_ptr<AudioEngine>> engine;
  if (!*engine) *engine = std::make_shared<NullAudioEngine>();
  return *engine;
}
}  // namespace

AudioEngine* getAudioEngine() { return current().get(); }

void setAudioEngine(std::shared_ptr<AudioEngine> engine) {
  current() = engine ? std::move(engine) : std::make_shared<NullAudioEngine>();
}

}  // namespace engine
