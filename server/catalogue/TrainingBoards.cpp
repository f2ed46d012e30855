/*
 * Serves a language's training boards as JSON and works out the highest star total they allow. A
 * list from the catalogue wins; otherwise listFor() makes one from seeds that depend only on the
 * language and the board number. starsLimit() reads the boards back out of that same JSON, so
 * shipped and generated lists take one path. Both maps are guarded by mutex_ and keep what they
 * hold for the life of the object.
 */
#include "server/catalogue/TrainingBoards.h"

#include "server/core/Json.h"
#include "server/game/PreparedBoard.h"
#include "server/game/ValuableRules.h"

namespace server {

TrainingBoards::TrainingBoards(const Catalogue& catalogue, BoardSource& source)
    : catalogue_(catalogue), source_(source) {}

uint64_t TrainingBoards::seedFor(const std::string& language, int index) {
  // Apart from the window seeds, which are hashes of the language and a window index.
  uint64_t seed = 0x7461766c6f000000ull ^ static_cast<uint64_t>(index);
  // Unsigned overflow wraps, and since 131 is odd each step keeps different seeds different, so
  // two indexes of one language never share a seed.
  for (char c : language) seed = seed * 131 + static_cast<unsigned char>(c);
  return seed;
}

std::string TrainingBoards::listFor(const std::string& language) {
  if (const std::string* shipped = catalogue_.boardList(language)) return *shipped;
  // Held while the boards are made, so simultaneous first requests do the work once and the others
  // wait.
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = generated_.find(language);
  if (found != generated_.end()) return found->second;
  rapidjson::StringBuffer buffer;
  JsonWriter writer(buffer);
  writer.StartObject();
  json::key(writer, "items");
  writer.StartArray();
  for (int i = 0; i < kGeneratedCount; ++i) {
    auto board = source_.make(language, seedFor(language, i));
    // The list ends at the first board that cannot be made, so it may hold fewer than
    // kGeneratedCount.
    if (!board) break;
    writer.StartObject();
    json::key(writer, "gameData");
    json::write(writer, gameDataOf(*board));
    writer.EndObject();
  }
  writer.EndArray();
  writer.EndObject();
  std::string list(buffer.GetString(), buffer.GetSize());
  generated_[language] = list;
  return list;
}

int64_t TrainingBoards::starsLimit(const std::string& language, int bonusAllowance) {
  // Must come before the lock: listFor() may lock mutex_ itself, and one thread cannot lock a
  // std::mutex twice.
  std::string list = listFor(language);
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = starBoards_.find(language);
  if (found == starBoards_.end()) {
    std::vector<Board> boards;
    rapidjson::Document document;
    document.Parse(list.c_str(), list.size());
    const auto* items = json::member(&document, "items");
    if (items && items->IsArray())
      for (const auto& item : items->GetArray()) {
        auto text = json::string(&item, "gameData", 1 << 20);
        if (!text) continue;
        rapidjson::Document game;
        // One look through the optional: the analyser takes each operator-> for a reallocation.
        const std::string& data = *text;
        game.Parse(data.c_str(), data.size());
        const auto* words = json::member(&game, "words");
        if (!words || !words->IsArray()) continue;
        Board board;
        for (const auto& w : words->GetArray()) {
          BoardWord word;
          word.stars = static_cast<int>(json::integer(&w, "s").value_or(0));
          word.bonusStars = static_cast<int>(json::integer(&w, "bs").value_or(0));
          board.words.push_back(word);
        }
        boards.push_back(std::move(board));
      }
    found = starBoards_.emplace(language, std::move(boards)).first;
  }
  // Worked out on each call because it depends on bonusAllowance; only the parsed boards are kept.
  // Without boards it is 0.
  int64_t limit = 0;
  for (const auto& board : found->second)
    limit = std::max(limit, valuables::matchStarsLimit(board, bonusAllowance));
  return limit;
}

}  // namespace server
