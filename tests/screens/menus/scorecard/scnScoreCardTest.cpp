// The score card on the screen bench: the fresh card (also with no card at all, shown and
// written nowhere), the best moments, mode shares with their bars, word lengths, the play
// time at two minutes a match, the unclamped rating marker and scrolling to the sheet's end.
#include "screens/menus/scorecard/scnScoreCard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HState.h"
#include "engine/SettingsStore.h"
#include "protocol/QenNJResponseManager.h"
#include "protocol/RequestSenders.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "screens/menus/scorecard/viScoreCardMain.h"
#include "tests/support/ScreenBench.h"
#include "ui/QenUILabel.h"
#include "ui/TimelineAccess.h"
#include "ui/events/GameCodes.h"

namespace {

using testing::Contains;
using testing_support::Network;
using testing_support::ScreenBench;
using testing_support::TagPath;

const TagPath kLayout = {QenUIViewController::kControllerTag, QenUIViewController::kLayoutTag};

// The English server's texts and levels, then the player's record with `card` (the members
// after "scoreCard", or none).
void startUp(ScreenBench& bench, const std::string& card, const std::string& rating = "1500") {
  // As an ASSERT returns only from this helper, a server that does not settle leaves the test
  // running without the player's record.
  protocol::sendCommands(protocol::senders::scnDefault::startChecked);
  ASSERT_TRUE(bench.settle());
  std::string user = R"({"UserInfo":{"nick":"ada","rating":")" + rating +
                     R"(","XP":1400,"registered":"2024-03-05 10:00:00","gems":12,"stars":3)";
  // An empty `card` leaves the member out altogether, while a single space sends "scoreCard":{ },
  // a card without any keys. The fresh cases depend on this difference.
  if (!card.empty()) user += R"(,"scoreCard":{)" + card + "}";
  QenNJResponseManager::ParseData(user + "}}");
}

scnScoreCard* showCard(ScreenBench& bench) {
  auto* screen = bench.show<scnScoreCard>();
  EXPECT_TRUE(bench.untilTimelineCompleted("intro", kLayout));
  return screen;
}

// A missing label gives "(none)" and not an empty string, because some labels, such as 220 on a
// fresh card, are expected to be empty.
std::string text(scnScoreCard* screen, int tag) {
  QenUILabel* label = screen->getMainPanel()->getLabel(tag);
  return label ? label->getString() : "(none)";
}

engine::Node* sheetNode(scnScoreCard* screen, int tag) { return screen->getMainPanel()->find({tag}); }

// Gives the length of the fill along the bar's direction: width for a lying bar, height for an
// upright one. A missing bar or fill gives -1, which no expected length equals.
float fillOf(scnScoreCard* screen, int barTag, bool horizontal) {
  engine::Node* bar = sheetNode(screen, barTag);
  engine::Node* fill = bar ? bar->getChildByTag(QenUISimpleLoader::kFillTag) : nullptr;
  if (!fill) return -1;
  return horizontal ? fill->getContentSize().width : fill->getContentSize().height;
}
// The full length that a fill's share is measured against. The bar must be on the sheet, since the
// node is used without a check.
float lengthOf(scnScoreCard* screen, int barTag, bool horizontal) {
  engine::Node* bar = sheetNode(screen, barTag);
  return horizontal ? bar->getContentSize().width : bar->getContentSize().height;
}

struct FreshCase {
  const char* name;
  const char* card;  // "" sends no score card
};
void PrintTo(const FreshCase& c, std::ostream* out) { *out << c.name; }

// Carries nothing of its own; it only ties the cases to the tests written with TEST_P.
class scnScoreCardFresh : public testing::TestWithParam<FreshCase> {};

