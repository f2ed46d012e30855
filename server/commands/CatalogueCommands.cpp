// "LevelList", "ProductList", "UpgradeList", "StringList", "TipList", "BoardList".
#include "server/commands/Commands.h"

namespace server {

namespace {

// The level, product and upgrade lists are the same for all languages; the other three commands
// use r.language, which the dispatcher took from the host name.
std::string levelList(Services& s, RequestContext&, const rapidjson::Value*) {
  return s.catalogue.levelList();
}
std::string productList(Services& s, RequestContext&, const rapidjson::Value*) {
  return s.catalogue.productList();
}
std::string upgradeList(Services& s, RequestContext&, const rapidjson::Value*) {
  return s.catalogue.upgradeList();
}
std::string stringList(Services& s, RequestContext& r, const rapidjson::Value*) {
  return s.catalogue.stringList(r.language);
}
std::string tipList(Services& s, RequestContext& r, const rapidjson::Value*) {
  return s.catalogue.tipList(r.language);
}
// Goes to s.training and not straight to the catalogue, because a language without a shipped list
// gets a generated one there.
std::string boardList(Services& s, RequestContext& r, const rapidjson::Value*) {
  return s.training.listFor(r.language);
}

}  // namespace

// The dispatcher looks these names up exactly as written, case included.
void addCatalogueCommands(CommandTable& t) {
  t["LevelList"] = levelList;
  t["ProductList"] = productList;
  t["UpgradeList"] = upgradeList;
  t["StringList"] = stringList;
  t["TipList"] = tipList;
  t["BoardList"] = boardList;
}

}  // namespace server
