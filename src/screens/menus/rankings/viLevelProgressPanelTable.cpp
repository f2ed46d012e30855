/*
 * Builds the scrolling table of levels, whose rows are drawn from the server's level list and
 * compared with the player's own level. The table view asks for the row count, the row size and
 * then a cell by index; tableCellAtIndex reuses a cell where it can and lets AssignData fill it.
 * Because cells are reused, AssignData must reset whatever an earlier level may have left behind.
 */
#include "screens/menus/rankings/viLevelProgressPanelTable.h"

#include <algorithm>
#include <string>

#include "app/HLayout.h"
#include "economy/HBenefits.h"
#include "economy/LevelBenefits.h"
#include "engine/Create.h"
#include "protocol/responses/QenJRLevelItem.h"
#include "protocol/responses/QenJRLevelList.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "screens/menus/main/viPaneLevel.h"
#include "text/C.h"
#include "text/Localization.h"
#include "ui/QenUILabel.h"

namespace {

using Cell = viLevelProgressPanelTableCell;

// Benefits of a level further than the next one stay a surprise.
constexpr const char* kUnknownBenefit = "?";

}  // namespace

// The benefit texts and icons are numbered from 1, so their tags are a base plus 1 or 2. The three
// timelines are the looks AssignData chooses from.
const tavlo2::LayoutContract& viLevelProgressPanelTableCell::contract() {
  static const tavlo2::LayoutContract row{"",
                                          {{kBadgeTag},
                                           {kLevelTextTag},
                                           {kThresholdTag},
                                           {kFirstBenefitTag + 1},
                                           {kFirstBenefitTag + 2},
                                           {kFirstReachedIcon + 1},
                                           {kFirstReachedIcon + 2},
                                           {kFirstAheadIcon + 1},
                                           {kFirstAheadIcon + 2}},
                                          {"previous", "current", "next"}};
  return row;
}

engine::RefPtr<viLevelProgressPanelTableCell> viLevelProgressPanelTableCell::create() {
  engine::RefPtr<Cell> cell = engine::createRef<Cell>();
  cell->build();
  return cell;
}

// Runs once per cell. The cell takes over the size of its layout and remembers the threshold's
// original font size for AssignData.
void viLevelProgressPanelTableCell::build() {
  engine::RefPtr<engine::Node> root = H::readFile(kLayout);
  addChild(root.get());
  setContentSize(root->getContentSize());
  wrap(root.get(), &contract(), kLayout);
  checkTimelines(root.get(), contract(), {});
  badge = viPaneLevel::createWithNode(bind({kBadgeTag}));
  levelText = bind<QenUILabel>({kLevelTextTag});
  threshold = bind<QenUILabel>({kThresholdTag});
  if (threshold) thresholdSize = threshold->getFontSize();
  for (int position = 1; position <= 2; ++position) {
    // Positions count from 1 for the tags and from 0 in the arrays: position 2 is stored at index
    // 1.
    const auto i = static_cast<std::size_t>(position - 1);
    benefitLabels[i] = bind<QenUILabel>({kFirstBenefitTag + position});
    reachedIcons[i] = bind({kFirstReachedIcon + position});
    aheadIcons[i] = bind({kFirstAheadIcon + position});
  }
}

