/*
 * Fills the line that shows the current user under a ranking. ChangeType is the entry point: it
 * refreshes the user's details through setUserInfo, then takes score and rank from one of two
 * sources. Standing kinds read the high-score statistics and use the row's "list" look; match
 * kinds read the current game and the last results, use the "result" look and show a mode badge.
 * The score text then goes to viAllScore together with the kind, which picks its look there.
 */
#include "screens/match/results/viPlayerPanel.h"

#include <cmath>
#include <limits>

#include "economy/HighScoreStats.h"
#include "engine/Create.h"
#include "match/GameManager.h"
#include "protocol/responses/QenJRHighScoreList.h"
#include "protocol/responses/QenJRResultList.h"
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

// Converts without leaving the range of long, where a plain cast would be undefined. NaN gives 0,
// infinities end at the limits, and fractions are cut, so 12.9 gives 12.
long whole(double value) {
  if (std::isnan(value)) return 0;
  // The comparison is >= because a 64-bit maximum rounds up to 2^63 as a double, a value that no
  // longer fits in a long.
  if (value >= static_cast<double>(std::numeric_limits<long>::max())) return std::numeric_limits<long>::max();
  if (value <= -static_cast<double>(std::numeric_limits<long>::max()))
    return -std::numeric_limits<long>::max();
  return static_cast<long>(value);
}

std::string rankText(double rank) { return std::to_string(whole(rank)); }

}  // namespace

const tavlo2::LayoutContract& viPlayerPanel::contract() {
  static const tavlo2::LayoutContract panel{"",
                                            {{kRowTag},
                                             {kRowTag, kRankTag},
                                             {kRowTag, kNickTag},
                                             {kRowTag, kLevelTag},
                                             {kRowTag, kAvatarTag},
                                             {kRowTag, kScoreTag},
                                             {kRowTag, kCupsTag},
                                             {kRowTag, kModeBadgeTag}},
                                            {}};
  return panel;
}

engine::RefPtr<viPlayerPanel> viPlayerPanel::createWithNode(engine::Node* node) {
  if (!node) return nullptr;
  engine::RefPtr<viPlayerPanel> panel = engine::createRef<viPlayerPanel>();
  panel->wrap(node, &contract(), "player panel");
  // The parts below are bound by their path through the row, as they are its children and not the
  // panel's. A part may be missing, so the methods test each pointer before using it.
  panel->row_ = panel->bind({kRowTag});
  panel->rank_ = QenUILabel::LabelCreateWithNode(panel->bind({kRowTag, kRankTag}));
  panel->nick_ = QenUILabel::LabelCreateWithNode(panel->bind({kRowTag, kNickTag}));
  panel->level_ = viPaneLevel::createWithNode(panel->bind({kRowTag, kLevelTag}));
  panel->avatar_ = viPanelSmallAvatar::createWithNode(panel->bind({kRowTag, kAvatarTag}));
  panel->score_ = viAllScore::createWithNode(panel->bind({kRowTag, kScoreTag}));
  panel->cups_ = viPanelTrophies::createWithNode(panel->bind({kRowTag, kCupsTag}));
  panel->modeBadge_ = panel->bind({kRowTag, kModeBadgeTag});
  return panel;
}

// Without user data the row keeps what it showed before. The cups node is hidden unless the user
// has a cup, and the trophy is set only when it is visible.
void viPlayerPanel::setUserInfo() {
  const QenJRUserInfo* user = QenJRUserInfo::getLastData();
  if (!user) return;
  if (nick_) nick_->setString(user->nick);
  if (level_) level_->SetLevel(C::CSFI(user->GetLevel()));
  if (avatar_) avatar_->SetAvatar(user->getAvatar());
  if (cups_) {
    cups_->getNode()->setVisible(user->cup > 0);
    if (user->cup > 0) cups_->SetTrophy(viPanelTrophies::kRatingTrophy);
  }
}

// Can be called again for another kind on the same row. A kind outside the switch still refreshes
// the user's details and is stored, but leaves look, score and rank as they were.
void viPlayerPanel::ChangeType(int kind) {
  setUserInfo();
  kind_ = kind;
  const QenJRHighScoreList* highScores = QenJRHighScoreList::getLastData();
  const HighScoreStats* stats = highScores ? highScores->getStats() : nullptr;
  const QenJRResultList* results = QenJRResultList::getLastData();
  GameManager* manager = GameManager::getInstance();
  const Game* game = manager->getGame();
  // A standing row: the caller supplies the rank that belongs to the score, and the mode badge is
  // hidden because a match row may have left it visible.
  auto listRow = [&](const std::string& score, double rank) {
    tavlo2::timeline::run(row_, "list");
    if (modeBadge_) modeBadge_->setVisible(false);
    if (score_) score_->setLabel(score, "", kind);
    if (rank_) rank_->setString(rankText(rank));
  };
  // A match row: the rank comes from the last results, or is 0 without them, whichever mode is
  // shown. The score is written with a thousands point, so an Idealist score of 12345 becomes
  // "12.345", and viAllScore turns that point into the seconds mark.
  auto matchRow = [&](const char* mode, double score, const std::string& extra) {
    tavlo2::timeline::run(row_, "result");
    if (modeBadge_) {
      modeBadge_->setVisible(true);
      tavlo2::timeline::run(modeBadge_, mode);
    }
    if (score_) score_->setLabel(C::CSFDWithFormat(whole(score)), extra, kind);
    if (rank_) rank_->setString(rankText(results ? results->rank : 0));
  };
  switch (kind) {
    case rt::Rating:
      // The rating is passed on as text, since viAllScore splits it at the point into whole part
      // and decimals. The XP kinds are numbers and are formatted first.
      listRow(stats ? stats->rating : "", stats ? stats->ratingRank : 0);
      break;
    case rt::XP:
      listRow(C::CSFDWithFormat(whole(stats ? stats->XP : 0)), stats ? stats->XPRank : 0);
      break;
    case rt::DailyXP:
      listRow(C::CSFDWithFormat(whole(stats ? stats->dailyXP : 0)), stats ? stats->dailyXPRank : 0);
      break;
    case rt::MonthlyXP:
      listRow(C::CSFDWithFormat(whole(stats ? stats->monthlyXP : 0)), stats ? stats->monthlyXPRank : 0);
      break;
    case rt::ClassicResult:
      matchRow("classic", game ? game->classicScore : 0, "");
      break;
    case rt::RationalResult:
      matchRow("rational", game ? game->rationalScore : 0, "");
      break;
    case rt::IdealistResult:
      // Without a game the fallback is the "not found" score and not 0, because Idealist scores
      // are times and 0 would read as one.
      matchRow("idealist", game ? game->idealistScore : Game::kIdealistNotFound, "");
      break;
    case rt::SurvivalResult:
      // Survival shows two figures: the classic score as the value and the manager's survival
      // score in the extra label.
      matchRow("survival", game ? game->classicScore : 0, std::to_string(manager->survivalScore));
      break;
    default:
      break;
  }
}
