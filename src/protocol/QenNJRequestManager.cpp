/*
 * Builds request bodies and runs the HTTP exchange that carries them. CreateRequest and
 * CreateRequestFrom turn ids into commands through CreateRqst and add the identity block;
 * setRequest takes a ready document instead. Perform() prepares the HTTP request once, send()
 * posts it, and onHttpRequestCompleted either posts it again or calls the sender back and ends the
 * exchange. The completion handed to the client holds a reference, which keeps the manager alive
 * meanwhile. Body and tag are copied by Perform(), so they have to be set before it.
 */
#include "protocol/QenNJRequestManager.h"

#include <cstdarg>
#include <cstdio>

#include "app/HState.h"
#include "engine/ProcessSlot.h"
#include "engine/SettingsStore.h"
#include "protocol/J.h"
#include "protocol/OutsideReads.h"
#include "protocol/QenNJResponseManager.h"
#include "protocol/RequestFields.h"
#include "ui/events/GameCodes.h"

namespace {
std::string& serverBaseUrl() {
  static engine::ProcessSlot<std::string> base;
  return *base;
}

std::string format(const char* pattern, int tag, const std::string& language) {
  char text[256];
  // The pattern must take one int and then one string, in that order. Text beyond 255 characters
  // is cut.
  std::snprintf(text, sizeof text, pattern, tag, language.c_str());
  return text;
}
}  // namespace

void prepareRequest(rapidjson::Value& value, rapidjson::Document& doc) {
  using tavlo2::addField;
  auto& settings = engine::SettingsStore::instance();
  addField(value, doc, "agent", protocol::outside::agentString());
  addField(value, doc, "gcid", settings.getString("gcID"));
  std::string udid = settings.getString("md5udid");
  // A stored id wins; the device's own is asked for only when the setting is empty.
  if (udid.empty()) udid = protocol::outside::deviceId();
  addField(value, doc, "udid", udid);
  addField(value, doc, "nudid", protocol::outside::secondDeviceId());
}

QenNJRequestManager::QenNJRequestManager() { autorelease(); }

QenNJRequestManager::~QenNJRequestManager() = default;

QenNJRequestManager* QenNJRequestManager::CreateRequest(int id, ...) {
  auto* manager = new QenNJRequestManager();
  rapidjson::Document doc(rapidjson::kObjectType);
  va_list ids;
  va_start(ids, id);
  // The named argument is the first id and the variable ones follow, so CreateRequest(1, 2, -1)
  // adds ServerInfo and UserInfo. Only -1 stops the loop; without it va_arg would read past the
  // arguments, which is undefined.
  for (int next = id; next != -1; next = va_arg(ids, int)) CreateRqst(next, doc);
  va_end(ids);
  FinilizeRequest(doc);
  manager->body_ = tavlo2::toStr(doc);
  return manager;
}

QenNJRequestManager* QenNJRequestManager::CreateRequestFrom(const std::vector<int>& ids) {
  auto* manager = new QenNJRequestManager();
  manager->body_ = commandListText(ids);
  return manager;
}

std::string QenNJRequestManager::commandListText(const std::vector<int>& ids) {
  rapidjson::Document doc(rapidjson::kObjectType);
  for (int id : ids) {
    // The list {1, -1, 2} gives ServerInfo alone.
    if (id == -1) break;
    CreateRqst(id, doc);
  }
  FinilizeRequest(doc);
  return tavlo2::toStr(doc);
}

bool QenNJRequestManager::CreateRqst(int id, rapidjson::Document& doc) {
  switch (id) {
    case 1:
      J::CJ(doc, "ServerInfo");
      break;
    case 2:
      J::CJ(doc, "UserInfo");
      break;
    case 3:
      J::CJ(doc, "NewsInfo");
      break;
    case 4:
      J::CJ(doc, "VersionInfo");
      break;
    case 5:
      J::CJ(doc, "GameInfo");
      break;
    case 6:
      J::CJ(doc, "LevelList");
      break;
    case 7:
      J::CJ(doc, "HighScoreList");
      break;
    case 8:
      // CJ goes first in each case with parameters, since the builder writes into the last command
      // of the document.
      J::CJ(doc, "ResultList");
      J::AddResultParameters(doc);
      break;
    case 9:
      J::CJ(doc, "SubmitGame");
      J::AddSubmitParameters(doc);
      break;
    case 10:
      J::CJ(doc, "ProductList");
      break;
    case 11:
      J::CJ(doc, "UpgradeList");
      break;
    case 12:
      J::CJ(doc, "StringList");
      break;
    case 14:
      J::CJ(doc, "FriendSave");
      J::AddFriendParameter(doc);
      break;
    case 15:
      J::CJ(doc, "FriendInfo");
      break;
    case 16:
      J::CJ(doc, "TipList");
      break;
    case 17:
      J::CJ(doc, "BoardList");
      break;
    case 18:
      J::CJ(doc, "ScoreCardSave");
      J::AddScoreCardParameters(doc);
      break;
    case 19:
      J::CJ(doc, "WordInfo");
      J::AddWordParameters(doc);
      break;
    case 20:
      J::CJ(doc, "AvatarSave");
      J::AddAvatarParameters(doc);
      break;
    // A list holding only 13 therefore gives a body with the identity block and no "commands" at
    // all.
    default:
      break;
  }
  return true;
}

void QenNJRequestManager::FinilizeRequest(rapidjson::Document& doc) {
  if (!doc.IsObject()) doc.SetObject();
  rapidjson::Value parameters(rapidjson::kObjectType);
  prepareRequest(parameters, doc);
  tavlo2::addField(parameters, doc, "version", protocol::outside::applicationVersion());
  // Added without looking for an existing "parameters", so a document is finalised once.
  doc.AddMember("parameters", parameters, doc.GetAllocator());
}

