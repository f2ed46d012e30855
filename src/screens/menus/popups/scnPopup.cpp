/*
 * Builds the level-up pop-up over its layout, names the new level's benefits in its rows and sends
 * the gem gift to the server. CreatePopUp binds the layout and wraps the content node; ShowLevel
 * then stores the level and puts the layer on screen. The rows wait for introDone, which calls
 * showBenefits, so the level has to be set before the intro ends. showBenefits reads the last
 * received level list, fills the rows and, unless crediting is off, calls AddGem on the way.
 */
#include "screens/menus/popups/scnPopup.h"

#include <algorithm>

#include "economy/HBenefits.h"
#include "economy/LevelBenefits.h"
#include "economy/ProductNumbers.h"
#include "engine/Create.h"
#include "protocol/QenNJRValuableSave.h"
#include "protocol/RequestSenders.h"
#include "protocol/responses/QenJRLevelList.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "screens/menus/popups/scnInfo.h"
#include "text/C.h"
#include "text/Localization.h"
#include "ui/QenUIButton.h"
#include "ui/QenUIHelper.h"
#include "ui/QenUILabel.h"
#include "ui/TimelineAccess.h"
#include "ui/events/GameCodes.h"

namespace {

// Prefixes a path with its parent's tag: parent 100 and path {101, 200} give {100, 101, 200}.
tavlo2::TagPath under(int parent, const tavlo2::TagPath& path) {
  tavlo2::TagPath full{parent};
  full.insert(full.end(), path.begin(), path.end());
  return full;
}

// The benefits of level number `level`, or none.
const LevelBenefits* benefitsOf(int level) {
  // The result points into the level list's own data, so it is for immediate use and not for
  // keeping. Null covers a list not yet received, a level missing from it and a level without
  // benefits.
  const QenJRLevelList* list = QenJRLevelList::getLastData();
  if (!list) return nullptr;
  for (const auto& item : list->getItems())
    if (item && item->level == level) return item->benefits.get();
  return nullptr;
}

// "levels" followed by the benefit's name; the gifts with an amount have it filled in.
std::string benefitText(benefitType type, int amount) {
  const std::string text = Localization::ReadString("levels" + H::GetBenefitTypeName(type));
  if (type != GIVE_GEMS && type != GIVE_FREEGAME) return text;
  // The temporary amount string lives until the end of this full expression, so its c_str() stays
  // valid while Format reads it.
  return C::Format(text.c_str(), C::CSFDWithFormat(amount).c_str(), nullptr);
}

}  // namespace

// --- viPopup ---

const tavlo2::LayoutContract& viPopup::contract() {
  static const tavlo2::LayoutContract content{"",
                                              {{kExitTag},
                                               {kBadgeTag},
                                               {kBadgeTag, kBadgeLabelTag},
                                               {kTitleTag},
                                               {kTextTag},
                                               {kFirstRowTag},
                                               {kFirstRowTag, kRowLabelTag},
                                               {kFirstRowTag + 1},
                                               {kFirstRowTag + 1, kRowLabelTag},
                                               {kOrnamentTag}},
                                              {}};
  return content;
}

engine::RefPtr<viPopup> viPopup::createWithNode(engine::Node* node) {
  engine::RefPtr<viPopup> content = engine::createRef<viPopup>();
  content->build(node);
  return content;
}

void viPopup::build(engine::Node* node) {
  wrap(node, &contract(), "24_popup");
  exitButton = bindWidget<QenUIButton>({kExitTag});
  bind({kBadgeTag});
  badge = QenUILabel::LabelCreateWithNode(bind({kBadgeTag, kBadgeLabelTag}));
  if (auto* title = QenUILabel::LabelCreateWithNode(bind({kTitleTag})))
    title->setString(Localization::ReadString("popuphdr_level"));
  if (auto* text = QenUILabel::LabelCreateWithNode(bind({kTextTag})))
    text->setString(Localization::ReadString("popuplbl_leveldesc"));
  // Rows have consecutive tags, here 101 and 102. Both start hidden, and a row that gets no
  // benefit simply stays that way.
  for (int i = 0; i < kRowCount; ++i) {
    rows[static_cast<std::size_t>(i)] = bind({kFirstRowTag + i});
    bind({kFirstRowTag + i, kRowLabelTag});
    if (engine::Node* row = rows[static_cast<std::size_t>(i)]) row->setVisible(false);
  }
  if (engine::Node* ornament = bind({kOrnamentTag})) tavlo2::timeline::run(ornament, "intro");
}

