#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "screens/match/board/viGamePanelBoard.h"
#include "ui/QenUIVCWithHeader.h"

class QenUIButton;
class QenUILabel;

// The tutorial (screen 22), a new scene on every visit: a practice board from the texts
// ("tutorialboard"), the word to find on it ("tutorialhiddenword") and a pointing hand that
// draws the word again and again until the player draws it himself. Any touch on the board
// stops the hand; the drawn word is judged here, not by the game manager. Once the word is
// found "pTutorial" is set and play-now leads to the mode screen for an online match.
class scnTutorial : public QenUIVCWithHeader {
 public:
  static constexpr int kBoardTag = 501;
  static constexpr int kFingerTag = 503;
  static constexpr int kCardTag = 504;
  static constexpr int kDescTag = 201;   // in the card
  static constexpr int kTitleTag = 211;  // in the card
  static constexpr int kPlayTag = 701;
  static constexpr int kFingerZ = 144;
  // The hand's home lies this far from the place of tile 0.
  static constexpr float kFirstTileX = 360;
  static constexpr float kFirstTileY = -30;
  static constexpr float kHomeSeconds = 1.0f;
  static constexpr float kFirstTileSeconds = 1.1f;
  static constexpr float kStepSeconds = 0.8f;
  // How long the drawn word shows as correct before the hand goes home.
  static constexpr float kLastTilePause = 1.0f;
  static constexpr float kRepeatSeconds = 5.0f;
  static constexpr float kFirstDemoDelay = 1.0f;
  static constexpr const char* kTimerJob = "TimerJob";
  static constexpr const char* kStartFingerAnim = "startFingerAnim";
  static constexpr const char* kDoneSetting = "pTutorial";

  static engine::RefPtr<engine::Scene> scene() { return sceneWith<scnTutorial>(); }
  static const tavlo2::LayoutContract& contract();

  void FirstInit() override;
  void SetData() override;
  void onExit() override;
  void setLocalization();

  void startFingerAnim();
  void userInterruptsTutorial();
  void CheckWord(const std::string& word);
  void btnPlayNowClick();
  // The board's "intro" ended: it takes touches.
  void BoardAnimManager();

  viGamePanelBoard* getBoard() const { return board.get(); }
  engine::Node* getFinger() const { return finger; }
  QenUIButton* getPlayButton() const { return playButton; }
  const std::vector<int>& getPath() const { return path; }
  int getPathStep() const { return pathStep; }
  bool isSolved() const { return solved; }
  engine::Vec2 getFingerStart() const { return fingerStart; }
  // The hand's displacement between neighbouring tiles: the board's tile pitch.
  float stepLength() const;
  // Where the hand's tip touches a tile (0 to 15), in the layout root's coordinates.
  engine::Vec2 tilePlace(int tile) const;
  engine::Vec2 firstTilePlace() const;

 protected:
  scnTutorial();
  ~scnTutorial() override;

 private:
  void moveFingerToStart();
  void moveFingerTowards(int tile);
  void pauseOnLastTile();
  void afterMove();
  void touchPathTile(int step);
  void ClearBoard();

  engine::Node* finger = nullptr;
  QenUILabel* descLabel = nullptr;
  QenUILabel* titleLabel = nullptr;
  QenUIButton* playButton = nullptr;
  engine::RefPtr<viGamePanelBoard> board;
  int pathStep = 0;
  std::vector<int> path;
  engine::Vec2 fingerStart;
  bool solved = false;
  bool leaving = false;
  // The "user-interrupts-tutorial" registration lives as long as the screen; the base's
  // `events` holds the per-visit "board-word" one.
  tavlo2::PerInstanceEvents lifeEvents;
  // Guards the board's completion callback, which its timeline manager may outlive us with.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
