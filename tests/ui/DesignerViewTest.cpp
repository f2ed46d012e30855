// The thin-controller base over real layouts: bindings by tag path and the faults they
// record, the three ways a view gets its designer node, and its timelines.
#include "engine/Create.h"
#include "tests/ui/UiFixture.h"
#include "ui/DesignerView.h"
#include "ui/QenUIButton.h"
#include "ui/QenUILabel.h"
#include "ui/QenUIVCWithHeader.h"
#include "ui/QenUIViewController.h"

using tavlo2::BindingFault;
using tavlo2::TagPath;

namespace {

// A panel over a node that stays where it is.
class Panel : public engine::Ref, public tavlo2::DesignerView {
 public:
  // The node may be null, as in the last timeline test. Listening is asked for once the node is
  // wrapped, because completions come from the timelines of that node's layout.
  explicit Panel(engine::Node* node, const tavlo2::LayoutContract* contract = nullptr) {
    wrap(node, contract, "ui_panel_view");
    listenForCompletion();
  }
  // Appends instead of overwriting, so a test can compare both which timelines completed and how
  // often: one run of "pulse" has to leave exactly one entry.
  void AnimationHandler() override { completed.push_back(lastCompletedAnimation()); }
  std::vector<std::string> completed;
};

// A widget that takes its node's place.
class Badge : public engine::Node, public tavlo2::DesignerView {
 public:
  // Passes the badge itself as the node that moves into the tree. A null node gives false.
  bool take(engine::Node* node) { return adopt(this, node); }
};

// A screen that loads its layout by contract and binds one path it did not declare.
class ContractScreen : public QenUIViewController {
 public:
  // Differs from the layout on purpose in two ways: it declares "outro", which ui_panel_view
  // lacks, and leaves out {11}, which FirstInit binds. Each gives one recorded fault. The
  // function-local static gives every caller the same lasting object.
  static const tavlo2::LayoutContract& contract() {
    static const tavlo2::LayoutContract screen{"ui_panel_view", {{502, 3, 200}, {10}}, {"intro", "outro"}};
    return screen;
  }
  // The layout has to be loaded first, since the binds search its tree. The order also fixes the
  // order of the faults the test expects: the missing timeline from loading, then the undeclared
  // path from the last bind.
  void FirstInit() override {
    loadLayout(contract());
    title = bind<QenUILabel>({502, 3, 200});
    play = bindWidget<QenUIButton>({10});
    bind({11});
  }
  QenUILabel* title = nullptr;
  QenUIButton* play = nullptr;
};

// A screen with the standard header (502), over a layout that has one or lacks it.
class HeaderScreen : public QenUIVCWithHeader {
 public:
  // The contract is built per instance because the layout name varies. It declares the header's
  // tag, so looking for the header is not itself recorded as an undeclared path.
  explicit HeaderScreen(std::string layout) : contract_{std::move(layout), {{kHeaderTag}}, {}} {}
  void FirstInit() override {
    loadLayout(contract_);
    InitHeader();
  }

