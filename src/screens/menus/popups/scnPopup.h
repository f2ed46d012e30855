#pragma once

#include <array>
#include <string>

#include "engine/Ref.h"
#include "engine/Scene.h"
#include "screens/menus/popups/PopUpLayer.h"

class QenUIButton;
class QenUILabel;

// The content of the level-up pop-up (the layout's child 100): the level badge, a title, a
// text, up to two rows naming what the new level brings, and an ornament behind the badge.
// A level that gives gems has them credited at the server once the rows are shown.
class viPopup : public engine::Ref, public tavlo2::DesignerView {
 public:
  static constexpr int kExitTag = 700;
  static constexpr int kBadgeTag = 100;
  static constexpr int kBadgeLabelTag = 200;
  static constexpr int kTitleTag = 200;
  static constexpr int kTextTag = 201;
  static constexpr int kFirstRowTag = 101;
  static constexpr int kRowCount = 2;
  static constexpr int kRowLabelTag = 200;
  // Of a row: the icons of a gift of gems and of any other benefit.
  static constexpr int kRowStarTag = 100;
  static constexpr int kRowGemTag = 101;
  static constexpr int kOrnamentTag = 105;

  // Paths below the content node.
  static const tavlo2::LayoutContract& contract();
  static engine::RefPtr<viPopup> createWithNode(engine::Node* node);

  void setLevel(int level);
  int getLevel() const { return level; }
  // Off for a preview, which shows a level's gift without paying it.
  void setCreditsGems(bool credits) { creditsGems = credits; }
  // The new level's benefits, at most two, in ascending benefit type; once.
  void showBenefits();
  QenUIButton* getExitButton() const { return exitButton; }

  // The gift of gems of the level (ValuableSave, product 10003, tag 26).
  void AddGem(int gems);
  void AddGemFailed();

 protected:
  viPopup() = default;

 private:
  void build(engine::Node* node);

  int level = 0;
  bool benefitsShown = false;
  bool creditsGems = true;
  QenUIButton* exitButton = nullptr;
  QenUILabel* badge = nullptr;
  std::array<engine::Node*, kRowCount> rows{};
};

// The level-up pop-up: floats like the information pop-up (one of the two at a time).
class scnPopup : public PopUpLayer {
 public:
  static constexpr int kContentTag = 100;
  static constexpr int kLayerTag = 3002;

  static engine::RefPtr<scnPopup> CreatePopUp();
  // Shows the layer above the running scene for level, replacing the floating pop-up.
  void ShowLevel(int level);
  // A scene showing the pop-up for the player's level (the registry's preview).
  static engine::RefPtr<engine::Scene> scene();
  static const tavlo2::LayoutContract& contract();

  bool isFloating() const override { return true; }
  viPopup* getContent() const { return content.get(); }

 protected:
  scnPopup() = default;
  void introDone() override;
  void outroDone() override;

 private:
  void exitClicked();

  engine::RefPtr<viPopup> content;
};
