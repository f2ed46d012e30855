/*
 * Puts the "meaning" text of a reply into H::wordMeaning, which becomes empty when no such text
 * can be read.
 */
#include "protocol/responses/QenJRWordInfo.h"

#include "app/HState.h"
#include "protocol/ResponseFields.h"
#include "protocol/ResponseInstall.h"

void QenJRWordInfo::ParseData(const rapidjson::Value& value) {
  protocol::installTransient<QenJRWordInfo>(value, false);
}

void QenJRWordInfo::ParseData() { H::wordMeaning = protocol::readString(source(), "meaning").value_or(""); }
