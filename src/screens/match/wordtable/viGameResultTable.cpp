/*
 * Turns game state codes into a word table that is filled, animated in, animated out or removed. A
 * fill takes the matching words from the current game and sorts them, CreateTable puts a new view
 * on the host, and the view asks back for its rows through the data source methods. The rows made
 * that way collect in cells, which the intro and outro walk to start staggered animations. Hence
 * the order: fill, create the table, then animate. Touches and LightWord share one selection and
 * send the chosen word out as a paint event.
 */
#include "screens/match/wordtable/viGameResultTable.h"

#include <algorithm>

#include "engine/Create.h"
#include "match/Game.h"
#include "match/GameManager.h"
#include "match/GameTypes.h"
#include "ui/events/Events.h"
#include "ui/events/GameCodes.h"

namespace {
namespace state = tavlo2::gameState;
}

engine::RefPtr<viGameResultTable> viGameResultTable::createWithNode(engine::Node* host) {
  if (!host) return nullptr;
  engine::RefPtr<viGameResultTable> table = engine::createRef<viGameResultTable>();
  table->host = host;
  table->hostKeep = host;
  table->events.on(tavlo2::ev::kStateChanged, [self = table.get()](int code) { self->StateHandler(code); });
  table->events.on(tavlo2::ev::kGameBoardOutro, [self = table.get()](int code) { self->GameOutro(code); });
  table->events.on(tavlo2::ev::kInfoExit, [self = table.get()] {
    // The definition pop-up has closed: another word may be asked about.
    viGameResultTableCell::hasDictRequest() = false;
    // This may end a touch pause early; the delayed call from pauseTouches then merely enables the
    // dispatcher again.
    self->ClearTouch();
  });
  return table;
}

// The delayed calls sit on the host and capture this object, so they are cancelled before it goes.
// hostKeep is a member and is released after this body, which keeps host valid throughout.
viGameResultTable::~viGameResultTable() {
  if (!host) return;
  host->unschedule("ClearTouch");
  host->unschedule("CreateResults1");
  // The table view outlives this source only when the host does.
  if (engine::TableView* view = getTableView()) {
    view->setDataSource(nullptr);
    view->setTableDelegate(nullptr);
    view->removeFromParent();
  }
  removeRows();
}

// The view is looked up by its tag each time, so no pointer to it can go stale. The result is null
// before CreateTable and after the view has been removed.
engine::TableView* viGameResultTable::getTableView() const {
  return host ? dynamic_cast<engine::TableView*>(host->getChildByTag(kTableTag)) : nullptr;
}

// Length leads and category breaks ties: six letters in category 1 give 6001, ahead of five
// letters in category 3 with 5003. This needs categories from 0 to 999.
bool viGameResultTable::myfunction2(const Word* a, const Word* b) {
  return a->letterCount * 1000 + a->category > b->letterCount * 1000 + b->category;
}

// Category leads here and length breaks ties, so a three-letter word of category 3 comes before a
// seven-letter word of category 2.
bool viGameResultTable::myfunction(const Word* a, const Word* b) {
  if (a->category != b->category) return a->category > b->category;
  return a->letterCount > b->letterCount;
}

bool viGameResultTable::myfunction1(const viGameResultTableCell* a, const viGameResultTableCell* b) {
  return a->rowIndex < b->rowIndex;
}

void viGameResultTable::EnableTable() { touchEnabled = true; }

void viGameResultTable::ClearTouch() { tavlo2::setEventDispatcherEnabled(true); }

void viGameResultTable::pauseTouches() {
  tavlo2::setEventDispatcherEnabled(false);
  host->scheduleOnce([this](float) { ClearTouch(); }, kTouchPause, "ClearTouch");
}

// selectedCell points at one of the cells without owning it, so it is reset before they are
// released.
void viGameResultTable::removeRows() {
  selectedCell = nullptr;
  for (const auto& cell : cells) cell->removeFromParent();
  cells.clear();
}

