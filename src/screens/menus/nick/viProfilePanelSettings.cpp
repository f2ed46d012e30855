/*
 * Shows the avatars with their state and lets the user type a new nick over the old one. SetData
 * makes the avatar buttons and the text field on its first call and refreshes them on later ones.
 * Typed text passes through the text field's delegate methods into H::newNickString, which the
 * nick panel reads too; after an accepted insert or a delete, nickChecker emits the event that
 * switches that panel's save button. The keyboard opens on the panel's event after a purchase, or
 * on a touch in the field while a nick change is held.
 */
#include "screens/menus/nick/viProfilePanelSettings.h"

#include <string>

#include "app/HState.h"
#include "economy/AvatarLocks.h"
#include "engine/CompositeActions.h"
#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/IntervalActions.h"
#include "engine/TextMetrics.h"
#include "match/GLetters.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "text/C.h"
#include "text/Localization.h"
#include "ui/QenUILabel.h"
#include "ui/events/Events.h"

// Typing needs no lock: the keyboard's text and every touch arrive on the main thread (the
// desktop shell feeds the keyboard from its event loop), so an insert or a delete always runs
// whole before the next one, and H::newNickString and the field change together.

namespace {

// Marks the blink action so that it can be found and stopped without keeping a pointer to it.
constexpr int kBlinkTag = 7301;

Inventory* inventory() {
  QenJRUserInfo* user = QenJRUserInfo::getLastData();
  if (!user->inventory) {
    rapidjson::Value none(rapidjson::kObjectType);
    user->inventory = engine::RefPtr<Inventory>::adopt(Inventory::Create(none));
  }
  return user->inventory.get();
}

engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

}  // namespace

const tavlo2::LayoutContract& viProfilePanelSettings::contract() {
  static const tavlo2::LayoutContract drawer = [] {
    tavlo2::LayoutContract made{
        "", {{kNickTag}, {kPlayerInfoTag}, {kAvatarSelectTag}, {kAvatarTag}, {kNickPanelTag}}, {}};
    // The nick panel's paths start at its own node, so each gets the panel's tag in front: {701,
    // 201} becomes {102, 701, 201}. The avatar buttons use 701 to 712 directly under the drawer,
    // which is why the two uses of 701 do not clash.
    for (const tavlo2::TagPath& path : viPanelNickName::contract().tags) {
      tavlo2::TagPath full{kNickPanelTag};
      full.insert(full.end(), path.begin(), path.end());
      made.tags.push_back(full);
    }
    for (int i = 0; i < kAvatarCount; ++i) made.tags.push_back({kFirstAvatarButton + i});
    return made;
  }();
  return drawer;
}

engine::RefPtr<viProfilePanelSettings> viProfilePanelSettings::createWithNode(engine::Node* node) {
  if (!node) return nullptr;
  engine::RefPtr<viProfilePanelSettings> drawer = engine::createRef<viProfilePanelSettings>();
  viProfilePanelSettings* self = drawer.get();
  drawer->wrap(node, &contract(), "settings drawer");
  drawer->avatar = viPanelAvatar::createWithNode(drawer->bind({kAvatarTag}));
  if (drawer->avatar) drawer->avatar->animated = 1;
  drawer->nickPanel = viPanelNickName::createWithNode(drawer->bind({kNickPanelTag}));
  drawer->nickLabel = drawer->bind<QenUILabel>({kNickTag});
  drawer->playerInfo = drawer->bind<QenUILabel>({kPlayerInfoTag});
  drawer->avatarSelect = drawer->bind<QenUILabel>({kAvatarSelectTag});
  // Comes after the binding by kNickTag; from here on the label is reached through nickLabel, as
  // its old tag no longer finds it.
  if (drawer->nickLabel) drawer->nickLabel->setTag(kNickLabelNewTag);
  drawer->events.on(tavlo2::ev::kNickChangeKeyPad, [self] { self->textFieldWork(); });

  drawer->touches = engine::EventListenerTouchAllAtOnce::create();
  // A touch closes the keyboard when it begins and may open it again when it ends, if it ends
  // inside the field.
  drawer->touches->onTouchesBegan = [self](const std::vector<engine::Touch>&) {
    if (self->textField) self->textField->detachWithIME();
  };
  drawer->touches->onTouchesEnded = [self](const std::vector<engine::Touch>& ended) {
    if (self->getTag() == 0 || ended.empty() || !self->textField) return;
    // Without a nick change at hand a touch does not start typing; one has to be bought first.
    if (inventory()->GetDouble("sNickChange") < 1) return;
    if (self->touchInsideField(ended.front())) self->textFieldWork();
  };
  return drawer;
}

