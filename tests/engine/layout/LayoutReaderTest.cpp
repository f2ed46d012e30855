// Reading layouts: node types and their properties, embedded sub-layouts with their own
// managers and overrides, the label loader swap, and broken files.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/ParticleEmitter.h"
#include "engine/ProcessReset.h"
#include "engine/ProgressTimer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/layout/LabelLoader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "tests/engine/layout/ReaderFixture.h"
#include "tests/support/TempDir.h"

namespace layout_test {
namespace {

using engine::Color3B;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

template <class T>
T* childAs(const Node* node, int tag) {
  auto* found = dynamic_cast<T*>(node ? node->getChildByTag(tag) : nullptr);
  if (!found) throw std::runtime_error("no child of that type tagged " + std::to_string(tag));
  return found;
}

using LayoutReaderTest = ReaderFixture;

TEST_F(LayoutReaderTest, ReadsEveryNodeTypeWithItsProperties) {
  auto root = read("widgets");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->getContentSize(), (Size{640, 960})) << "a layer covers the design resolution";

  auto* shade = childAs<engine::LayerColor>(root.get(), 1);
  EXPECT_EQ(shade->getColor(), (Color3B{10, 20, 30}));
  EXPECT_EQ(shade->getOpacity(), 128);
  EXPECT_EQ(shade->getContentSize(), (Size{50, 60}));

  auto* pic = childAs<engine::Sprite>(root.get(), 2);
  EXPECT_EQ(pic->getImageName(), "pic.png");
  EXPECT_EQ(pic->getTextureRect(), (Rect{2, 4, 16, 8}));
  // The rectangle is x 2, y 4, width 16, height 8, so only its last two numbers become the size.
  EXPECT_EQ(pic->getContentSize(), (Size{16, 8})) << "the texture rectangle sizes the sprite";
  EXPECT_TRUE(pic->isFlippedX());
  EXPECT_FALSE(pic->isFlippedY());
  EXPECT_EQ(pic->getBlendMode(), engine::BlendMode::Additive);
  EXPECT_EQ(pic->getPosition(), Vec2(5, 6));
  EXPECT_EQ(pic->getAnchorPoint(), Vec2(0, 1));
  EXPECT_FLOAT_EQ(pic->getScaleX(), 2);
  EXPECT_FLOAT_EQ(pic->getScaleY(), 3);
  EXPECT_FLOAT_EQ(pic->getRotation(), 45);
  EXPECT_FALSE(pic->isVisible());
  EXPECT_EQ(pic->getLocalZOrder(), -2);
  EXPECT_TRUE(pic->isIgnoreAnchorPointForPosition());

  auto* panel = childAs<engine::Scale9Sprite>(root.get(), 3);
  EXPECT_EQ(panel->getCapInsets(), (Rect{8, 8, 4, 4}));
  EXPECT_EQ(panel->getPreferredSize(), (Size{300, 120}));

  auto* text = childAs<engine::Label>(root.get(), 4);
  EXPECT_EQ(text->getString(), "Hello");
  EXPECT_EQ(text->getFontName(), "DejaVu Sans");
  EXPECT_FLOAT_EQ(text->getFontSize(), 20);
  // A height of 0 leaves the height open. The content size below keeps the width of 200 and takes
  // its height of 25 from the text.
  EXPECT_EQ(text->getDimensions(), (Size{200, 0}));
  EXPECT_EQ(text->getHorizontalAlignment(), engine::TextHAlignment::Right);
  EXPECT_EQ(text->getVerticalAlignment(), engine::TextVAlignment::Bottom);
  EXPECT_EQ(text->getColor(), (Color3B{0x10, 0x20, 0x30}));
  EXPECT_EQ(text->getOpacity(), 200);
  EXPECT_EQ(text->getContentSize(), (Size{200, 25})) << "the estimate: one line of 20-point text, 200 wide";

  auto* dial = childAs<engine::ProgressTimer>(root.get(), 5);
  // An assertion that stops the test, because the following line reads through this pointer.
  ASSERT_NE(dial->getSprite(), nullptr);
  EXPECT_EQ(dial->getSprite()->getImageName(), "dial.png");
  EXPECT_EQ(dial->getContentSize(), (Size{32, 32}));
  EXPECT_FLOAT_EQ(dial->getPercentage(), 40);
  EXPECT_TRUE(dial->isReverseDirection());
  EXPECT_EQ(dial->getMidpoint(), Vec2(0.25f, 0.75f));