void viPopup::setLevel(int shown) {
  level = shown;
  if (badge) badge->setString(C::CSFI(shown));
}

void viPopup::showBenefits() {
  // The flag keeps a second call from sending the gems again. It is set before the lookup, so a
  // call that finds no benefits uses up the one showing too.
  if (benefitsShown) return;
  benefitsShown = true;
  const LevelBenefits* benefits = benefitsOf(level);
  if (!benefits) return;
  std::size_t row = 0;
  for (const auto& [type, amount] : benefits->entries()) {
    // Leaves the loop once both rows are used. Crediting happens in the same pass as filling, so
    // an entry that gets no row is not credited either.
    if (row == rows.size()) break;
    engine::Node* node = rows[row++];
    if (!node) continue;
    node->setVisible(true);
    tavlo2::timeline::run(node, "idle");
    if (auto* label = QenUILabel::LabelCreateWithNode(node->getChildByTag(kRowLabelTag)))
      label->setString(benefitText(type, amount));
    // Exactly one of the two icons is visible per row: the gem for GIVE_GEMS, the star for
    // everything else, including GIVE_FREEGAME.
    if (engine::Node* gem = node->getChildByTag(kRowGemTag)) gem->setVisible(type == GIVE_GEMS);
    if (engine::Node* star = node->getChildByTag(kRowStarTag)) star->setVisible(type != GIVE_GEMS);
    if (type == GIVE_GEMS && creditsGems) AddGem(amount);
  }
}

// Sends the gift with the level it belongs to. There is no success handler; only a failure is
// reported, through AddGemFailed.
void viPopup::AddGem(int gems) {
  auto request = QenNJRValuableSave::CreateRequest();
  request->AddGem(gems, ProductNumber::kLevelPopupGems, level);
  protocol::sendDocument(protocol::senders::viPopup::AddGem, request->getDocument(), this, nullptr,
                         &viPopup::AddGemFailed);
}

// The message is a floating pop-up as well, so it takes the place of this one if this one is still
// showing.
void viPopup::AddGemFailed() { scnInfo::ShowInfo(tavlo2::infoPopup::kNetworkError); }

// --- scnPopup ---

const tavlo2::LayoutContract& scnPopup::contract() {
  // Assembled once, on the first call: the frame and content tags, then each path of the content's
  // own contract moved below the content node.
  static const tavlo2::LayoutContract popup = [] {
    tavlo2::LayoutContract made{
        "24_popup", {{kFrameTag}, {kFrameTag, kDimTag}, {kContentTag}}, {"intro", "outro"}};
    for (const tavlo2::TagPath& path : viPopup::contract().tags)
      made.tags.push_back(under(kContentTag, path));
    return made;
  }();
  return popup;
}

engine::RefPtr<scnPopup> scnPopup::CreatePopUp() {
  engine::RefPtr<scnPopup> layer = engine::createRef<scnPopup>();
  layer->setTag(kLayerTag);
  layer->build(contract());
  if (engine::Node* node = layer->bind({kContentTag})) {
    layer->content = viPopup::createWithNode(node);
    if (QenUIButton* exit = layer->content->getExitButton()) {
      // The callback captures a plain pointer; a counted reference held by the layer's own button
      // would keep the layer alive through itself.
      scnPopup* self = layer.get();
      exit->callback = [self] { self->exitClicked(); };
    }
  }
  return layer;
}

void scnPopup::ShowLevel(int level) {
  if (content) content->setLevel(level);
  showFloating(this);
}

engine::RefPtr<engine::Scene> scnPopup::scene() {
  engine::RefPtr<engine::Scene> holder = engine::Scene::create();
  engine::RefPtr<scnPopup> layer = CreatePopUp();
  const QenJRUserInfo* user = QenJRUserInfo::getLastData();
  if (layer->content) {
    // Level 1 is the floor, so a missing user or level 0 previews level 1, while level 7 previews
    // 7.
    layer->content->setLevel(std::max(user ? user->GetLevel() : 0, 1));
    // Must be off before the intro finishes, since introDone leads to the crediting step.
    layer->content->setCreditsGems(false);
  }
  holder->addChild(layer.get());
  layer->playIntro();
  return holder;
}

void scnPopup::introDone() {
  if (content) content->showBenefits();
}

void scnPopup::exitClicked() { close(); }

void scnPopup::outroDone() {
  // Clears the shared pointer only while it still names this layer; a newer pop-up may have taken
  // it during the outro.
  if (QenUIHelper::PopUp == this) QenUIHelper::PopUp = nullptr;
}
