#pragma once

#include "engine/Ref.h"
#include "engine/Scene.h"
#include "screens/match/results/viPlayerPanel.h"
#include "screens/match/results/viResultPanelResult.h"
#include "screens/match/results/viResultPanelTable.h"
#include "ui/QenUIVCWithHeader.h"

// The results of an online match (screen 9, wooden), pushed by the game screen: the points
// and their share, the countdown to the next window, the player's own line and the ranking
// list by tab. It leaves by itself when the window is about to end; the game screen below
// then starts the next match. A friend list changed here is sent once, on leaving.
class scnResult : public QenUIVCWithHeader {
 public:
  static constexpr int kTableTag = 501;
  static constexpr int kResultPanelTag = 503;
  static constexpr int kPlayerPanelTag = 504;
  static constexpr int kNoFriendsTag = 100;
  static constexpr int kNoNetworkTag = 101;
  static constexpr int kNoteTitleTag = 200;
  static constexpr int kNoteTextTag = 201;
  static constexpr float kBonusDelay = 2;
  static constexpr float kTimerInterval = 0.1f;
  static constexpr double kOutroBefore = 0.5;  // seconds left in the window
  static constexpr const char* kSelectedTabKey = "result_selectedtab";
  static constexpr const char* kTimerJobKey = "TimerJob";
  static constexpr const char* kBonusJobKey = "ShowBonusAnimation";

  // The one results scene, built once and shown again on every visit.
  static engine::RefPtr<engine::Scene> scene();
  static const tavlo2::LayoutContract& contract();

  void FirstInit() override;
  void setLocalization();
  void SetData() override;
  void onEnter() override;
  void onExit() override;
  void AnimationHandler() override;
  void tableButtonsClick(int tab);
  void TimerJob(float dt);
  void Exit();
  void ShowBonusAnimation();

  viResultPanelTable* getTable() const { return resultTable_.get(); }
  viResultPanelResult* getResultPanel() const { return resultPanel_.get(); }
  viPlayerPanel* getPlayerPanel() const { return playerPanel_.get(); }
  engine::Node* getNoFriendsNote() const { return noFriendsNote_; }
  engine::Node* getNoNetworkNote() const { return noNetworkNote_; }

 protected:
  scnResult();

 private:
  // Back to the game screen below, when this screen is the one shown.
  void popSelf();

  engine::RefPtr<viResultPanelResult> resultPanel_;
  engine::RefPtr<viResultPanelTable> resultTable_;
  engine::RefPtr<viPlayerPanel> playerPanel_;
  engine::Node* noFriendsNote_ = nullptr;
  engine::Node* noNetworkNote_ = nullptr;
  engine::Size tableSize_;
  bool onceFlag_ = false;
  int rank_ = 0;
};
