/*
 * Shows a ranking list as reused table rows, each filled from one Player. SetType stores the kind
 * of list and its players; the table view then asks numberOfCellsInTableView for the count and
 * tableCellAtIndex for a row, which takes a used cell or builds one and passes the player to
 * AssignData. The kind decides whether a row has match details and which score it shows. A tap
 * runs through touchRow, which changes the friend list first and the visible row after it. SetType
 * does not reload the table view, so a caller that changes the list has to see to that.
 */
#include "screens/match/results/viResultPanelTable.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "app/HLayout.h"
#include "app/HState.h"
#include "economy/GFriends.h"
#include "economy/LevelBenefits.h"
#include "engine/Create.h"
#include "match/GameManager.h"
#include "protocol/responses/QenJRLevelList.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "screens/menus/main/viPaneLevel.h"
#include "screens/menus/main/viPanelSmallAvatar.h"
#include "screens/menus/main/viPanelTrophies.h"
#include "text/C.h"
#include "ui/QenUILabel.h"
#include "ui/TimelineAccess.h"
#include "ui/events/GameCodes.h"

namespace rt = tavlo2::resultType;

namespace {

// Toward zero, held within the long range; a NaN is nothing.
long whole(double value) {
  // NaN has to go first: it fails both comparisons below and would reach the cast, which is
  // undefined for it.
  if (std::isnan(value)) return 0;
  // The comparison is >= because a 64-bit maximum rounds up when turned into a double, so a value
  // equal to that double is already too large to cast. Inside the limits the fraction is dropped:
  // 12.9 gives 12 and -12.9 gives -12.
  if (value >= static_cast<double>(std::numeric_limits<long>::max())) return std::numeric_limits<long>::max();
  if (value <= -static_cast<double>(std::numeric_limits<long>::max()))
    return -std::numeric_limits<long>::max();
  return static_cast<long>(value);
}

// Both ends are included, so the match kinds must keep their values between ClassicResult and
// SurvivalResult. AssignData and rowLook both choose their match branch by this test.
bool isMatchKind(int kind) { return kind >= rt::ClassicResult && kind <= rt::SurvivalResult; }

// The player is recognised by nick. Without a user record no row counts as the player's own.
bool isUser(const Player& player) {
  const QenJRUserInfo* user = QenJRUserInfo::getLastData();
  return user && player.nick == user->nick;
}

}  // namespace

// ---- a row ---------------------------------------------------------------------------

const tavlo2::LayoutContract& viResultPanelTableCell::contract() {
  // Built at the first call and kept, so the returned reference stays valid. The timeline names
  // are those that AssignData and setFriend run; a new look has to be added here too.
  static const tavlo2::LayoutContract cell{kLayout,
                                           {{kRowTag},
                                            {kRowTag, kRankTag},
                                            {kRowTag, kNickTag},
                                            {kRowTag, kDetailTag},
                                            {kRowTag, kLevelTag},
                                            {kRowTag, kAvatarTag},
                                            {kRowTag, kScoreTag},
                                            {kRowTag, kCupsTag},
                                            {kRowTag, kModeBadgeTag}},
                                           {"self", "friend", "defaultfirst", "default", "defaultlast"}};
  return cell;
}

const tavlo2::LayoutContract& viResultPanelTableCell::rowContract() {
  // These are the nine names rowLook can return: three standings for a match, the same three with
  // "Old", and three for the other lists.
  static const tavlo2::LayoutContract row{"",
                                          {},
                                          {"resultTop3", "resultTop10", "result", "resultTop3Old",
                                           "resultTop10Old", "resultOld", "listTop3", "listTop10", "list"}};
  return row;
}

