// The screens' side of the ports, driven by the rules: a purchase covers the running
// scene with the waiting indicator until its save is answered (over the scripted
// transport), then the information pop-up it asks for floats above the running scene.
#include <rapidjson/document.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/HostBridge.h"
#include "app/ScreenPorts.h"
#include "economy/M.h"
#include "economy/Product.h"
#include "engine/SettingsStore.h"
#include "protocol/QenNJResponseManager.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/Screenshot.h"
#include "tests/support/ScriptedTransport.h"
#include "tests/ui/UiFixture.h"
#include "ui/QenUIHelper.h"
#include "ui/ScreenRegistry.h"
#include "ui/UiScreenPorts.h"

namespace {

using testing_support::ScriptedTransport;

class ScreenPortsTest : public LayoutFixture {
 protected:
  void SetUp() override {
    LayoutFixture::SetUp();
    tavlo2::registerGameScreens();  // the waiting indicator is a registered screen
    // An empty answer is enough, as the tests only read back which calls were made.
    host->answer("analyticsLog", std::monostate{});
    setHostActivity(host);
    app::installScreenPorts(&ports);
  }
  void TearDown() override {
    // The installed pointer refers to a member of this fixture, so it has to be cleared before the
    // fixture is destroyed.
    app::installScreenPorts(nullptr);
    setHostActivity(nullptr);
  }

  // The analytics error lines about pop-ups.
  std::vector<std::string> popUpLines() const {
    std::vector<std::string> texts;
    for (const auto& call : host->callsOf("analyticsLog")) {
      const std::string text = testing_support::textOf(call.arguments[1]);
      // The first argument of a log call is its level and the second its text; both must match for
      // a line to count.
      if (testing_support::textOf(call.arguments[0]) == "error" && text.find("pop-up") != std::string::npos)
        texts.push_back(text);
    }
    return texts;
  }

  tavlo2::UiScreenPorts ports;
  ScriptedTransport& transport = ScriptedTransport::install();
  std::shared_ptr<testing_support::RecordingHost> host = std::make_shared<testing_support::RecordingHost>();
};

TEST_F(ScreenPortsTest, APurchaseCoversTheRunningSceneUntilItsSaveIsAnswered) {
  // 500 gems less the price of 120 leaves the 380 that the scripted ValuableSave reply reports.
  QenNJResponseManager::ParseData(R"({"UserInfo":{"gems":500,"avatar":1,"inventory":{}}})");
  QenNJResponseManager::ParseData(
      R"({"StringList":{"items":[{"screen":"shoppup_","stringKey":"buyavatarsucces-header","stringValue":"AVATAR BOUGHT"},)"
      R"({"screen":"shoppup_","stringKey":"buyavatarsucces-desc","stringValue":"Your new avatar is ready."}]}})");
  engine::SettingsStore::instance().setBool("isFirst", false);
  rapidjson::Document fox;
  fox.Parse(R"({"itemName":"avatar_fox","price":120,"amount":5,"productID":2005})");
  auto product = engine::RefPtr<Product>::adopt(Product::createWith(fox));
  // Holding this reply keeps the purchase unanswered for as long as the test needs to look at the
  // indicator. The avatar's own save is answered without a hold.
  transport.on("ValuableSave", ScriptedTransport::held(ScriptedTransport::valuableSave("OK", 380)));
  transport.on("AvatarSave", ScriptedTransport::ok("{}"));

  M::getInstance()->BuyAvatar(product.get());
  // The indicator is looked up only after a frame, and the same goes for the pop-up after the
  // reply is released below.
  frame();
  engine::Node* indicator = scene->getChildByTag(QenUIHelper::kWaitingTag);
  ASSERT_NE(indicator, nullptr) << "no waiting indicator over the running scene";
  EXPECT_TRUE(indicator->isRunning());
  EXPECT_TRUE(popUpLines().empty());

  // Exactly one reply was waiting, so the purchase sent its save once and nothing else was held.
  ASSERT_EQ(transport.releaseAll(), 1);
  frame();
  // The indicator must be gone by the time the pop-up shows, otherwise it would still cover the
  // scene.
  EXPECT_EQ(scene->getChildByTag(QenUIHelper::kWaitingTag), nullptr);
  engine::Node* popUp = QenUIHelper::PopUp;
  ASSERT_NE(popUp, nullptr) << "no information pop-up";
  EXPECT_EQ(popUp->getParent(), scene.get());
  // Other texts of the scene may be in the list too, so each expected one is searched for instead
  // of comparing the whole list.
  const std::vector<std::string> texts = testing_support::visibleTexts(scene.get());
  for (const char* text : {"AVATAR BOUGHT", "Your new avatar is ready."})
    EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
  EXPECT_TRUE(popUpLines().empty());
}

}  // namespace
