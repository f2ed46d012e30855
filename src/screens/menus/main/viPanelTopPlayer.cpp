/*
 * Turns the user's rating into one of five badge timelines and runs it on the wrapped node.
 */
#include "screens/menus/main/viPanelTopPlayer.h"

#include <cstdlib>

#include "engine/Create.h"
#include "protocol/responses/QenJRUserInfo.h"

const tavlo2::LayoutContract& viPanelTopPlayer::contract() {
  static const tavlo2::LayoutContract top{"", {}, {"50", "25", "10", "5", "1"}};
  return top;
}

engine::RefPtr<viPanelTopPlayer> viPanelTopPlayer::createWithNode(engine::Node* node) {
  if (!node) return nullptr;
  engine::RefPtr<viPanelTopPlayer> panel = engine::createRef<viPanelTopPlayer>();
  panel->wrap(node, &contract(), kLayout);
  panel->checkTimelines(node, contract(), {});
  return panel;
}

// Each bound belongs to the higher group: 1499 gives "25" and 1500 gives "10"; from 2300 on it is
// "1".
std::string viPanelTopPlayer::timelineForRating(double rating) {
  if (rating < 1000) return "";
  if (rating < 1250) return "50";
  if (rating < 1500) return "25";
  if (rating < 2000) return "10";
  if (rating < 2300) return "5";
  return "1";
}

void viPanelTopPlayer::setRatingPercantage() {
  // The rating arrives as text; a text that is no number reads as 0.
  const double rating = std::strtod(QenJRUserInfo::getLastData()->rating.c_str(), nullptr);
  const std::string share = timelineForRating(rating);
  // An empty name means no group, so the badge keeps whatever it showed before.
  if (!share.empty()) runAnimation(share);
}
