/*
 * Runs a settings screen: two switches, a mail button and two buttons that lead to other screens.
 * FirstInit binds the widgets, shows the stored sound and music settings and attaches the
 * callbacks. SetData writes the texts and decides what can be pressed, from the player's level,
 * the online state and whether the build has a fixed language. A touched switch changes its
 * setting at once through H, so there is no separate saving step.
 */
#include "screens/menus/settings/scnCredits.h"

#include <string>

#include "app/HChildOrder.h"
#include "app/HSettings.h"
#include "app/HState.h"
#include "app/HostBridge.h"
#include "economy/LevelBenefits.h"
#include "protocol/responses/QenJRLevelList.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "screens/menus/settings/scnLanguages.h"
#include "sound/SoundManager.h"
#include "text/C.h"
#include "text/HLanguage.h"
#include "text/Localization.h"
#include "ui/QenUIButton.h"
#include "ui/QenUILabel.h"
#include "ui/QenUIOnOffButton.h"
#include "ui/ScreenRegistry.h"
#include "ui/events/GameCodes.h"

namespace {

// Lets callers pass a label the layout may not have.
void setText(QenUILabel* label, const std::string& text) {
  if (label) label->setString(text);
}

}  // namespace

const tavlo2::LayoutContract& scnCredits::contract() {
  static const tavlo2::LayoutContract settings{"22_credits",
                                               {{kHeaderTag},
                                                {kFriendsTag},
                                                {kMailTag},
                                                {kSoundTag},
                                                {kMusicTag},
                                                {kLanguageTag},
                                                {kSoundLabelTag},
                                                {kMusicLabelTag},
                                                {kLanguageLabelTag}},
                                               {"intro", "reintro"}};
  return settings;
}

std::string scnCredits::flagTimeline() {
  const int index = H::getLanguageIndex();
  // Both English entries share one language key, so the key alone cannot tell them apart. The
  // index can: 38 plays "US", and other indexes play the timeline named after their key.
  return index == static_cast<int>(kSecondEnglishIndex) ? "US" : H::getLanguage();
}

void scnCredits::FirstInit() {
  engine::Node* root = loadLayout(contract());
  screenId = tavlo2::screenId::scnCredits;
  H::ResetLocalZOrder(root);
  InitHeader();

  friends = bindWidget<QenUIButton>({kFriendsTag});
  if (friends) friends->callback = [this] { friendsTouched(); };
  mail = bindWidget<QenUIButton>({kMailTag});
  if (mail) mail->callback = [this] { mailTouched(); };
  language = bindWidget<QenUIButton>({kLanguageTag});
  if (language) {
    language->callback = [this] { languageTouched(); };
    // A build made for one language offers no other.
    if (!tavlo2::defaultLanguage.empty()) language->setEnabled(false);
  }

  music = bindWidget<QenUIOnOffButton>({kMusicTag});
  if (music) {
    // The state is set before the callback is attached, so showing the stored setting cannot run
    // musicChanged and start or stop the music. The sound switch below keeps the same order.
    music->setState(H::getMusicSetting() ? QenUIOnOffButton::on : QenUIOnOffButton::off);
    music->callback = [this] { musicChanged(); };
  }
  sound = bindWidget<QenUIOnOffButton>({kSoundTag});
  if (sound) {
    sound->setState(H::getSoundSetting() ? QenUIOnOffButton::on : QenUIOnOffButton::off);
    sound->callback = [this] { soundChanged(); };
  }

  soundLabel = bind<QenUILabel>({kSoundLabelTag});
  musicLabel = bind<QenUILabel>({kMusicLabelTag});
  languageLabel = bind<QenUILabel>({kLanguageLabelTag});
}

void scnCredits::SetData() {
  H::isWooden = true;
  analyticsLogScreen("Settings");
  if (header) header->setLblDescription(Localization::ReadString("settingsheader"));
  setText(soundLabel, Localization::ReadString("settingslbl_sound"));
  setText(musicLabel, Localization::ReadString("settingslbl_music"));
  setText(languageLabel, Localization::ReadString("settingslbl_language"));
  if (friends) setText(friends->getLabel(0), Localization::ReadString("settingsbtn_managefriends"));
  if (mail) setText(mail->getLabel(0), Localization::ReadString("mailaddress"));
  // Must come before the offline branch: it enables the button and plays its own timeline, which
  // would otherwise undo the "offline" look set there.
  SetFriendsLock();
  if (!H::isOnline) {
    if (language) language->setEnabled(false);
    if (friends) {
      friends->setEnabled(false);
      friends->runAnimation("offline");
    }
  } else if (language) {
    // Enables the button again after an earlier call made offline, except in a build with a fixed
    // language.
    language->setEnabled(tavlo2::defaultLanguage.empty());
  }
  // Runs in either state, so a disabled button still shows the current flag.
  if (language) language->runAnimation(flagTimeline());
}

void scnCredits::SetFriendsLock() {
  if (!friends) return;
  // Starts from the open state, so a lock set by an earlier call does not outlast its cause.
  friends->setEnabled(true);
  friends->runAnimation("idle");
  const int unlockLevel = QenJRLevelList::GetLevelForBenefit(UNLOCK_FRIEND);
  // The unlocking level itself is enough: with an unlock at 5, level 4 is locked and shows 5,
  // while level 5 is open.
  const bool levelTooLow = QenJRUserInfo::getLastData()->GetLevel() < unlockLevel;
  // The unlocking level is shown only when the level is what locks the friends.
  setText(friends->getLabel(1), levelTooLow ? C::CSFI(unlockLevel) : "");
  // Being offline locks the button too, but then the number above stays empty if the level would
  // do.
  if (levelTooLow || !H::isOnline) {
    friends->setEnabled(false);
    friends->runAnimation("locked");
  }
}

void scnCredits::soundChanged() {
  if (sound) H::changeSoundSetting(sound->getState() == QenUIOnOffButton::on);
}

void scnCredits::musicChanged() {
  if (!music) return;
  const bool on = music->getState() == QenUIOnOffButton::on;
  // The setting alone does not touch what is playing now, so playback is started or stopped
  // explicitly below.
  H::changeMusicSetting(on);
  if (on) {
    SoundManager::getInstance()->playMusic();
  } else {
    SoundManager::getInstance()->stopMusic();
  }
}

void scnCredits::mailTouched() {
  // The recipient is the same localized string that SetData puts on the button.
  SendMail(Localization::ReadString("mailaddress"), Localization::ReadString("mailbody"));
}

void scnCredits::friendsTouched() {
  // The screen is made by its registered name, so this file needs no header of it. If none comes
  // back, the error is logged and the settings stay open.
  engine::RefPtr<engine::Scene> next = tavlo2::ScreenRegistry::makeScene("scnFriends");
  if (!next) {
    analyticsLogError("settings: no screen \"scnFriends\" to open");
    return;
  }
  pushScene(next);
}

void scnCredits::languageTouched() { pushScene(scnLanguages::scene()); }
