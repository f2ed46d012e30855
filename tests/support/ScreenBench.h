#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Director.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/Scene.h"
#include "tests/server/ServerHarness.h"
#include "tests/support/FreshInstallation.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/Screenshot.h"
#include "tests/support/ScreenshotMetrics.h"
#include "tests/support/ScriptedTransport.h"
#include "ui/QenUIViewController.h"
#include "ui/UiScreenPorts.h"
#include "ui/events/Event.h"

namespace testing_support {

// Children's tags from the running scene down: {8, 1982, 10} is the node tagged 10 in the
// layout of the screen controller.
using TagPath = std::vector<int>;

// Where the game's requests go.
enum class Network {
  None,      // the real client, pointed nowhere: a screen test that sends nothing
  Server,    // the reference server in-process on a loopback port
  Scripted,  // a scripted transport, for faults: refusals, 500s, held replies, odd bodies
};

struct BenchOptions {
  Network network = Network::None;
  int opponents = 0;  // practice players in every window of the server
  // Folders searched for layouts before the game's assets (the bench's own test layouts).
  std::vector<std::string> layoutFolders = {};
};

// What the bench saw on the event bus, the dispatch switch and the game's requests.
struct HeardEvent {
  std::string name;
  std::vector<std::string> arguments;  // as text; "?" for a value with no text form
  double at = 0;                       // virtual seconds
};
struct SwitchUse {
  bool enabled = false;
  std::string where;  // file:line (function) of the caller
  int screen = 0;     // H::activeScn at the time
  double at = 0;
};
struct BenchRequest {
  int tag = 0;
  std::string body;
  int attempts = 0;
  enum class Outcome { Pending, Succeeded, Failed } outcome = Outcome::Pending;
  double sentAt = 0;
};

// The one bench every screen test stands on. It owns, for the span of one test, a fresh
// data folder, the recording host and audio engine, the game's layouts and label class, and
// the desktop's text and picture measures, the network the test asks for (none, the reference server, or a
// scripted transport); and one virtual clock. Every frame is 1/30 s of it: the engine's wall clock, time of
// day and uptime, the frame step and the server's clock all advance together, so "serverTime" offsets and
// window phases are exact. Replies of the in-process server take no virtual time: before each frame the bench
// waits (in real time, bounded) for every transfer on the wire to be handed back. The scripted transport runs
// on the virtual clock alone: its held replies time out when the virtual time passes.
//
// Waiting helpers step frames until their condition holds and fail the test with what they
// waited for once their bound (virtual seconds) passes. A timeline run by name that its layout
// lacks fails the test at once, unless the code asked for it by name first.
class ScreenBench {
 public:
  static constexpr double kFrame = 1.0 / 30;
  static constexpr double kDefaultBound = 30;
  // Virtual time 0, on the engine's and on the server's clock: 10 s into a window.
  static constexpr double kStartSeconds = server_test::ServerHarness::kStart;

  explicit ScreenBench(BenchOptions options = {});
  ~ScreenBench();
  ScreenBench(const ScreenBench&) = delete;
  ScreenBench& operator=(const ScreenBench&) = delete;

  // Screens. T in its scene (QenUIViewController::sceneWith<T>), a registered screen by
  // name, or any scene, made the running scene; one frame runs, so the entry has begun.
  // Each gives what now runs: the controller T, or the scene (null, failing, for an
  // unknown name).
  template <class T>
  T* show() {
    present(QenUIViewController::sceneWith<T>());
    return dynamic_cast<T*>(running());
  }
  engine::Scene* show(const std::string& registeredName);
  engine::Scene* present(const engine::RefPtr<engine::Scene>& scene);
  // The controller of the running scene (child 8), or null.
  QenUIViewController* running() const;

  // Time.
  void frame();
  void step(double seconds);
  // Virtual seconds since the bench began.
  double now() const { return static_cast<double>(frames_) * kFrame; }
  // Steps frames until done() holds; fails naming `what` after `bound` virtual seconds.
  bool stepUntil(const std::function<bool()>& done, const std::string& what, double bound = kDefaultBound);
  // Until no exchange of the game is in flight.
  bool settle(double bound = kDefaultBound);
  // Until `count` exchanges with the request tag have ended (since the bench began).
  bool untilRequestCompleted(int tag, int count = 1, double bound = kDefaultBound);
  // Until `timeline` is the last completed on the timeline manager of the node at `path`.
  bool untilTimelineCompleted(const std::string& timeline, const TagPath& path, double bound = kDefaultBound);
  bool untilScreen(int screenId, double bound = kDefaultBound);

  // Input, through the real dispatcher, at the world centre of the node found by its path.
  engine::Node* find(const TagPath& path) const;  // fails the test when there is none
  void tap(const TagPath& path);
  // Presses on the first node, moves over the others in order and lifts on the last.
  void drag(const std::vector<TagPath>& paths);
  static bool inputOn();

  // Records.
  bool heard(std::string_view event) const;
  std::vector<HeardEvent> heardEvents(std::string_view event) const;
  template <class Arg>
  bool heard(const tavlo2::Event<Arg>& event) const {
    return heard(event.name());
  }
  template <class Arg>
  std::vector<HeardEvent> heardEvents(const tavlo2::Event<Arg>& event) const {
    return heardEvents(event.name());
  }
  const std::vector<HeardEvent>& events() const { return events_; }
  // File names of the effects played, in order.
  std::vector<std::string> sounds() const;
  engine::RecordingAudioEngine& audio() { return *audio_; }
  RecordingHost& host() { return *host_; }
  const std::vector<BenchRequest>& requests() const;
  const std::vector<SwitchUse>& switchUses() const;
  // Timelines run by name that their layout lacks (each has failed the test).
  const std::vector<std::string>& missingTimelines() const;
  // Texts shown by the running scene, then by the overlay, in drawing order.
  std::vector<std::string> visibleTexts() const;
  // Draws the running state offscreen and fails the test on every fault of the content
  // check; written to the screenshot folder when one is named.
  Shot screenshot(const std::string& state, const ShotOptions& options = {});
  const std::vector<std::string>& screenshots() const { return screenshots_; }

  // The in-process server, or the scripted transport; each fails the test when the bench
  // was made for another network.
  server_test::ServerHarness& server();
  ScriptedTransport& script();

 private:
  struct Probes;

  void syncClocks();
  void awaitRealTransfers();

  FreshInstallation installation_;
  // Label and picture sizes as the desktop draws them, for screenshots and tag-path centres.
  ScreenshotMetrics metrics_;
  BenchOptions options_;
  std::shared_ptr<RecordingHost> host_ = std::make_shared<RecordingHost>();
  // The game's own screen ports, as the desktop installs them; a test's RecordingScreenPorts,
  // made after the bench, takes their place.
  tavlo2::UiScreenPorts ports_;
  std::shared_ptr<engine::RecordingAudioEngine> audio_ = std::make_shared<engine::RecordingAudioEngine>();
  std::unique_ptr<server_test::ServerHarness> server_;
  ScriptedTransport* script_ = nullptr;  // owned by the shared HTTP client
  std::unique_ptr<Probes> probes_;
  engine::Director* director_ = engine::Director::getInstance();
  long frames_ = 0;
  std::vector<HeardEvent> events_;
  std::vector<std::string> screenshots_;
};

}  // namespace testing_support
