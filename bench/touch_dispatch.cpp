// One touch (began + ended) through 200 one-by-one listeners on 200 nodes of the running
// scene, beside two baselines: the listeners' hit tests called directly, and a plain
// hit-test loop over the same 200 rectangles. The touch lands on
// the bottom-most node, so every listener is asked and only the last one claims it.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Node.h"
#include "engine/ProcessReset.h"
#include "engine/Scene.h"

namespace {

constexpr int kListeners = 200;

engine::Rect rectOf(int i) {
  // The first node (drawn first, touched last) covers the touch point; the others do not.
  if (i == 0) return {0, 0, 640, 960};
  return {static_cast<float>(i % 20) * 30 + 40, static_cast<float>(i / 20) * 40 + 500, 20, 20};
}

void BM_DispatchTouchThroughListeners(benchmark::State& state) {
  engine::resetProcessState();
  auto* director = engine::Director::getInstance();
  auto scene = engine::Scene::create();
  director->runWithScene(scene);
  director->mainLoop(0);
  int claimed = 0;
  for (int i = 0; i < kListeners; ++i) {
    auto node = engine::Node::create();
    const engine::Rect rect = rectOf(i);
    node->setPosition(rect.origin);
    node->setContentSize(rect.size);
    scene->addChild(node.get());
    auto listener = engine::EventListenerTouchOneByOne::create();
    engine::Node* raw = node.get();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [raw](const engine::Touch& touch) {
      const engine::Size size = raw->getContentSize();
      return engine::Rect(0, 0, size.width, size.height)
          .containsPoint(raw->convertToNodeSpace(touch.getLocation()));
    };
    listener->onTouchEnded = [&claimed](const engine::Touch&) { ++claimed; };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, raw);
  }
  auto* dispatcher = director->getEventDispatcher();
  for (auto _ : state) {
    dispatcher->dispatch(engine::TouchBegan{1, {5, 5}});
    dispatcher->dispatch(engine::TouchEnded{1, {5, 5}});
  }
  if (claimed != static_cast<int>(state.iterations()))
    state.SkipWithError("the bottom node did not get the touch");
  state.SetItemsProcessed(state.iterations() * kListeners);
  engine::resetProcessState();
}
BENCHMARK(BM_DispatchTouchThroughListeners);

// The listeners' own work without the dispatcher: 200 direct calls, each hit-testing its
// node through the node's world transform.
void BM_BaselineDirectListenerCalls(benchmark::State& state) {
  auto root = engine::Node::create();
  std::vector<std::function<bool(const engine::Touch&)>> calls;
  for (int i = kListeners - 1; i >= 0; --i) {
    auto node = engine::Node::create();
    const engine::Rect rect = rectOf(i);
    node->setPosition(rect.origin);
    node->setContentSize(rect.size);
    root->addChild(node.get());
    engine::Node* raw = node.get();
    calls.emplace_back([raw](const engine::Touch& touch) {
      const engine::Size size = raw->getContentSize();
      return engine::Rect(0, 0, size.width, size.height)
          .containsPoint(raw->convertToNodeSpace(touch.getLocation()));
    });
  }
  int hits = 0;
  for (auto _ : state) {
    const engine::Touch touch(1, {5, 5});
    for (const auto& call : calls) {
      if (call(touch)) {
        ++hits;
        break;
      }
    }
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(BM_BaselineDirectListenerCalls);

void BM_BaselineHitTestLoop(benchmark::State& state) {
  std::vector<engine::Rect> rects;
  for (int i = kListeners - 1; i >= 0; --i) rects.push_back(rectOf(i));
  int hits = 0;
  for (auto _ : state) {
    const engine::Vec2 point{5, 5};
    for (const engine::Rect& rect : rects) {
      if (rect.containsPoint(point)) {
        ++hits;
        break;
      }
    }
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(BM_BaselineHitTestLoop);

}  // namespace
