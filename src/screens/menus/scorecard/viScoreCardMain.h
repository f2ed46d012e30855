#pragma once

#include <array>
#include <string>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "ui/DesignerView.h"

#include "economy/ScoreCard.h"
#include "screens/menus/main/viPaneLevel.h"
#include "ui/QenUISimpleLoader.h"

class QenUILabel;

// The statistics sheet of the score card: who the player is (nick, level, rating on its
// 500 to 2500 scale), his top rankings, best moments, bonus words, lifetime totals, the
// share of each match mode and his found words by length. It shows data only.
class viScoreCardMain : public engine::Node, public tavlo2::DesignerView {
 public:
  static constexpr int kLevelBadgeTag = 99;
  static constexpr int kRatingBarTag = 98;
  static constexpr int kMarkerTag = 101;
  static constexpr int kMarkerLabelTag = 100;
  static constexpr int kExperienceBarTag = 100;
  static constexpr int kFirstModeBarTag = 102;  // Classic, Rational, Idealist, Survival
  static constexpr int kFirstLabelTag = 200;
  static constexpr int kLastLabelTag = 260;
  static constexpr int kPlayTimeTag = 234;
  static constexpr double kRatingLow = 500;
  static constexpr double kRatingSpan = 2000;
  static constexpr int kMinutesPerMatch = 2;

  static const tavlo2::LayoutContract& contract();
  // Works over node where it stands; null for no node.
  static engine::RefPtr<viScoreCardMain> createWithNode(engine::Node* node);

  void SetData();
  void setLocalization();
  void AssignData();
  void AssignRatingPosition();
  void AssignGameModes();
  void AssignWordLetterCounts();
  void AssignPlayed();

  // The word-length bar's tag for words of `letters` letters (3 to 10).
  static int letterBarTag(int letters);
  // The label showing the count of words of `letters` letters.
  static int letterLabelTag(int letters);

  int getDays() const { return days; }
  int getHours() const { return hours; }
  int getMinutes() const { return minutes; }
  QenUILabel* getLabel(int tag) const;

 protected:
  viScoreCardMain() = default;

 private:
  void build();
  // The player's card; without one, a fresh card that is shown and then dropped.
  ScoreCard* card();
  std::string whole(const std::string& key);
  void show(int tag, const std::string& text);

  engine::RefPtr<viPaneLevel> levelBadge;
  engine::Node* ratingBar = nullptr;
  engine::Node* marker = nullptr;
  QenUILabel* markerLabel = nullptr;
  engine::RefPtr<QenUISimpleLoader> experienceBar;
  std::array<engine::RefPtr<QenUISimpleLoader>, 4> modeBars;
  std::array<engine::RefPtr<QenUISimpleLoader>, 8> letterBars;  // 3 to 10 letters
  std::array<QenUILabel*, kLastLabelTag - kFirstLabelTag + 1> labels{};
  engine::RefPtr<ScoreCard> freshCard;
  int days = 0;
  int hours = 0;
  int minutes = 0;
};
