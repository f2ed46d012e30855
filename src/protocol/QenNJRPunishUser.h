#pragma once

#include <memory>

#include "protocol/QenNJRequest.h"

// "PunishUser": reports a match that was abandoned.
class QenNJRPunishUser : public QenNJRequest {
 public:
  // Builds the document with its command; PunishUser() finishes it.
  static std::unique_ptr<QenNJRPunishUser> CreateRequest();
  std::string getName() override { return "PunishUser"; }

  void PunishUser();
  void FinalizeRequest();
};
