#include "protocol/QenNJRequest.h"

#include "protocol/J.h"
#include "protocol/QenNJRequestManager.h"

void QenNJRequest::addCommand() { J::CJ(document_, getName()); }

void QenNJRequest::finish() {
  document_.AddMember("parameters", rapidjson::Value(rapidjson::kObjectType), document_.GetAllocator());
  prepareRequest(document_["parameters"], document_);
}