TEST_P(scnScoreCardFresh, ShowsNoughtsEverywhereAndAPlayTimeOfNoughtMinutes) {
  ScreenBench bench({.network = Network::Server});
  startUp(bench, GetParam().card);
  scnScoreCard* screen = showCard(bench);
  ASSERT_NE(screen, nullptr);
  for (int tag :
       {206, 207, 208, 227, 228, 238, 239, 243, 244, 245, 246, 252, 253, 254, 255, 256, 257, 258, 259})
    EXPECT_EQ(text(screen, tag), "0") << tag;
  EXPECT_EQ(text(screen, 214), "0 OF 0");
  EXPECT_EQ(text(screen, 217), "0.00") << "no best score yet is no division";
  EXPECT_EQ(text(screen, 220), "");
  EXPECT_EQ(text(screen, 221), "0\"00");
  EXPECT_EQ(text(screen, 224), "0");
  EXPECT_EQ(text(screen, 229), "0%");
  EXPECT_EQ(text(screen, 234), "0 M") << "0, a space and the minute text";
  EXPECT_EQ(text(screen, 260), "0 WORDS");
  // An empty bar still has a fill of 6, not 0. Bars 102 to 105 stand upright and are measured by
  // height; 106 to 113 lie and are measured by width.
  for (int tag = 102; tag <= 105; ++tag)
    EXPECT_FLOAT_EQ(fillOf(screen, tag, false), 6) << "empty bar " << tag;
  for (int tag = 106; tag <= 113; ++tag) EXPECT_FLOAT_EQ(fillOf(screen, tag, true), 6) << "empty bar " << tag;
  // With no matches and no words each share would be 0 / 0, which prints as "nan" if it is worked
  // out without a check for zero.
  for (const std::string& shown : bench.visibleTexts())
    EXPECT_EQ(shown.find("nan"), std::string::npos) << shown;
  EXPECT_EQ(screen->getMainPanel()->getDays(), 0);
  EXPECT_EQ(screen->getMainPanel()->getMinutes(), 0);
  QenJRUserInfo* user = QenJRUserInfo::getLastData();
  // The two cases look the same on screen but leave different data behind. Without a card the
  // player's record still has none afterwards; an empty card has gained the keys that were read,
  // with 0 as their value.
  if (std::string(GetParam().card).empty()) {
    EXPECT_EQ(user->getScoreCard(), nullptr) << "the fresh card is written nowhere";
  } else {
    ASSERT_NE(user->getScoreCard(), nullptr);
    EXPECT_NE(user->getScoreCard()->GetScoreCardString().find("\"sBestScoreMaxScore\":0"), std::string::npos)
        << "reading a key adds it to the card";
  }
  bench.screenshot("fresh-top");
  // The largest offset is the end of the sheet, where the word total stands; the short step lets
  // the view take up its new position before the texts are read.
  screen->getScrollView()->setContentOffset(screen->getScrollView()->maxContainerOffset());
  bench.step(0.1);
  EXPECT_THAT(bench.visibleTexts(), Contains("0 WORDS"));
  bench.screenshot("fresh-bottom");
}

