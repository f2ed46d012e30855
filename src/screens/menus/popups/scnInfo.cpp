/*
 * Shows one information pop-up, chosen by number: a fixed message, the network error or the
 * meaning of a word. scnInfo is the layer with the frame and its animations, while
 * viProfileInfoPopUp fills the content node inside it and decides at build time which form to
 * show. The dictionary form sends a request and shows a loading sign until the reply or failure
 * puts a text in its place. Leaving runs from the exit button through exitClicked and the outro to
 * outroDone, which emits kInfoExit.
 */
#include "screens/menus/popups/scnInfo.h"

#include <algorithm>
#include <array>

#include "app/HSettings.h"
#include "app/HState.h"
#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/TextMetrics.h"
#include "protocol/RequestSenders.h"
#include "text/C.h"
#include "text/Localization.h"
#include "ui/QenUIButton.h"
#include "ui/QenUIHelper.h"
#include "ui/QenUILabel.h"
#include "ui/TimelineAccess.h"
#include "ui/events/Events.h"
#include "ui/events/GameCodes.h"

namespace {

// title and text are keys for Localization::ReadString, not words to show.
struct Message {
  int number;
  const char* title;
  const char* text;
};

// The messages with a fixed title and text; the dictionary (5) and the network error (29)
// are filled by the code.
constexpr std::array<Message, 8> kMessages{{
    {tavlo2::infoPopup::kDuplicateGame, "boardpup_duplicate-header", "boardpup_duplicate-description"},
    {tavlo2::infoPopup::kNickSuccess, "profilepup_nicksuccesheader", "profilepup_nicksuccesdesc"},
    {tavlo2::infoPopup::kNickDuplicate, "profilepup_nickduplicateheader", "profilepup_nickduplicatedesc"},
    {tavlo2::infoPopup::kNickTooLong, "profilepup_nicktoolongheader", "profilepup_nicktoolongdesc"},
    {tavlo2::infoPopup::kAvatarBought, "shoppup_buyavatarsucces-header", "shoppup_buyavatarsucces-desc"},
    {tavlo2::infoPopup::kAvatarNotBought, "shoppup_buyavatarfailure-header", "shoppup_buyavatarfailure-desc"},
    {tavlo2::infoPopup::kExtraTime, "boardpup_extratime-header", "boardpup_extratime-desc"},
    {tavlo2::infoPopup::kProHint, "boardpup_prohint-header", "boardpup_prohint-desc"},
}};

// A meaning that does not fit grows its label by a quarter of the area, at least this much.
constexpr float kSmallestGrowth = 20;

// Puts a parent's tag in front of a path, so that {kLoadingTag, kSpinnerTag} under kContentTag
// becomes a path of three steps.
tavlo2::TagPath under(int parent, const tavlo2::TagPath& path) {
  tavlo2::TagPath full{parent};
  full.insert(full.end(), path.begin(), path.end());
  return full;
}

}  // namespace

// --- viProfileInfoPopUp ---

const tavlo2::LayoutContract& viProfileInfoPopUp::contract() {
  static const tavlo2::LayoutContract content{"",
                                              {{kExitTag},
                                               {kWordTag},
                                               {kMeaningTag},
                                               {kTitleTag},
                                               {kTextTag},
                                               {kLoadingTag},
                                               {kLoadingTag, kSpinnerTag},
                                               {kMeaningAreaTag}},
                                              {"info", "dictionary"}};
  return content;
}

engine::RefPtr<viProfileInfoPopUp> viProfileInfoPopUp::createWithNode(engine::Node* node, int number) {
  engine::RefPtr<viProfileInfoPopUp> content = engine::createRef<viProfileInfoPopUp>();
  content->build(node, number);
  return content;
}

