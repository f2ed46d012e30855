#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/layout/TimelineManager.h"

// Shared UI functions: the waiting indicator, the floating pop-up that moves between
// screens, and timeline lookup by name.
class QenUIHelper {
 public:
  QenUIHelper() = delete;

  static constexpr int kWaitingTag = 2012;

  // The floating pop-up shown above the screens, or null.
  static engine::Node* PopUp;
  // The node that received the waiting indicator last (held, so it never dangles).
  static engine::Node* lastParentNode;

  // The indicator on parent, made once per parent; null for a null parent.
  static engine::Node* AddWaiting(engine::Node* parent);
  // Drops a shown pop-up for good, then covers the running scene.
  static engine::Node* AddWaiting();
  // Takes the indicator off the node that received it last, when the running scene shows one.
  static void CancelWaiting();
  static void CancelWaiting(engine::Node* parent);

  // The id of the first timeline with exactly that name, -1 when there is none.
  static int getSequenceId(const engine::layout::TimelineManager* manager, const std::string& name);
  static int getSequenceId(const std::vector<engine::layout::TimelineInfo>& timelines,
                           const std::string& name);
  static std::vector<engine::layout::TimelineInfo> AllAnimations(
      const engine::layout::TimelineManager* manager);
  // Whether root's timeline manager has a timeline of that name.
  static bool hasSequence(const engine::Node* root, const std::string& name);

  // Holding the pop-up while it travels from one scene to the next.
  static void holdPopUp();
  static void dropPopUpHold();
};
