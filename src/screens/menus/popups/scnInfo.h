#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "screens/menus/popups/PopUpLayer.h"

class QenUIButton;
class QenUILabel;

// The content of an information pop-up (the layout's child 500), filled for one message
// number: a title and a text, or for the dictionary the word and its meaning as the server
// gives it, in a scroll area the size of node 192.
class viProfileInfoPopUp : public engine::Ref, public tavlo2::DesignerView {
 public:
  static constexpr int kExitTag = 700;
  static constexpr int kWordTag = 200;
  static constexpr int kMeaningTag = 201;
  static constexpr int kTitleTag = 203;
  static constexpr int kTextTag = 204;
  static constexpr int kLoadingTag = 101;
  static constexpr int kSpinnerTag = 100;
  static constexpr int kMeaningAreaTag = 192;

  // Paths below the content node.
  static const tavlo2::LayoutContract& contract();
  static engine::RefPtr<viProfileInfoPopUp> createWithNode(engine::Node* node, int number);

  QenUIButton* getExitButton() const { return exitButton; }
  // The dictionary's scroll area; null for the other messages.
  engine::ScrollView* getMeaningArea() const { return meaningArea.get(); }
  QenUILabel* getMeaningLabel() const { return meaning; }
  // Lays the meaning out in the scroll area, growing the label until the text fits.
  void showMeaning(const std::string& text);

  // The word's meaning (command "WordInfo", tag 7).
  void wordInfoRequest();
  void wordInfoReceived();
  void wordInfoFailed();

 protected:
  viProfileInfoPopUp() = default;

 private:
  void build(engine::Node* node, int number);
  void showMessage(const char* titleKey, const std::string& text);
  void startDictionary();
  void hideLoading();

  QenUIButton* exitButton = nullptr;
  QenUILabel* word = nullptr;
  QenUILabel* meaning = nullptr;
  QenUILabel* title = nullptr;
  QenUILabel* text = nullptr;
  engine::Node* loading = nullptr;
  engine::RefPtr<engine::ScrollView> meaningArea;
};

// The information pop-up: one numbered message above the current screen. At most one
// information or level-up pop-up is shown at a time (QenUIHelper::PopUp); a new one takes
// the place of the previous. Emits "info-exit" once it has gone.
class scnInfo : public PopUpLayer {
 public:
  static constexpr int kContentTag = 500;
  // Its tag in the scene it is shown in.
  static constexpr int kLayerTag = 3001;

  // Shows message number above the running scene, replacing the floating pop-up.
  static scnInfo* ShowInfo(int number);
  static engine::RefPtr<scnInfo> create(int number);
  // A scene showing the network-error message (the registry's and the desktop's preview).
  static engine::RefPtr<engine::Scene> scene();
  static const tavlo2::LayoutContract& contract();

  bool isFloating() const override { return true; }
  int getNumber() const { return number; }
  viProfileInfoPopUp* getContent() const { return content.get(); }

 protected:
  scnInfo() = default;
  void outroDone() override;

 private:
  void exitClicked();

  int number = 0;
  engine::RefPtr<viProfileInfoPopUp> content;
};
