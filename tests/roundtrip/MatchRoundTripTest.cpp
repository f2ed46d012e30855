// A whole server window through the game's own classes: the game info, a match played on the
// served board through the game manager, the submission and the result list.
#include <string>
#include <vector>

#include "app/HDevice.h"
#include "app/HState.h"
#include "economy/ProductNumbers.h"
#include "engine/Clock.h"
#include "engine/SettingsStore.h"
#include "match/GameManager.h"
#include "protocol/QenNJRValuableSave.h"
#include "protocol/responses/QenJRGameInfo.h"
#include "protocol/responses/QenJRResultList.h"
#include "protocol/responses/QenJRServerInfo.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "protocol/responses/QenJRValuableSave.h"
#include "server/core/Periods.h"
#include "server/core/WindowSchedule.h"
#include "tests/roundtrip/RoundTripFixture.h"
#include "ui/events/Events.h"

namespace {

using roundtrip::RoundTripWithOpponentsTest;
using server_test::ServerHarness;
namespace senders = protocol::senders;

class MatchRoundTripTest : public RoundTripWithOpponentsTest {
 protected:
  void SetUp() override {
    RoundTripWithOpponentsTest::SetUp();
    // The device's uptime is unrelated to the server's clock; the server info relates them.
    engine::clock::setFixedMillis(500000 * 1000LL);
    events.on(tavlo2::ev::kBoardUpdate, [this](int answer) { answers.push_back(answer); });
  }
  // Both clocks go on together, as real time would move them.
  void advance(double seconds) {
    server.clock.advance(seconds);
    engine::clock::advanceMillis(static_cast<int64_t>(seconds * 1000));
  }
  std::vector<server::RankedEntry> classicField(int64_t game) {
    return server.server().storage().allOfGame("EN", game, 1, server::Periods::at(server.clock.nowSeconds()));
  }

  tavlo2::PerInstanceEvents events;
  std::vector<int> answers;
};

TEST_F(MatchRoundTripTest, AWindowFromGameInfoToResultList) {
  ASSERT_TRUE(exchange(senders::scnMain::CheckServerInfo));  // server info, user, versions, game info
  QenJRGameInfo* info = QenJRGameInfo::getLastData();
  ASSERT_NE(info, nullptr);
  const auto game = static_cast<int64_t>(info->getGameID());
  ASSERT_EQ(game, ServerHarness::kFirstWindow);

  GameManager* manager = GameManager::getInstance();
  manager->setPlayerType(playerType::Online);
  manager->setGameType(gameType::Classic);
  ASSERT_TRUE(manager->CreateGame());
  ASSERT_EQ(manager->getBoardString(), info->getBoard());

  advance(20);  // 30 seconds into the window
  for (const char* word : {"CAT", "BIRD", "QQQ", "CAT"})
    tavlo2::emit(tavlo2::ev::kBoardWord, std::string(word));
  advance(10);
  tavlo2::emit(tavlo2::ev::kBoardWord, std::string("DOGFISH"));  // the board's longest word
  EXPECT_EQ(answers, (std::vector<int>{1, 1, 0, 2, 1}));
  Game* match = manager->getGame();
  EXPECT_EQ(match->classicScore, 1.0f + 3.0f + 21.0f);
  EXPECT_EQ(match->idealistScore, 40000.0f);  // found 40 seconds into the window

  // The play phase is over: the result goes in once; a second copy is a duplicate.
  advance(50);
  // What the result block carries, read before the exchange: its replies may change the
  // player's level and with it the free lives that count into the bonus.
  const int sentXP = manager->getGameXP() + manager->getBonusXP();
  ASSERT_TRUE(exchange(senders::scnGame::CreateSubmit));
  EXPECT_EQ(popUps(6), 0);
  const std::string udid = engine::SettingsStore::instance().getString("md5udid");
  auto stored = server.server().storage().findSubmission("EN", game, udid);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->mode, 1);
  EXPECT_EQ(stored->classicScore, 25.0);
  EXPECT_EQ(stored->rationalScore, 3.0);
  EXPECT_EQ(stored->idealistScore, 40000.0);
  EXPECT_EQ(stored->longestWord, "DOGFISH");
  EXPECT_EQ(stored->cds, "3|1|1");
  EXPECT_EQ(stored->ssid, H::ssid());
  EXPECT_EQ(stored->xp, sentXP);
  ASSERT_TRUE(exchange(senders::scnGame::CreateSubmit));
  EXPECT_EQ(popUps(6), 1);

