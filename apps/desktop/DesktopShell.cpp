/*
 * Runs the desktop program in one of four ways: it prints the usage, lists fonts, renders a single
 * frame to a PNG, or opens a window and runs the game loop. Both drawing ways build the same
 * chain: Installed puts the metrics and the host in place, a surface gives the AppDelegate
 * something to draw on, and FirstScene supplies the scene through a callback. In the window,
 * pollEvents turns SDL events into touches, key input and background changes. Teardown order
 * matters there: the game's objects go first, then the fonts, then SDL.
 */
#include "DesktopShell.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "FirstScene.h"
#include "app/AppDelegate.h"
#include "app/DesktopHost.h"
#include "app/HState.h"
#include "app/HostBridge.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/ImageMetrics.h"
#include "engine/KeyboardDispatcher.h"
#include "engine/SettingsStore.h"
#include "engine/TextMetrics.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlAudioEngine.h"
#include "platform/sdl/SdlImageMetrics.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlTextMetrics.h"
#include "ui/MyLabelTTFLoader.h"
#include "ui/UiScreenPorts.h"
#include "ui/events/Events.h"
#include "ui/events/GameCodes.h"

#ifndef TAVLO_ASSETS_DIR
#define TAVLO_ASSETS_DIR "assets"
#endif

namespace {

using platform::SdlRenderer;

// The frame in memory the screenshot is drawn into.
class OffscreenSurface final : public AppSurface {
 public:
  explicit OffscreenSurface(engine::Size size) : size_(size) {}
  bool hasSurface() const override { return renderer_ != nullptr; }
  bool createSurface(const SurfaceAttributes&, const std::string&) override {
    renderer_ =
        SdlRenderer::createOffscreen(static_cast<int>(size_.width), static_cast<int>(size_.height), error_);
    return renderer_ != nullptr;
  }
  engine::Size frameSize() const override { return size_; }
  SdlRenderer* renderer() const { return renderer_.get(); }
  const std::string& error() const { return error_; }

 private:
  engine::Size size_;
  std::unique_ptr<SdlRenderer> renderer_;
  std::string error_;
};

// A resizable window; the design area is fitted into whatever size it has.
class WindowSurface final : public AppSurface {
 public:
  explicit WindowSurface(engine::Size size) : size_(size) {}
  // The renderer was made for this window, so it has to go before the window does. A window left
  // behind when createForWindow failed is destroyed here too.
  ~WindowSurface() override {
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
  }
  bool hasSurface() const override { return renderer_ != nullptr; }
  bool createSurface(const SurfaceAttributes& attributes, const std::string& title) override {
    // SDL applies these attributes to windows created afterwards, so they have to be set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencilBits);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               static_cast<int>(size_.width), static_cast<int>(size_.height),
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      error_ = SDL_GetError();
      return false;
    }
    renderer_ = SdlRenderer::createForWindow(window_, error_);
    return renderer_ != nullptr;
  }
  engine::Size frameSize() const override { return renderer_ ? renderer_->outputSize() : size_; }
  SdlRenderer* renderer() const { return renderer_.get(); }
  SDL_Window* window() const { return window_; }
  const std::string& error() const { return error_; }

 private:
  engine::Size size_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  std::string error_;
};

// What the program installs for its whole run, removed again in reverse order.
struct Installed {
  platform::SdlTextMetrics textMetrics;
  platform::SdlImageMetrics imageMetrics;
  Installed() {
    engine::TextMetrics::install(&textMetrics);
    engine::ImageMetrics::install(&imageMetrics);
    auto host = std::make_shared<DesktopHost>();
    // An exit asked for through the host ends the Director, and with it the loop that openWindow
    // runs.
    host->setExitHandler([] { engine::Director::getInstance()->end(); });
    setHostActivity(host);
  }
  // The scenes are torn down while the metrics and the host are still installed, so code that runs
  // on their exit can still use them. This body runs before textMetrics and imageMetrics are
  // destroyed, so the installed pointers are withdrawn while they are still valid.
  ~Installed() {
    engine::Director* director = engine::Director::getInstance();
    director->end();
    director->mainLoop(0);  // every scene exits and is cleaned up
    director->setRenderer(nullptr);
    setHostActivity(nullptr);
    engine::ImageMetrics::install(nullptr);
    engine::TextMetrics::install(nullptr);
  }
};

