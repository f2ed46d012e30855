#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/events/EventProcessor.h"

using tavlo2::dispatchFN;
using tavlo2::PerInstanceEvents;

namespace {
struct Panel {
  PerInstanceEvents events;
  std::vector<std::string> heard;
};
}  // namespace

TEST(EventProcessor, EveryListenerIsCalledAndADestroyedOneNoMore) {
  auto first = std::make_unique<Panel>();
  Panel second;
  first->events.add<>("score-update", [&] { first->heard.push_back("first"); });
  second.events.add<>("score-update", [&] { second.heard.push_back("second"); });

  dispatchFN("score-update");
  EXPECT_EQ(first->heard.size(), 1u);
  EXPECT_EQ(second.heard.size(), 1u);

  first.reset();
  dispatchFN("score-update");
  EXPECT_EQ(second.heard.size(), 2u);
  EXPECT_EQ(tavlo2::getEventProcessor()->listenerCount("score-update"), 1u);
}

TEST(EventProcessor, RegisteringTwiceKeepsTheLaterListener) {
  Panel panel;
  panel.events.add<int>("board-update", [&](int) { panel.heard.push_back("early"); });
  panel.events.add<int>("board-update",
                        [&](int code) { panel.heard.push_back("late " + std::to_string(code)); });
  dispatchFN("board-update", 2);
  EXPECT_EQ(panel.heard, std::vector<std::string>{"late 2"});
}

TEST(EventProcessor, RemovingOneNameLeavesTheOthers) {
  Panel panel;
  panel.events.add<std::string>("board-word", [&](std::string word) { panel.heard.push_back(word); });
  panel.events.add<int>("board-update", [&](int) { panel.heard.push_back("update"); });
  panel.events.rem("board-word");
  dispatchFN("board-word", "CAT");
  dispatchFN("board-update", 1);
  EXPECT_EQ(panel.heard, std::vector<std::string>{"update"});
}

TEST(EventProcessor, ListenerRemovingItselfRunsToItsEnd) {
  Panel panel;
  int calls = 0;
  panel.events.add<>("loader-canceled", [&] {
    panel.events.rem("loader-canceled");
    // The captured state is still reachable: the callable outlives its entry until it returns.
    ++calls;
    panel.heard.push_back("after removal");
  });
  dispatchFN("loader-canceled");
  dispatchFN("loader-canceled");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(panel.heard, std::vector<std::string>{"after removal"});
}

TEST(EventProcessor, RemovalDuringDispatchSkipsEntriesNotYetReached) {
  Panel first, second;
  first.events.add<>("info-exit", [&] {
    first.heard.push_back("first");
    second.events.rem("info-exit");
  });
  second.events.add<>("info-exit", [&] { second.heard.push_back("second"); });
  dispatchFN("info-exit");
  EXPECT_EQ(first.heard.size(), 1u);
  EXPECT_TRUE(second.heard.empty());
}

TEST(EventProcessor, NestedEmitsAndAdditionsDuringDispatch) {
  Panel outer, inner, late;
  outer.events.add<int>("state-changed", [&](int state) {
    outer.heard.push_back("state " + std::to_string(state));
    dispatchFN("preview-word", std::string("AB"));
    late.events.add<int>("state-changed", [&](int) { late.heard.push_back("late"); });
  });
  inner.events.add<std::string>("preview-word", [&](std::string letters) { inner.heard.push_back(letters); });

  dispatchFN("state-changed", 7);
  EXPECT_EQ(outer.heard, std::vector<std::string>{"state 7"});
  EXPECT_EQ(inner.heard, std::vector<std::string>{"AB"});
  EXPECT_TRUE(late.heard.empty());
  dispatchFN("state-changed", 8);
  EXPECT_EQ(late.heard.size(), 1u);
}

TEST(EventProcessor, StringArgumentsAreCopiedPerListener) {
  Panel first, second;
  first.events.add<std::string>("board-word", [&](std::string word) {
    word += "!";
    first.heard.push_back(word);
  });
  second.events.add<std::string>("board-word", [&](std::string word) { second.heard.push_back(word); });
  dispatchFN("board-word", std::string("DOG"));
  EXPECT_EQ(first.heard, std::vector<std::string>{"DOG!"});
  EXPECT_EQ(second.heard, std::vector<std::string>{"DOG"});
}

TEST(EventProcessor, PointerArgumentsReachTheirListeners) {
  struct Payload {
    int value = 5;
  } payload;
  Panel panel;
  panel.events.add<Payload*>("bonus-word-found",
                             [&](Payload* p) { panel.heard.push_back(std::to_string(p->value)); });
  dispatchFN("bonus-word-found", &payload);
  EXPECT_EQ(panel.heard, std::vector<std::string>{"5"});
}

TEST(EventProcessor, UnknownNamesAndStrayRemovalsAreHarmless) {
  PerInstanceEvents events;
  dispatchFN("nobody-listens");
  events.rem("never-added");
  tavlo2::getEventProcessor()->rem("never-added", &events);
  EXPECT_EQ(tavlo2::getEventProcessor()->listenerCount("nobody-listens"), 0u);
}

TEST(EventProcessor, ClearEmptiesEveryEntry) {
  Panel panel;
  panel.events.add<>("score-update", [&] { panel.heard.push_back("x"); });
  tavlo2::getEventProcessor()->clear();
  dispatchFN("score-update");
  EXPECT_TRUE(panel.heard.empty());
}

TEST(StringCreateWithFormat, FormatsAndTruncatesAtTheBuffer) {
  EXPECT_EQ(tavlo2::stringCreateWithFormat("%d", 42), "42");
  EXPECT_EQ(tavlo2::stringCreateWithFormat("%s-%05.1f", "a", 2.25), "a-002.2");
  const std::string huge(200000, 'x');
  EXPECT_EQ(tavlo2::stringCreateWithFormat("%s", huge.c_str()).size(), 102399u);
}
