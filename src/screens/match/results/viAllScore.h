#pragma once

#include <string>

#include "engine/Node.h"
#include "ui/DesignerView.h"

class QenUILabel;

// The score of a ranking row: one look per list kind ("rating", "xp", "score", "survival",
// each with an "Old" form for players of an old version) and the labels it fills: the
// value (202), a rating's whole part (200) and decimals (201), and a Survival time (203).
class viAllScore : public engine::Node, public tavlo2::DesignerView {
 public:
  static constexpr int kWholeTag = 200;
  static constexpr int kDecimalsTag = 201;
  static constexpr int kValueTag = 202;
  static constexpr int kExtraTag = 203;
  // An Idealist score of nothing found, as the rows write it (and as old versions sent it).
  static constexpr const char* kIdealistNothing = "95.000";
  static constexpr const char* kIdealistNothingOld = "90.000";

  static const tavlo2::LayoutContract& contract();
  // Works over node where it stands; null for no node.
  static engine::RefPtr<viAllScore> createWithNode(engine::Node* node);

  void setLabel(const std::string& valueText, const std::string& extraText, int resultType, bool old);
  void setLabel(const std::string& valueText, const std::string& extraText, int resultType) {
    setLabel(valueText, extraText, resultType, false);
  }

  // A rating text split for its two labels: "1234.56" gives "1.234" and "56".
  static std::string ratingWhole(const std::string& rating);
  static std::string ratingDecimals(const std::string& rating);

  QenUILabel* getValue() const { return value_; }
  QenUILabel* getWhole() const { return whole_; }
  QenUILabel* getDecimals() const { return decimals_; }
  QenUILabel* getExtra() const { return extra_; }

 protected:
  viAllScore() = default;

 private:
  QenUILabel* value_ = nullptr;
  QenUILabel* whole_ = nullptr;
  QenUILabel* decimals_ = nullptr;
  QenUILabel* extra_ = nullptr;
};
