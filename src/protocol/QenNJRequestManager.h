#pragma once

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "engine/HttpClient.h"
#include "engine/Ref.h"

// Writes the identity block (agent, gcid, udid, nudid) into `value`.
void prepareRequest(rapidjson::Value& value, rapidjson::Document& doc);

// One exchange with the game server: posts a request document to the server of the
// current language, re-sends it after a failed attempt as often as allowed, dispatches a
// reply, then calls the sender's success or failure member function.
class QenNJRequestManager : public engine::Ref {
 public:
  using Callback = void (engine::Ref::*)();

  // Defaults, autoreleased: something must retain the manager (Perform does).
  QenNJRequestManager();

  // A manager whose body is the command list `id, ...` up to the terminator -1, which
  // must be there.
  static QenNJRequestManager* CreateRequest(int id, ...);
  // The same from a list (a -1 in it ends it early).
  static QenNJRequestManager* CreateRequestFrom(const std::vector<int>& ids);
  // Appends the command `id` (and its parameters) to `doc`; ids without a command add
  // nothing. Always true.
  static bool CreateRqst(int id, rapidjson::Document& doc);
  // The identity block, with "version".
  static void FinilizeRequest(rapidjson::Document& doc);
  // The compact text of the command list `ids`, finalised (what CreateRequest posts).
  static std::string commandListText(const std::vector<int>& ids);

  // Posts the compact text of `document` (a finished request class document).
  void setRequest(const rapidjson::Document& document);
  void Perform();
  void onHttpRequestCompleted(const engine::HttpResponse* response);

  // Callbacks are member functions of `target`; either may be null.
  template <class T>
  void setCallbacks(T* target, void (T::*success)(), void (T::*failure)()) {
    target_ = target;
    success_ = static_cast<Callback>(success);
    failure_ = static_cast<Callback>(failure);
  }
  void setMaxAttempts(int attempts) { maxAttempts_ = attempts; }
  void setTimeout(int seconds) { timeout_ = seconds; }
  void setTag(int tag) { tag_ = tag; }

  int getMaxAttempts() const { return maxAttempts_; }
  int getTimeout() const { return timeout_; }
  int getTag() const { return tag_; }
  int getAttemptsMade() const { return attemptsMade_; }
  bool hasFailed() const { return failed_; }
  const std::string& getBody() const { return body_; }

  // The server of language `languageKey`: "http://" + prefix + key + suffix + ":8888/command",
  // or the base set below followed by "/command".
  static std::string serverUrl(const std::string& languageKey);
  // Stands for the current language key in a base URL ("http://{language}.localhost:8080"),
  // so each language still reaches a server of its own.
  static constexpr const char* kLanguageToken = "{language}";
  // Points every exchange at "<baseUrl>/command" ("http://127.0.0.1:8080"); "" restores the
  // language servers. For tests and the desktop game's --server option.
  static void setServerBaseUrl(const std::string& baseUrl);

  // Test hook: told of every attempt posted and of every exchange's end (after the sender's
  // callback ran). One at a time, kept until replaced; null removes it.
  class Observer {
   public:
    virtual ~Observer() = default;
    virtual void attempted(const QenNJRequestManager& exchange) = 0;
    virtual void finished(const QenNJRequestManager& exchange, bool succeeded) = 0;
  };
  static void setObserver(Observer* observer);

 private:
  ~QenNJRequestManager() override;
  void send();
  void finish();

  engine::RefPtr<engine::Ref> target_;  // kept while the exchange runs, so it cannot vanish under it
  Callback success_ = nullptr;
  Callback failure_ = nullptr;
  int maxAttempts_ = 2;
  int timeout_ = 10;
  int tag_ = 0;
  std::string body_;
  engine::HttpRequest request_;
  bool performing_ = false;
  int attemptsMade_ = 1;
  bool failed_ = false;
};