INSTANTIATE_TEST_SUITE_P(Cards, scnScoreCardFresh,
                         testing::Values(FreshCase{"NoCard", ""}, FreshCase{"EmptyCard", " "}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PlayCase {
  const char* name;
  int matches;
  int days, hours, minutes;
  const char* shown;
};
void PrintTo(const PlayCase& c, std::ostream* out) { *out << c.name; }

class scnScoreCardPlayTime : public testing::TestWithParam<PlayCase> {};

TEST_P(scnScoreCardPlayTime, CountsTwoMinutesAMatchInDaysHoursAndMinutes) {
  ScreenBench bench({.network = Network::Server});
  // Only the number of matches is sent, so the play time has to come from it alone and not from a
  // stored time.
  startUp(bench, "\"sTotal\":" + std::to_string(GetParam().matches));
  scnScoreCard* screen = showCard(bench);
  EXPECT_EQ(screen->getMainPanel()->getDays(), GetParam().days);
  EXPECT_EQ(screen->getMainPanel()->getHours(), GetParam().hours);
  EXPECT_EQ(screen->getMainPanel()->getMinutes(), GetParam().minutes);
  EXPECT_EQ(text(screen, viScoreCardMain::kPlayTimeTag), GetParam().shown);
  EXPECT_EQ(text(screen, 238), std::to_string(GetParam().matches));
}

// A thousand matches are 2000 minutes: one day takes 1440, nine of the remaining 560 minutes'
// hours take 540, and 20 are left. Larger units that are zero are left out at the front, but the
// smaller ones stay: 30 matches give "1 H 0 M" and 720 give "1 D 0 H 0 M".
INSTANTIATE_TEST_SUITE_P(Matches, scnScoreCardPlayTime,
                         testing::Values(PlayCase{"One", 1, 0, 0, 2, "2 M"},
                                         PlayCase{"FortyFive", 45, 0, 1, 30, "1 H 30 M"},
                                         PlayCase{"Thirty", 30, 0, 1, 0, "1 H 0 M"},
                                         PlayCase{"SevenHundredTwenty", 720, 1, 0, 0, "1 D 0 H 0 M"},
                                         PlayCase{"AThousand", 1000, 1, 9, 20, "1 D 9 H 20 M"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MarkerCase {
  const char* name;
  const char* rating;
  double scale;  // where on the bar, in bar widths from its x
};
void PrintTo(const MarkerCase& c, std::ostream* out) { *out << c.name; }

class scnScoreCardMarker : public testing::TestWithParam<MarkerCase> {};

// The marker's x is the point on the bar less half the marker's own width, so its middle stands on
// the rating. The result is not held to the bar's ends: 300 and 2900 land outside it.
TEST_P(scnScoreCardMarker, StandsWhereTheRatingFallsOnTheScaleEvenOffIt) {
  ScreenBench bench({.network = Network::Server});
  startUp(bench, "", GetParam().rating);
  scnScoreCard* screen = showCard(bench);
  engine::Node* bar = sheetNode(screen, viScoreCardMain::kRatingBarTag);
  engine::Node* marker = sheetNode(screen, viScoreCardMain::kMarkerTag);
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(marker, nullptr);
  const double expected = bar->getPosition().x + GetParam().scale * bar->getContentSize().width -
                          marker->getContentSize().width / 2;
  EXPECT_NEAR(marker->getPosition().x, expected, 0.01);
  auto* value = dynamic_cast<QenUILabel*>(marker->getChildByTag(viScoreCardMain::kMarkerLabelTag));
  ASSERT_NE(value, nullptr);
  // The label shows the rating as the server sent it, also when the marker is off the scale.
  EXPECT_EQ(value->getString(), GetParam().rating);
}

// The scale runs from 500 to 2500, so the place is (rating - 500) / 2000: 1500 gives 0.5, 300
// gives -0.1 and 2900 gives 1.2.
INSTANTIATE_TEST_SUITE_P(Ratings, scnScoreCardMarker,
                         testing::Values(MarkerCase{"Middle", "1500", 0.5},
                                         MarkerCase{"BelowTheScale", "300", -0.1},
                                         MarkerCase{"ScaleStart", "500", 0},
                                         MarkerCase{"AboveTheScale", "2900", 1.2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks the same rule without the formula: the middle of the marker, its x plus half its width,
// has to lie before the start of the bar.
TEST(scnScoreCardMarker, ARatingOf300StandsLeftOfTheBar) {
  ScreenBench bench({.network = Network::Server});
  startUp(bench, "", "300");
  scnScoreCard* screen = showCard(bench);
  engine::Node* marker = sheetNode(screen, viScoreCardMain::kMarkerTag);
  EXPECT_LT(marker->getPosition().x + marker->getContentSize().width / 2,
            sheetNode(screen, viScoreCardMain::kRatingBarTag)->getPosition().x);
}

// Only the members, without the outer braces, which startUp adds. The numbers agree with each
// other: the four modes add up to the 1000 matches and the eight word lengths to the 10000 words,
// so the shares below come out as plain fractions. The keys must keep their spelling,
// "sComplatePercent" included.
const char* kFullCard =
    R"("sTotal":1000,"sClassic":339,"sRational":300,"sIdealist":211,"sSurvival":150,"sXpTotal":98000,)"
    R"("sComplatePercent":98.6,"sRankFirst":12,"sRankFirstTen":140,"sRankFirstTenPercent":260,)"
    R"("sBestRank":3,"sBestRankPlayer":250,"sBestRankTime":"2024-05-01","sBestScore":125,)"
    R"("sBestScoreMaxScore":200,"sBestScoreTime":"2024-06-02","sBestRating":1834.5,)"
    R"("sBestRatingTime":"2024-07-03","sBestLongestWord":"STRANGER","sBestLongestWordFind":8250,)"
    R"("sBestLongestWordTime":"2024-08-04","sBonusAttempt":80,"sBonusSuccess":36,"sBonusRatio":45.7,)"
    R"("sBonusStars":72,"sGemEarned":9,"s3Letter":4000,"s4Letter":3000,"s5Letter":2000,"s6Letter":600,)"
    R"("s7Letter":250,"s8Letter":100,"s9Letter":40,"s10Letter":10,"sLetter":10000)";

TEST(scnScoreCard, AFullCardShowsItsBestMomentsSharesAndWordLengths) {
  ScreenBench bench({.network = Network::Server});
  startUp(bench, kFullCard);
  scnScoreCard* screen = showCard(bench);
  // The nick is sent as "ada" and shown in capitals.
  EXPECT_EQ(text(screen, 200), "ADA");
  EXPECT_EQ(text(screen, 206), "12");
  EXPECT_EQ(text(screen, 207), "140");
  EXPECT_EQ(text(screen, 208), "260");
  EXPECT_EQ(text(screen, 214), "3 OF 250");
  EXPECT_EQ(text(screen, 215), "2024-05-01");
  // The best score as a percentage of the highest possible one: 125 of 200 is 62.50, with two
  // decimals.
  EXPECT_EQ(text(screen, 217), "62.50");
  EXPECT_EQ(text(screen, 220), "STRANGER");
  EXPECT_EQ(text(screen, 221), "8\"25") << "8250 ms: seconds, a double quote, hundredths";
  EXPECT_EQ(text(screen, 224), "1834.5");
  // Percentages sent with decimals are cut, not rounded: 45.7 becomes 45 here, and 98.6 becomes 98
  // in label 239.
  EXPECT_EQ(text(screen, 229), "45%");
  // Only the day of the registration is shown; the time that was sent after it is dropped.
  EXPECT_EQ(text(screen, 235), "2024-03-05");
  EXPECT_EQ(text(screen, 239), "98");
  EXPECT_EQ(text(screen, 260), "10000 WORDS");
  // Classic 33.9 %: the label cuts, the bar does not.
  EXPECT_EQ(text(screen, 243), "33");
  // 339 of 1000 matches fill 33.9 % of the bar's height, so the bar must be worked out from the
  // uncut share and not from the label's 33.
  EXPECT_FLOAT_EQ(fillOf(screen, 102, false), lengthOf(screen, 102, false) * 33.9f / 100);
  EXPECT_EQ(text(screen, 244), "30");
  EXPECT_EQ(text(screen, 245), "21");
  EXPECT_EQ(text(screen, 246), "15");
  // Word lengths: 3 letters are 40 % of all found words.
  EXPECT_EQ(text(screen, viScoreCardMain::letterLabelTag(3)), "4000");
  EXPECT_EQ(text(screen, viScoreCardMain::letterLabelTag(10)), "10");
  // 4000 of 10000 words, so the fill is 0.4 of the bar's width. The share is taken of all words,
  // not of the most frequent length.
  EXPECT_FLOAT_EQ(fillOf(screen, viScoreCardMain::letterBarTag(3), true),
                  lengthOf(screen, viScoreCardMain::letterBarTag(3), true) * 0.4f);
  EXPECT_THAT(bench.visibleTexts(), testing::IsSupersetOf({"SCORE CARD", "ADA", "TOP RANKINGS"}));
  bench.screenshot("full-top");
}

TEST(scnScoreCard, ScrollingShowsTheBottomOfTheSheet) {
  ScreenBench bench({.network = Network::Server});
  startUp(bench, kFullCard);
  scnScoreCard* screen = showCard(bench);
  engine::ScrollView* view = screen->getScrollView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getTag(), scnScoreCard::kScrollTag);
  // What is seen is the area's size; what scrolls is the whole sheet.
  EXPECT_EQ(view->getViewSize(), bench.find({8, 1982, scnScoreCard::kAreaTag})->getContentSize());
  EXPECT_EQ(view->getContainerSize(), screen->getMainPanel()->getNode()->getContentSize());
  // Unless the sheet is higher than the area there is nothing to scroll, and the drags below would
  // prove nothing.
  EXPECT_GT(view->getContainerSize().height, view->getViewSize().height);
  // The smallest vertical offset is the top of the sheet and the largest its end, so scrolling
  // down raises the offset.
  EXPECT_FLOAT_EQ(view->getContentOffset().y, view->minContainerOffset().y) << "it opens at the top";
  EXPECT_THAT(bench.visibleTexts(), testing::Not(Contains("10000 WORDS")));
  // At most six drags, fewer if the end comes sooner. The limit keeps a view that does not move
  // from looping forever; the check after the loop then fails.
  for (int i = 0; i < 6 && view->getContentOffset().y < view->maxContainerOffset().y; ++i) {
    // Dragging from the scroll area up to the header pulls the sheet upwards. The wait after it
    // lets the movement come to rest before the offset is compared.
    bench.drag({{8, 1982, scnScoreCard::kAreaTag}, {8, 1982, QenUIVCWithHeader::kHeaderTag}});
    bench.step(1.5);
  }
  EXPECT_FLOAT_EQ(view->getContentOffset().y, view->maxContainerOffset().y);
  EXPECT_THAT(bench.visibleTexts(), Contains("10000 WORDS"));
  // The nick stands at the top of the sheet, so its absence shows that the top has really left the
  // view.
  EXPECT_THAT(bench.visibleTexts(), testing::Not(Contains("ADA")));
  bench.screenshot("full-bottom");
}

TEST(scnScoreCard, EachVisitIsANewWoodenScreenNamedToAnalytics) {
  ScreenBench bench({.network = Network::Server});
  startUp(bench, kFullCard);
  // Both scenes are built without being shown. As the count further down is still one, it is
  // showing the screen that reports it to analytics, not building it.
  EXPECT_NE(scnScoreCard::scene(), scnScoreCard::scene()) << "built anew for every visit";
  showCard(bench);
  EXPECT_TRUE(H::isWooden);
  EXPECT_EQ(H::activeScn, tavlo2::screenId::scnScoreCard);
  int named = 0;
  for (const auto& call : bench.host().callsOf("analyticsLog"))
    named += testing_support::textOf(call.arguments.at(0)) == "screen" &&
             testing_support::textOf(call.arguments.at(1)) == "Scorecard";
  EXPECT_EQ(named, 1);
  // The 12 gems and 3 stars come from the record in startUp.
  EXPECT_THAT(bench.visibleTexts(), testing::IsSupersetOf({"12", "3"})) << "the balances";
  EXPECT_EQ(tavlo2::timeline::lastCompleted(bench.find({8, 1982, scnScoreCard::kBalanceTag})), "nobuttun");
}

struct WordCase {
  const char* name;
  const char* language;
  const char* shown;
};
void PrintTo(const WordCase& c, std::ostream* out) { *out << c.name; }

class scnScoreCardLongestWord : public testing::TestWithParam<WordCase> {};

TEST_P(scnScoreCardLongestWord, IsComposedIntoHangulOnlyInKorean) {
  ScreenBench bench({.network = Network::Server});
  // Language name and index are both set before anything is loaded or shown, so the texts and the
  // card see the case's language from the start.
  engine::SettingsStore::instance().setString("hLanguage", GetParam().language);
  engine::SettingsStore::instance().setInt("hLanguageIndex",
                                           std::string(GetParam().language) == "KO" ? 22 : 10);
  // These are the Latin letters on the keys of a Korean keyboard. In Korean g, k, s join to 한 and
  // r, m, f to 글; in any other case here the six letters stay as they are.
  startUp(bench, R"("sBestLongestWord":"gksrmf")");
  scnScoreCard* screen = showCard(bench);
  EXPECT_EQ(text(screen, 220), GetParam().shown);
}

// The same stored word is used for both, so the difference in what is shown can come only from the
// language.
INSTANTIATE_TEST_SUITE_P(Languages, scnScoreCardLongestWord,
                         testing::Values(WordCase{"Korean", "KO", "한글"},
                                         WordCase{"English", "EN", "gksrmf"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
