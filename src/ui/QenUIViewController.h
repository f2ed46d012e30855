#pragma once

#include <string>

#include "engine/Create.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "ui/DesignerView.h"
#include "ui/events/EventProcessor.h"

// Base of every screen: a full-screen layer holding the screen's designer layout (child
// kLayoutTag). Input is off while the screen animates in ("intro") or out ("outro"), and
// navigation to another scene waits for the outro to complete. The view's node is the
// layout root; AnimationHandler is the completion handler while the screen is shown.
class QenUIViewController : public engine::Node, public tavlo2::DesignerView {
 public:
  static constexpr int kControllerTag = 8;
  static constexpr int kLayoutTag = 1982;
  static constexpr int kLogoTag = 177;

  // The controller that entered last.
  static QenUIViewController* activeView;

  // An empty scene.
  static engine::RefPtr<engine::Scene> scene();
  // A new scene holding a new, initialised T with tag kControllerTag.
  template <class T>
  static engine::RefPtr<engine::Scene> sceneWith() {
    engine::RefPtr<engine::Scene> holder = engine::Scene::create();
    engine::RefPtr<T> controller = engine::createRef<T>();
    if (controller->init()) holder->addChild(controller.get(), 0, kControllerTag);
    return holder;
  }

  // Layer set-up, then FirstInit().
  virtual bool init();

  virtual void OutroAnimationHandler();
  void AnimationHandler() override;
  virtual void FirstInit();
  virtual void startAnimation();
  virtual void replaceScene(const engine::RefPtr<engine::Scene>& scene);
  virtual void pushScene(const engine::RefPtr<engine::Scene>& scene);
  virtual void PopupControl();
  virtual void SetData() {}
  void pushShop(const engine::RefPtr<engine::Scene>& scene);

  // False when the layout has no timeline of that name.
  bool RunAnimation(const std::string& name) { return runAnimation(name); }

  void onEnter() override;
  void onExit() override;

  // The next entry runs "intro" again, as a first one does: for a cached screen that is
  // opened anew after it left through its own outro.
  void markToReplayEntry() { firstEnter = true; }
  // The controller of a scene made by sceneWith (its child kControllerTag), or null.
  static QenUIViewController* controllerOf(engine::Scene* scene);

  int getScreenId() const { return screenId; }
  engine::Node* getLogoNode() const { return logoNode; }
  engine::Scene* getPendingScene() const { return pendingScene.get(); }

 protected:
  QenUIViewController() = default;
  ~QenUIViewController() override;
  // Loads the screen's layout (contract.layout) into the controller as its child 1982 and
  // records the required timelines it lacks; FirstInit's first step.
  engine::Node* loadLayout(const tavlo2::LayoutContract& contract) {
    return DesignerView::loadLayout(this, contract);
  }
  // Runs "outro" (or another timeline) and shows scene when it completes; false when the
  // layout lacks the timeline.
  bool leaveThrough(const std::string& timeline, const engine::RefPtr<engine::Scene>& scene, bool push);

  tavlo2::PerInstanceEvents events;
  bool pendingIsPush = true;
  engine::RefPtr<engine::Scene> pendingScene;
  std::string logoLanguage;
  bool firstEnter = true;
  int screenId = 0;
  engine::Node* logoNode = nullptr;
};
