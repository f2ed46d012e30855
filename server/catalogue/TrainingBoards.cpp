#include "server/catalogue/TrainingBoards.h"

#include "server/core/Json.h"
#include "server/game/PreparedBoard.h"

namespace server {

TrainingBoards::TrainingBoards(const Catalogue& catalogue, BoardSource& source)
    : catalogue_(catalogue), source_(source) {}

uint64_t TrainingBoards::seedFor(const std::string& language, int index) {
  // Apart from the window seeds, which are hashes of the language and a window index.
  uint64_t seed = 0x7461766c6f000000ull ^ static_cast<uint64_t>(index);
  for (char c : language) seed = seed * 131 + static_cast<unsigned char>(c);
  return seed;
}

std::string TrainingBoards::listFor(const std::string& language) {
  if (const std::string* shipped = catalogue_.boardList(language)) return *shipped;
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

}  // namespace server
