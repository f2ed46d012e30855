/*
 * Runs the game's screens frame by frame on a virtual clock and records what they do. The
 * constructor points layouts, audio, host answers, screen ports and network at the test's own
 * set-up, then hooks observers into timelines, requests, the dispatch switch and the event bus;
 * the destructor unhooks them. A frame lets real transfers finish, moves the clocks, polls the
 * scripted transport and runs the director's loop. The waiting helpers go through stepUntil, with
 * conditions that read the observers' records, the node tree or the active screen number.
 */
#include "tests/support/ScreenBench.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <thread>
#include <utility>

#include "app/AppDelegate.h"
#include "app/HState.h"
#include "app/HostBridge.h"
#include "app/ScreenPorts.h"
#include "engine/AudioEngine.h"
#include "engine/AutoreleasePool.h"
#include "engine/Clock.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/MainThread.h"
#include "engine/layout/TimelineManager.h"
#include "protocol/QenNJRequestManager.h"
#include "ui/MyLabelTTFLoader.h"
#include "ui/ScreenRegistry.h"
#include "ui/TimelineAccess.h"
#include "ui/events/EventProcessor.h"

namespace testing_support {

namespace {
const std::string kAssets = std::string(TAVLO_TEST_DATA_DIR) + "/../assets";
// Real time allowed for the in-process server to answer one frame's transfers.
constexpr auto kReplyBound = std::chrono::seconds(20);

// Gives {8, 1982, 10} as "{8/1982/10}" for failure messages; an empty path gives "{}".
std::string pathText(const TagPath& path) {
  std::string text = "{";
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (i) text += '/';
    text += std::to_string(path[i]);
  }
  text += '}';
  return text;
}

}  // namespace

// The bench's hooks into the timeline managers, the request manager, the dispatch switch
// and the event bus; all removed when the bench goes.
struct ScreenBench::Probes : engine::layout::TimelineManager::Probe, QenNJRequestManager::Observer {
  explicit Probes(ScreenBench& bench) : bench(bench) {}

  // A query may come with a null manager; ranMissing then excuses that name on every manager.
  void asked(const engine::layout::TimelineManager* manager, const std::string& name) override {
    askedNames.insert({manager, name});
  }
  // Code that asked for the name first has shown it can cope without the timeline, so its run is
  // let pass. Any other run is recorded and fails the test without stopping it.
  void ranMissing(const engine::layout::TimelineManager& manager, const std::string& name) override {
    if (askedNames.count({&manager, name}) || askedNames.count({nullptr, name})) return;
    const engine::Node* root = manager.getRootNode();
    std::string layout = root ? root->getName() : std::string();
    missing.push_back(name);
    ADD_FAILURE() << "timeline \"" << name << "\" is run by name on layout root \"" << layout << "\" (screen "
                  << H::activeScn << "), which has no timeline of that name";
  }

  // The map ties an exchange's address to its index in requests, an index because the vector may
  // move its elements as it grows. With three records, a fresh exchange maps to 3 and its record
  // is pushed there; a further attempt finds the entry and only raises attempts.
  void attempted(const QenNJRequestManager& exchange) override {
    auto [it, fresh] = open.try_emplace(&exchange, requests.size());
    if (fresh) {
      BenchRequest request;
      request.tag = exchange.getTag();
      request.body = exchange.getBody();
      request.sentAt = bench.now();
      requests.push_back(std::move(request));
    }
    ++requests[it->second].attempts;
  }
  void finished(const QenNJRequestManager& exchange, bool succeeded) override {
    auto it = open.find(&exchange);
    if (it == open.end()) return;
    requests[it->second].outcome =
        succeeded ? BenchRequest::Outcome::Succeeded : BenchRequest::Outcome::Failed;
    // Once ended, the address may be reused by a new exchange, which must then get a record of its
    // own.
    open.erase(it);
  }

  ScreenBench& bench;
  std::set<std::pair<const engine::layout::TimelineManager*, std::string>> askedNames;
  std::vector<std::string> missing;
  std::vector<BenchRequest> requests;
  std::map<const QenNJRequestManager*, std::size_t> open;  // exchanges in flight
  std::vector<SwitchUse> switchUses;
};

