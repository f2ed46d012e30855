/*
 * Supplies the steps shared by the request classes: addCommand() names the command, and finish()
 * adds the root "parameters" without checking for an existing one, so a repeat needs the old one
 * removed first.
 */
#include "protocol/QenNJRequest.h"

#include "protocol/J.h"
#include "protocol/QenNJRequestManager.h"

void QenNJRequest::addCommand() { J::CJ(document_, getName()); }

void QenNJRequest::finish() {
  rapidjson::Value parameters(rapidjson::kObjectType);
  prepareRequest(parameters, document_);
  document_.AddMember("parameters", parameters, document_.GetAllocator());
}
