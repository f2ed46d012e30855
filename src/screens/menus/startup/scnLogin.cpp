/*
 * Offers the guest way into the game when no sign-in exists. FirstInit() binds the widgets and
 * gives the guest button its action, and SetData() fills in the texts from the localization.
 * Widgets that could not be bound are skipped.
 */
#include "screens/menus/startup/scnLogin.h"

#include "app/HState.h"
#include "text/HLanguage.h"
#include "text/Localization.h"
#include "ui/QenUIButton.h"
#include "ui/QenUILabel.h"
#include "ui/ScreenRegistry.h"
#include "ui/events/GameCodes.h"

const tavlo2::LayoutContract& scnLogin::contract() {
  static const tavlo2::LayoutContract login{
      "31_login", {{kHeaderTag}, {kGuestTag}, {kGameServiceTag}}, {"intro"}};
  return login;
}

void scnLogin::FirstInit() {
  loadLayout(contract());
  screenId = tavlo2::screenId::scnLogin;
  guestButton = bindWidget<QenUIButton>({kGuestTag});
  if (guestButton) {
    guestButton->callback = [this] {
      // If no such scene can be made, the press does nothing and the screen stays.
      if (engine::RefPtr<engine::Scene> menu = tavlo2::ScreenRegistry::makeScene("scnMain"))
        replaceScene(menu);
    };
  }
  gameServiceButton = bindWidget<QenUIButton>({kGameServiceTag});
  header = bind<QenUILabel>({kHeaderTag});
  QenUIViewController::FirstInit();
}

void scnLogin::SetData() {
  H::isWooden = false;
  H::renewLogoEntry();
  startAnimation();
  if (header) header->setString(Localization::ReadString("loginheader"));
  if (guestButton) {
    if (QenUILabel* caption = guestButton->getLabel(0))
      caption->setString(Localization::ReadString("loginbtn_guestmain"));
  }
  if (gameServiceButton) {
    if (QenUILabel* caption = gameServiceButton->getLabel(0))
      caption->setString(Localization::ReadString("loginhdr_gamecenter"));
    // getLabel() counts from the first label tag, so the layout tag is converted to an index.
    if (QenUILabel* description = gameServiceButton->getLabel(kDescriptionTag - QenUIButton::kFirstLabelTag))
      description->setString(Localization::ReadString("loginlbl_gamecenterdesc"));
    // FirstInit() gives this button no callback, so it is disabled here after its texts are set.
    gameServiceButton->setEnabled(false);
  }
}
