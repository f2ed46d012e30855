#pragma once

#include <memory>

#include "protocol/QenNJRequest.h"

// "ValuableSave": one signed change of gems and stars (spending negative, rewards positive)
// with the product it was for. Each change operation finishes the document; a request
// carries exactly one change, the last one written.
class QenNJRValuableSave : public QenNJRequest {
 public:
  static std::unique_ptr<QenNJRValuableSave> CreateRequest();
  std::string getName() override { return "ValuableSave"; }

  void AddGem(int gem, int product);
  void AddGem(int gem, int product, int level);
  void AddStar(int star, int product);
  void AddBoth(int gem, int star, int product);
  // With the current inventory's text.
  void AddScorecardGem(int gem, int product);
  void AddScorecardStar(int star, int product);

  void FinilizeRequest();

 private:
  rapidjson::Value& freshParameters();
  void writeChange(bool starFirst, int gem, int star, int product, int level, bool withInventory);
};