// The listener's callbacks and the text field both hold bare pointers to the drawer, and the
// field, a child of the layout node, may outlive it. Both ties are cut here.
viProfilePanelSettings::~viProfilePanelSettings() {
  deactivate();
  if (textField) textField->setDelegate(nullptr);
}

void viProfilePanelSettings::activate() {
  // Registered at a fixed priority: the drawer object is outside the drawn tree (and set
  // invisible once open), where a scene-graph listener would never be called.
  if (listening || !touches) return;
  dispatcher()->addEventListenerWithFixedPriority(touches, kTouchPriority);
  listening = true;
}

void viProfilePanelSettings::deactivate() {
  if (!listening) return;
  dispatcher()->removeEventListener(touches.get());
  listening = false;
}

// The listener is taken off the dispatcher before the reference is dropped, since deactivate still
// needs it. With touches null, a later activate does nothing.
void viProfilePanelSettings::Clean() {
  deactivate();
  touches = nullptr;
}

void viProfilePanelSettings::SetData() {
  QenJRUserInfo* user = QenJRUserInfo::getLastData();
  // Made once. A button that could not be made is skipped, so the list may be shorter than
  // kAvatarCount; the avatar's id comes from getIndex, not from the place in the list.
  if (avatarButtons.empty()) {
    for (int i = 0; i < kAvatarCount; ++i)
      if (auto made = viPanelAvatarButton::createWithNode(bind({kFirstAvatarButton + i}), i))
        avatarButtons.push_back(made);
  }
  const int level = user->GetLevel();
  Inventory* counters = inventory();
  for (const auto& button : avatarButtons) {
    const int id = button->getIndex();
    // Avatar 0 belongs to everyone, 1 comes with "sPro", and the others each have a counter of
    // their own.
    bool owned = id == 0;
    if (id == 1) owned = counters->GetDouble("sPro") == 1;
    if (id >= 2) owned = counters->GetDouble(C::CSFI(id)) == 1;
    // Avatar 1 stays locked until owned, whatever the level. The others unlock by level: with a
    // lock level of 8, a user at 7 sees it locked and at 8 can pick it.
    const bool locked = !owned && (id == 1 || level < economy::avatarLockLevel(id));
    button->SetData(owned, id == user->getAvatar(), locked);
  }
  if (nickPanel) nickPanel->SetData();
  if (nickLabel) nickLabel->setString(user->nick);
  makeTextField();
  if (textField) textField->setPlaceholder(user->nick);
  if (avatar) avatar->SetAvatar(user->getAvatar());
  if (playerInfo) playerInfo->setString(Localization::ReadString("profilehdr_playerinfo"));
  if (avatarSelect) avatarSelect->setString(Localization::ReadString("profilehdr_avatarselect"));
}

// Reaches the avatar buttons alone; the nick panel's buttons keep their state.
void viProfilePanelSettings::setEnabled(bool value) {
  for (const auto& button : avatarButtons) button->setEnabled(value);
}

void viProfilePanelSettings::makeTextField() {
  if (textField || !nickLabel || !getNode()) return;
  const float size = nickLabel->getFontSize();
  // The nick label's face as the label loader set it up (its font rule already applied):
  // the project's bold font, which the field and the cursor share.
  const std::string font = nickLabel->getFontName().empty() ? std::string(kFont) : nickLabel->getFontName();
  textField = engine::TextField::create(nickLabel->getString(), font, size);
  textField->setTag(kTextFieldTag);
  textField->setAnchorPoint(nickLabel->getAnchorPoint());
  textField->setColor(nickLabel->getColor());
  textField->setPlaceholderColor(nickLabel->getColor());
  textField->setPosition(nickLabel->getPosition());
  getNode()->addChild(textField.get());
  engine::RefPtr<QenUILabel> mark =
      QenUILabel::create("|", font, size, {}, engine::TextHAlignment::Left, engine::TextVAlignment::Top);
  mark->setColor(nickLabel->getColor());
  mark->setAnchorPoint({0.5f, 0.5f});
  mark->setVisible(false);
  textField->addChild(mark.get());
  // A borrowed pointer: the text field, as the parent, keeps the mark alive.
  cursor = mark.get();
  cursorWork();
  // Hidden but still needed: its box remains part of the touch area in touchInsideField.
  nickLabel->setVisible(false);
}