 private:
  tavlo2::LayoutContract contract_;
};

class DesignerViewTest : public LayoutFixture {
 protected:
  // The base SetUp comes first because it sets the search paths that load needs. If the layout
  // does not load, the fatal assertion ends the set-up and the test body is not run.
  void SetUp() override {
    LayoutFixture::SetUp();
    screen = load("ui_panel_view");
    ASSERT_TRUE(screen);
    scene->addChild(screen.get());
  }
  engine::RefPtr<engine::Node> screen;
};

TEST_F(DesignerViewTest, BindingFindsNodesByTagPathAndRecordsEveryMissWithLayoutAndPath) {
  auto panel = engine::createRef<Panel>(screen.get());
  struct Case {
    TagPath path;
    bool asLabel;
    std::string fault;  // "" when the bind succeeds
  };
  // Each tag in a path goes one level down, so {502, 3, 200} is child 200 of child 3 of child 502.
  // The empty path stands for the root itself. {502, 3} appears twice: it binds as a plain node,
  // but asking for a label there is a fault, although the node exists.
  const std::vector<Case> cases = {
      {{502, 3, 200}, true, ""},
      {{}, false, ""},
      {{502, 3}, false, ""},
      {{502, 9, 200}, false, "layout \"ui_panel_view\": {502, 9, 200}: no node there"},
      {{502, 3}, true, "layout \"ui_panel_view\": {502, 3}: not a QenUILabel"},
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(tavlo2::describeTagPath(c.path));
    engine::Node* bound = c.asLabel ? panel->bind<QenUILabel>(c.path) : panel->bind(c.path);
    EXPECT_EQ(bound != nullptr, c.fault.empty());
    if (bound) {
      EXPECT_EQ(bound, tavlo2::findByTagPath(screen.get(), c.path));
    }
    if (!c.fault.empty()) expected.push_back(c.fault);
  }
  // The same faults are read from two places: the panel's own list and the list shared by all
  // views. Comparing the shared list as a whole also requires that nothing recorded before this
  // test is left in it.
  std::vector<std::string> own, everywhere;
  for (const BindingFault& fault : panel->bindingFaults()) own.push_back(fault.describe());
  for (const BindingFault& fault : tavlo2::recordedBindingFaults()) everywhere.push_back(fault.describe());
  EXPECT_EQ(own, expected);
  EXPECT_EQ(everywhere, expected);
  EXPECT_EQ(panel->find({502, 9}), nullptr) << "find is for optional nodes";
  EXPECT_EQ(panel->bindingFaults().size(), expected.size()) << "and records nothing";
}

TEST_F(DesignerViewTest, AScreenLoadsItsLayoutByContractAndRecordsWhatTheLayoutLacks) {
  // The holder keeps the scene, and with it the screen, alive while the raw pointers below are
  // used.
  engine::RefPtr<engine::Scene> holder = QenUIViewController::sceneWith<ContractScreen>();
  auto* shown = static_cast<ContractScreen*>(holder->getChildByTag(QenUIViewController::kControllerTag));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->getNode(), shown->getChildByTag(QenUIViewController::kLayoutTag));
  EXPECT_EQ(shown->layoutName(), "ui_panel_view");
  ASSERT_NE(shown->title, nullptr);
  EXPECT_EQ(shown->title->getString(), "Title");
  ASSERT_NE(shown->play, nullptr);
  // A bound button adopts its designer node, so the node found at {10} ends up as the button's
  // child.
  EXPECT_EQ(shown->play->getNode()->getParent(), shown->play);
  // The title and the button are declared and present, so they add nothing. The timeline fault has
  // an empty path because it concerns the whole layout, while {11} is found but still reported for
  // not being in the contract.
  const std::vector<BindingFault> expected = {
      {"ui_panel_view", {}, "no timeline \"outro\""},
      {"ui_panel_view", {11}, "bound but not declared in the contract"},
  };
  EXPECT_EQ(shown->bindingFaults(), expected);
  EXPECT_EQ(tavlo2::recordedBindingFaults(), expected);
}

TEST_F(DesignerViewTest, TheHeaderIsBoundFromTheLayoutAndAMissingOneIsRecorded) {
  auto withHeader = engine::createRef<HeaderScreen>("ui_panel_view");
  ASSERT_TRUE(withHeader->init());
  ASSERT_NE(withHeader->getHeader(), nullptr);
  EXPECT_EQ(withHeader->getHeader()->getNode(), tavlo2::findByTagPath(withHeader->getNode(), {502}));
  EXPECT_TRUE(withHeader->bindingFaults().empty());

  // A layout without a header does not make init fail: the screen comes up with a null header. The
  // fault is listed once, although {502} is both declared in the contract and needed by
  // InitHeader.
  auto without = engine::createRef<HeaderScreen>("ui_buttons_screen");
  ASSERT_TRUE(without->init());
  EXPECT_EQ(without->getHeader(), nullptr);
  EXPECT_EQ(without->bindingFaults(),
            (std::vector<BindingFault>{{"ui_buttons_screen", {502}, "no node there"}}));
}

TEST_F(DesignerViewTest, AWidgetBoundOverANodeWithoutItsTimelinesIsRecorded) {
  // This panel has no contract, so binding {11} is not reported as undeclared, as it is for
  // ContractScreen. Only the timelines the button expects are left to report, one fault each.
  auto panel = engine::createRef<Panel>(screen.get());
  EXPECT_NE(panel->bindWidget<QenUIButton>({11}), nullptr) << "the widget still works, unanimated";
  std::vector<std::string> problems;
  for (const BindingFault& fault : panel->bindingFaults()) {
    // These timeline faults carry the path of the bound widget, unlike the empty path of a
    // timeline missing from a screen's own layout.
    EXPECT_EQ(fault.path, TagPath{11});
    problems.push_back(fault.problem);
  }
  EXPECT_EQ(problems, (std::vector<std::string>{"no timeline \"idle\"", "no timeline \"touchIntro\"",
                                                "no timeline \"touch\"", "no timeline \"release\""}));
}

