#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/EventListenerTouchAllAtOnce.h"
#include "engine/Node.h"
#include "engine/TextField.h"
#include "screens/menus/nick/viPanelAvatarButton.h"
#include "screens/menus/nick/viPanelNickName.h"
#include "screens/menus/profile/viPanelAvatar.h"
#include "ui/DesignerView.h"
#include "ui/events/EventProcessor.h"

class QenUILabel;

// The profile's settings drawer (child 500 of "08_profile"): the nick, typed into a text
// field over label 200 with a blinking cursor, the nick panel, and twelve avatars to choose
// from. The object itself is never drawn (its tag says whether the drawer is out); its
// all-at-once touch listener sees the profile screen's touches while the screen is shown.
class viProfilePanelSettings : public engine::Node,
                               public tavlo2::DesignerView,
                               public engine::TextFieldDelegate {
 public:
  static constexpr int kNickTag = 200, kPlayerInfoTag = 201, kAvatarSelectTag = 202;
  static constexpr int kAvatarTag = 101, kNickPanelTag = 102, kFirstAvatarButton = 701, kAvatarCount = 12;
  static constexpr int kNickLabelNewTag = 19999, kTextFieldTag = 99;
  static constexpr int kMaxLetters = 16, kMinLetters = 3;
  // After the screen's own listeners, so it sees what they leave unswallowed.
  static constexpr int kTouchPriority = 1;
  static constexpr const char* kFont = "DejaVu Sans Bold";

  static const tavlo2::LayoutContract& contract();
  static engine::RefPtr<viProfilePanelSettings> createWithNode(engine::Node* node);

  void SetData();
  void setEnabled(bool value);
  // Takes the touch listener away for good (before the screen lets the drawer go).
  void Clean();
  // The profile screen shows it (entry) or no longer (exit).
  void activate();
  void deactivate();
  // "nick-change-key-pad": opens the keyboard.
  void textFieldWork();
  void cursorWork();
  // Emits whether the typed nick could be saved.
  void nickChecker();

  bool onTextFieldAttachWithIME(engine::TextField* sender) override;
  bool onTextFieldDetachWithIME(engine::TextField* sender) override;
  bool onTextFieldInsertText(engine::TextField* sender, std::string_view text) override;
  bool onTextFieldDeleteBackward(engine::TextField* sender, std::string_view deleted) override;

  engine::TextField* getTextField() const { return textField.get(); }
  QenUILabel* getCursor() const { return cursor; }
  const std::vector<engine::RefPtr<viPanelAvatarButton>>& getAvatarButtons() const { return avatarButtons; }
  viPanelNickName* getNickPanel() const { return nickPanel.get(); }
  viPanelAvatar* getAvatar() const { return avatar.get(); }
  bool isListening() const { return listening; }

 protected:
  viProfilePanelSettings() = default;
  ~viProfilePanelSettings() override;

 private:
  void makeTextField();
  void placeCursor(const std::string& shown);
  bool touchInsideField(const engine::Touch& touch) const;

  QenUILabel* nickLabel = nullptr;
  QenUILabel* playerInfo = nullptr;
  QenUILabel* avatarSelect = nullptr;
  std::vector<engine::RefPtr<viPanelAvatarButton>> avatarButtons;
  engine::RefPtr<viPanelAvatar> avatar;
  engine::RefPtr<viPanelNickName> nickPanel;
  engine::RefPtr<engine::TextField> textField;
  QenUILabel* cursor = nullptr;  // the text field's child
  bool cursorShown = false;
  engine::RefPtr<engine::EventListenerTouchAllAtOnce> touches;
  bool listening = false;
  tavlo2::PerInstanceEvents events;
};