void viProfilePanelSettings::cursorWork() {
  if (!textField || !cursor) return;
  // Stops the earlier blink first, or repeated calls would run several fades on the same mark. One
  // blink takes half a second, a quarter out and a quarter in.
  cursor->stopActionByTag(kBlinkTag);
  auto blink = engine::RepeatForever::create(
      engine::Sequence::create(engine::FadeOut::create(0.25f), engine::FadeIn::create(0.25f)));
  blink->setTag(kBlinkTag);
  placeCursor(textField->getString());
  cursor->runAction(blink);
  textField->setDelegate(this);
}

// Puts the middle of the mark 4 units right of the text's end: a width of 60 gives x = 64, an
// empty text x = 4. The width is measured with the field's own font and size, so it matches what
// is drawn.
void viProfilePanelSettings::placeCursor(const std::string& shown) {
  if (!textField || !cursor) return;
  const engine::TextStyle& style = textField->getTextStyle();
  const float width =
      shown.empty() ? 0
                    : engine::TextMetrics::current().measure(shown, style.fontName, style.fontSize, {}).width;
  const float height = textField->getContentSize().height;
  cursor->setPosition({width + 4, height / 2});
}

bool viProfilePanelSettings::touchInsideField(const engine::Touch& touch) const {
  engine::Node* layout = getNode();
  if (!layout || !nickLabel) return false;
  // The field lies over the nick label; the label's box is the place to touch, however short the text.
  const engine::Vec2 local = layout->convertToNodeSpace(touch.getLocation());
  return nickLabel->getBoundingBox().containsPoint(local) || textField->getBoundingBox().containsPoint(local);
}

void viProfilePanelSettings::textFieldWork() {
  makeTextField();
  if (!textField) return;
  // Sets the delegate before the keyboard attaches, so that onTextFieldAttachWithIME reaches the
  // drawer and empties the field.
  cursorWork();
  textField->attachWithIME();
  if (cursor) cursor->setVisible(true);
  cursorShown = true;
}

// Saving is allowed from 3 to 16 letters, both included, and not for the nick the user already
// has. It reads H::newNickString, so the callers update that first.
void viProfilePanelSettings::nickChecker() {
  const std::string& typed = H::newNickString;
  const int letters = G::getLength(typed);
  const bool same = C::toUpper(typed) == C::toUpper(QenJRUserInfo::getLastData()->nick);
  if (same || letters < kMinLetters || letters > kMaxLetters) {
    tavlo2::emit(tavlo2::ev::kDisableSaveNickButton);
  } else {
    tavlo2::emit(tavlo2::ev::kEnableSaveNickButton);
  }
}

bool viProfilePanelSettings::onTextFieldAttachWithIME(engine::TextField* sender) {
  // Typing starts from nothing, so leftovers of an earlier attempt do not count towards the limit.
  H::newNickString.clear();
  if (sender) sender->setString(H::newNickString);
  placeCursor(H::newNickString);
  return false;
}

bool viProfilePanelSettings::onTextFieldDetachWithIME(engine::TextField* sender) {
  // A text too short to be a nick gives way to the current nick; from 3 letters on it stays in the
  // field, saved or not.
  if (sender && G::getLength(sender->getString()) <= 2) sender->setString(QenJRUserInfo::getLastData()->nick);
  if (cursor) {
    cursor->setVisible(false);
    cursor->stopActionByTag(kBlinkTag);
  }
  cursorShown = false;
  return false;
}

bool viProfilePanelSettings::onTextFieldInsertText(engine::TextField* sender, std::string_view text) {
  // The keyboard may deliver several letters at once: an insertion that would pass the
  // limit is refused whole, so a nick never holds more than 16 letters.
  const std::string typed(text);
  // With 14 letters held, 2 more make 16 and are taken, while 3 more make 17 and are all refused.
  const bool overLimit = G::getLength(H::newNickString) + G::getLength(typed) > kMaxLetters;
  if (overLimit || typed == " " || typed == "\n" || !sender) return true;
  H::newNickString += C::toUpper(typed);
  sender->setString(H::newNickString);
  nickChecker();
  if (cursorShown) placeCursor(H::newNickString);
  return true;
}

bool viProfilePanelSettings::onTextFieldDeleteBackward(engine::TextField* sender, std::string_view deleted) {
  if (!sender) return false;
  const std::string& shown = sender->getString();
  // The field still shows the text as it was before the deletion, so the new nick is cut from its
  // end. Sizes are in bytes: a deleted two-byte letter takes two bytes away. The minimum keeps the
  // subtraction from wrapping below zero.
  H::newNickString = shown.substr(0, shown.size() - std::min(shown.size(), deleted.size()));
  nickChecker();
  if (cursorShown) placeCursor(H::newNickString);
  return false;
}