engine::RefPtr<viResultPanelTableCell> viResultPanelTableCell::Create() {
  engine::RefPtr<viResultPanelTableCell> cell = engine::createRef<viResultPanelTableCell>();
  cell->loadLayout(cell.get(), contract());
  cell->row_ = cell->bind({kRowTag});
  // The row's timelines can only be checked once the row itself was found; the parts bound below
  // are tested for null again in AssignData.
  if (cell->row_) cell->checkTimelines(cell->row_, rowContract(), {kRowTag});
  cell->rank_ = QenUILabel::LabelCreateWithNode(cell->bind({kRowTag, kRankTag}));
  cell->nick_ = QenUILabel::LabelCreateWithNode(cell->bind({kRowTag, kNickTag}));
  cell->detail_ = QenUILabel::LabelCreateWithNode(cell->bind({kRowTag, kDetailTag}));
  cell->level_ = viPaneLevel::createWithNode(cell->bind({kRowTag, kLevelTag}));
  cell->avatar_ = viPanelSmallAvatar::createWithNode(cell->bind({kRowTag, kAvatarTag}));
  cell->score_ = viAllScore::createWithNode(cell->bind({kRowTag, kScoreTag}));
  cell->cups_ = viPanelTrophies::createWithNode(cell->bind({kRowTag, kCupsTag}));
  cell->modeBadge_ = cell->bind({kRowTag, kModeBadgeTag});
  // The same constants that cellSizeForTable reports, so a cell fills exactly the space the table
  // view gives it.
  cell->setContentSize({viResultPanelTable::kRowWidth, viResultPanelTable::kRowHeight});
  return cell;
}

// Each mode's score is first turned into points on the classic scale and then divided by the
// match's maximum. Rational example: score 40, 20 words and maxClassicScore 100 give 40 / 20 * 100
// = 200 points; with a maximum of 400 that is 50 per cent.
double viResultPanelTableCell::sharePercent(const Player& player) {
  GameManager* manager = GameManager::getInstance();
  const Game* game = manager->getGame();
  const double maximum = manager->getGameMaxXP();
  // A board without words has no maximum: every share is nothing.
  if (!game || maximum <= 0) return 0;
  double points = 0;
  switch (static_cast<int>(player.gameMode)) {
    case static_cast<int>(gameType::Rational):
      if (game->wordCount <= 0) return 0;
      points = player.rationalScore / game->wordCount * game->maxClassicScore;
      break;
    case static_cast<int>(gameType::Idealist):
      // Here a lower score is better: 0 earns the full maxClassicScore, and kIdealistNotFound
      // earns nothing.
      points = (1.0 - player.idealistScore / Game::kIdealistNotFound) * game->maxClassicScore;
      break;
    default:
      points = player.classicScore;
      break;
  }
  const double share = points * 100.0 / maximum;
  // A score that is NaN or infinite would otherwise be printed as such in the row.
  return std::isfinite(share) ? share : 0;
}

std::string viResultPanelTableCell::detailText(const Player& player) {
  char share[64];
  // Two decimals are printed even for a whole number, so a share of 25 reads "25.00%". snprintf
  // cuts the text at the buffer's size, so a huge share cannot run past it.
  std::snprintf(share, sizeof share, "%.2f%%", sharePercent(player));
  return std::string(share) + " - " + player.longestWord;
}

// A match kind with kTop10 and old set gives "resultTop10Old"; another list with the same standing
// gives "listTop10", whatever old says.
std::string viResultPanelTableCell::rowLook(int resultType, int playerPosition, bool old) {
  if (isMatchKind(resultType)) {
    const char* look = playerPosition == kTop3    ? "resultTop3"
                       : playerPosition == kTop10 ? "resultTop10"
                                                  : "result";
    return old ? std::string(look) + "Old" : std::string(look);
  }
  return playerPosition == kTop3 ? "listTop3" : playerPosition == kTop10 ? "listTop10" : "list";
}