// A copy of a fixture data folder that the settings store uses for the run (through
// TAVLO_DATA_DIR), so that rendering a screen never changes the fixture; removed at the end.
class DataFolderCopy {
 public:
  // Empty error on success.
  DataFolderCopy(const std::string& source, std::string& error) {
    // Failures are reported through error, not thrown, so the object still counts as built and its
    // destructor clears up whatever was made.
    std::error_code failed;
    if (!std::filesystem::is_directory(source, failed)) {
      error = "--data " + source + " is not a folder";
      return;
    }
    // mkdtemp replaces the X's in place with a unique suffix and creates the folder, hence the
    // writable string. If no temporary directory is found, failed is set and mkdtemp is not
    // called.
    std::string pattern = (std::filesystem::temp_directory_path(failed) / "tavlo-data-XXXXXX").string();
    if (failed || !mkdtemp(pattern.data())) {
      error = "cannot make a folder for the data copy";
      return;
    }
    // Stored before copying, so that a copy that breaks off halfway is still removed.
    path_ = pattern;
    std::filesystem::copy(source, path_, std::filesystem::copy_options::recursive, failed);
    if (failed) {
      error = "cannot copy --data " + source + ": " + failed.message();
      return;
    }
    // Set before SettingsStore::instance() is called below, so that the store loads from the copy
    // and not from the user's folder. The variable stays set for the rest of the process.
    setenv("TAVLO_DATA_DIR", path_.c_str(), 1);
    // A fixture the store cannot read would silently start from defaults; say so instead.
    if (const auto& report = engine::SettingsStore::instance().loadReport()) {
      error = "--data " + source + ": " + *report;
    }
  }
  ~DataFolderCopy() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  DataFolderCopy(const DataFolderCopy&) = delete;
  DataFolderCopy& operator=(const DataFolderCopy&) = delete;

 private:
  std::string path_;
};

}  // namespace

bool DesktopShell::hasDisplay() {
  // A variable that is set but empty counts as unset. One is enough, and it only shows that a
  // display is named: SDL_Init can still fail.
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return true;
  }
  return false;
}

std::string DesktopShell::noDisplayMessage() {
  return "tavlo: no display (DISPLAY and WAYLAND_DISPLAY are unset): run it under a virtual one, "
         "e.g. `xvfb-run -a tavlo --layout sample_screen`, or render offscreen with --screenshot FILE.png";
}

std::string DesktopShell::resourceRoot() const {
  // Each later source overrides the earlier one: the built-in path, then TAVLO_ASSETS if it is not
  // empty, then --assets. With "assets" and a working directory of /work, the result is
  // /work/assets; if the path cannot be made absolute, root is returned as it is.
  std::string root = TAVLO_ASSETS_DIR;
  if (const char* fromEnvironment = std::getenv("TAVLO_ASSETS"); fromEnvironment && *fromEnvironment) {
    root = fromEnvironment;
  }
  if (!options_.assets.empty()) root = options_.assets;
  // Absolute, so that a full path found through the search paths is never searched again.
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(root, error);
  return error ? root : absolute.string();
}

int DesktopShell::run() {
  if (options_.help) {
    std::cout << DesktopOptions::usage();
    return kExitOk;
  }
  if (options_.listFonts) return listFonts();
  // Declared at this level so that the copy lives until the chosen mode has returned; its
  // destructor removes the folder then. The modes that need no game data have returned already.
  std::optional<DataFolderCopy> data;
  if (!options_.data.empty()) {
    std::string error;
    data.emplace(options_.data, error);
    if (!error.empty()) {
      std::cerr << "tavlo: " << error << "\n";
      return kExitFailure;
    }
  }
  if (!options_.screenshot.empty()) return renderScreenshot();
  if (!hasDisplay()) {
    std::cerr << noDisplayMessage() << "\n";
    return kExitNoDisplay;
  }
  return openWindow();
}

