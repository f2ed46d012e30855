#pragma once

#include "engine/Ref.h"
#include "engine/Scene.h"
#include "screens/menus/popups/PopUpLayer.h"

class QenUIButton;
class QenUILabel;

// The content of the rate-us offer (the layout's child 100): its title, the text naming
// the reward, the rate button and the close button.
class viRateUsPopUp : public engine::Ref, public tavlo2::DesignerView {
 public:
  static constexpr int kExitTag = 700;
  static constexpr int kRateTag = 701;
  static constexpr int kTitleTag = 200;
  static constexpr int kTextTag = 201;

  static const tavlo2::LayoutContract& contract();
  static engine::RefPtr<viRateUsPopUp> createWithNode(engine::Node* node, int reward);

  QenUIButton* getExitButton() const { return exitButton; }
  QenUIButton* getRateButton() const { return rateButton; }

 protected:
  viRateUsPopUp() = default;

 private:
  void build(engine::Node* node, int reward);

  QenUIButton* exitButton = nullptr;
  QenUIButton* rateButton = nullptr;
};

// The offer to rate the game for a gift of gems, made once per installation to a player
// whose level has the rating benefit.
class scnRateUs : public PopUpLayer {
 public:
  static constexpr int kContentTag = 100;
  static constexpr int kLayerTag = 3003;

  // Shows the offer above the running scene when it is due; true when it was shown.
  static bool CheckRateUs();
  static engine::RefPtr<scnRateUs> create();
  // A scene showing the offer (the registry's preview), without marking it shown.
  static engine::RefPtr<engine::Scene> scene();
  static const tavlo2::LayoutContract& contract();

  viRateUsPopUp* getContent() const { return content.get(); }
  int getReward() const { return reward; }

  // The reward's save (ValuableSave, product 10002, tag 23).
  void btnRateClicked();
  void rateSaved();
  void rateFailed();

 protected:
  scnRateUs() = default;

 private:
  int reward = 0;
  bool rating = false;
  engine::RefPtr<viRateUsPopUp> content;
};