  auto* sparks = childAs<engine::ParticleEmitter>(root.get(), 6);
  EXPECT_FLOAT_EQ(sparks->getConfig().emissionRate, 20);
  EXPECT_EQ(sparks->getConfig().maxParticles, 5u);
  EXPECT_EQ(sparks->getConfig().seed, 3u);
  EXPECT_EQ(sparks->getConfig().gravity, Vec2(0, -10));
  EXPECT_EQ(sparks->getConfig().endOpacity, 10);
  EXPECT_EQ(sparks->getConfig().image, "dot.png");

  Node* group = root->getChildByTag(7);
  ASSERT_NE(group, nullptr);
  EXPECT_NE(group->getChildByTag(70), nullptr);
  EXPECT_EQ(group->getName(), "group");
  // Children are kept in z-order: the sprite at -2 first, the group at 3 last.
  EXPECT_EQ(root->getChildren().front(), pic);
  EXPECT_EQ(root->getChildren().back(), group);
  EXPECT_NE(engine::layout::TimelineManager::of(root.get()), nullptr);
  // A layout without timelines still gets a manager, so code that looks one up on the root need
  // not handle a null.
  EXPECT_TRUE(timelines(root.get()).getTimelines().empty());
}

TEST_F(LayoutReaderTest, EmbeddedLayoutsHaveTheirOwnManagersAndTheirOverrides) {
  auto root = show("with_panels");
  ASSERT_TRUE(root);
  Node* left = child(root.get(), 11);
  Node* right = child(root.get(), 12);
  EXPECT_EQ(left->getName(), "left");
  EXPECT_EQ(left->getPosition(), Vec2(100, 200));
  EXPECT_EQ(right->getPosition(), Vec2(400, 200));
  EXPECT_EQ(left->getContentSize(), (Size{200, 100})) << "the embedded root keeps what it does not override";

  // Overrides reach inner nodes of one use only.
  EXPECT_EQ(childAs<engine::Label>(left, 2)->getString(), "Left");
  // Both panels come from the same layout file. Red on the left and white on the right shows that
  // an override changes one copy and not the shared source.
  EXPECT_EQ(childAs<engine::Label>(left, 2)->getColor(), (Color3B{255, 0, 0}));
  EXPECT_EQ(childAs<engine::Label>(right, 2)->getString(), "Right");
  EXPECT_EQ(childAs<engine::Label>(right, 2)->getColor(), (Color3B{255, 255, 255}));
  EXPECT_EQ(childAs<engine::Scale9Sprite>(left, 41)->getPreferredSize(), (Size{150, 80}));
  // The left embedding gives the frame tag 41 in place of 1, while the right one keeps tag 1 and
  // its size of 200 by 100.
  EXPECT_EQ(left->getChildByTag(1), nullptr) << "the frame was re-tagged";
  EXPECT_EQ(childAs<engine::Scale9Sprite>(right, 1)->getPreferredSize(), (Size{200, 100}));
  EXPECT_NE(right->getChildByTag(13), nullptr) << "an embedding may add children";

  auto& screen = timelines(root.get());
  auto& leftPanel = timelines(left);
  auto& rightPanel = timelines(right);
  EXPECT_NE(&leftPanel, &rightPanel);
  EXPECT_NE(&screen, &leftPanel);
  EXPECT_EQ(leftPanel.getRootNode(), left);
  EXPECT_EQ(leftPanel.getTimelineId("dim"), 1);
  // An unknown name gives -1. "pulse" belongs to the panels, so the screen's manager must not find
  // it.
  EXPECT_EQ(screen.getTimelineId("pulse"), -1) << "a sub-layout's timelines are its own";

  // The left panel plays its autoPlay timeline; the right one was told to play none.
  EXPECT_EQ(leftPanel.getRunningTimelineName(), "pulse");
  // An empty name means that nothing is running.
  EXPECT_EQ(rightPanel.getRunningTimelineName(), "");
  ASSERT_TRUE(screen.runTimeline("intro"));
  ASSERT_TRUE(rightPanel.runTimeline("dim"));
  // One step of 0.25 s drives three managers at once: the screen's "intro", the left panel's
  // "pulse" and the right panel's "dim". The checks below give each one a visible effect of its
  // own.
  frame(0.25);
  EXPECT_FLOAT_EQ(left->getPosition().x, 25) << "the parent animates the embedded root";
  EXPECT_FLOAT_EQ(left->getScaleX(), 1.5f) << "while the panel's own timeline scales it";
  // The right frame is about half faded, while the left frame stays at 255 because "dim" was
  // started on the right manager only.
  EXPECT_EQ(child(right, 1)->getOpacity(), 128);
  EXPECT_EQ(child(left, 41)->getOpacity(), 255);
  EXPECT_FLOAT_EQ(child(right, 13)->getRotation(), 7.5f) << "the added child is the parent's to animate";
  // After 0.5 s in total both panel timelines have completed. The screen's has not, so its last
  // completed name is still empty.
  frame(0.25);
  EXPECT_EQ(leftPanel.getLastCompletedTimelineName(), "pulse");
  EXPECT_EQ(rightPanel.getLastCompletedTimelineName(), "dim");
  EXPECT_EQ(screen.getLastCompletedTimelineName(), "");
}

TEST_F(LayoutReaderTest, TheSampleLayoutsLoadAndPlay) {
  for (const std::string name : {"button", "sample_screen", "28_loading"}) {
    auto root = read(name);
    ASSERT_TRUE(root) << name;
  }
  auto screen = show("sample_screen");
  ASSERT_TRUE(screen);
  auto& manager = timelines(screen.get());
  // Nothing has started a timeline by hand here, so "intro" runs because the layout asks for it.
  EXPECT_EQ(manager.getRunningTimelineName(), "intro");
  EXPECT_GE(manager.getTimelineId("outro"), 0);
  // Tag and caption of each button on the sample screen. All three must offer the same four
  // timelines.
  const std::vector<std::pair<int, std::string>> buttons = {{101, "Play"}, {102, "Settings"}, {103, "Quit"}};
  for (const auto& [tag, text] : buttons) {
    Node* button = child(screen.get(), tag);
    auto& buttonTimelines = timelines(button);
    for (const std::string timeline : {"idle", "touchIntro", "touch", "release"}) {
      EXPECT_TRUE(buttonTimelines.hasTimeline(timeline)) << tag << " " << timeline;
    }
    bool labelled = false;
    for (Node* part : button->getChildren()) {
      if (auto* label = dynamic_cast<engine::Label*>(part)) labelled = label->getString() == text;
    }
    EXPECT_TRUE(labelled) << tag;
  }
  // Thirty frames of 1/30 s make one second, enough for "intro" to finish and leave the buttons in
  // their final places.
  frames(30, 1.0 / 30);
  EXPECT_EQ(manager.getLastCompletedTimelineName(), "intro");
  EXPECT_EQ(child(screen.get(), 101)->getPosition(), Vec2(320, 560));

  // A press: touchIntro chains to touch, release scales back.
  Node* play = child(screen.get(), 101);
  auto& press = timelines(play);
  ASSERT_TRUE(press.runTimeline("touchIntro"));
  // Three frames are 0.1 s. By then "touchIntro" has ended at scale 0.92 and "touch" runs without
  // having been started here.
  frames(3, 1.0 / 30);
  EXPECT_FLOAT_EQ(play->getScaleX(), 0.92f);
  EXPECT_EQ(press.getRunningTimelineName(), "touch");
  // Started while "touch" is still running, so a new timeline can take over from the current one.
  // Eight frames, about 0.27 s, bring the scale back to 1.
  ASSERT_TRUE(press.runTimeline("release"));
  frames(8, 1.0 / 30);
  EXPECT_FLOAT_EQ(play->getScaleX(), 1);
  EXPECT_EQ(press.getLastCompletedTimelineName(), "release");

  auto loading = show("28_loading");
  ASSERT_TRUE(loading);
  auto& spinner = timelines(loading.get());
  EXPECT_EQ(spinner.getRunningTimelineName(), "intro");
  // Six frames, 0.2 s, take the spinner from "intro" to "idleAnim", and one more second takes it
  // on to "idle". After another second it must still be in "idle".
  frames(6, 1.0 / 30);
  EXPECT_EQ(spinner.getRunningTimelineName(), "idleAnim");
  frames(30, 1.0 / 30);
  EXPECT_EQ(spinner.getRunningTimelineName(), "idle");
  frames(30, 1.0 / 30);
  EXPECT_EQ(spinner.getRunningTimelineName(), "idle") << "idle loops";
}

TEST_F(LayoutReaderTest, NamesAreLookedUpWithAndWithoutTheirExtension) {
  EXPECT_NE(engine::layout::LayoutReader::findLayoutFile("panel"), "");
  EXPECT_NE(engine::layout::LayoutReader::findLayoutFile("panel.json"), "");
  // Only the full file name or the name without its extension is accepted. A partial extension
  // finds nothing, and nothing found is reported as an empty string.
  EXPECT_EQ(engine::layout::LayoutReader::findLayoutFile("panel.js"), "");
  EXPECT_EQ(engine::layout::LayoutReader::findLayoutFile(""), "");
  EXPECT_NE(engine::layout::LayoutReader::findLayoutFile("28_loading"), "") << "found under layouts/";
}

// The game's label class stands in for the standard one.
class GameLabel : public engine::Label {
 public:
  static engine::RefPtr<GameLabel> create() { return engine::RefPtr<GameLabel>::adopt(new GameLabel()); }
  // Notes the call and then lets the base class do the work, so the text is really set and the
  // record shows how often and in what order it was changed.
  void setString(const std::string& text) override {
    calls.push_back("string=" + text);
    Label::setString(text);
  }
  void setColor(engine::Color3B color) override {
    calls.push_back("color");
    Label::setColor(color);
  }
  // Setter calls in order, as "string=" plus the text, or "color". Other setters are not recorded.
  std::vector<std::string> calls;
};

class GameLabelLoader : public engine::layout::LabelLoader {
 public:
  // Sees each property name before the standard handling. It returns the base result unchanged, so
  // properties are accepted or refused just as they are without this class.
  engine::layout::PropertyResult onHandleProperty(Node* node, const std::string& name,
                                                  const engine::layout::PropertyValue& value) override {
    names.push_back(name);
    return LabelLoader::onHandleProperty(node, name, value);
  }
  std::vector<std::string> names;

