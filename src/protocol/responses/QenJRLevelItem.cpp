/*
 * Fills one level entry from its JSON source: three numbers with a message for each, and an
 * optional benefits text that LevelBenefits turns into an object.
 */
#include "protocol/responses/QenJRLevelItem.h"

#include "protocol/ResponseFields.h"

void QenJRLevelItem::ParseData() {
  using namespace protocol;
  readInto(xpofcurrentlevel, source(), "xpofcurrentlevel", "Network Error 030 2 - %s");
  readInto(levelID, source(), "levelID", "Network Error 030 3 - %s");
  readInto(level, source(), "level", "Network Error 030 4 - %s");
  // Without the text, benefits stays null and readers must test for it.
  if (auto text = readString(source(), "benefits")) {
    benefits = engine::RefPtr<LevelBenefits>::adopt(LevelBenefits::Create(*text));
  }
}
