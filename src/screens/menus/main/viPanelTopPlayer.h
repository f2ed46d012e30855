#pragma once

#include <string>

#include "engine/Node.h"
#include "ui/DesignerView.h"

// The top-player badge (layout "top_player"): the share of the best players the user's
// rating belongs to, "50" down to "1"; below a rating of 1000 it is left as it is.
class viPanelTopPlayer : public engine::Node, public tavlo2::DesignerView {
 public:
  static constexpr const char* kLayout = "top_player";

  static engine::RefPtr<viPanelTopPlayer> createWithNode(engine::Node* node);
  static const tavlo2::LayoutContract& contract();

  // The timeline for a rating, "" below 1000.
  static std::string timelineForRating(double rating);
  // Reads the current user's rating.
  void setRatingPercantage();

 protected:
  viPanelTopPlayer() = default;
};