void QenNJRequestManager::setRequest(const rapidjson::Document& document) { body_ = tavlo2::toStr(document); }

std::string QenNJRequestManager::serverUrl(const std::string& languageKey) {
  if (!serverBaseUrl().empty()) {
    std::string base = serverBaseUrl();
    const std::string token = kLanguageToken;
    // The search resumes behind the inserted key, so replaced text is not scanned again and the
    // loop ends whatever the key contains. With key "EN" the host "{language}.localhost" becomes
    // "EN.localhost".
    for (std::size_t at = base.find(token); at != std::string::npos;
         at = base.find(token, at + languageKey.size()))
      base.replace(at, token.size(), languageKey);
    return base + "/command";
  }
  return std::string("http://") + TAVLO_SERVER_PREFIX + languageKey + TAVLO_SERVER_SUFFIX + ":8888/command";
}

void QenNJRequestManager::setServerBaseUrl(const std::string& baseUrl) {
  // Trailing slashes are then stripped, because serverUrl appends "/command" with its own. A base
  // of nothing but slashes ends up empty and so selects the language servers.
  serverBaseUrl() = baseUrl;
  while (!serverBaseUrl().empty() && serverBaseUrl().back() == '/') serverBaseUrl().pop_back();
}

void QenNJRequestManager::Perform() {
  // The flag is not cleared when the exchange ends, so a manager performs once and a new exchange
  // needs a new manager.
  if (performing_) return;
  performing_ = true;
  request_ = engine::HttpRequest{};
  // Fixed for the whole exchange: a repeated attempt goes to the same server even if the language
  // has changed in between.
  request_.url = serverUrl(protocol::outside::languageKey());
  request_.body = body_;
  // The plain document text, with no header of its own.
  request_.contentType.clear();
  request_.tag = tag_;
  send();
}

namespace {
// Installed and removed by whoever set it (the test bench), so it needs no reset.
QenNJRequestManager::Observer*& observer() {
  static QenNJRequestManager::Observer* current = nullptr;
  return current;
}
}  // namespace

void QenNJRequestManager::setObserver(Observer* newObserver) { observer() = newObserver; }

void QenNJRequestManager::send() {
  // Sits in send() rather than Perform(), so the observer hears of repeated attempts too.
  if (observer()) observer()->attempted(*this);
  // The limits are client-wide: set them for every attempt, whoever sent last.
  auto& client = engine::HttpClient::instance();
  client.setTimeoutForConnect(timeout_);
  client.setTimeoutForRead(timeout_);
  // The completion owns the manager: handled or dropped by the client (shut down), it lets go.
  client.send(request_,
              [self = engine::RefPtr<QenNJRequestManager>(this)](const engine::HttpResponse& response) {
                self->onHttpRequestCompleted(&response);
              });
}

void QenNJRequestManager::onHttpRequestCompleted(const engine::HttpResponse* response) {
  // The client reports "no reply arrived" with response code 0.
  bool noResponse = !response || (!response->succeeded && response->responseCode == 0);
  bool delivered = response && response->succeeded;
  if (delivered) {
    // The flag is raised before parsing, so code that runs during the dispatch already sees the
    // game online. The old value comes back if the reply is refused.
    const bool wasOnline = H::isOnline;
    H::isOnline = true;
    // A reply nested too deep to read safely counts as no reply.
    if (!QenNJResponseManager::ParseData(response->body)) {
      H::isOnline = wasOnline;
      delivered = false;
      noResponse = true;
    }
  }
  // Also reached by a reply that arrived but was refused above, so that one is retried like a lost
  // connection.
  if (!delivered) {
    // The count starts at 1 for the first post. With the default limit of 2, the first failure
    // finds 1 < 2 and posts again; the second finds 2 < 2 false and gives up. A limit of 1 or less
    // means no repeat.
    if (attemptsMade_ < maxAttempts_) {
      ++attemptsMade_;
      send();
      return;
    }
    failed_ = true;
    const std::string language = protocol::outside::languageKey();
    // With no reply, 007 is reported. Otherwise 009 carries the code and 010 the error text, and a
    // code of -1 reports nothing. A failure with code 404, tag 26 and language EN gives
    // "NetworkError 009 26 - EN - 404". The response cannot be null past this test, since null
    // counts as no reply.
    if (noResponse) {
      protocol::outside::reportError(format("NetworkError 007 %d - %s", tag_, language));
    } else if (response->responseCode != -1) {
      char text[512];
      std::snprintf(text, sizeof text, "NetworkError 009 %d - %s - %ld", tag_, language.c_str(),
                    response->responseCode);
      protocol::outside::reportError(text);
      protocol::outside::reportError("NetworkError 010 " + std::to_string(tag_) + " - " + language + " - " +
                                     response->errorText);
    }
    // In the background neither callback runs, but the exchange still ends and the observer is
    // still told.
    if (target_ && failure_ && !H::isBackground) (target_.get()->*failure_)();
    if (tag_ == 26) protocol::outside::showInformation(tavlo2::infoPopup::kNetworkError);
  } else {
    if (target_ && success_ && !H::isBackground) (target_.get()->*success_)();
  }
  if (observer()) observer()->finished(*this, !failed_);
  finish();
}

void QenNJRequestManager::finish() {
  request_ = engine::HttpRequest{};
  // Letting go of the target matters when it retains this manager, as the two would otherwise keep
  // each other alive. The body, the attempt count and the failure flag stay readable.
  target_.reset();
}
