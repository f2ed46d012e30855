/*
 * Declares a controller that serves as data source and delegate for a table view placed on another
 * node. State codes decide when the list is filled, animated or cleared, while the table callbacks
 * supply rows on demand. The two lists differ in kind: words is addressed by row index, whereas a
 * cell is a reusable view whose rowIndex tells which word it shows.
 */
#pragma once

#include <vector>

#include "engine/Node.h"
#include "engine/TableView.h"
#include "match/Word.h"
#include "screens/match/wordtable/viGameResultTableCell.h"
#include "ui/events/EventProcessor.h"
#include "ui/events/TouchProxy.h"

// The end-of-match word table of the game screen (child 505): first the words the player
// found, then those nobody found, in a scrolling table over its host node. A touched row
// (or the highlighter) lights the word's path on the board ("paint-word").
class viGameResultTable : public engine::Node,
                          public engine::TableViewDataSource,
                          public engine::TableViewDelegate,
                          public tavlo2::TouchProxy {
 public:
  static constexpr int kTableTag = 1990;
  static constexpr int kFirstRowTag = 2000;
  static constexpr float kRowWidth = 286.0f;
  static constexpr float kRowHeight = 53.0f;
  // Space above the first row.
  static constexpr float kTopInset = 10.0f;
  static constexpr float kTouchPause = 2.0f;
  static constexpr float kNotFoundDelay = 0.5f;

  static engine::RefPtr<viGameResultTable> createWithNode(engine::Node* host);
  ~viGameResultTable() override;

  // Needed after an intro or outro, since both switch row touches off.
  void EnableTable();
  void LightWord();
  void CreateResults1();
  void CreateGrace();
  void CreateResults();
  void CreateTable();
  void StateHandler(int code);
  void GameOutro(int code);
  void ClearTouch();

  // Sort orders.
  static bool myfunction2(const Word* a, const Word* b);  // found words
  static bool myfunction(const Word* a, const Word* b);   // words not found
  static bool myfunction1(const viGameResultTableCell* a, const viGameResultTableCell* b);

  engine::Size tableCellSizeForIndex(engine::TableView* table, int index) override;
  engine::Size cellSizeForTable(engine::TableView* table) override;
  engine::RefPtr<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, int index) override;
  int numberOfCellsInTableView(engine::TableView* table) override;
  void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

  const std::vector<engine::RefPtr<Word>>& getWords() const { return words; }
  const std::vector<engine::RefPtr<viGameResultTableCell>>& getCells() const { return cells; }
  engine::TableView* getTableView() const;
  viGameResultTableCell* getSelectedCell() const { return selectedCell; }
  bool isTouchEnabled() const { return touchEnabled; }
  int getLightIndex() const { return lightIndex; }

 protected:
  viGameResultTable() = default;

 private:
  void RefreshFoundArray();
  void RefreshNotFoundArray();
  void fill(bool found);
  void WordIntroAnimationTimer();
  void WordOutroAnimationTimer();
  void removeRows();
  void pauseTouches();
  void select(viGameResultTableCell* cell);

  bool cellsShown = false;
  // Guards row touches only; pauseTouches works on the event dispatcher instead.
  bool touchEnabled = false;
  // Plain pointer used for access; hostKeep holds the reference that keeps the node alive.
  engine::Node* host = nullptr;
  std::vector<engine::RefPtr<Word>> words;
  std::vector<engine::RefPtr<viGameResultTableCell>> cells;
  int stateCode = 0;
  // Armed by each lit word and used up by the one call that LightWord skips.
  bool skipOnce = false;
  // Index in words of the next word to light, wrapping to 0 after the last.
  int lightIndex = 0;
  // Not owned; it must be reset before cells is cleared.
  viGameResultTableCell* selectedCell = nullptr;
  // Set by the outro and by GameOutro, and cleared when an intro starts rows.
  bool stopLighting = false;
  engine::RefPtr<engine::Node> hostKeep;
};
