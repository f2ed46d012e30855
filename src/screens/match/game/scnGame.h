#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/Scene.h"
#include "screens/match/panels/GamePanels.h"
#include "ui/QenUIVCWithHeader.h"

class Word;
class viGamePanelMission;

// The game screen (screen 8, layout "06_game"): matches one after another on the server's
// 120-second windows (or, in training, on the device clock). Its timer jobs turn the seconds
// left into "state-changed" codes that the panels follow; it submits the result, fetches
// everybody's results with the next window's game info, and either shows the results screen
// or goes straight on to the next match. Its scene and controller are built once and kept.
class scnGame : public QenUIVCWithHeader {
 public:
  static constexpr const char* kTimerJob = "TimerJob";
  static constexpr const char* kSurvivalTimerJob = "SurvivalTimerJob";
  static constexpr const char* kPunishEnabled = "PunishEnabled";
  static constexpr const char* kPaintWord = "PaintWord";
  static constexpr const char* kPushResult = "PushResult";
  static constexpr const char* kUnsubmittedGame = "unsubmittedGame";
  static constexpr float kTick = 0.1f;
  static constexpr float kPunishAfter = 15;
  // Seconds since the screen began waiting: results seen before kShowBefore are shown,
  // those seen from kTooLate on (or at exactly kShowBefore) are skipped.
  static constexpr double kShowBefore = 7;
  static constexpr double kTooLate = 13;
  static constexpr double kSlowAfter = 5;

  // What PushResult does with results that have arrived, e seconds into the wait.
  enum class ResultTiming { Show, WaitAgain, Skip };
  static ResultTiming resultTiming(double e);

  static engine::RefPtr<engine::Scene> scene();
  static scnGame* cachedController();
  static const tavlo2::LayoutContract& contract();

  void FirstInit() override;
  void setLocalization();
  void SetData() override;
  void onEnter() override;
  void onExit() override;
  void AnimationHandler() override;
  // What the header's exit button does.
  void btnExxClick() override;

  void TimerJob(float dt);
  void SurvivalTimerJob(float dt);
  void StateHandler(int code);

  void CreateSubmit();
  void SubmitFail();
  void GetResult();
  void GetResultFinished();
  void GetResultFailed();
  void GetResult1();
  void GetResultFinished1();
  void GetResultFailed1();
  void ResultFirst();
  void PushResult();
  void LoaderCanceled();
  void ErrorExit();
  void PunishEnabled();

  void TableOutro(int flag);
  void ShowBonusAnimation(const Word* word);
  void TempGemChange();
  void UnPaintWord();
  void PaintWord();
  void EnableBoard();
  void callResultTable();

  const GamePanels& getPanels() const { return panels; }
  viGamePanelMission* getMission() const { return mission.get(); }
  int getLastStateCode() const { return lastStateCode; }
  bool getResultsArrived() const { return resultsArrived; }
  bool isLeavingForResults() const { return leavingForResults; }
  bool isFirstEnter() const { return firstEnter; }

 protected:
  scnGame() = default;
  ~scnGame() override;

 private:
  bool survivalMode() const;
  bool online() const;
  // The data tracker's part of both timer jobs.
  void DataJob(double x);
  // The play-phase refresh of the timer: (x - 120 + P, P, kind), with s in Survival mode.
  void refreshPlay(double x, int kind);
  void refreshGrace(double x, int kind);
  void startTimerJob();
  // The next match without the results screen: a new match, the trackers reset, the
  // timer job started.
  void nextMatchWithoutResults();
  void returnToRoot();
  void listenForLoaderCancel();
  void stopListeningForLoaderCancel();

  GamePanels panels;
  engine::RefPtr<viGamePanelMission> mission;
  int lastStateCode = 0;
  bool resultsArrived = false;
  bool resultsFailed = false;  // both fetches of this window failed
  double resultRequestTime = 0;
  double resultWaitStart = 0;
  bool resultFirstPending = false;
  bool leavingForResults = false;
  bool listeningForCancel = false;
  bool missingResultsLogged = false;
  bool turnedBack = false;  // the last entry went straight back to the main menu
};
