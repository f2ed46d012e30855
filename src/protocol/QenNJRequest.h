#pragma once

#include <rapidjson/document.h>

#include <string>

// A request document with one command whose values are chosen at the call site. The
// finished document goes to QenNJRequestManager::setRequest; then the request is dropped.
class QenNJRequest {
 public:
  virtual ~QenNJRequest() = default;
  // The command name ("function").
  virtual std::string getName() = 0;

  rapidjson::Document& getDocument() { return document_; }

 protected:
  QenNJRequest() : document_(rapidjson::kObjectType) {}
  // Adds the command {"function": getName()}.
  void addCommand();
  // Adds the root "parameters" with the identity block (no "version").
  void finish();

  rapidjson::Document document_;
};
