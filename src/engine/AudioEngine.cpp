#include "engine/AudioEngine.h"

#include "engine/NullAudioEngine.h"
#include "engine/ProcessReset.h"

namespace engine {
namespace {
std::shared_ptr<AudioEngine>& current() {
  static std::shared_ptr<AudioEngine> engine = std::make_shared<NullAudioEngine>();
  static const bool registered = [] {
    registerResetHook([] { engine = std::make_shared<NullAudioEngine>(); });
    return true;
  }();
  (void)registered;
  return engine;
}
}  // namespace

AudioEngine* getAudioEngine() { return current().get(); }

void setAudioEngine(std::shared_ptr<AudioEngine> engine) {
  current() = engine ? std::move(engine) : std::make_shared<NullAudioEngine>();
}

}  // namespace engine
