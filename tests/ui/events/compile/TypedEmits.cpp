// Compiled, not run: with REFUSAL 0 every use below is right and must compile; each other
// REFUSAL adds one wrong use, which must not (see tests/CMakeLists.txt).
#include <string>

#include "ui/events/Events.h"

using tavlo2::ev;

void rightUses(tavlo2::PerInstanceEvents& events, Word* word, unsigned code) {
  tavlo2::emit(ev::kBoardUpdate, code);
  tavlo2::emit(ev::kBoardWord, "CAT");
  tavlo2::emit(ev::kBonusWordFound, word);
  tavlo2::emit(ev::kScoreUpdate);
  events.on(ev::kBoardWord, [](const std::string&) {});
  events.on(ev::kBonusWordFound, [](const Word*) {});
  events.on(ev::kScoreUpdate, [] {});

#if REFUSAL == 1  // a text where the event carries an int
  tavlo2::emit(ev::kBoardUpdate, std::string("1"));
#elif REFUSAL == 2  // a number where the event carries a text
  tavlo2::emit(ev::kBoardWord, 3);
#elif REFUSAL == 3  // a fraction cut to the event's int
  tavlo2::emit(ev::kStateChanged, 2.5);
#elif REFUSAL == 4  // an argument to an event that has none
  tavlo2::emit(ev::kScoreUpdate, 1);
#elif REFUSAL == 5  // no argument to an event that has one
  tavlo2::emit(ev::kBoardUpdate);
#elif REFUSAL == 6  // a listener of another type
  events.on(ev::kBoardWord, [](int) {});
#elif REFUSAL == 7  // a listener that would change what the event hands out as const
  events.on(ev::kBonusWordFound, [](Word*) {});
#elif REFUSAL == 8  // a name made outside the catalogue
  constexpr tavlo2::Event<int> misspelt{"board-updat"};
#endif
}