ScreenBench::ScreenBench(BenchOptions options)
    : options_(std::move(options)), probes_(std::make_unique<Probes>(*this)) {
  std::vector<std::string> paths = AppDelegate::searchPaths(kAssets);
  // The test's folders go ahead of the game's, so a test layout is found before an asset of the
  // same name.
  paths.insert(paths.begin(), options_.layoutFolders.begin(), options_.layoutFolders.end());
  engine::FileUtils::instance().setSearchPaths(paths);
  MyLabelTTFLoader::install();
  // Screens reach each other (pop-ups, the waiting indicator) through the registry.
  tavlo2::registerGameScreens();
  app::installScreenPorts(&ports_);
  engine::setAudioEngine(audio_);

  for (const char* method : {"getAgent", "getMAC", "getMAC2", "getSSID", "getVersion"})
    host_->answer(method, std::string(method) == "getVersion" ? std::string("2.1.0") : std::string("bench"));
  host_->answer("analyticsLog", std::monostate{});
  setHostActivity(host_);

  // Both clocks are pinned before the server and the first syncClocks, which moves the wall clock
  // by a difference from its present reading.
  engine::clock::setFixedMillis(static_cast<int64_t>(kStartSeconds * 1000));
  engine::clock::setFixedUptimeMillis(0);
  if (options_.network == Network::Server) {
    server_ = std::make_unique<server_test::ServerHarness>(options_.opponents);
    // The language travels in the Host header, as it does to a device's language server; a
    // language chosen during the test reaches the server as that language.
    QenNJRequestManager::setServerBaseUrl(std::string("http://") + QenNJRequestManager::kLanguageToken +
                                          ".localhost:" + std::to_string(server_->port()));
  } else if (options_.network == Network::Scripted) {
    script_ = &ScriptedTransport::install();
  }
  // No frame has run, so this leaves the engine at the start time and brings the server's clock to
  // it.
  syncClocks();

  engine::layout::TimelineManager::setProbe(probes_.get());
  QenNJRequestManager::setObserver(probes_.get());
  tavlo2::setDispatchSwitchProbe([this](bool enabled, const engine::SourceLocation& where) {
    std::string place = where.file_name();
    place = place.substr(place.rfind('/') + 1) + ":" + std::to_string(where.line()) + " (" +
            where.function_name() + ")";
    probes_->switchUses.push_back({enabled, std::move(place), H::activeScn, now()});
  });
  tavlo2::setEmitObserver([this](std::string_view name, std::vector<std::string> arguments) {
    // The name arrives as a view, so it is copied into a string that outlives the call.
    events_.push_back({std::string(name), std::move(arguments), now()});
  });
}

ScreenBench::~ScreenBench() {
  // A test may have installed its own ports since; those are not the bench's to remove.
  if (&app::screens() == &ports_) app::installScreenPorts(nullptr);
  // The hooks point into this bench, so they go before its members do, and before the shutdown and
  // drain below, whose effects are then not recorded.
  tavlo2::setEmitObserver(nullptr);
  tavlo2::setDispatchSwitchProbe(nullptr);
  QenNJRequestManager::setObserver(nullptr);
  engine::layout::TimelineManager::setProbe(nullptr);
  engine::HttpClient::instance().shutdown();
  engine::AutoreleasePool::current().drain();
  setHostActivity(nullptr);
  engine::setAudioEngine(nullptr);
}

engine::Scene* ScreenBench::show(const std::string& registeredName) {
  engine::RefPtr<engine::Scene> scene = tavlo2::ScreenRegistry::makeScene(registeredName);
  if (!scene) {
    ADD_FAILURE() << "no registered screen named " << registeredName;
    return nullptr;
  }
  return present(scene);
}

engine::Scene* ScreenBench::present(const engine::RefPtr<engine::Scene>& scene) {
  if (director_->getRunningScene()) {
    director_->replaceScene(scene);
  } else {
    director_->runWithScene(scene);
  }
  // The frame lets the entry begin. What is returned is read afterwards, so it is the scene that
  // runs then, even if the entry has already moved on to another.
  frame();
  return director_->getRunningScene();
}

QenUIViewController* ScreenBench::running() const {
  engine::Scene* scene = director_->getRunningScene();
  // A scene without that child gives null too, since dynamic_cast passes a null pointer through.
  return scene ? dynamic_cast<QenUIViewController*>(scene->getChildByTag(QenUIViewController::kControllerTag))
               : nullptr;
}