 protected:
  // The only step that differs from the standard loader: the label is created as the game's class,
  // and all property handling then works on it through the base type.
  engine::RefPtr<engine::Label> createLabel() override { return GameLabel::create(); }
};

TEST_F(LayoutReaderTest, TheLabelLoaderCanBeReplacedAndReceivesEveryLabelProperty) {
  testing_support::TempDir folder;
  // The order of the properties matters here, because the check below expects the loader to
  // receive them as written. The second child embeds "panel", to show that its labels go through
  // the same loader.
  testing_support::writeFile(folder.file("labels.json"), R"({"root": {"type": "node", "children": [
    {"type": "label", "tag": 1, "fontName": "DejaVu Sans", "string": "Hi", "blendFunc": "additive",
     "color": [1, 2, 3], "opacity": 9, "horizontalAlignment": "center", "verticalAlignment": "center",
     "fontSize": 18, "dimensions": [80, 30], "position": [4, 5]},
    {"type": "layout", "layout": "panel", "tag": 2, "overrides": {"caption": {"string": "Changed"}}}]}})");
  engine::FileUtils::instance().addSearchPath(folder.path());
  auto loader = std::make_shared<GameLabelLoader>();
  // Must come before the read, because the loader for a type is looked up while the tree is being
  // built.
  engine::layout::NodeLoaderLibrary::shared().registerLoader("label", loader);

  auto root = read("labels");
  ASSERT_TRUE(root);
  auto* label = childAs<GameLabel>(root.get(), 1);
  EXPECT_EQ(label->getString(), "Hi");
  EXPECT_EQ(label->getBlendMode(), engine::BlendMode::Additive);
  EXPECT_EQ(label->getOpacity(), 9);
  EXPECT_EQ(label->getContentSize(), (Size{80, 30}));
  // Exactly one call for each recorded property, so the loader goes through the virtual setters
  // and does not set a value twice.
  EXPECT_EQ(label->calls, (std::vector<std::string>{"string=Hi", "color"}));
  // The properties of the first label in file order. "type" is missing because it selects the
  // loader and is not passed on as a property.
  const std::vector<std::string> labelProperties = {"tag",
                                                    "fontName",
                                                    "string",
                                                    "blendFunc",
                                                    "color",
                                                    "opacity",
                                                    "horizontalAlignment",
                                                    "verticalAlignment",
                                                    "fontSize",
                                                    "dimensions",
                                                    "position"};
  // Guards the iterator arithmetic in the next check, which would run past the end if fewer than
  // eleven names had been recorded.
  ASSERT_GE(loader->names.size(), labelProperties.size());
  // Only the first eleven names are compared. The list goes on with those of the embedded panel's
  // label, which is read later.
  EXPECT_EQ(std::vector<std::string>(loader->names.begin(), loader->names.begin() + labelProperties.size()),
            labelProperties);

  // Labels of embedded layouts are the game's too, and take their overrides through it.
  auto* caption = childAs<GameLabel>(child(root.get(), 2), 2);
  EXPECT_EQ(caption->getString(), "Changed");
  // The embedded file's own text is set first and the override second, so the override wins by
  // coming last.
  EXPECT_EQ(caption->calls, (std::vector<std::string>{"string=Panel", "string=Changed"}));

  engine::resetProcessState();
  // The cast gives null once another loader is registered for "label". The test still owns its own
  // loader, so this checks the registry and not the object's lifetime.
  EXPECT_FALSE(
      dynamic_cast<GameLabelLoader*>(engine::layout::NodeLoaderLibrary::shared().find("label").get()))
      << "the reset restores the standard loaders";
}

