#pragma once

#include <memory>

#include "protocol/QenNJRequest.h"

// "NickSave": the nick being typed (H::newNickString), upper-cased in place.
class QenNJRNickSave : public QenNJRequest {
 public:
  // Builds the finished document.
  static std::unique_ptr<QenNJRNickSave> CreateRequest();
  std::string getName() override { return "NickSave"; }

  void AddParameters();
  void FinilizeRequest();
};