int DesktopShell::listFonts() {
  struct Sample {
    const char* script;
    char32_t character;
  };
  const Sample samples[] = {{"Latin", U'A'},          {"Latin (Turkish)", U'ğ'}, {"Cyrillic", U'Ж'},
                            {"Greek", U'Ω'},          {"Arabic", U'ب'},          {"Hebrew", U'ש'},
                            {"Japanese kana", U'あ'}, {"Han (kanji)", U'漢'},    {"Korean", U'한'}};
  platform::FontLibrary& fonts = platform::FontLibrary::instance();
  const platform::FontChain& chain = fonts.chain("");
  if (chain.faces().empty()) {
    std::cerr << "tavlo: fontconfig knows no fonts\n";
    return kExitFailure;
  }
  for (const Sample& sample : samples) {
    // faceFor gives the index of a face in the chain, so the chain must not be empty; that is why
    // it is checked above.
    const platform::FontFace& face = chain.faces()[chain.faceFor(sample.character)];
    std::cout << sample.script << ": " << face.family << " (" << face.file << ")\n";
  }
  fonts.shutdown();
  return kExitOk;
}

int DesktopShell::renderScreenshot() {
  Installed installed;
  OffscreenSurface surface(options_.size);
  FirstScene scene(options_);
  // The callback holds scene by reference, so scene is declared before app and outlives it.
  // scene.ok() stays false until the callback has run build(), so it can be checked only after
  // launching.
  AppDelegate app(surface, {resourceRoot(), std::make_shared<MyLabelTTFLoader>(),
                            [&] { return scene.build(); }, std::make_shared<tavlo2::UiScreenPorts>()});
  if (!app.applicationDidFinishLaunching()) {
    std::cerr << "tavlo: cannot make the offscreen frame: " << surface.error() << "\n";
    return kExitFailure;
  }
  if (!scene.ok()) {
    std::cerr << "tavlo: " << scene.error() << "\n";
    return kExitFailure;
  }
  engine::Director* director = engine::Director::getInstance();
  // Only the last frame is drawn; the ones before it only advance time.
  const auto steps = static_cast<long>(std::lround(options_.at / director->getAnimationInterval()));
  director->mainLoop(0);
  // The frames add up to steps intervals: at 2 seconds with an interval of 1/60, steps is 120, so
  // 119 run here and the last one runs after the renderer is set. For --at 0, steps is 0, this
  // loop does nothing and the last frame adds no time.
  for (long i = 0; i < steps - 1; ++i) director->mainLoop(director->getAnimationInterval());
  director->setRenderer(surface.renderer());
  director->mainLoop(steps > 0 ? director->getAnimationInterval() : 0);
  std::string error;
  if (!surface.renderer()->savePng(options_.screenshot, error)) {
    std::cerr << "tavlo: " << error << "\n";
    return kExitFailure;
  }
  std::cout << "tavlo: wrote " << options_.screenshot << "\n";
  return kExitOk;
}

