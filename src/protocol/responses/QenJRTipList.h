#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "protocol/QenNJResponse.h"
#include "ui/events/Events.h"

// One tip of the countdown screen.
class QenJRTipItem : public engine::Ref {
 public:
  static QenJRTipItem* createWith(const rapidjson::Value& value);

  std::string wordType;
  std::string word;
  std::string meaning;
};

// "TipList": the countdown screen's tips.
class QenJRTipList : public QenNJResponse {
 public:
  explicit QenJRTipList(const rapidjson::Value* value) : QenNJResponse(value) {}

  static QenJRTipList* ParseData(const rapidjson::Value& value);
  static QenJRTipList* getLastData();

  void ParseData() override;
  std::string GetName() override { return std::string(tavlo2::ev::kQenjrTipList.name()); }

  // One tip chosen uniformly at random; null when there is none.
  QenJRTipItem* getRandom() const;
  const std::vector<engine::RefPtr<QenJRTipItem>>& getTips() const { return tips_; }

 private:
  std::vector<engine::RefPtr<QenJRTipItem>> tips_;
};
