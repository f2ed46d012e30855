#include "screens/menus/startup/scnLoading.h"
#include "ui/ScreenRegistry.h"

// Every screen of the game, by name. A new screen adds one entry here.
namespace tavlo2 {

void registerGameScreens() {
  ScreenEntry loading = screenEntry<scnLoading>("scnLoading");
  loading.layer = [] { return engine::RefPtr<engine::Node>(scnLoading::CreateLoading()); };
  ScreenRegistry::add(std::move(loading));
}

}  // namespace tavlo2
