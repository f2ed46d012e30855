/*
 * Loads the game's data files, checks them and renders the replies clients ask for into ready JSON
 * strings. load goes through levels, products, upgrades, texts, tips and boards in turn, filling
 * the typed entries alongside the rendered lists, and gives up at the first file that fails. The
 * lookups afterwards only read that state: some return a rendered list with a fallback for
 * languages without their own, others search the entries for levels, rewards and prices. Their
 * results rest on what load has checked, such as growing thresholds and six upgrade slots.
 */
#include "server/catalogue/Catalogue.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "server/catalogue/StringFile.h"
#include "server/core/Json.h"
#include "server/core/Languages.h"

namespace server {

namespace {

namespace fs = std::filesystem;

// On success the document is an object with an integer version, so callers can read members
// straight away. error may be null when the caller does not want the reason.
bool readDocument(const fs::path& path, rapidjson::Document& document, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + path.string();
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string contents = text.str();
  // Without this flag the parser would let malformed UTF-8 through into the rendered replies.
  document.Parse<rapidjson::kParseValidateEncodingFlag>(contents.c_str(), contents.size());
  if (document.HasParseError() || !document.IsObject()) {
    if (error) *error = path.string() + " is not a JSON object";
    return false;
  }
  if (!json::integer(&document, "version")) {
    if (error) *error = path.string() + " has no version";
    return false;
  }
  return true;
}

int versionOf(const rapidjson::Document& document) {
  return static_cast<int>(json::integer(&document, "version").value_or(0));
}

// The amount written after the benefit's name ("GIVE_GEMS:10" gives 10).
int64_t amountOf(const std::string& benefits, const std::string& name) {
  size_t at = benefits.find(name + ":");
  if (at == std::string::npos) return 0;
  // The number ends at the first character that is not a digit, so a list such as
  // "GIVE_GEMS:10,UNLOCK_RATE:5" still gives 10 for the first name.
  return std::atoll(benefits.c_str() + at + name.size() + 1);
}

// Wraps whatever the callback writes as {"items":[...]}. The callback runs before this returns, so
// it may capture locals by reference, and it must close each object it opens.
std::string itemsReply(const std::function<void(JsonWriter&)>& items) {
  rapidjson::StringBuffer buffer;
  JsonWriter writer(buffer);
  writer.StartObject();
  json::key(writer, "items");
  writer.StartArray();
  items(writer);
  writer.EndArray();
  writer.EndObject();
  return {buffer.GetString(), buffer.GetSize()};
}

// The map hands out its keys in sorted order, so the same texts render to the same reply.
std::string stringsReply(const std::map<std::string, std::string>& strings) {
  return itemsReply([&](JsonWriter& w) {
    for (const auto& [key, value] : strings) {
      w.StartObject();
      json::key(w, "stringKey");
      json::write(w, key);
      json::key(w, "screen");
      json::write(w, "");
      json::key(w, "stringValue");
      json::write(w, value);
      w.EndObject();
    }
  });
}

}  // namespace

std::optional<Catalogue> Catalogue::load(const std::string& folderText, std::string* error) {
  Catalogue c;
  fs::path folder(folderText);
  // One document serves several files in turn. Pointers taken from it, such as levels, products
  // and slots, must not be used after the next readDocument replaces its contents.
  rapidjson::Document document;

  // Levels.
  if (!readDocument(folder / "levels.json", document, error)) return std::nullopt;
  c.levelsVersion_ = versionOf(document);
  const auto* levels = json::member(&document, "levels");
  if (!levels || !levels->IsArray() || levels->Empty()) {
    if (error) *error = "levels.json has no levels";
    return std::nullopt;
  }
  for (const auto& item : levels->GetArray()) {
    LevelEntry level;
    // Levels are numbered from 1 by their place in the file, so reordering or inserting entries
    // renumbers them.
    level.level = static_cast<int>(c.levels_.size()) + 1;
    // A missing xp becomes -1, so the check below rejects it along with negative values.
    level.xp = json::number(&item, "xp").value_or(-1);
    level.benefits = json::string(&item, "benefits", 1024).value_or("");
    // Thresholds must grow strictly, because levelOf takes the last one reached as the highest: 0,
    // 50, 120 passes, while 0, 50, 50 fails.
    if (level.xp < 0 || (!c.levels_.empty() && level.xp <= c.levels_.back().xp)) {
      if (error) *error = "levels.json: thresholds must grow from 0";
      return std::nullopt;
    }
    level.gems = amountOf(level.benefits, "GIVE_GEMS");
    level.rateReward = amountOf(level.benefits, "UNLOCK_RATE");
    c.levels_.push_back(level);
  }
  c.levelList_ = itemsReply([&](JsonWriter& w) {
    for (const auto& level : c.levels_) {
      w.StartObject();
      json::key(w, "xpofcurrentlevel");
      w.Double(level.xp);
      json::key(w, "levelID");
      w.Int(100 + level.level);
      json::key(w, "level");
      w.Int(level.level);
      json::key(w, "benefits");
      if (level.benefits.empty())
        w.Null();
      else
        json::write(w, level.benefits);
      w.EndObject();
    }
  });

  // Products.
  if (!readDocument(folder / "products.json", document, error)) return std::nullopt;
  c.shopVersion_ = versionOf(document);
  const auto* products = json::member(&document, "products");
  if (!products || !products->IsArray()) {
    if (error) *error = "products.json has no products";
    return std::nullopt;
  }
  // Read by the server only; the product list the game gets does not carry it.
  auto advertsPerDay = json::integer(&document, "advertsPerDay");
  // The range is checked on the wide integer, before the cast to int could cut it down.
  if (!advertsPerDay || *advertsPerDay < 0 || *advertsPerDay > 1000) {
    if (error) *error = "products.json needs \"advertsPerDay\" from 0 to 1000";
    return std::nullopt;
  }
  c.advertsPerDay_ = static_cast<int>(*advertsPerDay);
  // The same pass fills products_ and renders the reply, so both hold the same values. A missing
  // field takes its default instead of failing the load.
  c.productList_ = itemsReply([&](JsonWriter& w) {
    for (const auto& item : products->GetArray()) {
      ProductEntry p;
      p.productID = static_cast<int>(json::integer(&item, "productID").value_or(0));
      p.productType = static_cast<int>(json::integer(&item, "productType").value_or(0));
      p.currency = json::string(&item, "currency", 16).value_or("gem");
      p.price = json::integer(&item, "price").value_or(0);
      p.amount = json::integer(&item, "amount").value_or(0);
      p.requiredBenefit = json::string(&item, "requiredBenefit", 64).value_or("");
      c.products_.push_back(p);
      const std::string& required = p.requiredBenefit;
      w.StartObject();
      json::key(w, "itemDesctiption");
      json::write(w, json::string(&item, "description", 1024).value_or(""));
      json::key(w, "itemName");
      json::write(w, json::string(&item, "itemName", 128).value_or(""));
      json::key(w, "requiredBenefit");
      if (required.empty())
        w.Null();
      else
        json::write(w, required);
      json::key(w, "currency");
      json::write(w, p.currency);
      json::key(w, "price");
      w.Int64(p.price);
      json::key(w, "amount");
      w.Int64(p.amount);
      json::key(w, "productID");
      w.Int(p.productID);
      json::key(w, "badge");
      w.Int64(json::integer(&item, "badge").value_or(0));
      json::key(w, "productType");
      w.Int(p.productType);
      w.EndObject();
    }
  });

  // Upgrades: six slots; extra time has at most 15 levels so play stays within 95 seconds.
  if (!readDocument(folder / "upgrades.json", document, error)) return std::nullopt;
  c.upgradesVersion_ = versionOf(document);
  const auto* slots = json::member(&document, "slots");
  // The count is fixed because slots are addressed by position: 0 in the level check below, 1 and
  // 4 in xpAllowance.
  if (!slots || !slots->IsArray() || slots->Size() != 6) {
    if (error) *error = "upgrades.json must have six slots";
    return std::nullopt;
  }
  c.upgradeList_ = itemsReply([&](JsonWriter& w) {
    for (const auto& item : slots->GetArray()) {
      UpgradeSlot slot;
      // Taken before the slot is appended, so positions run from 0 to 5.
      slot.position = static_cast<int>(c.upgrades_.size());
      slot.upgradeID = static_cast<int>(json::integer(&item, "upgradeID").value_or(0));
      slot.currency = json::string(&item, "currency", 16).value_or("star");
      std::string costs;
      if (const auto* list = json::member(&item, "costs"); list && list->IsArray())
        for (const auto& cost : list->GetArray()) {
          // A cost that is not an integer is skipped in both forms: [100, "x", 250] gives two
          // levels and the text "100,250".
          if (!cost.IsInt64()) continue;
          slot.costs.push_back(cost.GetInt64());
          costs += (costs.empty() ? "" : ",") + std::to_string(cost.GetInt64());
        }
      c.upgrades_.push_back(slot);
      w.StartObject();
      json::key(w, "currency");
      json::write(w, slot.currency);
      json::key(w, "itemName");
      json::write(w, json::string(&item, "itemName", 128).value_or(""));
      json::key(w, "costs");
      json::write(w, costs);
      json::key(w, "upgradeID");
      w.Int(slot.upgradeID);
      w.EndObject();
    }
  });
  if (c.upgrades_[0].costs.size() > 15) {
    if (error) *error = "upgrades.json: extra time has more than 15 levels";
    return std::nullopt;
  }

  // Interface texts: English is required, other languages override it key by key.
  auto english = StringFile::read((folder / "strings" / "EN.txt").string(), error);
  if (!english) return std::nullopt;
  c.englishStringsVersion_ = english->version;
  c.englishStrings_ = english->texts;
  c.englishStringList_ = stringsReply(c.englishStrings_);
  for (const auto& language : languages::all()) {
    if (language == "EN") continue;
    fs::path path = folder / "strings" / (language + ".txt");
    // A language without a file is fine and gets the English list from stringList, but a file that
    // exists and cannot be read fails the whole load.
    if (!fs::exists(path)) continue;
    auto own = StringFile::read(path.string(), error);
    if (!own) return std::nullopt;
    // Starting from the full English set means that a key the language leaves out keeps its
    // English text.
    std::map<std::string, std::string> strings = c.englishStrings_;
    for (const auto& [key, text] : own->texts) {
      // A key English lacks is a typo: the game would never read it.
      if (!c.englishStrings_.count(key)) {
        if (error) *error = path.string() + ": " + key + " is not a key of EN.txt";
        return std::nullopt;
      }
      strings[key] = text;
    }
    c.stringLists_[language] = stringsReply(strings);
    c.stringVersions_[language] = own->version;
  }

  // Tips and training boards, per language where a file exists.
  for (const auto& language : languages::all()) {
    fs::path tips = folder / "tips" / (language + ".json");
    // Tips are optional in the same way: an absent file is passed over, a malformed one stops the
    // load.
    if (fs::exists(tips)) {
      if (!readDocument(tips, document, error)) return std::nullopt;
      const auto* list = json::member(&document, "tips");
      c.tipLists_[language] = itemsReply([&](JsonWriter& w) {
        // A file without a tips array renders an empty list instead of an error.
        if (!list || !list->IsArray()) return;
        for (const auto& tip : list->GetArray()) {
          w.StartObject();
          json::key(w, "WordType");
          json::write(w, json::string(&tip, "type", 64).value_or(""));
          json::key(w, "Word");
          json::write(w, json::string(&tip, "word", 128).value_or(""));
          json::key(w, "Meaning");
          json::write(w, json::string(&tip, "meaning", 2048).value_or(""));
          w.EndObject();
        }
      });
    }
    fs::path boards = folder / "boards" / (language + ".json");
    if (fs::exists(boards)) {
      if (!readDocument(boards, document, error)) return std::nullopt;
      const auto* list = json::member(&document, "boards");
      c.boardVersions_[language] = versionOf(document);
      c.boardLists_[language] = itemsReply([&](JsonWriter& w) {
        // The language still gets a list here, though an empty one, so boardList returns it and
        // not null.
        if (!list || !list->IsArray()) return;
        for (const auto& board : list->GetArray()) {
          w.StartObject();
          json::key(w, "gameData");
          json::write(w, json::text(board));
          w.EndObject();
        }
      });
    }
  }
  c.emptyList_ = itemsReply([](JsonWriter&) {});
  return c;
}

// The reference points into the catalogue, so the catalogue must outlive its use. The same holds
// for the other lists and for the entries returned by pointer.
const std::string& Catalogue::stringList(const std::string& language) const {
  auto found = stringLists_.find(language);
  return found == stringLists_.end() ? englishStringList_ : found->second;
}

const std::string& Catalogue::tipList(const std::string& language) const {
  auto found = tipLists_.find(language);
  return found == tipLists_.end() ? emptyList_ : found->second;
}

// Null means that no file was shipped, which callers must tell apart from a list without boards.
const std::string* Catalogue::boardList(const std::string& language) const {
  auto found = boardLists_.find(language);
  return found == boardLists_.end() ? nullptr : &found->second;
}

CatalogueVersions Catalogue::versions(const std::string& language) const {
  CatalogueVersions v;
  auto own = stringVersions_.find(language);
  // A language's own texts raise its version above the English one they override.
  v.strings = englishStringsVersion_ + (own == stringVersions_.end() ? 0 : own->second);
  v.shop = shopVersion_;
  v.levels = levelsVersion_;
  auto boards = boardVersions_.find(language);
  // Must follow the presence of a list in boardLists_; load fills both maps together.
  v.boards = boards == boardVersions_.end() ? kGeneratedBoardsVersion : boards->second;
  v.upgrades = upgradesVersion_;
  return v;
}

// With thresholds 0, 50 and 120, an xp of 119 gives level 2 and exactly 120 gives level 3. Below
// the first threshold the result is 0.
int Catalogue::levelOf(double xp) const {
  int level = 0;
  for (const auto& entry : levels_)
    if (xp >= entry.xp) level = entry.level;
  return level;
}

// From 2 to 4 adds the gems of levels 3 and 4. The starting level is left out, so adding up
// successive ranges counts no level twice, and the sum is 0 when `to` is not above `from`.
int64_t Catalogue::gemsOfLevels(int from, int to) const {
  int64_t sum = 0;
  for (const auto& entry : levels_)
    if (entry.level > from && entry.level <= to) sum += entry.gems;
  return sum;
}

// If several levels carry the amount, the lowest one decides; 0 means that none does.
int64_t Catalogue::rateReward() const {
  for (const auto& entry : levels_)
    if (entry.rateReward > 0) return entry.rateReward;
  return 0;
}

int Catalogue::levelForBenefit(const std::string& benefit) const {
  // An empty name would be found in any text and so match the first level.
  if (benefit.empty()) return 0;
  for (const auto& entry : levels_) {
    size_t start = 0;
    while (start <= entry.benefits.size()) {
      size_t end = entry.benefits.find(',', start);
      if (end == std::string::npos) end = entry.benefits.size();
      // Each comma-separated part is searched for the name, so "UNLOCK_RATE" matches
      // "UNLOCK_RATE:5". It also matches inside a longer name, so benefit names should not contain
      // one another.
      if (entry.benefits.substr(start, end - start).find(benefit) != std::string::npos) return entry.level;
      start = end + 1;
    }
  }
  return 0;
}

// Types 4 and 5 are the advert products, here and in largestAdvertReward; a new advert type has to
// be added to both. The amount must match a product exactly, not merely stay below the largest.
bool Catalogue::isAdvertReward(const std::string& currency, int64_t amount) const {
  for (const auto& p : products_)
    if ((p.productType == 4 || p.productType == 5) && p.currency == currency && p.amount == amount)
      return true;
  return false;
}

// When two products share a number, the first in file order is found.
const ProductEntry* Catalogue::product(int productID) const {
  for (const auto& p : products_)
    if (p.productID == productID) return &p;
  return nullptr;
}

// An upgradeID of 3 is bought as product 1003. The offset is added to the slot's number rather
// than taken from the argument, so small or negative numbers need no check of their own.
const UpgradeSlot* Catalogue::upgradeForProduct(int productID) const {
  for (const auto& slot : upgrades_)
    if (slot.upgradeID + 1000 == productID) return &slot;
  return nullptr;
}

// Starts from 0, which is also the answer for a currency that no advert pays.
int64_t Catalogue::largestAdvertReward(const std::string& currency) const {
  int64_t largest = 0;
  for (const auto& p : products_)
    if ((p.productType == 4 || p.productType == 5) && p.currency == currency)
      largest = std::max(largest, p.amount);
  return largest;
}

// Each cost buys one level, so the number of costs is the highest level a player can own. Indexing
// slots 1 and 4 relies on load accepting exactly six, and on their order in the file.
rules::XPAllowance Catalogue::xpAllowance() const {
  rules::XPAllowance allowance;
  allowance.xpBonusLevels = static_cast<int>(upgrades_[1].costs.size());
  allowance.bonusWordLevels = static_cast<int>(upgrades_[4].costs.size());
  return allowance;
}

}  // namespace server
