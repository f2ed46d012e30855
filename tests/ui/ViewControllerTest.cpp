// Screen controllers: entry and exit timelines gating input, navigation, the pop-up and
// the waiting indicator, over real layouts, timelines and touch dispatch.
#include "app/HLayout.h"
#include "app/HState.h"
#include "tests/ui/UiFixture.h"
#include "text/HLanguage.h"
#include "ui/QenUIButton.h"
#include "ui/QenUIHelper.h"
#include "ui/QenUIViewController.h"
#include "ui/ScreenRegistry.h"
#include "ui/events/Events.h"
#include "ui/events/GameCodes.h"

using engine::RefPtr;
using engine::Scene;

namespace {

// A screen over one test layout, with a button (tag 10) that counts clicks.
class TestScreen : public QenUIViewController {
 public:
  TestScreen(std::string layoutName, int id, bool wooden)
      : layoutName_(std::move(layoutName)), id_(id), wooden_(wooden) {}
  // The layout has to be read first, because the button is looked up in it. The base FirstInit
  // comes last, when the screen id and the button are in place.
  void FirstInit() override {
    H::readFile(layoutName_, this);
    screenId = id_;
    button = QenUIButton::createWithNode(getNode()->getChildByTag(10));
    button->callback = [this] { ++clicks; };
    QenUIViewController::FirstInit();
  }
  // Sets the global flag that decides how a main menu underneath returns: after a wooden screen it
  // runs "reintroCredits", after another it does not.
  void SetData() override { H::isWooden = wooden_; }
  // Logs each timeline end that reaches this handler, after the base class has done its work. An
  // outro that leads to navigation does not show up here, so the tests can tell the two paths
  // apart.
  void AnimationHandler() override {
    QenUIViewController::AnimationHandler();
    completed.push_back(getAnimationManager()->getLastCompletedTimelineName());
  }
  using QenUIViewController::logoLanguage;

  QenUIButton* button = nullptr;
  int clicks = 0;
  std::vector<std::string> completed;

 private:
  std::string layoutName_;
  int id_;
  bool wooden_;
};

// Builds scenes around TestScreens, shows them and steps time. Input state is read from the global
// dispatcher switch, while taps go through the dispatcher itself, so the click count tells whether
// a touch got through.
class ViewControllerTest : public LayoutFixture {
 protected:
  // The waiting indicator is a screen, made through the registry.
  void SetUp() override {
    LayoutFixture::SetUp();
    tavlo2::registerGameScreens();
  }

