/*
 * Builds a request that carries one change of gems and stars. CreateRequest adds the bare command;
 * a change operation then reports an event, and writeChange fills the command's parameters and
 * finishes the document. Another operation on the same request overwrites the first, because both
 * the command's parameters and the root ones are replaced, but the events of both have been
 * reported.
 */
#include "protocol/QenNJRValuableSave.h"

#include <cstdio>

#include "protocol/OutsideReads.h"
#include "protocol/RequestFields.h"
#include "protocol/responses/QenJRUserInfo.h"

namespace {
void spendEvent(int product, int value) {
  char text[64];
  std::snprintf(text, sizeof text, "Spend %d %d", product, value);
  protocol::outside::reportEvent(text);
}
}  // namespace

std::unique_ptr<QenNJRValuableSave> QenNJRValuableSave::CreateRequest() {
  std::unique_ptr<QenNJRValuableSave> request(new QenNJRValuableSave());
  request->addCommand();
  return request;
}

rapidjson::Value& QenNJRValuableSave::freshParameters() {
  // The command was added on creation (see J::AddParameter on looking it up).
  rapidjson::Value& commands = document_.FindMember("commands")->value;
  rapidjson::Value& command = commands[commands.Size() - 1];
  auto found = command.FindMember("parameters");
  if (found == command.MemberEnd()) {
    command.AddMember("parameters", rapidjson::Value(rapidjson::kObjectType), document_.GetAllocator());
    found = command.FindMember("parameters");
  }
  // Empties what an earlier change wrote, so its fields do not appear twice.
  found->value.SetObject();
  return found->value;
}

void QenNJRValuableSave::writeChange(bool starFirst, int gem, int star, int product, int level,
                                     bool withInventory) {
  using tavlo2::addField;
  rapidjson::Value& parameters = freshParameters();
  // Decides only the order of the two fields in the text. Both are written each time, the unused
  // one as 0.
  if (starFirst) {
    addField(parameters, document_, "starChange", star);
    addField(parameters, document_, "gemChange", gem);
  } else {
    addField(parameters, document_, "gemChange", gem);
    addField(parameters, document_, "starChange", star);
  }
  addField(parameters, document_, "productID", product);
  addField(parameters, document_, "awardLevel", level);
  if (withInventory) {
    Inventory* inventory = QenJRUserInfo::getLastData()->getInventory();
    // The inventory as it stands at this call; an empty string when there is none.
    addField(parameters, document_, "inventory", inventory ? inventory->GetInventoryString() : std::string());
  }
  FinilizeRequest();
}

// With no level given, -1 goes out as "awardLevel".
void QenNJRValuableSave::AddGem(int gem, int product) { AddGem(gem, product, -1); }

void QenNJRValuableSave::AddGem(int gem, int product, int level) {
  // The event's second number is a fixed 2 here, and 3 in the star operations, not the amount:
  // AddGem(-50, 7) reports "Spend 7 2" and writes a gemChange of -50 and a starChange of 0.
  spendEvent(product, 2);
  writeChange(false, gem, 0, product, level, false);
}

void QenNJRValuableSave::AddStar(int star, int product) {
  spendEvent(product, 3);
  writeChange(true, 0, star, product, -1, false);
}

void QenNJRValuableSave::AddBoth(int gem, int star, int product) {
  // Here the events carry the amounts, stars first: AddBoth(-10, -5, 7) reports "Spend 7 -5" and
  // then "Spend 7 -10".
  spendEvent(product, star);
  spendEvent(product, gem);
  writeChange(true, gem, star, product, -1, false);
}

void QenNJRValuableSave::AddScorecardGem(int gem, int product) {
  spendEvent(product, 2);
  writeChange(false, gem, 0, product, -1, true);
}

void QenNJRValuableSave::AddScorecardStar(int star, int product) {
  spendEvent(product, 3);
  writeChange(true, 0, star, product, -1, true);
}

void QenNJRValuableSave::FinilizeRequest() {
  // Finalising again replaces the identity block rather than adding a second one.
  document_.RemoveMember("parameters");
  finish();
}
