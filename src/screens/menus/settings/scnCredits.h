#pragma once

#include "engine/Ref.h"
#include "engine/Scene.h"
#include "ui/QenUIVCWithHeader.h"

class QenUIButton;
class QenUILabel;
class QenUIOnOffButton;

// The settings: the sound and music switches, mail to the makers, the way to the friends
// (from the level of the friends benefit, and only online) and to the language change.
class scnCredits : public QenUIVCWithHeader {
 public:
  static constexpr int kFriendsTag = 701;
  static constexpr int kMailTag = 703;
  static constexpr int kSoundTag = 704;
  static constexpr int kMusicTag = 705;
  static constexpr int kLanguageTag = 706;
  static constexpr int kSoundLabelTag = 204;
  static constexpr int kMusicLabelTag = 205;
  static constexpr int kLanguageLabelTag = 206;
  // The second English entry shows the flag of the United States.
  static constexpr unsigned kSecondEnglishIndex = 38;

  static engine::RefPtr<engine::Scene> scene() { return sceneWith<scnCredits>(); }
  static const tavlo2::LayoutContract& contract();

  void FirstInit() override;
  void SetData() override;

  QenUIButton* getFriendsButton() const { return friends; }
  QenUIButton* getLanguageButton() const { return language; }
  QenUIOnOffButton* getSoundSwitch() const { return sound; }
  QenUIOnOffButton* getMusicSwitch() const { return music; }
  // The flag timeline the language button shows for the current language.
  static std::string flagTimeline();

 protected:
  scnCredits() = default;

  void soundChanged();
  void musicChanged();
  void mailTouched();
  void friendsTouched();
  void languageTouched();
  void SetFriendsLock();

  QenUIButton* friends = nullptr;
  QenUIButton* mail = nullptr;
  QenUIButton* language = nullptr;
  QenUIOnOffButton* sound = nullptr;
  QenUIOnOffButton* music = nullptr;
  QenUILabel* soundLabel = nullptr;
  QenUILabel* musicLabel = nullptr;
  QenUILabel* languageLabel = nullptr;
};