// The widgets are bound before the number is looked at, because the branches below fill them.
// Labels and the loading sign may be null and are tested where they are used.
void viProfileInfoPopUp::build(engine::Node* node, int number) {
  wrap(node, &contract(), "30_info");
  checkTimelines(node, contract(), {});
  exitButton = bindWidget<QenUIButton>({kExitTag});
  word = QenUILabel::LabelCreateWithNode(bind({kWordTag}));
  meaning = QenUILabel::LabelCreateWithNode(bind({kMeaningTag}));
  title = QenUILabel::LabelCreateWithNode(bind({kTitleTag}));
  text = QenUILabel::LabelCreateWithNode(bind({kTextTag}));
  loading = bind({kLoadingTag});
  bind({kLoadingTag, kSpinnerTag});
  bind({kMeaningAreaTag});
  if (loading) loading->setVisible(false);

  if (number == tavlo2::infoPopup::kDictionary) {
    startDictionary();
    return;
  }
  if (number == tavlo2::infoPopup::kNetworkError) {
    // On the first run there may be no texts yet: the fixed English form.
    if (H::isFirst()) {
      // The null key leaves the title alone, so no text is looked up; the next line sets it
      // directly.
      showMessage(nullptr, "No Connection");
      if (title) title->setString("Network Error");
    } else {
      const std::string filled = C::Format(Localization::ReadString("generalpup_connectionerr-desc").c_str(),
                                           H::networkErrorId.c_str(), nullptr);
      showMessage("generalpup_connectionerr-hdr", filled);
    }
    return;
  }
  const auto* message = std::find_if(kMessages.begin(), kMessages.end(),
                                     [number](const Message& m) { return m.number == number; });
  // A number that is not in the table sets no text and runs no animation.
  if (message != kMessages.end()) showMessage(message->title, Localization::ReadString(message->text));
}

void viProfileInfoPopUp::showMessage(const char* titleKey, const std::string& body) {
  if (title && titleKey) title->setString(Localization::ReadString(titleKey));
  if (text) text->setString(body);
  runAnimation("info");
}

void viProfileInfoPopUp::startDictionary() {
  if (word) word->setString(H::wordInfo);
  runAnimation("dictionary");
  if (engine::Node* area = find({kMeaningAreaTag}); area && meaning) {
    // The meaning scrolls inside the area the layout gives it.
    meaningArea = engine::ScrollView::create(area->getContentSize());
    meaningArea->setDirection(engine::ScrollView::Direction::Vertical);
    meaningArea->setBounceable(true);
    meaningArea->setIgnoreAnchorPointForPosition(true);
    const engine::Rect box = area->getBoundingBox();
    // The box's origin is in the coordinates of the area's parent, which is also where the scroll
    // view is added, so it lies exactly over the area.
    meaningArea->setPosition(box.origin);
    area->getParent()->addChild(meaningArea.get(), area->getLocalZOrder());
    // Holds the label while it moves from the layout to the scroll view: between the two it has no
    // parent, and the old one could have held the last reference.
    const engine::RefPtr<engine::Node> label(meaning);
    meaning->removeFromParent(false);
    meaning->setIgnoreAnchorPointForPosition(false);
    // Anchored at the bottom left corner of the container; showMeaning gives both the same size,
    // so the label covers the container completely.
    meaning->setAnchorPoint({0, 0});
    meaning->setPosition({0, 0});
    meaningArea->getContainer()->addChild(meaning);
    meaning->setString("");
  }
  if (loading) {
    loading->setVisible(true);
    if (engine::Node* spinner = find({kLoadingTag, kSpinnerTag})) tavlo2::timeline::run(spinner, "idle");
  }
  // Goes last, when the label, the scroll view and the loading sign are ready for the reply.
  wordInfoRequest();
}

void viProfileInfoPopUp::wordInfoRequest() {
  protocol::sendCommands(protocol::senders::viProfileInfoPopUp::wordInfoRequest, this,
                         &viProfileInfoPopUp::wordInfoReceived, &viProfileInfoPopUp::wordInfoFailed);
}

// The meaning comes through H::wordMeaning, as the reply handler gets no argument.
void viProfileInfoPopUp::wordInfoReceived() {
  hideLoading();
  showMeaning(H::wordMeaning);
}

// A failure is shown where the meaning would stand, so the pop-up stays open until the user leaves
// it.
void viProfileInfoPopUp::wordInfoFailed() {
  hideLoading();
  showMeaning(Localization::ReadString("boardpup_dicterror"));
}

