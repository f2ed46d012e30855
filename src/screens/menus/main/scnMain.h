#pragma once

#include <array>
#include <string>

#include "engine/Ref.h"
#include "engine/Scene.h"
#include "ui/QenUIViewController.h"

class QenUIMenuScrollView;
class QenUIPager;
class viMainMenuButton;
class viMainPanelProfile;

// The main menu (screen 4, layout "03_main"): five cards on a paged strip (online play,
// training, top players, shop, settings) above the profile panel. While it is shown it
// keeps checking the server: online, the server information every 20 seconds; offline, a
// probe after growing pauses (2, 4 ... 10 seconds) until the server answers. Its scene and
// controller are built once and kept.
class scnMain : public QenUIViewController {
 public:
  static constexpr int kPagesTag = 182;
  static constexpr int kPagerTag = 183;
  static constexpr int kProfileTag = 102;
  static constexpr int kOnlineTag = 701;
  static constexpr int kTrainingTag = 702;
  static constexpr int kTopPlayersTag = 703;
  static constexpr int kShopTag = 704;
  static constexpr int kSettingsTag = 705;
  static constexpr float kWideViewWidth = 768;
  static constexpr float kViewWidth = 640;
  static constexpr float kWideAspect = 0.71f;
  static constexpr float kLargestMainFont = 120;
  static constexpr int kLongestRetryPause = 10;
  static constexpr int kRetryStep = 2;
  static constexpr float kServerInfoInterval = 20;
  static constexpr const char* kCheckNetworkKey = "CheckNetwork";
  static constexpr const char* kCheckServerInfoKey = "CheckServerInfo";

  // The cached scene (built on the first call) and its controller.
  static engine::RefPtr<engine::Scene> scene();
  static scnMain* cachedController();
  static const tavlo2::LayoutContract& contract();

  void FirstInit() override;
  void onEnter() override;
  void onExit() override;
  void SetData() override;
  void AnimationHandler() override;

  void CheckNetwork();
  void CheckServerInfo();
  // Offers rating when the player's level has reached the rating benefit, once per
  // installation; needs a level list that has the benefit.
  void CheckRateUs();

  QenUIMenuScrollView* getMenu() const { return menu; }
  QenUIPager* getPager() const { return pager.get(); }
  viMainMenuButton* getButton(int tag) const;
  viMainPanelProfile* getProfile() const { return profile.get(); }
  int getRetryPause() const { return retryPause; }

 protected:
  scnMain() = default;
  ~scnMain() override;

 private:
  void CheckNetworkSucceeded();
  void CheckNetworkFailed();
  void CheckServerInfoSucceeded();
  void CheckServerInfoFailed();
  void SetTexts();
  // The lock's labels; true while the player is below the shop's level.
  bool SetShopLock();
  // Enabled or not, and "idle", "offline" or "locked", for the cards that change.
  void SetLooks(bool shopLocked);
  void ShowLook(int tag, bool enabled, const char* timeline);
  void ArrangeFontSizes();
  // Pushes the registered screen `name`; a screen not built yet is logged and nothing moves.
  // replayEntry: the screen plays its entry timeline anew (a cached screen opened again).
  void open(const std::string& name, bool replayEntry = false);
  void onPageChanged(int page);

  QenUIMenuScrollView* menu = nullptr;
  engine::RefPtr<QenUIPager> pager;
  std::array<viMainMenuButton*, 5> buttons{};
  engine::RefPtr<viMainPanelProfile> profile;
  int retryPause = 0;
  std::array<std::string, 5> looks;  // the look each card was last given
};
