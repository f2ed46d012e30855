/*
 * Parses a news reply without keeping it: each entry is read into an item that lives for one turn
 * of the loop.
 */
#include "protocol/responses/QenJRNewsInfo.h"

#include "protocol/ResponseFields.h"
#include "protocol/ResponseInstall.h"

// These reads pass no message for a missing field.
void QenJRNewsItem::ParseData() {
  using protocol::readInto;
  readInto(body, source(), "body");
  readInto(validTill, source(), "validTill");
  readInto(title, source(), "title");
  readInto(link, source(), "link");
  readInto(validFrom, source(), "validFrom");
  readInto(newsType, source(), "newsType");
  readInto(newsID, source(), "newsID");
}

void QenJRNewsInfo::ParseData(const rapidjson::Value& value) {
  protocol::installTransient<QenJRNewsInfo>(value, false);
}

void QenJRNewsInfo::ParseData() {
  const rapidjson::Value* items = protocol::readArray(source(), "items");
  if (!items) return;
  for (const auto& element : items->GetArray()) {
    // The adopted reference is the only one, so the item is freed at the end of the loop body.
    auto item = engine::RefPtr<QenJRNewsItem>::adopt(new QenJRNewsItem(&element));
    item->ParseData();
  }
}