// Dropping the old rows here lets CreateTable start with an empty cells list. Without a current
// game words stays empty, and words that compare equal keep the order of the game's own container.
void viGameResultTable::fill(bool found) {
  words.clear();
  removeRows();
  const Game* game = GameManager::getInstance()->getGame();
  if (game) {
    for (const auto& [text, word] : game->words) {
      if (word && word->isFound() == found) words.push_back(word);
    }
  }
  std::stable_sort(words.begin(), words.end(),
                   [found](const engine::RefPtr<Word>& a, const engine::RefPtr<Word>& b) {
                     return found ? myfunction2(a.get(), b.get()) : myfunction(a.get(), b.get());
                   });
}

void viGameResultTable::RefreshFoundArray() { fill(true); }

void viGameResultTable::RefreshNotFoundArray() { fill(false); }

void viGameResultTable::CreateTable() {
  // The old view is cut off from this object before it is removed, so it cannot ask for rows of a
  // list that has changed.
  if (engine::TableView* old = getTableView()) {
    old->setDataSource(nullptr);
    old->setTableDelegate(nullptr);
    old->removeFromParent();
  }
  // A host 400 high gives a view of 390, and a host lower than the inset gives 0 instead of a
  // negative height.
  const engine::Size size = host->getContentSize();
  // The space above the first row is the table's own top inset.
  engine::RefPtr<engine::TableView> view =
      engine::TableView::create(this, {size.width, std::max(0.0f, size.height - kTopInset)});
  view->setDirection(engine::ScrollView::Direction::Vertical);
  view->setVerticalFillOrder(engine::TableView::FillOrder::TopDown);
  view->setTableDelegate(this);
  view->setTag(kTableTag);
  host->addChild(view.get());
  view->reloadData();
}

// Touches on rows stay ignored until EnableTable is called. The position in cells sets the delay
// of a row, so the rows appear one after another.
void viGameResultTable::WordIntroAnimationTimer() {
  touchEnabled = false;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    stopLighting = false;
    cells[i]->IntroAnimationTimer(static_cast<int>(i));
  }
  // Rows created from here on, such as those added by scrolling, get no scheduled intro and must
  // therefore start out visible.
  cellsShown = true;
}

void viGameResultTable::WordOutroAnimationTimer() {
  touchEnabled = false;
  // Reuse can leave cells out of step with the rows on screen, so they are sorted by rowIndex to
  // make the rows leave from the top down.
  std::stable_sort(
      cells.begin(), cells.end(),
      [](const engine::RefPtr<viGameResultTableCell>& a, const engine::RefPtr<viGameResultTableCell>& b) {
        return myfunction1(a.get(), b.get());
      });
  for (std::size_t i = 0; i < cells.size(); ++i) {
    stopLighting = true;
    cells[i]->OutroAnimationTimer(static_cast<int>(i));
  }
  cellsShown = false;
}

void viGameResultTable::CreateGrace() {
  RefreshFoundArray();
  CreateTable();
  WordIntroAnimationTimer();
}

void viGameResultTable::CreateResults1() {
  RefreshNotFoundArray();
  CreateTable();
  // The rows are created hidden when cellsShown is false and wait half a second for their intro.
  // The named key lets StateHandler and the destructor cancel it.
  host->scheduleOnce([this](float) { WordIntroAnimationTimer(); }, kNotFoundDelay, "CreateResults1");
}

void viGameResultTable::CreateResults() { WordOutroAnimationTimer(); }

void viGameResultTable::StateHandler(int code) {
  stateCode = code;
  switch (code) {
    case state::kPlayBegins:
      if (engine::TableView* view = getTableView()) {
        view->setDataSource(nullptr);
        view->setTableDelegate(nullptr);
        view->removeFromParent();
      }
      // An intro still pending would set cellsShown on the emptied table, and the rows of the next
      // match would then appear without waiting for their animation.
      host->unschedule("CreateResults1");
      lightIndex = 0;
      words.clear();
      removeRows();
      cellsShown = false;
      break;
    case state::kGamePanelsOut:
      host->setVisible(true);
      lightIndex = 0;
      pauseTouches();
      CreateGrace();
      break;
    case state::kWaiting:
      skipOnce = false;
      lightIndex = 0;
      pauseTouches();
      if (!host->isVisible()) host->setVisible(true);
      CreateResults();
      break;
    case state::kFinal:
      if (GameManager::getInstance()->getPlayerType() == playerType::Online) WordOutroAnimationTimer();
      break;
    case state::kShowResults:
      host->setVisible(false);
      break;
    case state::kNextMatch:
      WordOutroAnimationTimer();
      break;
    default:
      break;
  }
}

