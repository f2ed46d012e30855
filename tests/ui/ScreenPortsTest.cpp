// The screens' side of the ports, driven by the rules: a purchase covers the running
// scene with the waiting indicator until its save is answered (over the scripted
// transport), and the pop-up it asks for is named in the analytics log until it is built.
#include <rapidjson/document.h>

#include "app/HostBridge.h"
#include "app/ScreenPorts.h"
#include "economy/M.h"
#include "economy/Product.h"
#include "protocol/QenNJResponseManager.h"
#include "tests/support/RecordingHost.h"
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
    host->answer("analyticsLog", std::monostate{});
    setHostActivity(host);
    app::installScreenPorts(&ports);
  }
  void TearDown() override {
    app::installScreenPorts(nullptr);
    setHostActivity(nullptr);
  }

  // The analytics error lines about pop-ups.
  std::vector<std::string> popUpLines() const {
    std::vector<std::string> texts;
    for (const auto& call : host->callsOf("analyticsLog")) {
      const std::string text = testing_support::textOf(call.arguments[1]);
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
  QenNJResponseManager::ParseData(R"({"UserInfo":{"gems":500,"avatar":1,"inventory":{}}})");
  rapidjson::Document fox;
  fox.Parse(R"({"itemName":"avatar_fox","price":120,"amount":5,"productID":2005})");
  auto product = engine::RefPtr<Product>::adopt(Product::createWith(fox));
  transport.on("ValuableSave", ScriptedTransport::held(ScriptedTransport::valuableSave("OK", 380)));
  transport.on("AvatarSave", ScriptedTransport::ok("{}"));

  M::getInstance()->BuyAvatar(product.get());
  frame();
  engine::Node* indicator = scene->getChildByTag(QenUIHelper::kWaitingTag);
  ASSERT_NE(indicator, nullptr) << "no waiting indicator over the running scene";
  EXPECT_TRUE(indicator->isRunning());
  EXPECT_TRUE(popUpLines().empty());

  ASSERT_EQ(transport.releaseAll(), 1);
  frame();
  EXPECT_EQ(scene->getChildByTag(QenUIHelper::kWaitingTag), nullptr);
  EXPECT_EQ(popUpLines(), std::vector<std::string>{"information pop-up 21 asked for, not built yet"});
}

}  // namespace
