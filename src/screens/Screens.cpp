/*
 * Fills the ScreenRegistry with one named entry per screen, which ties the screen classes to the
 * names they are looked up by. Most entries are added just as screenEntry builds them. A few first
 * have their layer or show function replaced, for screens that are created or shown in their own
 * way. Nothing is built while registering: the functions stored here run only when an entry is
 * used.
 */
#include "screens/match/countdown/scnCountdown.h"
#include "screens/match/countdown/scnGameType.h"
#include "screens/match/game/scnGame.h"
#include "screens/match/results/scnResult.h"
#include "screens/menus/main/scnMain.h"
#include "screens/menus/popups/scnInfo.h"
#include "screens/menus/popups/scnPopup.h"
#include "screens/menus/popups/scnRateUs.h"
#include "screens/menus/popups/scnRefill.h"
#include "screens/menus/profile/scnProfile.h"
#include "screens/menus/rankings/scnLevelProgress.h"
#include "screens/menus/scorecard/scnScoreCard.h"
#include "screens/menus/settings/scnCredits.h"
#include "screens/menus/settings/scnLanguages.h"
#include "screens/menus/shop/scnListAvatars.h"
#include "screens/menus/shop/scnListExtras.h"
#include "screens/menus/shop/scnProductType.h"
#include "screens/menus/shop/scnShopDetail.h"
#include "screens/menus/startup/scnDefault.h"
#include "screens/menus/startup/scnLoading.h"
#include "screens/menus/startup/scnLogin.h"
#include "screens/menus/startup/scnStartLanguages.h"
#include "screens/menus/tutorial/scnTutorial.h"
#include "ui/ScreenRegistry.h"

// Every screen of the game, by name. A new screen adds one entry here.
namespace tavlo2 {

void registerGameScreens() {
  ScreenEntry loading = screenEntry<scnLoading>("scnLoading");
  // Replaces the function that builds the layer, so that this screen comes from its own factory.
  // An entry has to be complete before it is moved into the registry, because the local variable
  // is not usable for changes afterwards.
  loading.layer = [] { return engine::RefPtr<engine::Node>(scnLoading::CreateLoading()); };
  ScreenRegistry::add(std::move(loading));
  ScreenEntry info = screenEntry<scnInfo>("scnInfo");
  // The number passed to show goes on to ShowInfo unchanged.
  info.show = [](int number) { scnInfo::ShowInfo(number); };
  ScreenRegistry::add(std::move(info));
  ScreenRegistry::add(screenEntry<scnPopup>("scnPopup"));
  // The main menu decides when the offer is due and adds this layer itself.
  ScreenEntry rateUs = screenEntry<scnRateUs>("scnRateUs");
  // Each call builds a new offer and starts its intro before handing it out, so whoever adds the
  // layer need not know the concrete type. The returned pointer holds its own reference, which
  // keeps the offer alive when the local one goes.
  rateUs.layer = [] {
    engine::RefPtr<scnRateUs> offer = scnRateUs::create();
    offer->playIntro();
    return engine::RefPtr<engine::Node>(offer);
  };
  ScreenRegistry::add(std::move(rateUs));
  // The mission panel adds the refill offer over the game screen itself.
  ScreenEntry refill = screenEntry<scnRefill>("scnRefill");
  // Same pattern as the rating offer: a new instance per call, with its intro already started.
  refill.layer = [] {
    engine::RefPtr<scnRefill> offer = scnRefill::create();
    offer->playIntro();
    return engine::RefPtr<engine::Node>(offer);
  };
  ScreenRegistry::add(std::move(refill));
  // From here on the entries keep what screenEntry gives them.
  ScreenRegistry::add(screenEntry<scnDefault>("scnDefault"));
  ScreenRegistry::add(screenEntry<scnStartLanguages>("scnStartLanguages"));
  ScreenRegistry::add(screenEntry<scnLogin>("scnLogin"));
  ScreenRegistry::add(screenEntry<scnMain>("scnMain"));
  ScreenRegistry::add(screenEntry<scnScoreCard>("scnScoreCard"));
  ScreenRegistry::add(screenEntry<scnLevelProgress>("scnLevelProgress"));
  ScreenRegistry::add(screenEntry<scnCredits>("scnCredits"));
  ScreenRegistry::add(screenEntry<scnLanguages>("scnLanguages"));
  ScreenRegistry::add(screenEntry<scnProductType>("scnProductType"));
  ScreenRegistry::add(screenEntry<scnListExtras>("scnListExtras"));
  ScreenRegistry::add(screenEntry<scnListAvatars>("scnListAvatars"));
  ScreenRegistry::add(screenEntry<scnShopDetail>("scnShopDetail"));
  ScreenRegistry::add(screenEntry<scnProfile>("scnProfile"));
  ScreenRegistry::add(screenEntry<scnGame>("scnGame"));
  ScreenRegistry::add(screenEntry<scnResult>("scnResult"));
  ScreenRegistry::add(screenEntry<scnTutorial>("scnTutorial"));
  ScreenRegistry::add(screenEntry<scnGameType>("scnGameType"));
  ScreenRegistry::add(screenEntry<scnCountdown>("scnCountdown"));
}

}  // namespace tavlo2
