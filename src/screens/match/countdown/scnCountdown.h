#pragma once

#include <string>

#include "engine/Scene.h"
#include "ui/QenUIViewController.h"

class QenNJRequestManager;
class QenUIButton;
class QenUILabel;
class viCountdownPanelDefinition;
class viCountdownTimer;

// The wait for the server's next window: how long the player may still join the running
// one (or how long it still runs), the chosen mode or a word tip, and the start of the
// game screen when a new window begins or the player joins. Its scene and controller are
// cached; each visit is marked to replay its entry timeline.
class scnCountdown : public QenUIViewController {
 public:
  static constexpr int kStartTag = 701;
  static constexpr int kBackTag = 702;
  static constexpr int kOrnamentTag = 101;
  static constexpr int kTimerTag = 102;
  static constexpr int kReadyTag = 200;
  static constexpr int kSecondsLeftTag = 201;
  static constexpr int kPanelTag = 500;
  static constexpr int kStartCaptionTag = 200;
  static constexpr float kTimerInterval = 0.1f;
  static constexpr float kStartButtonDelay = 0.1f;
  static constexpr double kWindow = 120;
  // Above this many seconds left a window has only just begun.
  static constexpr double kWindowStart = 118;
  // The join display's scale.
  static constexpr double kJoinScale = 95;
  static constexpr int kTimerPulseKind = 1;
  // A word tip rather than the mode once the player has played more matches of it.
  static constexpr double kMatchesBeforeTips = 5;
  static constexpr const char* kTimerJobKey = "TimerJob";

  static engine::RefPtr<engine::Scene> scene();
  static scnCountdown* cachedController();
  static const tavlo2::LayoutContract& contract();

  void FirstInit() override;
  void SetData() override;
  void AnimationHandler() override;
  void onExit() override;

  // The start button: the match begins.
  void StartGame();
  // The back button (or a failed request): back to the mode screen.
  void Leave();

  bool isJoinable() const { return joinable; }
  bool isIntroDone() const { return introDone; }
  bool isRequestPending() const { return requestPending; }
  bool isStarted() const { return started; }
  // The mode panel's opening of this visit ("introClassic" ... "introDefinition"), or "".
  const std::string& getOpening() const { return opening; }
  QenUIButton* getStartButton() const { return start; }
  QenUIButton* getBackButton() const { return back; }
  viCountdownTimer* getTimer() const { return timer.get(); }
  viCountdownPanelDefinition* getPanel() const { return panel.get(); }

 protected:
  scnCountdown() = default;
  ~scnCountdown() override;

 private:
  void TimerJob(float);
  void StartButtonOpening(float);
  void JoinStage(double x);
  void InProgressStage();
  void JoinDisplay(double x);
  void WaitDisplay(double x);
  void runIntroAnimationForGameType();
  void RequestGameInfo();
  void RequestGameInfoSucceeded();
  void RequestGameInfoFailed();
  // The start button's and the mode panel's outros, after the ornament's.
  void RunOutros();
  // A fresh timer in the look of the mode of this visit.
  void BuildTimer();
  void setStartCaption(const char* key);

  QenUIButton* start = nullptr;
  QenUIButton* back = nullptr;
  QenUILabel* ready = nullptr;
  QenUILabel* secondsLeft = nullptr;
  engine::Node* ornament = nullptr;
  engine::RefPtr<viCountdownTimer> timer;
  int timerMode = 0;
  engine::RefPtr<viCountdownPanelDefinition> panel;
  std::string opening;

  bool joinable = false;
  bool introDone = false;
  bool requestPending = false;
  bool started = false;
  bool leaving = false;
  // The start button was last shown enabled for joining: its outro is "outro", else
  // "disabledoutro".
  bool startShownEnabled = false;
  QenNJRequestManager* pendingRequest = nullptr;
};
