#pragma once

#include "engine/TableView.h"
#include "match/Word.h"
#include "ui/DesignerView.h"

class QenUIButton;
class QenUILabel;

// One row of the end-of-match word table (layout panel_result_words_animation): the word,
// its points, its category colour and its stars; selected, it may offer the dictionary.
class viGameResultTableCell : public engine::TableViewCell, public tavlo2::DesignerView {
 public:
  static constexpr int kFaceTag = 100;
  static constexpr int kColourTag = 100;
  static constexpr int kPointsTag = 200;
  static constexpr int kWordTag = 201;
  static constexpr int kStarsTag = 202;
  static constexpr int kDictionaryTag = 700;
  static constexpr float kRowStep = 1.0f / 40.0f;  // the stagger between rows
  static constexpr float kIntroShift = 20.0f;

  // Row states: not found with stars, not found, found with stars, found; + 4 selected;
  // + 8 selected with the dictionary at hand.
  enum : int {
    kNotFoundStars = 1,
    kNotFound = 2,
    kFoundStars = 3,
    kFound = 4,
    kSelected = 4,
    kDictionary = 8
  };

  static const tavlo2::LayoutContract& contract();
  static engine::RefPtr<viGameResultTableCell> create();

  void Create(bool visible);
  void Update(Word* word, int index);
  void SetSelected(bool selected);
  void IntroAnimationTimer(int index);
  void OutroAnimationTimer(int index);
  void btnDictionartCallback();
  void AnimationHandler() override;

  // Whether a definition request is open (one at a time, until its pop-up closes).
  static bool& hasDictRequest();

  int rowIndex = 0;
  engine::RefPtr<Word> word;
  int cellState = 0;
  QenUILabel* pointsLabel = nullptr;
  QenUILabel* wordLabel = nullptr;
  QenUILabel* starsLabel = nullptr;
  QenUIButton* dictionaryButton = nullptr;
  engine::Node* stateNode = nullptr;
  engine::Node* colourNode = nullptr;

 protected:
  viGameResultTableCell() = default;

 private:
  static bool dictionaryAtHand();
  engine::Node* root = nullptr;
};
