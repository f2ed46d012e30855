#pragma once

#include <vector>

#include "economy/Product.h"
#include "protocol/QenNJResponse.h"
#include "ui/events/Events.h"

// "ProductList": the shop catalogue, in list order.
class QenJRProductList : public QenNJResponse {
 public:
  explicit QenJRProductList(const rapidjson::Value* value) : QenNJResponse(value) {}

  static QenJRProductList* ParseData(const rapidjson::Value& value);
  // Rebuilt from "QenJRProductList"; null when nothing is stored.
  static QenJRProductList* getLastData();

  void ParseData() override;
  std::string GetName() override { return std::string(tavlo2::ev::kQenjrProductList.name()); }

  // The products stay owned by the list.
  std::vector<Product*> getList() const;

 private:
  std::vector<engine::RefPtr<Product>> products_;
};