int DesktopShell::openWindow() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "tavlo: cannot open the display: " << SDL_GetError() << "\n" << noDisplayMessage() << "\n";
    return kExitNoDisplay;
  }
  // The block below destroys app, scene, surface and Installed before the fonts and SDL are shut
  // down, because the surface's window and renderer need SDL. code is kept outside it so that
  // failures take the same way out.
  int code = kExitOk;
  {
    Installed installed;
    auto audio = std::make_shared<platform::SdlAudioEngine>();
    // Without a device the game plays on in silence.
    if (audio->open()) {
      engine::setAudioEngine(audio);
    } else {
      std::cerr << "tavlo: no audio device: sound is off\n";
    }

    WindowSurface surface(options_.size);
    FirstScene scene(options_);
    AppDelegate app(surface, {resourceRoot(), std::make_shared<MyLabelTTFLoader>(),
                              [&] { return scene.build(); }, std::make_shared<tavlo2::UiScreenPorts>()});
    if (!app.applicationDidFinishLaunching()) {
      std::cerr << "tavlo: cannot open a window: " << surface.error() << "\n";
      code = kExitFailure;
    } else if (!scene.ok()) {
      std::cerr << "tavlo: " << scene.error() << "\n";
      code = kExitFailure;
    } else {
      engine::Director* director = engine::Director::getInstance();
      director->setRenderer(surface.renderer());
      engine::KeyboardDispatcher& keyboard = engine::KeyboardDispatcher::instance();
      // Text input is off until the game shows its keyboard, so typed keys do not arrive as text
      // meant for no field; the handler then switches it together with the keyboard.
      SDL_StopTextInput();
      keyboard.setVisibilityHandler([](bool shown) { shown ? SDL_StartTextInput() : SDL_StopTextInput(); });

      bool quit = false;
      bool fingerDown = false;
      bool background = false;
      auto toDesign = [&](int x, int y) {
        int width = 0, height = 0;
        // SDL gives mouse positions in window units, which can differ from pixels on a high-DPI
        // display, so the fit is computed from the window size and not from surface.frameSize().
        SDL_GetWindowSize(surface.window(), &width, &height);
        const platform::ShowAllFit fit = platform::ShowAllFit::compute(
            director->getWinSize(), {static_cast<float>(width), static_cast<float>(height)});
        return fit.outputToDesign({static_cast<float>(x), static_cast<float>(y)});
      };
      // Closing the window on the main menu is the phone's way out: the menu asks the host to
      // end the game ("ExitGame", which ends the loop). Elsewhere the window just closes.
      auto closeAsked = [&] {
        if (H::activeScn == tavlo2::screenId::scnMain) {
          tavlo2::emit(tavlo2::ev::kExitGame);
        } else {
          quit = true;
        }
      };
      auto pollEvents = [&] {
        engine::EventDispatcher* touches = director->getEventDispatcher();
        director->setFrameSize(surface.frameSize());
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
          switch (event.type) {
            case SDL_QUIT:
              closeAsked();
              break;
            case SDL_MOUSEBUTTONDOWN:
              if (event.button.button == SDL_BUTTON_LEFT) {
                fingerDown = true;
                touches->dispatch(engine::TouchBegan{0, toDesign(event.button.x, event.button.y)});
              }
              break;
            case SDL_MOUSEMOTION:
              if (fingerDown)
                touches->dispatch(engine::TouchMoved{0, toDesign(event.motion.x, event.motion.y)});
              break;
            case SDL_MOUSEBUTTONUP:
              // fingerDown is already false if losing the focus cancelled the touch, so the late
              // release is not sent as a second end.
              if (event.button.button == SDL_BUTTON_LEFT && fingerDown) {
                fingerDown = false;
                touches->dispatch(engine::TouchEnded{0, toDesign(event.button.x, event.button.y)});
              }
              break;
            case SDL_TEXTINPUT:
              keyboard.dispatchInsertText(event.text.text);
              break;
            case SDL_KEYDOWN:
              if (event.key.keysym.sym == SDLK_BACKSPACE) keyboard.dispatchDeleteBackward();
              // SDL sends no text event for Enter, so the line break is passed on as inserted text
              // here.
              if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
                keyboard.dispatchInsertText("\n");
              }
              if (event.key.keysym.sym == SDLK_ESCAPE) keyboard.dispatchKeyboardClose();
              // Tab is left alone while a text field is being typed into. The name is empty for a
              // registered screen or a layout without timelines, and then nothing is printed.
              if (event.key.keysym.sym == SDLK_TAB && !keyboard.isKeyboardShown()) {
                const std::string played = scene.playNextTimeline();
                if (!played.empty()) std::cout << "tavlo: playing " << played << std::endl;
              }
              break;
            case SDL_WINDOWEVENT:
              // background pairs each loss with one gain: a repeated loss is ignored, and a gain
              // without an earlier loss, such as when the window first opens, does not wake the
              // app.
              if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !background) {
                background = true;
                if (fingerDown) {
                  fingerDown = false;
                  touches->dispatch(engine::TouchCancelled{0, {}});
                }
                app.applicationDidEnterBackground();
              } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && background) {
                background = false;
                app.applicationWillEnterForeground();
              } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                closeAsked();
              }
              break;
            default:
              break;
          }
        }
        return quit;
      };
      director->runWithRealClock(pollEvents);
      keyboard.setVisibilityHandler(nullptr);
    }
    // Detached before it is closed, and before the scenes exit at the end of the block, so nothing
    // reaches a closed device through the engine.
    engine::setAudioEngine(nullptr);
    audio->close();
  }
  platform::FontLibrary::instance().shutdown();
  SDL_Quit();
  return code;
}
