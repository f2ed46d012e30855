#pragma once

#include "engine/Ref.h"
#include "engine/Scene.h"
#include "ui/QenUIViewController.h"

class QenUIButton;
class QenUILabel;

// The sign-in screen, shown instead of the main menu while the player has no game-service
// id: the guest button goes on to the main menu; the game-service button is shown but not
// offered on this platform.
class scnLogin : public QenUIViewController {
 public:
  static constexpr int kHeaderTag = 200;
  static constexpr int kGuestTag = 703;
  static constexpr int kGameServiceTag = 701;
  static constexpr int kCaptionTag = 200;
  static constexpr int kDescriptionTag = 201;

  static engine::RefPtr<engine::Scene> scene() { return sceneWith<scnLogin>(); }
  static const tavlo2::LayoutContract& contract();

  void FirstInit() override;
  void SetData() override;

 protected:
  scnLogin() = default;

  QenUIButton* guestButton = nullptr;
  QenUIButton* gameServiceButton = nullptr;
  QenUILabel* header = nullptr;
};