void viProfileInfoPopUp::hideLoading() {
  if (loading) loading->setVisible(false);
}

// Grows the label in steps until the text fits, then scrolls to its top. In an area 200 high the
// step is 50: a text needing 260 goes from 200 to 250 to 300, and the offset becomes 200 - 300 =
// -100. A text that fits keeps the area's height and an offset of 0.
void viProfileInfoPopUp::showMeaning(const std::string& shown) {
  if (!meaning || !meaningArea) return;
  const engine::Size area = meaningArea->getViewSize();
  // An area 60 high would give steps of 15, so 20 is used. The lower bound also keeps the step
  // above zero, without which the loop below might not end.
  const float step = std::max(area.height / 4, kSmallestGrowth);
  const engine::Label& drawn = *meaning;
  const engine::Size needed = engine::TextMetrics::current().measure(shown, drawn.getFontName(),
                                                                     drawn.getFontSize(), {area.width, 0});
  float height = area.height;
  while (needed.height > height) height += step;
  meaning->mySetDims({area.width, height});
  meaning->mySetString(shown);
  meaning->setString(shown);
  meaningArea->setContainerSize({area.width, height});
  // The text starts at its top line.
  meaningArea->setContentOffset({0, area.height - height});
}

// --- scnInfo ---

const tavlo2::LayoutContract& scnInfo::contract() {
  static const tavlo2::LayoutContract info = [] {
    tavlo2::LayoutContract made{
        "30_info", {{kFrameTag}, {kFrameTag, kDimTag}, {kContentTag}}, {"intro", "outro"}};
    // The content's paths start at its own node and are moved under kContentTag, so the layer's
    // contract covers both parts.
    for (const tavlo2::TagPath& path : viProfileInfoPopUp::contract().tags)
      made.tags.push_back(under(kContentTag, path));
    return made;
  }();
  return info;
}

engine::RefPtr<scnInfo> scnInfo::create(int number) {
  engine::RefPtr<scnInfo> layer = engine::createRef<scnInfo>();
  layer->number = number;
  layer->setTag(kLayerTag);
  layer->build(contract());
  if (engine::Node* node = layer->bind({kContentTag})) {
    layer->content = viProfileInfoPopUp::createWithNode(node, number);
    if (QenUIButton* exit = layer->content->getExitButton()) {
      // The button belongs to the layer's own tree, so a counted reference in its callback would
      // keep the layer alive for ever.
      scnInfo* self = layer.get();
      exit->callback = [self] { self->exitClicked(); };
    }
  }
  return layer;
}

// Returns null when no scene runs, tested before anything is built. The pointer is borrowed: the
// scene holds the layer, which removes itself after its outro, so it should not be kept beyond
// that.
scnInfo* scnInfo::ShowInfo(int number) {
  if (!engine::Director::getInstance()->getRunningScene()) return nullptr;
  engine::RefPtr<scnInfo> layer = create(number);
  return showFloating(layer.get()) ? layer.get() : nullptr;
}

// A scene holding just the network error. The layer is added directly, not through showFloating,
// so QenUIHelper::PopUp is not set and the intro has to be started here.
engine::RefPtr<engine::Scene> scnInfo::scene() {
  engine::RefPtr<engine::Scene> holder = engine::Scene::create();
  engine::RefPtr<scnInfo> layer = create(tavlo2::infoPopup::kNetworkError);
  holder->addChild(layer.get());
  layer->playIntro();
  return holder;
}

void scnInfo::exitClicked() {
  if (isClosing()) return;
  // Cleared as the outro starts, so PopUp no longer names a layer on its way out; dropFloating can
  // still find it among the scene's children by isClosing.
  if (QenUIHelper::PopUp == this) QenUIHelper::PopUp = nullptr;
  close();
}

void scnInfo::outroDone() {
  // Tested again because close can be called without exitClicked. The comparison leaves a newer
  // pop-up in place if one has taken over meanwhile.
  if (QenUIHelper::PopUp == this) QenUIHelper::PopUp = nullptr;
  // Sent once the layer has left its parent.
  tavlo2::emit(tavlo2::ev::kInfoExit);
}