TEST_F(DesignerViewTest, AdoptingTakesTheNodesPlaceAndWrappingLeavesItWhereItIs) {
  engine::Node* row = screen->getChildByTag(502)->getChildByTag(3);
  auto* manager = managerOf(screen.get());
  // Counted before the adoption, to be compared with the badge's count after it. It must be above
  // zero, or the later equality would hold even if no track had moved.
  const std::size_t tracks = manager->countTracks(row);
  ASSERT_GT(tracks, 0u);

  auto badge = engine::createRef<Badge>();
  ASSERT_TRUE(badge->take(row));
  EXPECT_EQ(badge->getNode(), row);
  // The chain is now 502, then the badge, then the row. The badge takes over the row's tag 3 and
  // the row gets the adopted-node tag, so paths written for the layout now lead to the widget.
  EXPECT_EQ(row->getParent(), badge.get());
  EXPECT_EQ(row->getTag(), tavlo2::kAdoptedNodeTag);
  EXPECT_EQ(badge->getParent(), screen->getChildByTag(502));
  EXPECT_EQ(manager->countTracks(badge.get()), tracks) << "the screen's timelines now move the widget";
  EXPECT_FALSE(engine::createRef<Badge>()->take(nullptr));

  engine::Node* panelNode = screen->getChildByTag(502);
  // Paths are relative to the wrapped node. This panel wraps node 502 itself, so the row is {3}
  // here and not {502, 3}.
  auto panel = engine::createRef<Panel>(panelNode);
  EXPECT_EQ(panel->getNode(), panelNode);
  EXPECT_EQ(panelNode->getParent(), screen.get());
  EXPECT_EQ(panel->bind({3}), badge.get()) << "the widget answers to the node's tag";
  EXPECT_EQ(panel->bind({3, tavlo2::kAdoptedNodeTag}), row);
  EXPECT_TRUE(panel->bindingFaults().empty());
}

TEST_F(DesignerViewTest, AReplacementLayoutStandsWhereThePlaceHolderStood) {
  // Each pass loads its own layout, because the replacement takes the row out of the tree it was
  // loaded into.
  for (const bool takeScale : {false, true}) {
    SCOPED_TRACE(takeScale ? "with its scale" : "without");
    engine::RefPtr<engine::Node> fresh = load("ui_panel_view");
    engine::Node* panelNode = fresh->getChildByTag(502);
    const engine::RefPtr<engine::Node> row(panelNode->getChildByTag(3));  // kept to look at once it left
    // Anchor, scale and order are set to values a new node would not have, so finding them on the
    // replacement shows that they were carried over.
    row->setAnchorPoint({0.5f, 1});
    row->setScale(2);
    row->setLocalZOrder(4);
    const std::size_t tracks = managerOf(fresh.get())->countTracks(row.get());
    engine::RefPtr<engine::Node> replacement = load("ui_button");

    ASSERT_TRUE(tavlo2::replaceDesignerNode(row.get(), replacement.get(), takeScale));
    EXPECT_EQ(panelNode->getChildByTag(3), replacement.get());
    EXPECT_EQ(row->getParent(), nullptr);
    // (10, 10) is the row's place in the layout file. Position, anchor, order, tag and tracks pass
    // to the replacement in both passes; the scale does so only on request, giving 2 with
    // takeScale and otherwise leaving the replacement's own 1.
    EXPECT_EQ(replacement->getPosition(), engine::Vec2(10, 10));
    EXPECT_EQ(replacement->getAnchorPoint(), engine::Vec2(0.5f, 1));
    EXPECT_EQ(replacement->getLocalZOrder(), 4);
    EXPECT_FLOAT_EQ(replacement->getScaleX(), takeScale ? 2.0f : 1.0f);
    EXPECT_EQ(managerOf(fresh.get())->countTracks(replacement.get()), tracks);
  }
  EXPECT_FALSE(tavlo2::replaceDesignerNode(engine::Node::create().get(), load("ui_button").get()))
      << "a node without a parent has no place to give";
}

TEST_F(DesignerViewTest, AViewRunsItsTimelinesByNameAndHearsThemComplete) {
  auto panel = engine::createRef<Panel>(screen.get());
  EXPECT_EQ(panel->getAnimationManager(), managerOf(screen.get()));
  EXPECT_TRUE(panel->hasAnimation("pulse"));
  EXPECT_FALSE(panel->hasAnimation("outro"));
  // Asking for a timeline the layout lacks returns false and starts nothing, so a view can try an
  // optional timeline without checking first.
  EXPECT_FALSE(panel->runAnimation("outro"));
  ASSERT_TRUE(panel->runAnimation("pulse"));
  EXPECT_EQ(panel->runningAnimation(), "pulse");
  frames(4);
  EXPECT_EQ(panel->completed, std::vector<std::string>{"pulse"});
  EXPECT_EQ(panel->lastCompletedAnimation(), "pulse");

  {
    // This panel goes at the end of the block while its timeline is still running. The layout's
    // manager lives on and finishes the run, so the completion must not call into the destroyed
    // view.
    auto gone = engine::createRef<Panel>(screen.get());
    gone->runAnimation("pulse");
  }
  frames(4);  // the layout outlived its view: the completion reaches no one
  EXPECT_EQ(managerOf(screen.get())->getLastCompletedTimelineName(), "pulse");

  auto bare = engine::createRef<Panel>(nullptr);
  EXPECT_FALSE(bare->runAnimation("pulse")) << "no node: nothing is animated, nothing fails";
  EXPECT_EQ(bare->getAnimationManager(), nullptr);
}

}  // namespace
