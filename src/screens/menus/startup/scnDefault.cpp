/*
 * Runs the start-up screen and chooses the one that follows. On a normal launch the logo animation
 * and the server exchange run side by side, and animationDone and dataDone record which ended
 * first; the one that ends second calls leave(). On a first run, start() either opens the language
 * choice or, with a fixed default language, stores that language and fetches its data. That last
 * path leaves as soon as the fetch succeeds, without consulting the two flags.
 */
#include "screens/menus/startup/scnDefault.h"

#include "app/HLayout.h"
#include "app/HLog.h"
#include "app/HSettings.h"
#include "app/HState.h"
#include "app/ScreenPorts.h"
#include "engine/CallFunc.h"
#include "engine/CompositeActions.h"
#include "engine/IntervalActions.h"
#include "engine/SettingsStore.h"
#include "match/GameManager.h"
#include "protocol/RequestSenders.h"
#include "text/HLanguage.h"
#include "ui/NodeAdoption.h"
#include "ui/QenUIHelper.h"
#include "ui/ScreenRegistry.h"
#include "ui/TimelineAccess.h"
#include "ui/events/Events.h"
#include "ui/events/GameCodes.h"

namespace {

engine::SettingsStore& settings() { return engine::SettingsStore::instance(); }

// The catalogue versions a fresh language starts from, so that every catalogue is fetched.
constexpr const char* kDataVersions[] = {"stringsVersion", "shopVersion", "levelsVersion", "boardVersion",
                                         "upgradeVersion"};

}  // namespace

const tavlo2::LayoutContract& scnDefault::contract() {
  static const tavlo2::LayoutContract defaults{"01_default", {{kLogoHolderTag}}, {"intro", "up"}};
  return defaults;
}

engine::RefPtr<engine::Scene> scnDefault::nextScene() {
  // An empty or unset id counts as not signed in. A null result makes leave() do nothing, so the
  // player stays on this screen.
  const bool signedIn = !settings().getString("gcID").empty();
  const char* name = signedIn ? "scnMain" : "scnLogin";
  engine::RefPtr<engine::Scene> next = tavlo2::ScreenRegistry::makeScene(name);
  if (!next) H::LogError("scnDefault: no screen registered as ", name);
  return next;
}

void scnDefault::FirstInit() {
  // Also chooses English on a fresh installation, so the logo entry below names a layout.
  const std::string language = H::getLanguage();
  H::renewLogoEntry();
  H::setDictValue("avatar_preview", "avatar_preview_0");
  H::setDictValue("content_avatar_settings", "content_avatar_settings_0");

  loadLayout(contract());
  screenId = tavlo2::screenId::scnDefault;
  H::isWooden = false;

  engine::RefPtr<engine::Node> loaded = H::readFile(H::getDictValue("loader_logo"));
  engine::Node* holder = bind({kLogoHolderTag});
  // If the swap fails, logo stays null and no logo animation is started. The pointer is not
  // counted: once the local reference ends, the scene tree is what holds the logo.
  if (tavlo2::replaceDesignerNode(holder, loaded.get())) {
    logo = loaded.get();
    tavlo2::timeline::run(logo, "intro" + language);
  }
  // The decision waits a frame, so the screen has entered before anything is sent or replaced.
  runAction(
      engine::Sequence::create(engine::DelayTime::create(0), engine::CallFunc::create([this] { start(); })));

  events.on(tavlo2::ev::kInfoExit, [this] {
    // The event can also come from pop-ups that have nothing to do with the fetch, so only a
    // recorded failure leads to a retry. Clearing the flag first gives one retry per failure; the
    // next failure sets it again.
    if (!retryOnInfoExit) return;
    retryOnInfoExit = false;
    sendFixedLanguageFetch();
  });
}

void scnDefault::AnimationHandler() {
  QenUIViewController::AnimationHandler();
  const std::string completed = lastCompletedAnimation();
  if (completed == "intro") {
    RunAnimation("up");
  } else if (completed == "up") {
    QenUIHelper::AddWaiting(this);
    // If the exchange ended first, the indicator just added is taken down again and the screen
    // leaves. Otherwise it stays up, and exchangeEnded() removes it when the reply or the failure
    // arrives.
    if (dataDone) {
      QenUIHelper::CancelWaiting(this);
      leave();
    } else {
      animationDone = true;
    }
  }
}

void scnDefault::start() {
  if (!H::isFirst()) {
    RequestData();
  } else if (tavlo2::defaultLanguage.empty()) {
    QenUIHelper::CancelWaiting(this);
    if (engine::RefPtr<engine::Scene> choice = tavlo2::ScreenRegistry::makeScene("scnStartLanguages")) {
      replaceScene(choice);
    } else {
      H::LogError("scnDefault: no screen registered as ", "scnStartLanguages");
    }
  } else {
    startChecked();
  }
}

void scnDefault::RequestData() {
  protocol::sendCommands(protocol::senders::scnDefault::RequestData, this, &scnDefault::dataLoaded,
                         &scnDefault::dataFailed);
}

void scnDefault::dataLoaded() { exchangeEnded(); }

void scnDefault::dataFailed() {
  // A failed exchange does not hold the player here: the game is marked offline and start-up
  // continues as after a success.
  H::isOnline = false;
  exchangeEnded();
}

void scnDefault::exchangeEnded() {
  if (animationDone) {
    // Whatever the outcome, the indicator that "up" put up goes with the screen.
    QenUIHelper::CancelWaiting(this);
    leave();
  } else {
    dataDone = true;
  }
}

void scnDefault::leave() {
  if (engine::RefPtr<engine::Scene> next = nextScene()) replaceScene(next);
}

void scnDefault::startChecked() {
  // The key is turned into an index and back, so the stored index and the stored language name
  // come from the same table entry.
  const int index = H::keyToIndex(tavlo2::defaultLanguage);
  H::setLanguageIndex(index);
  H::setLanguage(H::indexToKey(static_cast<unsigned>(index)));
  settings().setInt("result_selectedtab", 0);
  for (const char* version : kDataVersions) settings().setInt(version, 0);
  GameManager::getInstance()->ReleaseMatch();
  // Written out before the request, while "isFirst" is still untouched: it changes only in
  // fixedLanguageLoaded(), once the data has arrived.
  settings().flush();
  H::newNickString.clear();
  sendFixedLanguageFetch();
}

void scnDefault::sendFixedLanguageFetch() {
  QenUIHelper::AddWaiting(this);
  protocol::sendCommands(protocol::senders::scnDefault::startChecked, this, &scnDefault::fixedLanguageLoaded,
                         &scnDefault::fixedLanguageFailed);
}

void scnDefault::fixedLanguageLoaded() {
  QenUIHelper::CancelWaiting(this);
  // The language's data is in: later launches take the normal start.
  settings().setBool("isFirst", false);
  settings().flush();
  leave();
}

void scnDefault::fixedLanguageFailed() {
  QenUIHelper::CancelWaiting(this);
  // Set before the pop-up is shown, so that its closing finds the retry already armed.
  retryOnInfoExit = true;
  app::screens().showInformation(tavlo2::infoPopup::kNetworkError);
}
