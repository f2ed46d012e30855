/*
 * Drives the event dispatch shared by emit, the per-owner PerInstanceEvents and the processor
 * behind getEventProcessor(). A test registers lambdas through a Panel, emits an event from the ev
 * catalogue, then checks what the lambdas logged. The processor is reached globally rather than
 * made per test, so an entry left behind could be seen by a later test; Panels avoid this by
 * taking their registrations with them when destroyed. The last test covers a separate
 * printf-style formatter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "match/Word.h"
#include "ui/events/Events.h"

using tavlo2::ev;
using tavlo2::PerInstanceEvents;

namespace {
// The lambdas capture their Panel by reference, so it has to stay in place for as long as its
// registrations do.
struct Panel {
  PerInstanceEvents events;
  std::vector<std::string> heard;
};
}  // namespace

TEST(EventProcessor, EveryListenerIsCalledAndADestroyedOneNoMore) {
  auto first = std::make_unique<Panel>();
  Panel second;
  first->events.on(tavlo2::ev::kScoreUpdate, [&] { first->heard.push_back("first"); });
  second.events.on(tavlo2::ev::kScoreUpdate, [&] { second.heard.push_back("second"); });

  tavlo2::emit(tavlo2::ev::kScoreUpdate);
  EXPECT_EQ(first->heard.size(), 1u);
  EXPECT_EQ(second.heard.size(), 1u);

  // The lambda reaches the Panel through the pointer variable, which is null from here on. A
  // registration that survived the reset would dereference null on the next emit.
  first.reset();
  tavlo2::emit(tavlo2::ev::kScoreUpdate);
  EXPECT_EQ(second.heard.size(), 2u);
  EXPECT_EQ(tavlo2::getEventProcessor()->listenerCount(ev::kScoreUpdate.name()), 1u);
}

TEST(EventProcessor, RegisteringTwiceKeepsTheLaterListener) {
  Panel panel;
  panel.events.on(tavlo2::ev::kBoardUpdate, [&](int) { panel.heard.push_back("early"); });
  // One owner holds one listener per event, so this call replaces the one above. Had both been
  // kept, emitting 2 would log "early" as well as "late 2".
  panel.events.on(tavlo2::ev::kBoardUpdate,
                  [&](int code) { panel.heard.push_back("late " + std::to_string(code)); });
  tavlo2::emit(tavlo2::ev::kBoardUpdate, 2);
  EXPECT_EQ(panel.heard, std::vector<std::string>{"late 2"});
}

TEST(EventProcessor, RemovingOneNameLeavesTheOthers) {
  Panel panel;
  panel.events.on(tavlo2::ev::kBoardWord, [&](std::string word) { panel.heard.push_back(word); });
  panel.events.on(tavlo2::ev::kBoardUpdate, [&](int) { panel.heard.push_back("update"); });
  panel.events.off(tavlo2::ev::kBoardWord);
  tavlo2::emit(tavlo2::ev::kBoardWord, "CAT");
  tavlo2::emit(tavlo2::ev::kBoardUpdate, 1);
  EXPECT_EQ(panel.heard, std::vector<std::string>{"update"});
}

TEST(EventProcessor, ListenerRemovingItselfRunsToItsEnd) {
  Panel panel;
  int calls = 0;
  panel.events.on(tavlo2::ev::kLoaderCanceled, [&] {
    panel.events.off(tavlo2::ev::kLoaderCanceled);
    // The captured state is still reachable: the callable outlives its entry until it returns.
    ++calls;
    panel.heard.push_back("after removal");
  });
  // The first emit runs the listener, which removes itself; the second finds no entry, so calls
  // stays at 1.
  tavlo2::emit(tavlo2::ev::kLoaderCanceled);
  tavlo2::emit(tavlo2::ev::kLoaderCanceled);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(panel.heard, std::vector<std::string>{"after removal"});
}

TEST(EventProcessor, RemovalDuringDispatchSkipsEntriesNotYetReached) {
  Panel first, second;
  first.events.on(tavlo2::ev::kInfoExit, [&] {
    first.heard.push_back("first");
    // first registered earlier and so runs earlier in the same dispatch. Removing second here must
    // take effect at once, even though the emit that would have reached it is already under way.
    second.events.off(tavlo2::ev::kInfoExit);
  });
  second.events.on(tavlo2::ev::kInfoExit, [&] { second.heard.push_back("second"); });
  tavlo2::emit(tavlo2::ev::kInfoExit);
  EXPECT_EQ(first.heard.size(), 1u);
  EXPECT_TRUE(second.heard.empty());
}

TEST(EventProcessor, NestedEmitsAndAdditionsDuringDispatch) {
  Panel outer, inner, late;
  outer.events.on(tavlo2::ev::kStateChanged, [&](int state) {
    outer.heard.push_back("state " + std::to_string(state));
    tavlo2::emit(tavlo2::ev::kPreviewWord, std::string("AB"));
    // A listener added during a dispatch waits for the next emit: state 7 registers late without
    // calling it, and state 8 calls it. State 8 also runs this line again, which replaces late's
    // entry, so exactly one call is still expected.
    late.events.on(tavlo2::ev::kStateChanged, [&](int) { late.heard.push_back("late"); });
  });
  inner.events.on(tavlo2::ev::kPreviewWord, [&](std::string letters) { inner.heard.push_back(letters); });

  tavlo2::emit(tavlo2::ev::kStateChanged, 7);
  EXPECT_EQ(outer.heard, std::vector<std::string>{"state 7"});
  EXPECT_EQ(inner.heard, std::vector<std::string>{"AB"});
  EXPECT_TRUE(late.heard.empty());
  tavlo2::emit(tavlo2::ev::kStateChanged, 8);
  EXPECT_EQ(late.heard.size(), 1u);
}

TEST(EventProcessor, StringArgumentsAreCopiedPerListener) {
  Panel first, second;
  // Taking the word by value lets this listener change it. If listeners shared one string, second
  // would log "DOG!" instead of "DOG".
  first.events.on(tavlo2::ev::kBoardWord, [&](std::string word) {
    word += "!";
    first.heard.push_back(word);
  });
  second.events.on(tavlo2::ev::kBoardWord, [&](std::string word) { second.heard.push_back(word); });
  tavlo2::emit(tavlo2::ev::kBoardWord, std::string("DOG"));
  EXPECT_EQ(first.heard, std::vector<std::string>{"DOG!"});
  EXPECT_EQ(second.heard, std::vector<std::string>{"DOG"});
}

TEST(EventProcessor, ArgumentsAreConvertedToTheEventsOneType) {
  // Emitters hold other types than the event's; every listener still hears every emit.
  Panel panel;
  panel.events.on(ev::kBoardUpdate, [&](int code) { panel.heard.push_back(std::to_string(code)); });
  panel.events.on(ev::kBoardWord, [&](const std::string& word) { panel.heard.push_back(word); });
  panel.events.on(ev::kBonusWordFound, [&](const Word* word) { panel.heard.push_back(word->text); });
  // None of these types is the event's own: unsigned 1 and true both arrive as int 1, short 0 as
  // int 0, and the char pointer as a std::string.
  const unsigned correct = 1;
  const short wrong = 0;
  const char* text = "CAT";
  auto word = engine::RefPtr<Word>::adopt(Word::CreateWithValue(rapidjson::Value(rapidjson::kObjectType)));
  word->text = "DOG";
  Word* mutableWord = word.get();
  tavlo2::emit(ev::kBoardUpdate, correct);
  tavlo2::emit(ev::kBoardUpdate, true);
  tavlo2::emit(ev::kBoardUpdate, wrong);
  tavlo2::emit(ev::kBoardWord, text);
  tavlo2::emit(ev::kBonusWordFound, mutableWord);
  tavlo2::emit(ev::kBonusWordFound, static_cast<const Word*>(mutableWord));
  EXPECT_EQ(panel.heard, (std::vector<std::string>{"1", "1", "0", "CAT", "DOG", "DOG"}));
}

TEST(EventProcessor, ResponseEventsAreFoundByTheirName) {
  for (const auto* event : {&ev::kQenjrLevelList, &ev::kQenjrUserInfo, &ev::kQenjrValuableSave,
                            &ev::kQenjrWordInfo, &ev::kQenjrStringItem}) {
    // Compares addresses, not contents: the lookup must hand back the catalogue's own object.
    EXPECT_EQ(ev::response(event->name()), event) << event->name();
  }
  EXPECT_EQ(ev::response(ev::kBoardWord.name()), nullptr);
  EXPECT_EQ(ev::response(""), nullptr);
}

TEST(EventProcessor, UnknownNamesAndStrayRemovalsAreHarmless) {
  PerInstanceEvents events;
  tavlo2::emit(ev::kExitGame);
  events.off(ev::kNickChangeKeyPad);
  // The address of the PerInstanceEvents serves as the owner key here, so this asks the processor
  // directly to remove an owner it has no entry for.
  tavlo2::getEventProcessor()->rem(std::string(ev::kNickChangeKeyPad.name()), &events);
  EXPECT_EQ(tavlo2::getEventProcessor()->listenerCount(ev::kExitGame.name()), 0u);
  EXPECT_TRUE(events.empty());
}

TEST(EventProcessor, ClearEmptiesEveryEntry) {
  Panel panel;
  panel.events.on(tavlo2::ev::kScoreUpdate, [&] { panel.heard.push_back("x"); });
  // This empties the processor behind the Panel's back, so the Panel's later destruction has to
  // cope with an entry that is already gone.
  tavlo2::getEventProcessor()->clear();
  tavlo2::emit(tavlo2::ev::kScoreUpdate);
  EXPECT_TRUE(panel.heard.empty());
}

TEST(StringCreateWithFormat, FormatsAndTruncatesAtTheBuffer) {
  EXPECT_EQ(tavlo2::stringCreateWithFormat("%d", 42), "42");
  // Width 5 with zero padding and one decimal: 2.25 is exact in binary, so the tie rounds to the
  // even digit and gives "002.2".
  EXPECT_EQ(tavlo2::stringCreateWithFormat("%s-%05.1f", "a", 2.25), "a-002.2");
  const std::string huge(200000, 'x');
  // The result stops at 102399 characters, which with the terminating null makes 102400 bytes.
  EXPECT_EQ(tavlo2::stringCreateWithFormat("%s", huge.c_str()).size(), 102399u);
}
