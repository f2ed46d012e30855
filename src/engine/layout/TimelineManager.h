#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/layout/Timeline.h"

namespace engine {
class Node;
}

namespace engine::layout {

struct TimelineInfo {
  std::string name;
  int id = 0;
};

// Plays the named timelines of one loaded layout. The reader makes one per layout root
// (and per embedded sub-layout) and hangs it on the root as its user object; find it
// with TimelineManager::of(root).
//
// Playing: running a timeline shows its time 0 at once and then advances by each frame's
// time step (the manager's job runs on its root in the scheduler, so it pauses and stops
// with the root's other jobs). Running another timeline replaces the running one, which
// then does not complete. When a timeline reaches its duration its end values are shown,
// it becomes the last completed one, the completion callback runs, and, unless the
// callback has started a timeline, the timeline's "next" starts (a timeline naming
// itself loops). A timeline of duration 0 completes on the first frame after it starts.
//
// Ownership: the manager retains every animated node except its root, which holds it;
// it lives as long as the root does.
class TimelineManager : public Ref {
 public:
  // Test hook: told when code asks whether a timeline exists by name, and when code runs by
  // name a timeline this layout lacks (which otherwise only means nothing is animated).
  class Probe {
   public:
    virtual ~Probe() = default;
    // manager is null when the name was looked up in a copied timeline list.
    virtual void asked(const TimelineManager* manager, const std::string& name) = 0;
    virtual void ranMissing(const TimelineManager& manager, const std::string& name) = 0;
  };
  // One probe at a time, kept until replaced; null removes it.
  static void setProbe(Probe* probe);
  static void noteAsked(const TimelineManager* manager, const std::string& name);

  static RefPtr<TimelineManager> create(Node* root);
  // The manager carried by root, or null.
  static TimelineManager* of(const Node* root);

  Node* getRootNode() const { return root_; }
  // Adds a timeline (its tracks' nodes must be in the root's tree).
  void addTimeline(Timeline timeline);

  // False (and nothing changes) when there is no such timeline.
  bool runTimeline(const std::string& name);
  bool runTimeline(int id);
  // Stops the running timeline where it is, without completing it.
  void stopTimeline();

  // The one completion callback; a later setting replaces the earlier, an empty one
  // removes it. The member form does not retain target.
  void setCompletionCallback(std::function<void()> callback);
  template <class T>
  void setCompletionCallback(T* target, void (T::*method)()) {
    if (!target || !method) return setCompletionCallback(nullptr);
    setCompletionCallback([target, method] { (target->*method)(); });
  }

  // "" before any timeline completed.
  const std::string& getLastCompletedTimelineName() const { return lastCompleted_; }
  // "" when none runs.
  const std::string& getRunningTimelineName() const;
  int getRunningTimelineId() const;  // -1 when none runs
  // Time into the running timeline, 0 when none runs.
  float getRunningTimelineElapsed() const;

  std::vector<TimelineInfo> getTimelines() const;
  // The id of the first timeline with exactly that name, or -1.
  int getTimelineId(const std::string& name) const;
  bool hasTimeline(const std::string& name) const { return getTimelineId(name) >= 0; }
  // The duration of the first timeline of that name, or -1.
  float getTimelineDuration(const std::string& name) const;

  // Binds every track of from to to (which takes over from's animated properties, as when
  // a widget adopts a designer node). Nothing happens for null or equal nodes.
  void moveAnimations(Node* from, Node* to);
  // The number of tracks bound to node, over all timelines.
  std::size_t countTracks(const Node* node) const;

  // Advances the running timeline by dt seconds (the scheduled job calls it every frame).
  void update(float dt);

 protected:
  explicit TimelineManager(Node* root);
  ~TimelineManager() override;

 private:
  bool runIndex(int index);
  void hold(Node* node);
  void drop(Node* node);
  void scheduleJob();
  void unscheduleJob();

  Node* root_;
  std::vector<Timeline> timelines_;
  int running_ = -1;
  double elapsed_ = 0;
  uint64_t starts_ = 0;  // counts runs, to see whether the callback started one
  std::string lastCompleted_;
  std::function<void()> callback_;
};

}  // namespace engine::layout