  // 19 seconds before the end: the next board and the ranking of this one.
  server.clock.set(server::windows::endOf(game) - 19);
  ASSERT_TRUE(exchange(senders::scnGame::GetResult));
  QenJRResultList* results = QenJRResultList::getLastData();
  ASSERT_NE(results, nullptr);
  std::vector<server::RankedEntry> field = classicField(game);
  ASSERT_GE(field.size(), 1u);
  EXPECT_EQ(results->totalPlayers, static_cast<int>(field.size()));
  int better = 0;
  for (const auto& entry : field) better += entry.submission.rankScore > stored->rankScore ? 1 : 0;
  EXPECT_EQ(results->rank, better + 1);
  ASSERT_EQ(results->getResults().size(), field.size());
  for (size_t i = 0; i < field.size(); ++i) {
    EXPECT_EQ(results->getResults()[i]->udid, field[i].player.udid) << i;
    EXPECT_EQ(results->getResults()[i]->classicScore, field[i].submission.classicScore) << i;
    EXPECT_EQ(results->getResults()[i]->nick, field[i].player.nick) << i;
  }
  EXPECT_EQ(results->getResults()[static_cast<size_t>(results->rank - 1)]->classicScore, 25.0);
  ASSERT_FALSE(results->getFriends().empty());  // the player himself
  EXPECT_EQ(results->getFriends().back()->udid, udid);
  ASSERT_FALSE(results->getSsidfriends().empty());
  for (Player* player : results->getSsidfriends()) EXPECT_NE(player->udid.rfind("practice-", 0), 0u);

  // The result list writes the new rating and XP into the user info.
  auto record = server.server().storage().findPlayer(udid, server::Periods::at(server.clock.nowSeconds()));
  ASSERT_TRUE(record.has_value());
  QenJRUserInfo* user = QenJRUserInfo::getLastData();
  EXPECT_EQ(user->XP, record->xp);
  EXPECT_EQ(user->XP, static_cast<double>(stored->xp));
  char rating[32];
  std::snprintf(rating, sizeof rating, "%.2f", record->rating);
  EXPECT_EQ(user->rating, rating);

  // The game info of the same reply is the next window's.
  EXPECT_EQ(QenJRGameInfo::getLastData()->getGameID(), static_cast<double>(game + 1));
  EXPECT_EQ(QenJRGameInfo::getLastData()->getNextGame(), server::windows::endOf(game + 1));

  EXPECT_EQ(protocolErrors(), std::vector<std::string>{});
}

TEST_F(MatchRoundTripTest, RankAwardsReachTheUserInfo) {
  ASSERT_TRUE(exchange(senders::scnMain::CheckServerInfo));
  GameManager* manager = GameManager::getInstance();
  manager->setPlayerType(playerType::Online);
  manager->setGameType(gameType::Classic);
  ASSERT_TRUE(manager->CreateGame());
  advance(20);
  for (const char* word : {"CAT", "DOG", "EAR", "BIRD", "FISH", "TOAST", "GOBLIN", "DOGFISH"})
    tavlo2::emit(tavlo2::ev::kBoardWord, std::string(word));
  ASSERT_EQ(manager->getGame()->classicScore, static_cast<float>(server_test::FixedBoards::kMaxClassic));
  ASSERT_TRUE(exchange(senders::scnGame::CreateSubmit));

  const double gemsBefore = QenJRUserInfo::getLastData()->gems;
  server.clock.set(server::windows::endOf(ServerHarness::kFirstWindow) - 19);
  ASSERT_TRUE(exchange(senders::scnGame::GetResult1));
  QenJRResultList* results = QenJRResultList::getLastData();
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(results->rank, 1);  // every word of the board
  const int players = results->totalPlayers;
  EXPECT_EQ(results->gemEarned, players >= 3 ? 3 : 0);
  EXPECT_EQ(results->starEarned, players >= 2 ? 10 : 0);
  // The awards are credited: the next user info carries them.
  ASSERT_TRUE(exchange(senders::scnMain::CheckServerInfo));
  EXPECT_EQ(QenJRUserInfo::getLastData()->gems, gemsBefore + results->gemEarned);
  EXPECT_EQ(protocolErrors(), std::vector<std::string>{});
}

