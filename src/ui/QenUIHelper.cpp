#include "ui/QenUIHelper.h"

#include "engine/Director.h"
#include "engine/ProcessSlot.h"
#include "engine/Scene.h"
#include "ui/ScreenRegistry.h"

engine::Node* QenUIHelper::PopUp = nullptr;
engine::Node* QenUIHelper::lastParentNode = nullptr;

namespace {
engine::ProcessSlot<engine::Node*&> popUpSlot(QenUIHelper::PopUp);
engine::ProcessSlot<engine::Node*&> lastParentSlot(QenUIHelper::lastParentNode);
engine::RefPtr<engine::Node>& lastParentHold() {
  static engine::ProcessSlot<engine::RefPtr<engine::Node>> hold;
  return *hold;
}
engine::RefPtr<engine::Node>& popUpHold() {
  static engine::ProcessSlot<engine::RefPtr<engine::Node>> hold;
  return *hold;
}
}  // namespace

engine::Node* QenUIHelper::AddWaiting(engine::Node* parent) {
  if (!parent) return nullptr;
  if (engine::Node* existing = parent->getChildByTag(kWaitingTag)) return existing;
  // The indicator is a screen; widgets reach screens only through the registry.
  engine::RefPtr<engine::Node> loading = tavlo2::ScreenRegistry::makeLayer("scnLoading");
  if (!loading) return nullptr;
  loading->setTag(kWaitingTag);
  lastParentHold() = parent;
  lastParentNode = parent;
  parent->addChild(loading.get());
  return loading.get();
}

engine::Node* QenUIHelper::AddWaiting() {
  if (PopUp && PopUp->getParent()) {
    PopUp->removeFromParent();
    PopUp = nullptr;
  }
  return AddWaiting(engine::Director::getInstance()->getRunningScene());
}

void QenUIHelper::CancelWaiting() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene || !scene->getChildByTag(kWaitingTag) || !lastParentNode) return;
  lastParentNode->removeChildByTag(kWaitingTag, true);
}

void QenUIHelper::CancelWaiting(engine::Node* parent) {
  if (parent && parent->getChildByTag(kWaitingTag)) parent->removeChildByTag(kWaitingTag, true);
}

int QenUIHelper::getSequenceId(const engine::layout::TimelineManager* manager, const std::string& name) {
  return manager ? manager->getTimelineId(name) : -1;
}

int QenUIHelper::getSequenceId(const std::vector<engine::layout::TimelineInfo>& timelines,
                               const std::string& name) {
  engine::layout::TimelineManager::noteAsked(nullptr, name);
  for (const auto& timeline : timelines) {
    if (timeline.name == name) return timeline.id;
  }
  return -1;
}

std::vector<engine::layout::TimelineInfo> QenUIHelper::AllAnimations(
    const engine::layout::TimelineManager* manager) {
  return manager ? manager->getTimelines() : std::vector<engine::layout::TimelineInfo>{};
}

bool QenUIHelper::hasSequence(const engine::Node* root, const std::string& name) {
  return getSequenceId(engine::layout::TimelineManager::of(root), name) != -1;
}

void QenUIHelper::holdPopUp() { popUpHold() = PopUp; }

void QenUIHelper::dropPopUpHold() { popUpHold() = nullptr; }