// Fills the row for one player, who may follow another in the same cell. Whatever one branch hides
// or sets, another must therefore show or set again. The row timeline, avatar, level and score
// depend on oldClient, the root's look on self_ and isFriend_.
void viResultPanelTableCell::AssignData(Player* player, int resultType, int rank, int cellPosition,
                                        int playerPosition) {
  cellPosition_ = cellPosition;
  player_ = player;
  isFriend_ = false;
  self_ = false;
  if (!player) return;
  if (isMatchKind(resultType)) {
    if (detail_) {
      detail_->setVisible(true);
      detail_->setString(detailText(*player));
    }
    if (modeBadge_) {
      modeBadge_->setVisible(true);
      static const char* const kModes[] = {"classic", "rational", "idealist", "survival"};
      const int mode = static_cast<int>(player->gameMode);
      // The modes count from 1 and the array from 0, so mode 2 runs "rational". A mode outside 1
      // to 4 must not index the array and leaves the badge's timeline alone.
      if (mode >= 1 && mode <= 4) tavlo2::timeline::run(modeBadge_, kModes[mode - 1]);
    }
  } else {
    // The lists outside a match know no old versions.
    player->oldClient = false;
  }
  // Has to come after the branch above, which may clear oldClient on the player record itself; the
  // avatar, level and score below read the same flag.
  tavlo2::timeline::run(row_, rowLook(resultType, playerPosition, player->oldClient));

  self_ = isUser(*player);
  if (self_) {
    runAnimation("self");
  } else {
    // The friend list is asked only for other players, so isFriend_ stays false on the player's
    // own row and "self" is not replaced at the end.
    isFriend_ = G::isFriend(player->udid);
  }

  if (avatar_) avatar_->SetAvatar(player->oldClient ? -1 : player->avatar);
  if (level_) {
    if (player->oldClient) {
      if (level_->hasAnimation("old")) level_->runAnimation("old");
      // An old client's badge shows no number, so the text left by an earlier player is emptied.
      if (QenUILabel* label = level_->bind<QenUILabel>({viPaneLevel::kLevelLabelTag})) label->setString("");
    } else {
      level_->SetLevel(C::CSFI(player->level));
    }
  }
  if (cups_) {
    if (player->cup <= 0) {
      cups_->getNode()->setVisible(false);
    } else {
      // Shown again explicitly, because the cell may have hidden its cups for the player before.
      cups_->getNode()->setVisible(true);
      cups_->SetTrophy(viPanelTrophies::kRatingTrophy);
    }
  }
  if (nick_) nick_->setString(player->nick);
  if (rank_) rank_->setString(C::CSFI(rank));

  if (score_) {
    // Each kind shows its own score field, cut to a whole number by whole, except the rating,
    // which is passed as it is. Survival alone passes a second text, the survivalScore, beside its
    // classicScore.
    switch (resultType) {
      case rt::Rating:
        score_->setLabel(player->rating, "", resultType, player->oldClient);
        break;
      case rt::XP:
        score_->setLabel(C::CSFDWithFormat(whole(player->XP)), "", resultType, player->oldClient);
        break;
      case rt::DailyXP:
        score_->setLabel(C::CSFDWithFormat(whole(player->dailyXP)), "", resultType, player->oldClient);
        break;
      case rt::WeeklyXP:
        score_->setLabel(C::CSFDWithFormat(whole(player->weeklyXP)), "", resultType, player->oldClient);
        break;
      case rt::MonthlyXP:
        score_->setLabel(C::CSFDWithFormat(whole(player->monthlyXP)), "", resultType, player->oldClient);
        break;
      case rt::ClassicResult:
        score_->setLabel(C::CSFDWithFormat(whole(player->classicScore)), "", resultType, player->oldClient);
        break;
      case rt::RationalResult:
        score_->setLabel(C::CSFDWithFormat(whole(player->rationalScore)), "", resultType, player->oldClient);
        break;
      case rt::IdealistResult:
        score_->setLabel(C::CSFDWithFormat(whole(player->idealistScore)), "", resultType, player->oldClient);
        break;
      case rt::SurvivalResult:
        score_->setLabel(C::CSFDWithFormat(whole(player->classicScore)),
                         C::CSFD(whole(player->survivalScore)), resultType, player->oldClient);
        break;
      default:
        break;
    }
  }
  if (!isMatchKind(resultType)) {
    if (detail_) detail_->setVisible(false);
    if (modeBadge_) modeBadge_->setVisible(false);
  }
  // A reused row must not keep the look of the player it showed before.
  if (!self_) setFriend();
}

// Needs isFriend_ and cellPosition_ to be set already. A friend looks the same at each place; only
// the other rows differ at the ends of the list.
void viResultPanelTableCell::setFriend() {
  if (isFriend_) {
    runAnimation("friend");
    return;
  }
  runAnimation(cellPosition_ == kFirst ? "defaultfirst" : cellPosition_ == kLast ? "defaultlast" : "default");
}

// Flips the cell's own flag without asking the friend list, so it may be called only after that
// list has really changed, as touchRow does.
void viResultPanelTableCell::switchFriendState() {
  isFriend_ = !isFriend_;
  setFriend();
}

// ---- the list ------------------------------------------------------------------------

