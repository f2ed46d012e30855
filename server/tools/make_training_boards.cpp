// Makes the training boards shipped for a language:
//   tavlo-server-make_training_boards LANGUAGE COUNT VERSION > assets/server/boards/LANGUAGE.json
#include <cstdio>
#include <cstdlib>
#include <string>

#include "server/catalogue/TrainingBoards.h"
#include "server/game/BoardMakerSource.h"
#include "server/game/PreparedBoard.h"

// Writes a numbered set of boards for one language to stdout as a JSON object, one board per line.
// Each board's seed comes from the language and its index, and errors go to stderr, out of the
// redirected output.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s LANGUAGE COUNT VERSION\n", argv[0]);
    return 2;
  }
  std::string language = argv[1];
  int count = std::atoi(argv[2]);
  int version = std::atoi(argv[3]);
  server::BoardMakerSource source;
  std::printf("{\"version\":%d,\"boards\":[\n", version);
  for (int i = 0; i < count; ++i) {
    auto board = source.make(language, server::TrainingBoards::seedFor(language, i));
    if (!board) {
      std::fprintf(stderr, "no board maker for %s\n", language.c_str());
      return 1;
    }
    // With COUNT 3, boards 0 and 1 get a comma and board 2 none, since JSON allows no trailing
    // one.
    std::printf("%s%s\n", server::gameDataOf(*board).c_str(), i + 1 < count ? "," : "");
  }
  std::printf("]}\n");
  return 0;
}
