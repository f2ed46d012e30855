#pragma once

#include <rapidjson/document.h>

#include <string>

#include "engine/Ref.h"

// Base of every response kind. It is created with one reference and released when a
// newer instance of its kind replaces it. The source value points into the reply being
// dispatched and is valid only while that reply is processed.
class QenNJResponse : public engine::Ref {
 public:
  // Reads the source value into the kind's fields; the base reads nothing.
  virtual void ParseData() {}
  // The kind's event name ("qenjr-user-info"); the base has none.
  virtual std::string GetName() { return ""; }
  // Publishes GetName() on the event bus with this response (as QenNJResponse*).
  void CallWorkers();

  const rapidjson::Value* source() const { return source_; }
  void setSource(const rapidjson::Value* value) { source_ = value; }

 protected:
  QenNJResponse() = default;
  explicit QenNJResponse(const rapidjson::Value* value) : source_(value) {}
  ~QenNJResponse() override = default;

 private:
  const rapidjson::Value* source_ = nullptr;
};
