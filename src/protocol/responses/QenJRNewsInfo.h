/*
 * Declares the news reply and its entry type; the reply has no list member, so entries cannot be
 * reached through it after parsing.
 */
#pragma once

#include "protocol/QenNJResponse.h"
#include "ui/events/Events.h"

// One news entry; read and dropped, the client shows no news.
class QenJRNewsItem : public QenNJResponse {
 public:
  explicit QenJRNewsItem(const rapidjson::Value* value) : QenNJResponse(value) {}
  void ParseData() override;
  std::string GetName() override { return std::string(tavlo2::ev::kQenjrNewsItem.name()); }

  // validTill and validFrom are kept as plain text too; parsing does not turn them into times.
  std::string body, validTill, title, link, validFrom;
  double newsType = 0;
  double newsID = 0;
};

// "NewsInfo": accepted and discarded.
class QenJRNewsInfo : public QenNJResponse {
 public:
  explicit QenJRNewsInfo(const rapidjson::Value* value) : QenNJResponse(value) {}
  // Returns nothing, since no instance is offered to callers.
  static void ParseData(const rapidjson::Value& value);
  void ParseData() override;
  std::string GetName() override { return std::string(tavlo2::ev::kQenjrNewsInfo.name()); }
};
