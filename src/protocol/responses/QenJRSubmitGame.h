/*
 * Declares a reply type with no fields of its own: parsing acts at once and the static entry point
 * returns no instance.
 */
#pragma once

#include "protocol/QenNJResponse.h"
#include "ui/events/Events.h"

// "SubmitGame": the server's acknowledgement of a submitted match.
class QenJRSubmitGame : public QenNJResponse {
 public:
  explicit QenJRSubmitGame(const rapidjson::Value* value) : QenNJResponse(value) {}
  static void ParseData(const rapidjson::Value& value);
  void ParseData() override;
  std::string GetName() override { return std::string(tavlo2::ev::kQenjrSubmitGame.name()); }
};