engine::RefPtr<viResultPanelTable> viResultPanelTable::createWithNode(engine::Node* node) {
  if (!node) return nullptr;
  engine::RefPtr<viResultPanelTable> table = engine::createRef<viResultPanelTable>();
  table->setTag(kTag);
  table->setContentSize(node->getContentSize());
  table->tableView = engine::TableView::create(table.get(), node->getContentSize());
  table->tableView->setTag(kTableViewTag);
  table->tableView->setVerticalFillOrder(engine::TableView::FillOrder::TopDown);
  table->tableView->setTableDelegate(table.get());
  if (engine::Node* container = table->tableView->getContainer()) container->setTag(kContainerTag);
  table->addChild(table->tableView.get());
  node->addChild(table.get());
  // Comes after tableView exists, since setTableSize stops early without it. Until this call the
  // view has the place's full height and no inset.
  table->setTableSize(node->getContentSize());
  return table;
}

void viResultPanelTable::setTableSize(engine::Size size) {
  setContentSize(size);
  if (!tableView) return;
  // The inset above the first row: the view ends that much below its place's top.
  tableView->setViewSize({size.width, std::max(0.0f, size.height - kTopInset)});
  tableView->setPosition({0, 0});
}

// Null entries are dropped, so ranks run on without a gap: of {A, null, B}, B gets index 1 and
// rank 2. The RefPtrs hold the records while the list uses them.
void viResultPanelTable::SetType(int resultType, const std::vector<Player*>& players) {
  resultType_ = resultType;
  players_.clear();
  for (Player* player : players)
    if (player) players_.emplace_back(player);
}

engine::Size viResultPanelTable::tableCellSizeForIndex(engine::TableView* table, int) {
  return cellSizeForTable(table);
}

engine::Size viResultPanelTable::cellSizeForTable(engine::TableView*) { return {kRowWidth, kRowHeight}; }

int viResultPanelTable::numberOfCellsInTableView(engine::TableView*) {
  return static_cast<int>(players_.size());
}

engine::RefPtr<engine::TableViewCell> viResultPanelTable::tableCellAtIndex(engine::TableView* table,
                                                                           int index) {
  engine::RefPtr<viResultPanelTableCell> cell;
  if (table) {
    engine::RefPtr<engine::TableViewCell> reused = table->dequeueCell();
    // The cast gives null both when there is no cell to reuse and when the cell is of another
    // type; a new one is then built.
    cell = engine::RefPtr<viResultPanelTableCell>(dynamic_cast<viResultPanelTableCell*>(reused.get()));
  }
  if (!cell) cell = viResultPanelTableCell::Create();
  cell->setTag(kFirstRowTag + index);
  if (index < 0 || index >= static_cast<int>(players_.size())) return cell;
  const int last = static_cast<int>(players_.size()) - 1;
  // A list of one player has its row both first and last; the first test wins, so it looks like
  // "defaultfirst".
  const int cellPosition =
      index == 0 ? viResultPanelTableCell::kFirst
                 : (index == last ? viResultPanelTableCell::kLast : viResultPanelTableCell::kMiddle);
  // Indexes 0 to 2 are ranks 1 to 3, and 3 to 9 are ranks 4 to 10.
  const int playerPosition = index <= 2   ? viResultPanelTableCell::kTop3
                             : index <= 9 ? viResultPanelTableCell::kTop10
                                          : viResultPanelTableCell::kOthers;
  cell->AssignData(players_[static_cast<std::size_t>(index)].get(), resultType_, index + 1, cellPosition,
                   playerPosition);
  return cell;
}

void viResultPanelTable::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
  if (cell) touchRow(cell->getIdx());
}

// The checks run from the user to the row to the player: a level below the one for UNLOCK_FRIEND,
// an index outside the list, an old client and the user's own nick all end the touch without a
// change.
void viResultPanelTable::touchRow(int index) {
  const QenJRUserInfo* user = QenJRUserInfo::getLastData();
  if (!user || user->GetLevel() < QenJRLevelList::GetLevelForBenefit(UNLOCK_FRIEND)) return;
  if (index < 0 || index >= static_cast<int>(players_.size())) return;
  Player* player = players_[static_cast<std::size_t>(index)].get();
  if (!player || player->oldClient || player->nick == user->nick) return;
  // Only a change that G::addFriend reports as done sets saveFriends and turns the row's look.
  if (!G::addFriend(*player)) return;
  H::saveFriends = true;
  // A row out of sight has no cell to switch; AssignData asks the friend list when the player is
  // next shown.
  if (viResultPanelTableCell* row = cellAt(index)) row->switchFriendState();
}

viResultPanelTableCell* viResultPanelTable::cellAt(int index) const {
  return tableView ? dynamic_cast<viResultPanelTableCell*>(tableView->cellAtIndex(index)) : nullptr;
}
