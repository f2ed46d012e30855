/*
 * Turns a board into a shared read-only record with its words as JSON, its totals and a set of its
 * word texts. A new board enters through fromBoard; one from storage is parsed back into a Board
 * by fromStored and then takes the same path. The totals and the text set are therefore computed
 * from the words each time and never stored.
 */
#include "server/game/PreparedBoard.h"

#include <algorithm>

#include "server/core/Json.h"
#include "server/game/MatchRules.h"

namespace server {

namespace {

// These keys serve the client and storage alike. A key renamed here must be renamed in fromStored
// too, and boards stored earlier would then read back with that field empty or zero.
void writeWords(JsonWriter& writer, const std::vector<BoardWord>& words) {
  writer.StartArray();
  for (const auto& word : words) {
    writer.StartObject();
    json::key(writer, "c");
    json::write(writer, word.hint);
    json::key(writer, "wt");
    writer.Int(word.category);
    json::key(writer, "w");
    json::write(writer, word.text);
    json::key(writer, "s");
    writer.Int(word.stars);
    json::key(writer, "bs");
    writer.Int(word.bonusStars);
    json::key(writer, "fs");
    writer.Double(word.bonusWeight);
    writer.EndObject();
  }
  writer.EndArray();
}

BoardFacts factsOf(const std::vector<BoardWord>& words) {
  BoardFacts facts;
  for (const auto& word : words) {
    int letters = static_cast<int>(json::letterCount(word.text));
    facts.maxClassic += rules::classicPoints(letters);
    facts.wordCount += 1;
    facts.longestLetters = std::max(facts.longestLetters, letters);
    // The larger of the two counts, not their sum: a word with 2 stars and 5 bonus stars adds 5.
    facts.totalStars += std::max(word.stars, word.bonusStars);
  }
  return facts;
}

}  // namespace

std::string wordsJsonOf(const std::vector<BoardWord>& words) {
  rapidjson::StringBuffer buffer;
  JsonWriter writer(buffer);
  writeWords(writer, words);
  return {buffer.GetString(), buffer.GetSize()};
}

std::string gameDataOf(const Board& board) {
  rapidjson::StringBuffer buffer;
  JsonWriter writer(buffer);
  writer.StartObject();
  json::key(writer, "board");
  json::write(writer, board.letters);
  json::key(writer, "words");
  writeWords(writer, board.words);
  writer.EndObject();
  return {buffer.GetString(), buffer.GetSize()};
}

std::shared_ptr<const PreparedBoard> PreparedBoard::fromBoard(const std::string& language, int64_t window,
                                                              Board board) {
  auto prepared = std::make_shared<PreparedBoard>();
  prepared->language = language;
  prepared->window = window;
  // The derived parts read board.words, so they must be made before the move at the end takes the
  // words away.
  prepared->wordsJson = wordsJsonOf(board.words);
  prepared->facts = factsOf(board.words);
  for (const auto& word : board.words) prepared->texts.insert(word.text);
  prepared->board = std::move(board);
  return prepared;
}

std::shared_ptr<const PreparedBoard> PreparedBoard::fromStored(const std::string& language, int64_t window,
                                                               const StoredBoard& stored) {
  rapidjson::Document document;
  document.Parse(stored.wordsJson.c_str(), stored.wordsJson.size());
  // Only text that is not a JSON array fails the whole board; a field missing from an item falls
  // back to empty or zero below.
  if (document.HasParseError() || !document.IsArray()) return nullptr;
  Board board;
  board.letters = stored.letters;
  for (const auto& item : document.GetArray()) {
    BoardWord word;
    word.text = json::string(&item, "w", 256).value_or("");
    word.hint = json::string(&item, "c", 1024).value_or("");
    word.category = static_cast<int>(json::integer(&item, "wt").value_or(0));
    word.stars = static_cast<int>(json::integer(&item, "s").value_or(0));
    word.bonusStars = static_cast<int>(json::integer(&item, "bs").value_or(0));
    word.bonusWeight = json::number(&item, "fs").value_or(0);
    board.words.push_back(std::move(word));
  }
  // The JSON is written afresh from the parsed words here, not copied from the stored text.
  return fromBoard(language, window, std::move(board));
}

}  // namespace server