  // A scene holding a new screen, as each screen's scene() builds it.
  RefPtr<Scene> makeScene(const std::string& layout, int id = 5, bool wooden = false) {
    RefPtr<Scene> holder = Scene::create();
    auto screen = engine::createRef<TestScreen>(layout, id, wooden);
    EXPECT_TRUE(screen->init());
    // screenOf finds the screen by this tag. From here the scene holds the screen, so the local
    // reference may go.
    holder->addChild(screen.get(), 0, QenUIViewController::kControllerTag);
    return holder;
  }
  static TestScreen* screenOf(Scene* holder) {
    // The cast is unchecked, so holder must come from makeScene. A scene without such a child
    // gives null.
    return static_cast<TestScreen*>(holder->getChildByTag(QenUIViewController::kControllerTag));
  }
  // Shows holder as the running scene (entry starts in the frame of the switch).
  TestScreen* show(const RefPtr<Scene>& holder) {
    // The director switches scenes in its next frame, hence the step below. The returned pointer
    // owns nothing: the caller or the director has to hold the scene while it is used.
    director->replaceScene(holder);
    frame();
    return screenOf(holder.get());
  }
  bool inputOn() const { return tavlo2::getEventDispatcherEnabled(); }
  // Taps the screen's button (a second apart, so its pause never matters).
  void tapButton() {
    advanceClock(1.0);
    tap({150, 125});
  }
};

TEST_F(ViewControllerTest, InputIsOffWhileTheIntroRunsAndOnAfterIt) {
  TestScreen* screen = show(makeScene("ui_screen_full", 7));
  EXPECT_EQ(H::activeScn, 7);
  EXPECT_EQ(QenUIViewController::activeView, screen);
  EXPECT_FALSE(inputOn());
  EXPECT_EQ(runningOn(screen->getNode()), "intro");
  tapButton();
  EXPECT_EQ(screen->clicks, 0);
  // 0.4 s is 12 frames, with the intro still running; three more end it and turn input on.
  wait(0.4);
  EXPECT_FALSE(inputOn());
  wait(0.1);
  EXPECT_TRUE(inputOn());
  EXPECT_EQ(screen->completed, std::vector<std::string>{"intro"});
  tapButton();
  EXPECT_EQ(screen->clicks, 1);
}

TEST_F(ViewControllerTest, ReplaceWaitsForTheOutroWithInputOff) {
  // Kept in a variable because the screen is still read after its scene has been replaced.
  RefPtr<Scene> firstScene = makeScene("ui_screen_full");
  TestScreen* first = show(firstScene);
  wait(0.5);
  RefPtr<Scene> next = makeScene("ui_screen_plain", 9);
  first->replaceScene(next);
  EXPECT_FALSE(inputOn());
  // With an outro to play, the next scene waits as pending, and input goes off at once rather than
  // at the switch.
  EXPECT_EQ(first->getPendingScene(), next.get());
  EXPECT_EQ(runningOn(first->getNode()), "outro");
  tapButton();
  EXPECT_EQ(first->clicks, 0);
  wait(0.4);
  EXPECT_NE(director->getRunningScene(), next.get());
  wait(0.1);  // outro done: the replacement is under way
  EXPECT_EQ(first->getPendingScene(), nullptr);
  // The end of the outro only hands the scene to the director; this frame makes the switch.
  frame();
  EXPECT_EQ(director->getRunningScene(), next.get());
  EXPECT_EQ(director->getSceneCount(), 1u);
  EXPECT_EQ(H::activeScn, 9);
  EXPECT_FALSE(inputOn());
  wait(0.5);
  EXPECT_TRUE(inputOn());
  EXPECT_EQ(first->completed, std::vector<std::string>{"intro"});  // the outro went to navigation
}

TEST_F(ViewControllerTest, WithoutOutroReplaceAndPushAreImmediateAndInputWaitsForTheIntro) {
  TestScreen* bare = show(makeScene("ui_screen_plain"));
  wait(0.5);
  RefPtr<Scene> next = makeScene("ui_screen_plain", 10);
  // This layout has an intro but no outro, so nothing is left pending and the director gets the
  // scene at once. Input still goes off until the new intro ends.
  bare->replaceScene(next);
  EXPECT_FALSE(inputOn());
  EXPECT_EQ(bare->getPendingScene(), nullptr);
  frame();
  EXPECT_EQ(director->getRunningScene(), next.get());
  EXPECT_FALSE(inputOn());
  wait(0.5);
  EXPECT_TRUE(inputOn());

  RefPtr<Scene> pushed = makeScene("ui_screen_full", 11);
  screenOf(next.get())->pushScene(pushed);  // not the avatar list: at once, no outro
  EXPECT_EQ(runningOn(screenOf(next.get())->getNode()), "");
  frame();
  EXPECT_EQ(director->getRunningScene(), pushed.get());
  EXPECT_EQ(director->getSceneCount(), 2u);
}

TEST_F(ViewControllerTest, ReturningWithReintroTurnsInputOnAtOnceWithoutItStaysOff) {
  struct Case {
    const char* layout;
    bool inputOnReturn;
  };
  for (const Case& c : {Case{"ui_screen_full", true}, Case{"ui_screen_plain", false}}) {
    RefPtr<Scene> below = makeScene(c.layout);
    TestScreen* screen = show(below);
    wait(0.5);
    screen->pushScene(makeScene("ui_screen_plain", 12));
    frame();
    wait(0.5);
    director->popScene();
    frame();
    EXPECT_EQ(director->getRunningScene(), below.get());
    EXPECT_EQ(H::activeScn, 5);
    EXPECT_EQ(inputOn(), c.inputOnReturn) << c.layout;
    EXPECT_EQ(runningOn(screen->getNode()), "") << "no timeline runs on return";
    wait(1.0);
    EXPECT_EQ(inputOn(), c.inputOnReturn) << c.layout;
    screen->RunAnimation("other");  // a timeline the screen starts itself
    wait(0.2);
    // The end of this timeline turns input on for the layout where it had stayed off.
    EXPECT_TRUE(inputOn()) << c.layout;
    director->popToRootScene();
    frame();
  }
}

TEST_F(ViewControllerTest, TheAvatarListPushesThroughReoutroAndTheShopThroughOutro) {
  TestScreen* avatars = show(makeScene("ui_screen_full", tavlo2::screenId::scnListAvatars));
  wait(0.5);
  RefPtr<Scene> next = makeScene("ui_screen_plain", 20);
  // The avatar list's id makes pushScene play "reoutro" first, where the screen in the earlier
  // test pushed at once. The new scene shows only after that timeline has ended.
  avatars->pushScene(next);
  EXPECT_EQ(runningOn(avatars->getNode()), "reoutro");
  wait(0.4);
  frame();
  EXPECT_EQ(director->getRunningScene(), next.get());
  EXPECT_EQ(director->getSceneCount(), 2u);

  wait(0.5);
  RefPtr<Scene> shop = makeScene("ui_screen_full", 16);
  screenOf(next.get())->pushShop(shop);  // no outro on this layout: pushed at once
  frame();
  EXPECT_EQ(director->getRunningScene(), shop.get());
  wait(0.5);
  RefPtr<Scene> details = makeScene("ui_screen_plain", 21);
  // This layout has an outro, so the same call now waits for it with input off.
  screenOf(shop.get())->pushShop(details);
  EXPECT_EQ(runningOn(screenOf(shop.get())->getNode()), "outro");
  EXPECT_FALSE(inputOn());
  wait(0.5);
  frame();
  EXPECT_EQ(director->getRunningScene(), details.get());
  // The screens with the avatar list's id, 20, 16 and 21 are all on the stack: pushShop keeps the
  // old scene even when it plays the outro.
  EXPECT_EQ(director->getSceneCount(), 4u);
}

TEST_F(ViewControllerTest, ALayoutWithoutIntroDoesNotLeaveInputOff) {
  show(makeScene("ui_screen_bare"));
  // There is no intro whose end could turn input on, so it has to be on after the first frame.
  EXPECT_TRUE(inputOn());
}

TEST_F(ViewControllerTest, ThePopUpIsCarriedToTheNextScreen) {
  RefPtr<Scene> first = makeScene("ui_screen_plain");
  show(first);
  auto popUp = engine::Node::create();
  first->addChild(popUp.get(), 100);
  QenUIHelper::PopUp = popUp.get();
  // Counted while the pop-up hangs under the first scene, so the same number after the move means
  // one parent again and no reference left over.
  const uint32_t references = popUp->getReferenceCount();

  RefPtr<Scene> next = makeScene("ui_screen_full", 9);
  screenOf(first.get())->replaceScene(next);
  wait(0.5);
  frame();
  EXPECT_EQ(director->getRunningScene(), next.get());
  EXPECT_EQ(popUp->getParent(), next.get());
  EXPECT_TRUE(popUp->isRunning());
  EXPECT_EQ(popUp->getReferenceCount(), references);  // the travelling reference is gone
}

TEST_F(ViewControllerTest, TheWaitingIndicatorDropsThePopUpAndIsMadeOncePerParent) {
  RefPtr<Scene> holder = makeScene("ui_screen_plain");
  show(holder);
  wait(0.5);
  auto popUp = engine::Node::create();
  holder->addChild(popUp.get());
  QenUIHelper::PopUp = popUp.get();

  // Without an argument the running scene becomes the parent. The current pop-up is taken out of
  // its scene and forgotten on the way.
  engine::Node* indicator = QenUIHelper::AddWaiting();
  ASSERT_NE(indicator, nullptr);
  EXPECT_EQ(popUp->getParent(), nullptr);
  EXPECT_EQ(QenUIHelper::PopUp, nullptr);
  EXPECT_EQ(indicator->getParent(), holder.get());
  EXPECT_EQ(indicator->getTag(), QenUIHelper::kWaitingTag);
  EXPECT_EQ(QenUIHelper::lastParentNode, holder.get());
  EXPECT_EQ(QenUIHelper::AddWaiting(holder.get()), indicator);
  // An explicit null parent yields no indicator, unlike the call without an argument.
  EXPECT_EQ(QenUIHelper::AddWaiting(nullptr), nullptr);
  // The indicator is a screen of its own, so its timelines run on the layout root below it.
  engine::Node* layout = indicator->getChildByTag(H::kLayoutRootTag);
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(runningOn(layout), "idleAnim");
  wait(1.0);
  EXPECT_EQ(runningOn(layout), "idle");

  tavlo2::PerInstanceEvents events;
  int canceled = 0;
  events.on(tavlo2::ev::kLoaderCanceled, [&] { ++canceled; });
  tapButton();  // the indicator swallows it
  EXPECT_EQ(canceled, 1);
  EXPECT_EQ(screenOf(holder.get())->clicks, 0);

  QenUIHelper::CancelWaiting();
  EXPECT_EQ(holder->getChildByTag(QenUIHelper::kWaitingTag), nullptr);
  tapButton();
  EXPECT_EQ(screenOf(holder.get())->clicks, 1);

  // A show of the next screen carries no pop-up any more.
  RefPtr<Scene> next = makeScene("ui_screen_plain", 9);
  screenOf(holder.get())->replaceScene(next);
  frame();
  EXPECT_EQ(popUp->getParent(), nullptr);
}

TEST_F(ViewControllerTest, CancelWaitingOnANodeAndLookupByName) {
  TestScreen* screen = show(makeScene("ui_screen_full"));
  engine::Node* button = screen->button;
  // The parent here is the button, so the call without an argument, which looks in the running
  // scene, does not find this indicator; naming the parent does.
  QenUIHelper::AddWaiting(button);
  EXPECT_NE(button->getChildByTag(QenUIHelper::kWaitingTag), nullptr);
  QenUIHelper::CancelWaiting();  // the running scene shows none: nothing happens
  EXPECT_NE(button->getChildByTag(QenUIHelper::kWaitingTag), nullptr);
  QenUIHelper::CancelWaiting(button);
  EXPECT_EQ(button->getChildByTag(QenUIHelper::kWaitingTag), nullptr);

  engine::layout::TimelineManager* manager = screen->getAnimationManager();
  // The id is the timeline's index in the layout, so "intro" is the first and "reoutro" the fourth
  // of five. Names match by exact case, and no match or a null manager gives -1.
  EXPECT_EQ(QenUIHelper::getSequenceId(manager, "intro"), 0);
  EXPECT_EQ(QenUIHelper::getSequenceId(manager, "reoutro"), 3);
  EXPECT_EQ(QenUIHelper::getSequenceId(manager, "Intro"), -1);
  EXPECT_EQ(QenUIHelper::getSequenceId(nullptr, "intro"), -1);
  EXPECT_EQ(QenUIHelper::AllAnimations(manager).size(), 5u);
}

TEST_F(ViewControllerTest, TheMainMenuRefreshesItsLogoPerLanguage) {
  // The language is global, so it is set before the menu is built and picks its logo.
  H::setLanguage("EN");
  RefPtr<Scene> menu = makeScene("ui_screen_main", tavlo2::screenId::scnMain);
  TestScreen* main = show(menu);
  engine::Node* logo = main->getLogoNode();
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(main->logoLanguage, "EN");
  EXPECT_EQ(runningOn(logo), "idleEN");
  wait(0.5);

  H::setLanguage("TR");  // changed while a wooden screen covers the menu
  main->pushScene(makeScene("ui_screen_plain", 10, /*wooden=*/true));
  frame();
  wait(0.5);
  director->popScene();
  frame();
  engine::Node* swapped = main->getLogoNode();
  // A changed language swaps the logo node, so a pointer kept from before is out of date. The new
  // node takes over the parent, place, anchor and tag.
  ASSERT_NE(swapped, logo);
  EXPECT_EQ(main->logoLanguage, "TR");
  EXPECT_EQ(swapped->getParent(), main->getNode());
  EXPECT_EQ(swapped->getPosition(), engine::Vec2(320, 800));
  EXPECT_EQ(swapped->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
  EXPECT_EQ(main->getNode()->getChildByTag(QenUIViewController::kLogoTag), swapped);
  EXPECT_EQ(runningOn(swapped), "idleTR");
  EXPECT_EQ(runningOn(main->getNode()), "reintroCredits");
  EXPECT_EQ(main->getAnimationManager()->countTracks(swapped), 1u);  // the logo's timelines followed
  wait(0.4);
  EXPECT_TRUE(inputOn());

  // Back from a screen that is not wooden: the logo restarts without "reintroCredits".
  main->pushScene(makeScene("ui_screen_plain", 5, /*wooden=*/false));
  frame();
  wait(0.5);
  director->popScene();
  frame();
  // The language has not changed since, so the node stays and only its timeline starts again.
  EXPECT_EQ(main->getLogoNode(), swapped);
  EXPECT_EQ(runningOn(swapped), "idleTR");
  EXPECT_EQ(runningOn(main->getNode()), "");
}

}  // namespace