// The target is worked out afresh from the frame count instead of adding a rounded step each time,
// so rounding errors do not pile up: frames 1, 2 and 3 stand at 33, 67 and 100 ms after the start.
void ScreenBench::syncClocks() {
  // Whole milliseconds on both clocks, so the server's time and the game's compare exactly.
  const int64_t target = static_cast<int64_t>(kStartSeconds * 1000) + std::llround(now() * 1000);
  engine::clock::advanceMillis(target - engine::clock::nowMillis());
  if (server_) server_->clock.set(static_cast<double>(target) / 1000.0);
}

// Measures its limit on the steady clock, because virtual time stands still while it waits. The
// wait for a task is cut into 5 ms slices so that the deadline is looked at even when nothing
// arrives. Passing it fails the test, but the frame still goes on.
void ScreenBench::awaitRealTransfers() {
  engine::HttpClient& client = engine::HttpClient::instance();
  const auto deadline = std::chrono::steady_clock::now() + kReplyBound;
  while (client.pendingCount() > 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "the in-process server did not answer within " << kReplyBound.count()
                    << " s of real time";
      return;
    }
    // A completion is handed over just before the client counts it done.
    if (!engine::waitForMainThreadTask(std::chrono::milliseconds(5))) continue;
    std::this_thread::yield();
  }
}

// The order matters. Transfers are awaited before the frame is counted, so a server reply costs no
// virtual time; the clocks move before the scripted transport is polled, so held replies are
// judged by the new time; the game's loop comes last and sees both.
void ScreenBench::frame() {
  if (server_) awaitRealTransfers();
  ++frames_;
  syncClocks();
  if (script_) script_->poll();
  director_->mainLoop(kFrame);
}

// Rounds to whole frames: 0.5 s runs 15 frames, and 0.01 s, a third of a frame, runs none.
void ScreenBench::step(double seconds) {
  const auto count = static_cast<long>(std::llround(seconds / kFrame));
  for (long i = 0; i < count; ++i) frame();
}

// The condition is tested before the bound and before any frame, so one that already holds costs
// no time and one that comes true on the last allowed frame still passes. A bound of 30 s allows
// 900 frames.
bool ScreenBench::stepUntil(const std::function<bool()>& done, const std::string& what, double bound) {
  const long last = frames_ + std::lround(bound / kFrame);
  while (!done()) {
    if (frames_ >= last) {
      ADD_FAILURE() << "waited " << bound << " virtual seconds for " << what << " (now at " << now() << " s)";
      return false;
    }
    frame();
  }
  return true;
}

// Watches both the exchanges the observer holds open and the client's own transfers. It returns at
// once when nothing has been sent yet, so the request must have started before the call.
bool ScreenBench::settle(double bound) {
  return stepUntil(
      [this] { return probes_->open.empty() && engine::HttpClient::instance().pendingCount() == 0; },
      "no request pending", bound);
}

// Failed exchanges count as ended, and so do those that ended before this call: to wait for a
// second exchange with the same tag, pass a count of 2.
bool ScreenBench::untilRequestCompleted(int tag, int count, double bound) {
  auto ended = [this, tag] {
    int n = 0;
    for (const BenchRequest& request : probes_->requests)
      n += request.tag == tag && request.outcome != BenchRequest::Outcome::Pending;
    return n;
  };
  return stepUntil([&] { return ended() >= count; },
                   std::to_string(count) + " exchange(s) with request tag " + std::to_string(tag) + " to end",
                   bound);
}

// The node must exist from the first test on, because find fails the test whenever the path leads
// nowhere. A completion from before the call satisfies the wait if no other timeline has completed
// since.
bool ScreenBench::untilTimelineCompleted(const std::string& timeline, const TagPath& path, double bound) {
  return stepUntil(
      [&] {
        engine::Node* node = find(path);
        return node && tavlo2::timeline::lastCompleted(node) == timeline;
      },
      "timeline \"" + timeline + "\" to complete on " + pathText(path), bound);
}

bool ScreenBench::untilScreen(int screenId, double bound) {
  return stepUntil([screenId] { return H::activeScn == screenId; },
                   "screen " + std::to_string(screenId) + " to be active", bound);
}

