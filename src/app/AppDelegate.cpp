#include "app/AppDelegate.h"

#include <sys/prctl.h>

#include "app/HState.h"
#include "app/HostBridge.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/SettingsStore.h"
#include "engine/layout/LabelLoader.h"
#include "engine/layout/NodeLoaderLibrary.h"

namespace {

// The text-label loader with the game's label class in place of the engine's.
std::string joined(const std::string& root, const std::string& folder) {
  if (root.empty()) return folder;
  if (folder.empty()) return root;
  return root.back() == '/' ? root + folder : root + "/" + folder;
}

}  // namespace

AppDelegate::AppDelegate(AppSurface& surface, Config config)
    : surface_(surface), config_(std::move(config)) {}

AppDelegate::~AppDelegate() {
  if (config_.screenPorts && &app::screens() == config_.screenPorts.get()) app::installScreenPorts(nullptr);
}

std::vector<std::string> AppDelegate::searchPaths(const std::string& resourceRoot) {
  const std::string layouts = joined(resourceRoot, "layouts");
  const std::string resources = resourceRoot.empty() ? std::string() : resourceRoot;
  std::vector<std::string> paths;
  paths.insert(paths.begin(), resources);
  paths.insert(paths.begin(), layouts);
  for (const char* folder : {"iphone", "Logos", "avatars"}) paths.push_back(layouts + "/" + folder);
  paths.push_back(joined(resourceRoot, "snd"));
  return paths;
}

bool AppDelegate::applicationDidFinishLaunching() {
  // 1. Core dumps allowed, for crash reports.
  prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
  // 2. The drawing surface.
  if (!surface_.hasSurface() && !surface_.createSurface(surfaceAttributes(), kSurfaceTitle)) return false;
  // 3. Where resources are found.
  engine::FileUtils::instance().setSearchPaths(searchPaths(config_.resourceRoot));
  // 4. Design resolution, fitted whole (the director's conversions are show-all).
  engine::Director* director = engine::Director::getInstance();
  director->setDesignResolutionSize(kDesignSize);
  director->setFrameSize(surface_.frameSize());
  // 5.
  H::screenDimension = surface_.frameSize();
  // 6.
  GCAuthenticate();
  // 7.
  director->setAnimationInterval(kAnimationInterval);
  // 8. Every text label of every layout loaded from now on is the game's label class.
  if (config_.labelLoader) {
    engine::layout::NodeLoaderLibrary& library = engine::layout::NodeLoaderLibrary::shared();
    library.unregisterLoader(kLabelType);
    library.registerLoader(kLabelType, config_.labelLoader);
  }
  // The screens the rules call, before the first scene can send anything.
  if (config_.screenPorts) app::installScreenPorts(config_.screenPorts.get());
  // 9.
  if (config_.firstScene) {
    if (engine::RefPtr<engine::Scene> scene = config_.firstScene()) director->runWithScene(scene);
  }
  return true;
}

void AppDelegate::applicationDidEnterBackground() {
  H::isBackground = true;
  engine::AudioEngine* audio = engine::getAudioEngine();
  audio->pauseBackgroundMusic();
  audio->stopAllEffects();
  engine::SettingsStore::instance().flush();
}

void AppDelegate::applicationWillEnterForeground() {
  H::isBackground = false;
  engine::AudioEngine* audio = engine::getAudioEngine();
  audio->resumeBackgroundMusic();
  audio->resumeAllEffects();
}
