#pragma once

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "match/SingleGameInfo.h"
#include "protocol/QenNJResponse.h"
#include "ui/events/Events.h"

// The stored boards for training play ("BoardList"), kept across runs in the settings store.
class QenJRBoardList : public QenNJResponse {
 public:
  static constexpr const char* kCacheKey = "QenJRBoardList";

  using QenNJResponse::ParseData;
  // Installs a "BoardList" member: current instance, its text cached, "qenjr-board-list".
  static QenJRBoardList* ParseData(const rapidjson::Value& value);
  // The current instance; rebuilt from the cached text when there is none (none when no
  // usable text is stored).
  static QenJRBoardList* getLastData();

  void ParseData() override;
  std::string GetName() override { return std::string(tavlo2::ev::kQenjrBoardList.name()); }

  // The boards in reply order; they stay owned by the list.
  std::vector<SingleGameInfo*> getList() const;

 private:
  explicit QenJRBoardList(const rapidjson::Value* value) : QenNJResponse(value) {}
  ~QenJRBoardList() override = default;

  std::vector<engine::RefPtr<SingleGameInfo>> boards;
};
