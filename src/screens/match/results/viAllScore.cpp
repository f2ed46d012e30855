/*
 * Writes a score into the labels of a ranking row and plays the timeline that gives the row its
 * look. The result type decides both: a rating is split over two labels, Survival fills an extra
 * one, and the others use the value label alone. Labels not used by the current type keep their
 * text, so the timeline has to match the type.
 */
#include "screens/match/results/viAllScore.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

#include "engine/Create.h"
#include "text/C.h"
#include "ui/QenUILabel.h"
#include "ui/events/GameCodes.h"

namespace rt = tavlo2::resultType;

const tavlo2::LayoutContract& viAllScore::contract() {
  static const tavlo2::LayoutContract score{
      "",
      {{kWholeTag}, {kDecimalsTag}, {kValueTag}, {kExtraTag}},
      {"rating", "ratingOld", "xp", "xpOld", "score", "scoreOld", "survival", "survivalOld"}};
  return score;
}

engine::RefPtr<viAllScore> viAllScore::createWithNode(engine::Node* node) {
  if (!node) return nullptr;
  engine::RefPtr<viAllScore> score = engine::createRef<viAllScore>();
  score->wrap(node, &contract(), "score");
  score->checkTimelines(node, contract(), {});
  score->whole_ = QenUILabel::LabelCreateWithNode(score->bind({kWholeTag}));
  score->decimals_ = QenUILabel::LabelCreateWithNode(score->bind({kDecimalsTag}));
  score->value_ = QenUILabel::LabelCreateWithNode(score->bind({kValueTag}));
  score->extra_ = QenUILabel::LabelCreateWithNode(score->bind({kExtraTag}));
  return score;
}

// Without a point the whole text is taken, and text without leading digits gives 0.
std::string viAllScore::ratingWhole(const std::string& rating) {
  const std::string digits = rating.substr(0, rating.find('.'));
  errno = 0;
  long whole = std::strtol(digits.c_str(), nullptr, 10);  // leading digits, as the server wrote them
  // An overflowing number is held at the limit. min() + 1 is the lowest value whose negation still
  // fits in a long.
  if (errno == ERANGE)
    whole = whole < 0 ? std::numeric_limits<long>::min() + 1 : std::numeric_limits<long>::max();
  return C::CSFDWithFormat(whole);
}

// Cuts after two digits and does not round: "3.987" gives "98", "12.5" gives "5", and a text
// without a point gives an empty string.
std::string viAllScore::ratingDecimals(const std::string& rating) {
  const std::size_t point = rating.find('.');
  if (point == std::string::npos) return "";
  return rating.substr(point + 1, 2);
}

void viAllScore::setLabel(const std::string& valueText, const std::string& extraText, int resultType,
                          bool old) {
  const char* look = "score";
  std::string shown = valueText;
  switch (resultType) {
    case rt::Rating:
      look = "rating";
      if (whole_) whole_->setString(ratingWhole(valueText));
      if (decimals_) decimals_->setString(ratingDecimals(valueText));
      break;
    case rt::XP:
    case rt::DailyXP:
    case rt::MonthlyXP:
      look = "xp";
      break;
    case rt::IdealistResult:
      // The "nothing found" text differs between old and current rows, so old picks the one to
      // compare with. A match is shown as a dash.
      if (valueText == (old ? kIdealistNothingOld : kIdealistNothing)) {
        shown.assign(1, '-');  // g++ 12 warns wrongly on assigning a literal here
      } else {
        // Idealist scores are times: the separator reads as seconds.
        for (char& c : shown)
          if (c == '.') c = '"';
      }
      break;
    case rt::SurvivalResult:
      look = "survival";
      if (extra_) extra_->setString(extraText);
      break;
    default:
      break;
  }
  if (resultType != rt::Rating && value_) value_->setString(shown);
  // The three XP kinds share "xp"; Idealist and types not listed above keep "score". With old set,
  // "xp" becomes "xpOld".
  runAnimation(old ? std::string(look) + "Old" : std::string(look));
}