TEST_F(MatchRoundTripTest, TheMatchEndSaveIsTakenOnceAfterTheResult) {
  ASSERT_TRUE(exchange(senders::scnMain::CheckServerInfo));
  GameManager* manager = GameManager::getInstance();
  manager->setPlayerType(playerType::Online);
  manager->setGameType(gameType::Classic);
  ASSERT_TRUE(manager->CreateGame());
  advance(20);
  for (const char* word : {"CAT", "GOBLIN", "DOGFISH"})
    tavlo2::emit(tavlo2::ev::kBoardWord, std::string(word));
  Game* match = manager->getGame();
  const int stars = static_cast<int>(match->starScore + match->bonusStarScore);
  ASSERT_GT(stars, 0);
  // The footer's save, as the end-of-match panel sends it.
  auto saveMatch = [&] {
    auto request = QenNJRValuableSave::CreateRequest();
    request->AddBoth(-match->gemsUsed, stars, ProductNumber::kMatchEnd);
    return exchange(senders::viGamePanelFooter::AddBoth, request->getDocument());
  };
  const double before = QenJRUserInfo::getLastData()->stars;
  // Before its result is in, the match pays nothing.
  ASSERT_TRUE(saveMatch());
  EXPECT_NE(QenJRValuableSave::lastStatus, 0);
  EXPECT_EQ(QenJRUserInfo::getLastData()->stars, before);

  advance(60);
  ASSERT_TRUE(exchange(senders::scnGame::CreateSubmit));
  ASSERT_TRUE(saveMatch());
  EXPECT_EQ(QenJRValuableSave::lastStatus, 0);
  EXPECT_EQ(QenJRUserInfo::getLastData()->stars, before + stars);
  ASSERT_TRUE(saveMatch());
  EXPECT_NE(QenJRValuableSave::lastStatus, 0);
  EXPECT_EQ(QenJRUserInfo::getLastData()->stars, before + stars);
  EXPECT_EQ(protocolErrors(), std::vector<std::string>{});
}

TEST_F(MatchRoundTripTest, ATrainingMatchEndSaveIsTakenOnce) {
  ASSERT_TRUE(exchange(senders::scnDefault::startChecked));  // the training boards among the rest
  GameManager* manager = GameManager::getInstance();
  manager->setPlayerType(playerType::Training);
  manager->setGameType(gameType::Classic);
  ASSERT_TRUE(manager->CreateGame());
  Game* match = manager->getGame();
  ASSERT_EQ(match->gemsUsed, 0);
  ASSERT_TRUE(exchange(senders::scnGame::CreateSubmit));  // game id 0
  auto saveMatch = [&] {
    auto request = QenNJRValuableSave::CreateRequest();
    request->AddBoth(-match->gemsUsed, 1, ProductNumber::kMatchEnd);
    return exchange(senders::viGamePanelFooter::AddBoth, request->getDocument());
  };
  const double before = QenJRUserInfo::getLastData()->stars;
  ASSERT_TRUE(saveMatch());
  EXPECT_EQ(QenJRValuableSave::lastStatus, 0);
  EXPECT_EQ(QenJRUserInfo::getLastData()->stars, before + 1);
  ASSERT_TRUE(saveMatch());
  EXPECT_NE(QenJRValuableSave::lastStatus, 0);
  EXPECT_EQ(QenJRUserInfo::getLastData()->stars, before + 1);
  EXPECT_EQ(protocolErrors(), std::vector<std::string>{});
}

}  // namespace