// Any code stops the highlighter, but the rows leave only on code 1.
void viGameResultTable::GameOutro(int code) {
  stopLighting = true;
  if (code == 1) WordOutroAnimationTimer();
}

// Deselecting first also covers choosing the same row again: it returns to its base look and is
// then selected anew. A null cell just clears the selection.
void viGameResultTable::select(viGameResultTableCell* cell) {
  if (selectedCell) selectedCell->SetSelected(false);
  selectedCell = cell;
  if (cell) cell->SetSelected(true);
}

void viGameResultTable::LightWord() {
  if (stopLighting || words.empty()) return;
  // While the summary is shown, the first word stays lit for one extra call. With three words the
  // calls light 0, nothing new, 1, 2, 0, and so on; skipOnce is set again by each lighting, so the
  // extra call recurs on every pass.
  if (stateCode == state::kSummaryShown && lightIndex == 1 && skipOnce) {
    skipOnce = false;
    return;
  }
  if (lightIndex < 0 || lightIndex >= static_cast<int>(words.size())) lightIndex = 0;
  // The word may have no row on screen, and a cell without a parent may carry an old index. The
  // selection is then cleared, but the word is still painted on the board.
  viGameResultTableCell* row = nullptr;
  for (const auto& cell : cells)
    if (cell->rowIndex == lightIndex && cell->getParent()) row = cell.get();
  select(row);
  tavlo2::emit(tavlo2::ev::kPaintWord,
               static_cast<const Word*>(words[static_cast<std::size_t>(lightIndex)].get()));
  lightIndex = lightIndex + 1 >= static_cast<int>(words.size()) ? 0 : lightIndex + 1;
  skipOnce = true;
}

engine::Size viGameResultTable::tableCellSizeForIndex(engine::TableView* /*table*/, int /*index*/) {
  return {kRowWidth, kRowHeight};
}

engine::Size viGameResultTable::cellSizeForTable(engine::TableView* /*table*/) {
  return {kRowWidth, kRowHeight};
}

engine::RefPtr<engine::TableViewCell> viGameResultTable::tableCellAtIndex(engine::TableView* table,
                                                                          int index) {
  engine::RefPtr<viGameResultTableCell> row;
  if (engine::RefPtr<engine::TableViewCell> free = table->dequeueCell())
    row = engine::RefPtr<viGameResultTableCell>(dynamic_cast<viGameResultTableCell*>(free.get()));
  if (!row) {
    // A new row is made only when the table has none to reuse, so cells can be much shorter than
    // words.
    row = viGameResultTableCell::create();
    row->Create(cellsShown);
    cells.push_back(row);
  }
  if (index >= 0 && index < static_cast<int>(words.size()))
    row->Update(words[static_cast<std::size_t>(index)].get(), index);
  // A tag per row, so that each can be found by its path.
  row->setTag(kFirstRowTag + index);
  if (row.get() == selectedCell && row->rowIndex != index) selectedCell = nullptr;
  return row;
}

int viGameResultTable::numberOfCellsInTableView(engine::TableView* /*table*/) {
  return static_cast<int>(words.size());
}

// The previous path is unpainted before the new one is sent, so that two words are not lit
// together.
void viGameResultTable::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
  auto* row = dynamic_cast<viGameResultTableCell*>(cell);
  if (!touchEnabled || !row || !row->word) return;
  tavlo2::emit(tavlo2::ev::kUnpaintWord);
  select(row);
  tavlo2::emit(tavlo2::ev::kPaintWord, static_cast<const Word*>(row->word.get()));
}
