/*
 * Runs the header bar of a screen and takes that screen off the director's scene stack. A button
 * press records the destination in pending_, picks one of the owner's timelines and starts it;
 * when that timeline ends, the completion callback pops the scene. While pending_ is set, further
 * presses do nothing. Widgets the layout lacks are skipped, and a missing timeline means popping
 * at once.
 */
#include "ui/viPanelHeader.h"

#include "engine/Clock.h"
#include "engine/Create.h"
#include "engine/Director.h"
#include "match/GClock.h"
#include "sound/SoundManager.h"
#include "ui/QenUIButton.h"
#include "ui/QenUILabel.h"
#include "ui/QenUIViewController.h"
#include "ui/TimelineAccess.h"
#include "ui/events/Events.h"

namespace {
constexpr const char* kClockJob = "viPanelHeader::clock";
}

const tavlo2::LayoutContract& viPanelHeader::contract() {
  // The screen's exit timelines are looked up before they run, so none is required here.
  static const tavlo2::LayoutContract header{
      "", {{kExitTag}, {kBackTag}, {kDescriptionTag}, {kClockTag}, {kClockTag, kTimeTag}}, {}};
  return header;
}

engine::RefPtr<viPanelHeader> viPanelHeader::createWithNode(engine::Node* node, QenUIViewController* owner) {
  if (!node) return nullptr;
  engine::RefPtr<viPanelHeader> header = engine::createRef<viPanelHeader>();
  header->build(node, owner);
  return header;
}

void viPanelHeader::build(engine::Node* node, QenUIViewController* owner) {
  owner_ = owner;
  wrap(node, &contract(), owner ? owner->layoutName() + " header" : "header_bar");
  description_ = bind<QenUILabel>({kDescriptionTag});
  clockBox_ = bind({kClockTag});
  time_ = bind<QenUILabel>({kClockTag, kTimeTag});
  if (clockBox_) clockBox_->setVisible(false);
  exit_ = bindWidget<QenUIButton>({kExitTag});
  back_ = bindWidget<QenUIButton>({kBackTag});
  if (exit_) exit_->callback = [this] { btnExitClick(); };
  if (back_) {
    // The back button has a sound of its own ("backClick"), played by its action.
    back_->setSoundEnabled(false);
    back_->callback = [this] { btnBackClick(); };
  }
}

// The completion callback can outlive the header; it holds its own share of alive_ and reads false
// there once the header is gone. The clock job captures a bare this, so it has to be unscheduled.
viPanelHeader::~viPanelHeader() {
  *alive_ = false;
  if (engine::Node* node = getNode()) node->unschedule(kClockJob);
}

void viPanelHeader::setLblDescription(const std::string& text) {
  if (description_) description_->setString(text);
}

void viPanelHeader::setbtnBackHidden(bool hidden) {
  if (back_) back_->setVisible(!hidden);
}

void viPanelHeader::setbtnExitHidden(bool hidden) {
  if (exit_) exit_->setVisible(!hidden);
}

std::string viPanelHeader::clockText(const std::tm& time) {
  char text[16] = {};
  std::strftime(text, sizeof text, "%H:%M", &time);
  return text;
}

void viPanelHeader::ShowClock() {
  if (!clockBox_) return;
  clockBox_->setVisible(true);
  // Filled at once, so that the box doesn't wait for the one-second job to get its first text.
  refreshClock();
  // A clock that stopped at the minute it was shown would be wrong a minute later.
  if (engine::Node* node = getNode()) node->schedule([this](float) { refreshClock(); }, 1.0f, kClockJob);
}

void viPanelHeader::refreshClock() {
  if (!time_) return;
  const std::string text = clockText(engine::clock::localTime());
  // The job runs every second but the text changes once a minute, so the label is mostly left
  // alone.
  if (time_->getString() != text) time_->setString(text);
}

bool viPanelHeader::hasScreenTimeline(const std::string& name) const {
  return owner_ && owner_->hasAnimation(name);
}

void viPanelHeader::btnBackClick() {
  if (pending_ != Pending::None) return;  // already on its way out
  SoundManager::getInstance()->playEffect("backClick");
  pending_ = Pending::Pop;
  if (hasScreenTimeline("outroMain1")) return gameOutro();
  leaveThrough(hasScreenTimeline("outroBack") ? "outroBack" : "outro");
}

void viPanelHeader::btnExitClick() {
  if (pending_ != Pending::None) return;
  pending_ = Pending::PopToRoot;
  if (hasScreenTimeline("outroMain1")) {
    gameOutro();
  } else if (hasScreenTimeline("outroMain")) {
    leaveThrough("outroMain");
  } else if (hasScreenTimeline("reoutro")) {
    leaveThrough("reoutro");
  } else {
    leaveThrough("outro");
  }
  tavlo2::emit(tavlo2::ev::kBeforeExit);
}

void viPanelHeader::gameOutro() {
  if (owner_) owner_->unscheduleAllCallbacks();
  // The play phase of the window (the game tracker's codes 1 and 2), read without moving
  // the tracker, whose codes belong to the game screen.
  const bool playing = G::getRemaningTime() >= G::kWindowSeconds - G::getPlayableTime();
  if (playing) {
    leaveThrough("outroMain1");
    tavlo2::emit(tavlo2::ev::kGameBoardOutro, 0);
  } else {
    tavlo2::emit(tavlo2::ev::kGameBoardOutro, 1);
    leaveThrough("outroEndgame");
  }
}

void viPanelHeader::leaveThrough(const std::string& timeline) {
  // No touch reaches the screen while it animates out.
  tavlo2::setEventDispatcherEnabled(false);
  // Without an owner this is also taken, so owner_ is not null below.
  if (!hasScreenTimeline(timeline)) {
    leavingThrough_.clear();
    return finish();
  }
  leavingThrough_ = timeline;
  // Set before the run, so that the end of the timeline finds its callback in place.
  tavlo2::timeline::setCompletion(owner_->getNode(), [alive = alive_, this] {
    if (*alive) screenTimelineCompleted();
  });
  owner_->runAnimation(timeline);
}

void viPanelHeader::screenTimelineCompleted() {
  // Another timeline ending on the same node, say an intro, is ignored and pending_ stays set for
  // the one awaited.
  if (owner_->lastCompletedAnimation() != leavingThrough_) return;
  finish();
}

void viPanelHeader::finish() {
  const Pending pending = pending_;
  // Copied and cleared first: popping can release the screen and this header with it, so no member
  // is touched after the director's call.
  pending_ = Pending::None;
  engine::Director* director = engine::Director::getInstance();
  if (pending == Pending::PopToRoot) {
    director->popToRootScene();
  } else if (pending == Pending::Pop) {
    director->popScene();
  }
}
