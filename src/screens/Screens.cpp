#include "screens/menus/startup/scnLoading.h"
#include "ui/ScreenRegistry.h"

// Every screen of the game, by name. A new screen adds one entry here.
namespace tavlo2 {

void registerGameScreens() {
  ScreenRegistry::add({"scnLoading",
                       [] {
                         engine::RefPtr<engine::Scene> scene = engine::Scene::create();
                         scene->addChild(scnLoading::CreateLoading().get());
                         return scene;
                       },
                       [] { return engine::RefPtr<engine::Node>(scnLoading::CreateLoading()); }});
}

}  // namespace tavlo2