// Fills the cell for one level. For a player at level 7, row 6 runs "previous", row 7 "current"
// and row 8 "next".
void viLevelProgressPanelTableCell::AssignData(const QenJRLevelItem* item) {
  if (!item) return;
  const int player = QenJRUserInfo::getLastData()->GetLevel();
  const int level = item->level;
  runAnimation(level < player ? "previous" : level > player ? "next" : "current");
  // Hidden first, because a reused cell may still show two benefits where the new level has one or
  // none.
  for (std::size_t i = 0; i < 2; ++i) {
    if (benefitLabels[i]) benefitLabels[i]->setVisible(false);
    if (reachedIcons[i]) reachedIcons[i]->setVisible(false);
    if (aheadIcons[i]) aheadIcons[i]->setVisible(false);
  }
  if (levelText) levelText->setString(Localization::ReadString("levelslbl_level"));
  // The shrink below depends on the length of the formatted text, separators included: "950" keeps
  // the full size, a four-digit value does not.
  const std::string xp = C::CSFDWithFormat(static_cast<long>(item->xpofcurrentlevel));
  if (threshold) {
    // From the layout's size every time: a reused row must not shrink again.
    threshold->setFontSize(xp.size() > 3 ? thresholdSize - kLongThresholdShrink : thresholdSize);
    threshold->setString(C::Format(Localization::ReadString("levelsvalue").c_str(), xp.c_str(), nullptr));
  }
  if (badge) badge->SetLevel(C::CSFI(level));
  if (!item->benefits) return;
  std::size_t shown = 0;
  for (const auto& [type, amount] : item->benefits->entries()) {  // ascending type
    // The layout has two places, so further benefits are left out; those with the lowest types
    // win.
    if (shown == 2) break;
    engine::Node* icon = level > player ? aheadIcons[shown] : reachedIcons[shown];
    if (icon) icon->setVisible(true);
    if (QenUILabel* text = benefitLabels[shown]) {
      text->setVisible(true);
      std::string shownText = kUnknownBenefit;
      // A player at level 7 reads the benefits up to level 8; from level 9 on there is a "?",
      // though the icon still shows.
      if (player >= level - 1) {
        shownText = Localization::ReadString("levels" + H::GetBenefitTypeName(type));
        // Only these two texts are filled in with an amount; the others are used as they are.
        if (type == GIVE_GEMS || type == GIVE_FREEGAME)
          shownText = C::Format(shownText.c_str(), C::CSFDWithFormat(amount).c_str(), nullptr);
      }
      text->setString(shownText);
    }
    ++shown;
  }
}

engine::RefPtr<viLevelProgressPanelTable> viLevelProgressPanelTable::createWithNode(engine::Node* node) {
  if (!node) return nullptr;
  engine::RefPtr<viLevelProgressPanelTable> table = engine::createRef<viLevelProgressPanelTable>();
  const engine::Size area = node->getContentSize();
  table->tableView =
      engine::TableView::create(table.get(), {area.width, std::max(0.0f, area.height - kTopInset)});
  table->tableView->setTableDelegate(table.get());
  table->tableView->setDirection(engine::ScrollView::Direction::Vertical);
  table->tableView->setVerticalFillOrder(engine::TableView::FillOrder::TopDown);
  table->tableView->setPosition({0, 0});
  node->addChild(table->tableView.get());
  return table;
}

// Limited by the player's level, a fixed maximum and the length of the list. At level 7 with three
// levels ahead that makes 10 rows, or 8 if the list ends at 8.
int viLevelProgressPanelTable::rowCount() {
  const int wanted = std::min(QenJRUserInfo::getLastData()->GetLevel() + kLevelsAhead, kMostRows);
  return std::max(0, std::min(wanted, QenJRLevelList::getCountOfLevels()));
}

engine::Size viLevelProgressPanelTable::cellSizeForTable(engine::TableView*) {
  return {kRowWidth, kRowHeight};
}

engine::RefPtr<engine::TableViewCell> viLevelProgressPanelTable::tableCellAtIndex(engine::TableView* table,
                                                                                  int index) {
  engine::RefPtr<engine::TableViewCell> reused = table->dequeueCell();
  // An empty queue or a cell of another class gives null here, and a new cell is built.
  engine::RefPtr<Cell> cell(dynamic_cast<Cell*>(reused.get()));
  if (!cell) cell = Cell::create();
  const QenJRLevelList* list = QenJRLevelList::getLastData();
  // The index is a place in the list, not a level number; the row takes its level from the item.
  if (list && index >= 0 && index < static_cast<int>(list->getItems().size()))
    cell->AssignData(list->getItems()[static_cast<std::size_t>(index)].get());
  return cell;
}

int viLevelProgressPanelTable::numberOfCellsInTableView(engine::TableView*) { return rowCount(); }
