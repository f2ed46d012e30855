/*
 * Feeds board-list replies to QenJRBoardList::ParseData and checks what they leave behind: the
 * current instance, the published event and the text cached in the settings store. The restart
 * case then resets the process state and expects getLastData to rebuild the list from that text.
 * Because the store outlives a single list, tests set or remove the cache key themselves where the
 * result depends on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchFixtures.h"
#include "engine/ProcessReset.h"
#include "engine/SettingsStore.h"
#include "protocol/responses/QenJRBoardList.h"
#include "ui/events/Events.h"

namespace {

using match_test::HostErrors;
using match_test::parse;

// gameData is itself JSON text inside a string, hence the escaped quotes. The second board is the
// first one reversed, so a swapped order would show.
const char* kTwoBoards = R"({"items":[{"gameData":"{\"board\":\"abcdefghijklmnop\",\"words\":[]}"},)"
                         R"({"gameData":"{\"board\":\"ponmlkjihgfedcba\",\"words\":[]}"}]})";

struct Published {
  tavlo2::PerInstanceEvents events;
  std::vector<QenNJResponse*> responses;
  Published() {
    // The handler keeps this object's address, so a Published must stay where it was built, and
    // must exist before the call whose event it should catch.
    events.on(tavlo2::ev::kQenjrBoardList, [this](QenNJResponse* r) { responses.push_back(r); });
  }
};

TEST(QenJRBoardList, InstallsBoardsInOrderCachesAndPublishes) {
  Published published;
  rapidjson::Document reply = parse(kTwoBoards);
  QenJRBoardList* list = QenJRBoardList::ParseData(reply);
  ASSERT_EQ(QenJRBoardList::getLastData(), list);
  const auto boards = list->getList();
  ASSERT_EQ(boards.size(), 2u);
  EXPECT_EQ(boards[0]->getBoard(), "abcdefghijklmnop");
  EXPECT_EQ(boards[1]->getBoard(), "ponmlkjihgfedcba");
  EXPECT_EQ(published.responses, std::vector<QenNJResponse*>{list});
  // The member's compact text, as received.
  rapidjson::Document cached = parse(engine::SettingsStore::instance().getString("QenJRBoardList"));
  EXPECT_TRUE(cached == reply);
  EXPECT_EQ(engine::SettingsStore::instance().getString("QenJRBoardList").find(' '), std::string::npos);
}

TEST(QenJRBoardList, RebuildsFromTheCacheAfterARestart) {
  {
    rapidjson::Document reply = parse(kTwoBoards);
    QenJRBoardList::ParseData(reply);
    // The reset below makes the store reload its file, so the cached text has to be on disk by
    // then.
    ASSERT_TRUE(engine::SettingsStore::instance().flush());
  }
  engine::resetProcessState();  // a new run: no current instance, the store reloads its file
  Published published;
  QenJRBoardList* list = QenJRBoardList::getLastData();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getList().size(), 2u);
  EXPECT_EQ(list->getList()[1]->getBoard(), "ponmlkjihgfedcba");
  EXPECT_EQ(QenJRBoardList::getLastData(), list);
  // Two getLastData calls, one event: the rebuild publishes, and the second call returns the
  // instance already there.
  EXPECT_EQ(published.responses.size(), 1u);
  // The flush after the removal clears the file too, so the list cannot come back at a later
  // reload.
  engine::SettingsStore::instance().remove("QenJRBoardList");
  engine::SettingsStore::instance().flush();
}

TEST(QenJRBoardList, NoUsableCacheGivesNoList) {
  for (const std::string text : {"", "{not json"}) {
    engine::SettingsStore::instance().setString("QenJRBoardList", text);
    EXPECT_EQ(QenJRBoardList::getLastData(), nullptr) << text;
  }
}

TEST(QenJRBoardList, MissingItemsIsLoggedAndGivesAnEmptyList) {
  for (const std::string reply : {R"({})", R"({"items":{}})", R"(null)"}) {
    // A new recorder for each reply, so the single expected line belongs to that reply alone.
    HostErrors log;
    rapidjson::Document document = parse(reply);
    QenJRBoardList* list = QenJRBoardList::ParseData(document);
    EXPECT_TRUE(list->getList().empty());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"NetworkError 037 1 - EN"}) << reply;
  }
}

}  // namespace
