/*
 * Fills a sheet of labels and bars with the player's statistics. createWithNode wraps the sheet's
 * node and binds its widgets; after that SetData writes the captions and then the values. Plain
 * captions, counts and texts come from tables that pair a label's tag with a key, while values
 * that need arithmetic or a special form are worked out in AssignData and its helpers. The
 * statistics are read through card(), which falls back to a blank card, so the methods that show
 * them need not ask whether one was sent.
 */
#include "screens/menus/scorecard/viScoreCardMain.h"

#include <rapidjson/document.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "economy/GLevels.h"
#include "economy/ScoreCard.h"
#include "engine/Create.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "screens/menus/main/viPaneLevel.h"
#include "text/C.h"
#include "text/HLanguage.h"
#include "text/Localization.h"
#include "ui/QenUILabel.h"
#include "ui/QenUISimpleLoader.h"

namespace {

// Captions by tag.
constexpr std::pair<int, const char*> kCaptions[] = {
    {201, "scorecardlbl_scorecard-lvl"},
    {202, "scorecardlbl_scorecard-rating"},
    {205, "scorecardhdr_topranking"},
    {209, "scorecardlbl_topranking-best"},
    {210, "scorecardlbl_topranking-top10"},
    {211, "scorecardlbl_topranking-top10percent"},
    {212, "scorecardhdr_bestmoments"},
    {213, "scorecardlbl_bestmoments-rank"},
    {216, "scorecardlbl_bestmoments-score"},
    {219, "scorecardlbl_bestmoments-longest"},
    {223, "scorecardlbl_bestmoments-rating"},
    {226, "scorecardhdr_bonuessuccess"},
    {230, "scorecardlbl_bonuessuccess-gem"},
    {231, "scorecardlbl_bonuessuccess-star"},
    {232, "scorecardlbl_bonuessuccess-successrate"},
    {233, "scorecardhdr_lifetimestats"},
    {236, "scorecardlbl_lifetime-totalplayed"},
    {237, "scorecardlbl_lifetime-playingsince"},
    {240, "scorecardlbl_lifetime-gamesplayed"},
    {241, "scorecardlbl_lifetime-avgcompletion"},
    {242, "scorecardhdr_lifetime-gamemodes"},
    {247, "scorecardlbl_gamemodes-classic"},
    {248, "scorecardlbl_gamemodes-rational"},
    {249, "scorecardlbl_gamemodes-idealist"},
    {250, "scorecardlbl_gamemodes-marginal"},
    {251, "scorecardhdr_lifetime-wordsfound"},
};

// Whole counts by tag.
constexpr std::pair<int, const char*> kCounts[] = {
    {206, "sRankFirst"},  {207, "sRankFirstTen"}, {208, "sRankFirstTenPercent"}, {227, "sGemEarned"},
    {228, "sBonusStars"}, {238, "sTotal"},        {239, "sComplatePercent"},
};

// Texts shown as the card holds them.
constexpr std::pair<int, const char*> kTexts[] = {
    {215, "sBestRankTime"}, {218, "sBestScoreTime"}, {222, "sBestLongestWordTime"}, {225, "sBestRatingTime"}};

// The position is shared: key i fills modeBars[i] and label kFirstShareLabel + i, so sRational at
// 1 goes to bar 103 and label 244. Reordering the keys would swap the shares shown.
constexpr const char* kModeKeys[] = {"sClassic", "sRational", "sIdealist", "sSurvival"};
constexpr int kFirstShareLabel = 243;

// Word-length bars and labels, index 0 for 3 letters up to 7 for 10 letters.
constexpr int kLetterBars[] = {113, 111, 109, 107, 112, 110, 108, 106};
constexpr int kLetterLabels[] = {259, 257, 255, 253, 258, 256, 254, 252};
// Uses the same index as the bar and label tables above, so the three must change together: 7
// letters is index 4, which gives bar 112, label 258 and s7Letter.
constexpr const char* kLetterKeys[] = {"s3Letter", "s4Letter", "s5Letter", "s6Letter",
                                       "s7Letter", "s8Letter", "s9Letter", "s10Letter"};

// Rounds to two decimals and pads with zeros, so 7.5 becomes 7.50. The buffer bounds the text:
// beyond 63 characters it is cut off.
std::string fixed2(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

}  // namespace

// letters must lie from 3 to 10, here and in letterLabelTag, because letters - 3 is used directly
// as the table index.
int viScoreCardMain::letterBarTag(int letters) { return kLetterBars[letters - 3]; }
int viScoreCardMain::letterLabelTag(int letters) { return kLetterLabels[letters - 3]; }

const tavlo2::LayoutContract& viScoreCardMain::contract() {
  static const tavlo2::LayoutContract sheet = [] {
    tavlo2::LayoutContract c{
        "", {{kLevelBadgeTag}, {kRatingBarTag}, {kMarkerTag}, {kMarkerTag, kMarkerLabelTag}}, {}};
    // The marker's label has the number 100 too, but it is reached through the marker as 101, 100.
    // This entry is the bar directly under the sheet.
    c.tags.push_back({kExperienceBarTag});
    // 102 to 105 are the mode bars, 106 to 113 the letter bars.
    for (int tag = 102; tag <= 113; ++tag) c.tags.push_back({tag});
    for (int tag = kFirstLabelTag; tag <= kLastLabelTag; ++tag) c.tags.push_back({tag});
    return c;
  }();
  return sheet;
}

engine::RefPtr<viScoreCardMain> viScoreCardMain::createWithNode(engine::Node* node) {
  if (!node) return nullptr;
  engine::RefPtr<viScoreCardMain> sheet = engine::createRef<viScoreCardMain>();
  // wrap has to come before build, whose bind calls look the widgets up in the wrapped node.
  sheet->wrap(node, &contract(), "score card sheet");
  sheet->build();
  return sheet;
}

void viScoreCardMain::build() {
  levelBadge = viPaneLevel::createWithNode(bind({kLevelBadgeTag}));
  ratingBar = bind({kRatingBarTag});
  marker = bind({kMarkerTag});
  markerLabel = bind<QenUILabel>({kMarkerTag, kMarkerLabelTag});
  // A label's slot is its tag less 200, so tag 234 sits in slot 34. getLabel relies on the same
  // offset.
  for (int tag = kFirstLabelTag; tag <= kLastLabelTag; ++tag)
    labels[static_cast<std::size_t>(tag - kFirstLabelTag)] = bind<QenUILabel>({tag});
  experienceBar = QenUISimpleLoader::createWithNode(bind({kExperienceBarTag}), true);
  for (std::size_t i = 0; i < modeBars.size(); ++i)
    modeBars[i] = QenUISimpleLoader::createWithNode(bind({kFirstModeBarTag + static_cast<int>(i)}), false);
  // Stored by word length and not by tag: slot 0 holds bar 113 for 3 letters, slot 7 holds bar 106
  // for 10.
  for (std::size_t i = 0; i < letterBars.size(); ++i)
    letterBars[i] = QenUISimpleLoader::createWithNode(bind({kLetterBars[i]}), true);
}

// A tag outside 200 to 260 gives null instead of reaching past the array.
QenUILabel* viScoreCardMain::getLabel(int tag) const {
  if (tag < kFirstLabelTag || tag > kLastLabelTag) return nullptr;
  return labels[static_cast<std::size_t>(tag - kFirstLabelTag)];
}

// A label that is not there is passed over, so the rest of the sheet still gets its texts.
void viScoreCardMain::show(int tag, const std::string& text) {
  if (QenUILabel* label = getLabel(tag)) label->setString(text);
}

// Looks at the user info on each call, so a card that arrives later takes precedence over
// freshCard. The pointer is borrowed from the user info or from this sheet; callers use it briefly
// and do not store it.
ScoreCard* viScoreCardMain::card() {
  if (ScoreCard* own = QenJRUserInfo::getLastData()->getScoreCard()) return own;
  // No card was sent: the values of a fresh card, on a card of the sheet's own that is never
  // saved, so that nothing is written into the user info.
  if (!freshCard)
    freshCard = engine::RefPtr<ScoreCard>::adopt(ScoreCard::Create(rapidjson::Value(rapidjson::kObjectType)));
  return freshCard.get();
}

// Cuts the fraction off before formatting, so 12.9 is shown as 12, not 13.
std::string viScoreCardMain::whole(const std::string& key) {
  return C::CSFD(static_cast<long>(std::trunc(card()->GetDouble(key))));
}

void viScoreCardMain::SetData() {
  setLocalization();
  AssignData();
}

void viScoreCardMain::setLocalization() {
  show(200, QenJRUserInfo::getLastData()->nick);
  for (const auto& [tag, key] : kCaptions) show(tag, Localization::ReadString(key));
}

// Works through the two tables first, then the single values with their own formats, and last the
// helpers. Each helper fetches what it needs itself, so it can also be called alone.
void viScoreCardMain::AssignData() {
  QenJRUserInfo* user = QenJRUserInfo::getLastData();
  ScoreCard* stats = card();
  if (levelBadge) levelBadge->SetLevel(C::CSFI(user->GetLevel()));
  if (markerLabel) markerLabel->setString(user->rating);
  for (const auto& [tag, key] : kCounts) show(tag, whole(key));
  for (const auto& [tag, key] : kTexts) show(tag, stats->GetString(key));

  const std::string rank = whole("sBestRank");
  const std::string players = whole("sBestRankPlayer");
  show(214, C::Format(Localization::ReadString("scorecardlbl_bestmoments-bestscoreformat").c_str(),
                      rank.c_str(), players.c_str(), nullptr));
  // A card without a best score has no ratio: 0.00 rather than the text of a division by 0.
  const double maxScore = stats->GetDouble("sBestScoreMaxScore");
  const double bestScore = stats->GetDouble("sBestScore");
  // A best score of 450 out of a possible 600 shows 75.00.
  show(217, fixed2(maxScore != 0 ? bestScore / maxScore * 100 : 0));

  std::string longest = stats->GetString("sBestLongestWord");
  // Only the local copy is converted for display; the card keeps its own text.
  if (H::getLanguage() == "KO") longest = C::GetHangulWord(longest);
  show(220, longest);
  std::string found = fixed2(stats->GetDouble("sBestLongestWordFind") / 1000);
  // Divided by 1000 and with the point replaced by a double quote, 12500 reads 12"50. If the C
  // locale writes another decimal sign, no point is found and the text stays as it is.
  if (std::size_t point = found.find('.'); point != std::string::npos) found[point] = '"';
  show(221, found);
  show(224, C::CSFD2(stats->GetDouble("sBestRating")));
  // The ratio is cut, not rounded: 87.9 gives 87%.
  show(229, C::CSFD(static_cast<long>(std::trunc(stats->GetDouble("sBonusRatio")))) + "%");
  show(235, user->getRegistered());

  AssignRatingPosition();
  if (experienceBar)
    experienceBar->addPercent(static_cast<float>(G::getExperiencePercentageForLevel(user->XP)));
  AssignGameModes();
  AssignWordLetterCounts();
  AssignPlayed();
}

void viScoreCardMain::AssignRatingPosition() {
  if (!marker || !ratingBar) return;
  // No clamping: ratings off the scale put the marker beyond the bar's ends.
  const double rating = std::strtod(QenJRUserInfo::getLastData()->rating.c_str(), nullptr);
  // Maps 500 to 2500 onto the bar's width, then steps back half the marker's width. With a bar 400
  // wide at x 50 and a marker 20 wide, rating 1500 gives 0.5 * 400 + 50 - 10 = 240. A rating text
  // that is not a number reads as 0 and lands left of the bar, at -60 here.
  const double x = (rating - kRatingLow) / kRatingSpan * ratingBar->getContentSize().width +
                   ratingBar->getPosition().x - marker->getContentSize().width / 2;
  marker->setPosition({static_cast<float>(x), marker->getPosition().y});
}

void viScoreCardMain::AssignGameModes() {
  ScoreCard* stats = card();
  const double total = stats->GetDouble("sTotal");
  for (std::size_t i = 0; i < modeBars.size(); ++i) {
    const double count = stats->GetDouble(kModeKeys[i]);
    // With no matches played each share is 0, which avoids dividing by zero.
    const double share = total != 0 ? count / total * 100 : 0;
    char text[32];
    // The label cuts the share to a whole number while the bar gets the fraction: 1 match of 3
    // shows 33 beside a bar at 33.33. The four labels can therefore add up to less than 100.
    std::snprintf(text, sizeof text, "%d", static_cast<int>(share));
    show(kFirstShareLabel + static_cast<int>(i), text);
    if (modeBars[i]) modeBars[i]->addPercent(static_cast<float>(share));
  }
}

void viScoreCardMain::AssignWordLetterCounts() {
  ScoreCard* stats = card();
  const double all = stats->GetDouble("sLetter");
  for (int letters = 10; letters >= 3; --letters) {
    const std::string key = kLetterKeys[letters - 3];
    const double count = stats->GetDouble(key);
    show(letterLabelTag(letters), whole(key));
    // The bar shows this length's part of all found words, so 50 of 200 fills 25 percent. A total
    // of 0 leaves it at 0.
    if (auto& bar = letterBars[static_cast<std::size_t>(letters - 3)])
      bar->addPercent(static_cast<float>(all != 0 ? count / all * 100 : 0));
  }
  const std::string total = whole("sLetter");
  show(260, C::Format(Localization::ReadString("scorecardlbl_lifetime-wordsfound").c_str(), total.c_str(),
                      nullptr));
}

void viScoreCardMain::AssignPlayed() {
  // The time is an estimate from the number of matches, at two minutes each, not a measured
  // duration.
  const double played = card()->GetDouble("sTotal") * kMinutesPerMatch;
  days = static_cast<int>(played / 1440);
  // Each step takes off the larger units already counted. 1000 matches are 2000 minutes: 1 day
  // leaves 560, which is 9 hours and 20 minutes.
  hours = static_cast<int>((played - days * 1440.0) / 60);
  minutes = static_cast<int>(played - days * 1440.0 - hours * 60.0);
  show(236, Localization::ReadString("scorecardlbl_lifetime-totalplayed"));
  const std::string d = C::CSFI(days) + " " + Localization::ReadString("scorecardlbl_day");
  const std::string h = C::CSFI(hours) + " " + Localization::ReadString("scorecardlbl_hour");
  const std::string n = C::CSFI(minutes) + " " + Localization::ReadString("scorecardlbl_minute");
  // Leading units that are 0 are dropped, but those after a shown unit stay: exactly one day still
  // names 0 hours and 0 minutes, and less than an hour shows the minutes alone.
  show(kPlayTimeTag, days != 0 ? d + " " + h + " " + n : hours != 0 ? h + " " + n : n);
}
