/*
 * Offers the player a gem reward for rating the game and handles the answer. CheckRateUs decides
 * whether the offer is due, shows it and stores a mark so that it does not come up again. The rate
 * button first saves the reward at the server; rateSaved then goes on to the rating, while
 * rateFailed shows the network error instead. Both handlers remove the waiting indicator and close
 * the layer.
 */
#include "screens/menus/popups/scnRateUs.h"

#include "app/HostBridge.h"
#include "economy/LevelBenefits.h"
#include "economy/ProductNumbers.h"
#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/SettingsStore.h"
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
#include "ui/events/GameCodes.h"

namespace {

// Key of the stored mark. The spelling is part of the saved data: with another one, players who
// have already had the offer would get it again.
constexpr const char* kShownKey = "pRateUsShowned";

// Puts parent in front of path, so content tag 100 and {701} become {100, 701}.
tavlo2::TagPath under(int parent, const tavlo2::TagPath& path) {
  tavlo2::TagPath full{parent};
  full.insert(full.end(), path.begin(), path.end());
  return full;
}

// The caption of a button without a tag of its own: its main label, and its second one
// when the layout gives it one.
void setCaption(QenUIButton* button, const std::string& text) {
  if (!button) return;
  for (int i = 0; i < 2; ++i)
    if (QenUILabel* label = button->getLabel(i)) label->setString(text);
}

}  // namespace

// --- viRateUsPopUp ---

const tavlo2::LayoutContract& viRateUsPopUp::contract() {
  static const tavlo2::LayoutContract content{"", {{kExitTag}, {kRateTag}, {kTitleTag}, {kTextTag}}, {}};
  return content;
}

engine::RefPtr<viRateUsPopUp> viRateUsPopUp::createWithNode(engine::Node* node, int reward) {
  engine::RefPtr<viRateUsPopUp> content = engine::createRef<viRateUsPopUp>();
  content->build(node, reward);
  return content;
}

void viRateUsPopUp::build(engine::Node* node, int reward) {
  wrap(node, &contract(), "27_rateus");
  exitButton = bindWidget<QenUIButton>({kExitTag});
  rateButton = bindWidget<QenUIButton>({kRateTag});
  if (auto* title = QenUILabel::LabelCreateWithNode(bind({kTitleTag})))
    title->setString(Localization::ReadString("rateuspup_header"));
  if (auto* text = QenUILabel::LabelCreateWithNode(bind({kTextTag}))) {
    // The formatted amount is kept in a named string because Format receives only a pointer to its
    // characters.
    const std::string amount = C::CSFDWithFormat(reward);
    text->setString(C::Format(Localization::ReadString("rateuspup_desc").c_str(), amount.c_str(), nullptr));
  }
  setCaption(rateButton, Localization::ReadString("rateuspup_rateus-btn"));
}

// --- scnRateUs ---

const tavlo2::LayoutContract& scnRateUs::contract() {
  static const tavlo2::LayoutContract rateUs = [] {
    tavlo2::LayoutContract made{
        "27_rateus", {{kFrameTag}, {kFrameTag, kDimTag}, {kContentTag}}, {"intro", "outro"}};
    for (const tavlo2::TagPath& path : viRateUsPopUp::contract().tags)
      made.tags.push_back(under(kContentTag, path));
    return made;
  }();
  return rateUs;
}

engine::RefPtr<scnRateUs> scnRateUs::create() {
  engine::RefPtr<scnRateUs> layer = engine::createRef<scnRateUs>();
  layer->setTag(kLayerTag);
  // Read before the content is created, because the text names this amount. btnRateClicked later
  // sends the same stored value, so the promised and the saved reward agree even if the level list
  // changes meanwhile.
  layer->reward = QenJRLevelList::GetGemForBenefit(UNLOCK_RATE);
  layer->build(contract());
  if (engine::Node* node = layer->bind({kContentTag})) {
    layer->content = viRateUsPopUp::createWithNode(node, layer->reward);
    // A plain pointer, so that the buttons inside the layer do not hold a reference to the layer
    // that contains them.
    scnRateUs* self = layer.get();
    if (QenUIButton* exit = layer->content->getExitButton()) exit->callback = [self] { self->close(); };
    if (QenUIButton* rate = layer->content->getRateButton())
      rate->callback = [self] { self->btnRateClicked(); };
  }
  return layer;
}

bool scnRateUs::CheckRateUs() {
  engine::SettingsStore& settings = engine::SettingsStore::instance();
  // The mark is tested first; once it is set, neither the user nor the level list is consulted.
  if (settings.getBool(kShownKey, false)) return false;
  const QenJRUserInfo* user = QenJRUserInfo::getLastData();
  // The lowest qualifying level is included: with needed at 5, a player at level 4 gets nothing
  // and one at level 5 gets the offer.
  const int needed = QenJRLevelList::GetLevelForBenefit(UNLOCK_RATE);
  // No level gives the rating reward (or no level list is known yet): nothing to offer.
  if (!user || needed <= 0 || user->GetLevel() < needed) return false;
  engine::Scene* running = engine::Director::getInstance()->getRunningScene();
  if (!running) return false;
  engine::RefPtr<scnRateUs> layer = create();
  running->addChild(layer.get());
  layer->playIntro();
  // Marked only after the layer has been added, so each early return above leaves the offer open
  // for a later call. The flush writes the mark out now instead of leaving it to a later save.
  settings.setBool(kShownKey, true);
  settings.flush();
  return true;
}

engine::RefPtr<engine::Scene> scnRateUs::scene() {
  engine::RefPtr<engine::Scene> holder = engine::Scene::create();
  engine::RefPtr<scnRateUs> layer = create();
  holder->addChild(layer.get());
  layer->playIntro();
  return holder;
}

void scnRateUs::btnRateClicked() {
  // Ignores further taps while a save is under way or the layer is closing, so one offer sends one
  // reward request. The flag is never reset, as both outcomes close the layer.
  if (rating || isClosing()) return;
  rating = true;
  // Each of the two reply handlers starts with the matching CancelWaiting.
  QenUIHelper::AddWaiting();
  auto request = QenNJRValuableSave::CreateRequest();
  request->AddGem(reward, ProductNumber::kRateUsReward);
  protocol::sendDocument(protocol::senders::viRateUsPopUp::btnRateClicked, request->getDocument(), this,
                         &scnRateUs::rateSaved, &scnRateUs::rateFailed);
}

// The rating step comes only after the server has accepted the reward.
void scnRateUs::rateSaved() {
  QenUIHelper::CancelWaiting();
  RateUs();
  close();
}

// The shown mark stays set, so CheckRateUs does not repeat the offer after a failed save.
void scnRateUs::rateFailed() {
  QenUIHelper::CancelWaiting();
  close();
  scnInfo::ShowInfo(tavlo2::infoPopup::kNetworkError);
}
