#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/Scene.h"
#include "ui/QenUIViewController.h"

// The start-up screen: the logo of the current language animates in while the first
// exchange with the server runs; when both the logo's "up" and the exchange are over it
// opens the main menu, or the sign-in screen while the player has no game-service id. On
// the first run it hands over to the language choice, or, in a build with a fixed
// language, fetches everything for that language itself.
class scnDefault : public QenUIViewController {
 public:
  static constexpr int kLogoHolderTag = 102;

  static engine::RefPtr<engine::Scene> scene() { return sceneWith<scnDefault>(); }
  static const tavlo2::LayoutContract& contract();

  // The main menu when "gcID" is set, else the sign-in screen (null when that screen is not
  // registered).
  static engine::RefPtr<engine::Scene> nextScene();

  void FirstInit() override;
  void AnimationHandler() override;

  bool isAnimationDone() const { return animationDone; }
  bool isDataDone() const { return dataDone; }
  engine::Node* getLogo() const { return logo; }

 protected:
  scnDefault() = default;

  // The first frame's decision: the start-up exchange, the language choice or the fetch of
  // the fixed language.
  void start();
  void RequestData();
  void dataLoaded();
  void dataFailed();
  void exchangeEnded();
  void leave();

  // A build with a fixed language.
  void startChecked();
  void sendFixedLanguageFetch();
  void fixedLanguageLoaded();
  void fixedLanguageFailed();

  bool animationDone = false;
  bool dataDone = false;
  // The fixed-language fetch failed and its pop-up is shown: closing it tries again.
  bool retryOnInfoExit = false;
  engine::Node* logo = nullptr;
};