engine::Node* ScreenBench::find(const TagPath& path) const {
  engine::Node* node = director_->getRunningScene();
  for (std::size_t i = 0; node && i < path.size(); ++i) node = node->getChildByTag(path[i]);
  // An empty path is refused, although the walk would end on the scene itself.
  if (!node || path.empty()) {
    ADD_FAILURE() << "the running scene has no node at tag path " << pathText(path);
    return nullptr;
  }
  return node;
}

namespace {
// The middle is taken in the node's own coordinates and then converted, so the placement of its
// parents is included.
engine::Vec2 centreOf(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  return node->convertToWorldSpace({size.width / 2, size.height / 2});
}
}  // namespace

// With a single path, drag sends a press and a lift at the same point and no move.
void ScreenBench::tap(const TagPath& path) { drag({path}); }

// Every node is looked up before the press, so a missing one means no touch is sent at all, and a
// layout that shifts under the finger does not change the later points. No frame runs here: what
// the touch sets off over time needs frames stepped afterwards.
void ScreenBench::drag(const std::vector<TagPath>& paths) {
  std::vector<engine::Vec2> points;
  for (const TagPath& path : paths) {
    engine::Node* node = find(path);
    if (!node) return;
    points.push_back(centreOf(node));
  }
  if (points.empty()) return;
  engine::EventDispatcher* dispatcher = director_->getEventDispatcher();
  constexpr int kTouch = 1;
  dispatcher->dispatch(engine::TouchBegan{kTouch, points.front()});
  for (std::size_t i = 1; i < points.size(); ++i) dispatcher->dispatch(engine::TouchMoved{kTouch, points[i]});
  dispatcher->dispatch(engine::TouchEnded{kTouch, points.back()});
}

bool ScreenBench::inputOn() { return tavlo2::getEventDispatcherEnabled(); }

bool ScreenBench::heard(std::string_view event) const { return !heardEvents(event).empty(); }

std::vector<HeardEvent> ScreenBench::heardEvents(std::string_view event) const {
  std::vector<HeardEvent> found;
  for (const HeardEvent& heard : events_)
    if (heard.name == event) found.push_back(heard);
  return found;
}

std::vector<std::string> ScreenBench::sounds() const {
  std::vector<std::string> names;
  for (const std::string& path : audio_->effectPaths()) names.push_back(path.substr(path.rfind('/') + 1));
  return names;
}

const std::vector<BenchRequest>& ScreenBench::requests() const { return probes_->requests; }
const std::vector<SwitchUse>& ScreenBench::switchUses() const { return probes_->switchUses; }
const std::vector<std::string>& ScreenBench::missingTimelines() const { return probes_->missing; }

std::vector<std::string> ScreenBench::visibleTexts() const {
  std::vector<std::string> texts;
  for (engine::Node* root :
       {static_cast<engine::Node*>(director_->getRunningScene()), director_->getNotificationNode()}) {
    if (!root) continue;
    // The qualifier is needed: inside the class the plain name means this member, which takes no
    // argument.
    std::vector<std::string> shown = testing_support::visibleTexts(root);
    texts.insert(texts.end(), shown.begin(), shown.end());
  }
  return texts;
}

Shot ScreenBench::screenshot(const std::string& state, const ShotOptions& options) {
  // Recorded before the check, so a state that fails it is listed too.
  screenshots_.push_back(state);
  Shot shot = testing_support::screenshot(currentScreen(), state, options);
  EXPECT_TRUE(shot.ok()) << "state \"" << state << "\" fails the content check:\n" << shot;
  return shot;
}

server_test::ServerHarness& ScreenBench::server() {
  if (!server_) {
    // The test fails; a reference must still be given.
    ADD_FAILURE() << "this bench was made without the server (BenchOptions::network)";
    server_ = std::make_unique<server_test::ServerHarness>(options_.opponents);
  }
  return *server_;
}

ScriptedTransport& ScreenBench::script() {
  if (!script_) {
    ADD_FAILURE() << "this bench was made without the scripted transport (BenchOptions::network)";
    script_ = &ScriptedTransport::install();
  }
  return *script_;
}

}  // namespace testing_support
