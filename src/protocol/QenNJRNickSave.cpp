/*
 * Builds the whole document in CreateRequest: the command, its "nick" value, then the identity
 * block. The command must come first, since the parameters attach to it.
 */
#include "protocol/QenNJRNickSave.h"

#include "app/HState.h"
#include "protocol/J.h"
#include "protocol/OutsideReads.h"
#include "protocol/RequestFields.h"

std::unique_ptr<QenNJRNickSave> QenNJRNickSave::CreateRequest() {
  std::unique_ptr<QenNJRNickSave> request(new QenNJRNickSave());
  request->addCommand();
  request->AddParameters();
  return request;
}

void QenNJRNickSave::AddParameters() {
  // Written back, so later readers of H::newNickString see exactly the nick that was sent.
  H::newNickString = protocol::outside::upperCase(H::newNickString);
  rapidjson::Value& parameters = J::AddParameter(document_);
  tavlo2::addField(parameters, document_, "nick", H::newNickString);
  FinilizeRequest();
}

void QenNJRNickSave::FinilizeRequest() { finish(); }