TEST_F(LayoutReaderTest, BrokenLayoutsAreReportedByNameWithoutACrash) {
  // Each row gives a layout name and fragments that must all appear in its error. They ask for
  // enough to find the mistake: the file, the path to the node or track, and the offending name or
  // value.
  const struct {
    std::string name;
    std::vector<std::string> mentions;
  } cases[] = {
      {"nothing_here", {"\"nothing_here\"", "no such file"}},
      {"broken/empty", {"\"broken/empty\"", "bad JSON"}},
      {"broken/bad_json", {"\"broken/bad_json\"", "bad JSON at byte"}},
      {"broken/not_object", {"one object"}},
      {"broken/no_root", {"no \"root\""}},
      {"broken/unknown_type", {"root.children[0] \"oops\"", "unknown type \"spriteish\""}},
      {"broken/wrong_type", {"property \"fontSize\"", "not a string"}},
      {"broken/unknown_property", {"unknown property \"positon\""}},
      {"broken/opacity_out_of_range", {"property \"opacity\"", "0 to 255"}},
      {"broken/children_not_array", {"\"children\" must be an array"}},
      {"broken/missing_sublayout", {"\"broken/missing_sublayout\"", "\"nowhere\"", "no such file"}},
      {"broken/cycle_a", {"embeds itself", "broken/cycle_a > broken/cycle_b > broken/cycle_a"}},
      {"broken/self_cycle", {"embeds itself"}},
      {"broken/outer_of_broken", {"\"broken/outer_of_broken\"", "\"broken/inner_broken\"", "\"tag\""}},
      {"broken/track_unknown_node", {"timelines[0] \"a\".tracks[0]", "no node named \"ghost\""}},
      {"broken/unknown_easing", {"keyframes[0]", "unknown easing"}},
      {"broken/property_of_other_type", {"has no \"percentage\""}},
      {"broken/bad_keyframe_value", {"not a value of \"position\""}},
      {"broken/unknown_next", {"\"next\" names no timeline: \"b\""}},
      {"broken/duplicate_id", {"id 3 is taken"}},
      {"broken/unknown_autoplay", {"autoPlay", "no timeline named \"intro\""}},
      {"broken/unknown_override", {"overrides \"nobody\"", "no node of that name"}},
      {"broken/ambiguous_track", {"several nodes are named \"x\""}},
  };
  for (const auto& c : cases) {
    // A new reader for each row, so no state from one failed layout can reach the next.
    auto result = engine::layout::LayoutReader().readFile(c.name);
    EXPECT_FALSE(result.ok()) << c.name;
    // A failure gives no tree at all, not a partly built one. H::readFile is the layer that turns
    // this into an empty root.
    EXPECT_EQ(result.root, nullptr) << c.name;
    for (const auto& mention : c.mentions) {
      // For the layout that embeds itself through another, the message must show the whole chain,
      // cycle_a > cycle_b > cycle_a. An error in an inner file must name the outer file as well.
      EXPECT_NE(result.error.find(mention), std::string::npos) << c.name << ": " << result.error;
    }
  }
}

TEST_F(LayoutReaderTest, DeepNestingIsRefusedRatherThanOverflowingTheStack) {
  testing_support::TempDir folder;
  std::string deep;
  // Each step opens an object and a children array, so 5000 nodes make 10000 levels of JSON around
  // the innermost node. The second loop closes them in the same number.
  for (int i = 0; i < 5000; ++i) deep += R"({"type": "node", "children": [)";
  deep += R"({"type": "node"})";
  for (int i = 0; i < 5000; ++i) deep += "]}";
  testing_support::writeFile(folder.file("deep.json"), R"({"root": )" + deep + "}");
  engine::FileUtils::instance().addSearchPath(folder.path());
  auto result = engine::layout::LayoutReader().readFile("deep");
  EXPECT_FALSE(result.ok());
  // The refusal must come back as an ordinary error with this reason. A reader that followed the
  // nesting without a limit could use up the stack before it was able to report anything.
  EXPECT_NE(result.error.find("nested too deep"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace layout_test
