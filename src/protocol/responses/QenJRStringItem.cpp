/*
 * Fills one text entry from its JSON source, with a separate message for each of the three fields.
 */
#include "protocol/responses/QenJRStringItem.h"

#include "protocol/ResponseFields.h"

void QenJRStringItem::ParseData() {
  using namespace protocol;
  readInto(stringKey_, source(), "stringKey", "Network Error 0211 1 - %s");
  readInto(screen_, source(), "screen", "Network Error 0212 2 - %s");
  readInto(stringValue_, source(), "stringValue", "Network Error 0213 3 - %s");
}
