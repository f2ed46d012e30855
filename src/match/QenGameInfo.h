#pragma once

#include <rapidjson/document.h>

#include <memory>
#include <string>

#include "protocol/QenNJResponse.h"

// A board and its word list, read by the match model through this interface only.
// Online it is the server's game info; in training a stored board.
class QenGameInfo : public QenNJResponse {
 public:
  virtual double getNextGame() { return nextGame; }
  virtual double getSurvivalEnd() { return survivalEnd; }
  virtual void setSurvivalEnd(double time) { survivalEnd = time; }
  // Lengthens a Survival match after a find of that many letters, within survivalCap().
  virtual void addSurvivalEnd(double letters);
  virtual double getGameID() { return gameID; }
  virtual std::string getBoard() { return board; }
  // The "words" array, borrowed; an empty array when there is none.
  virtual const rapidjson::Value& getWords();

  // The game manager puts a training board on a fresh window of its own.
  void setNextGame(double time) { nextGame = time; }
  bool isSurvivalFrozen() const { return survivalFrozen; }
  // Set by the in-game timer when the Survival time runs out, cleared when a Survival
  // play phase begins; while set, finds lengthen nothing.
  void setSurvivalFrozen(bool frozen) { survivalFrozen = frozen; }

 protected:
  QenGameInfo() = default;
  explicit QenGameInfo(const rapidjson::Value* value) : QenNJResponse(value) {}
  ~QenGameInfo() override = default;

  // Most Survival seconds a find may leave on the clock.
  virtual double survivalCap() const = 0;

  double survivalEnd = -1000.0;
  double nextGame = 0.0;
  double gameID = 0.0;
  std::string board;
  bool survivalFrozen = false;
  std::unique_ptr<rapidjson::Document> wordsDocument;
};
