// The mission panel over the real game_mission layout, the reference server's catalogue and
// a real match of its board: drawing a bonus word and buying its letters, the lock, the
// upgrade offer and its save, the end-of-play advert offer, and every look on screen.
#include "screens/match/missions/viGamePanelMission.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "economy/Inventory.h"
#include "economy/Product.h"
#include "economy/UpgradeItem.h"
#include "engine/SettingsStore.h"
#include "match/GClock.h"
#include "match/GLetters.h"
#include "match/GameTypes.h"
#include "protocol/responses/QenJRGameInfo.h"
#include "protocol/responses/QenJRLevelList.h"
#include "protocol/responses/QenJRProductList.h"
#include "protocol/responses/QenJRUpgradeList.h"
#include "screens/match/missions/viMissionLetter.h"
#include "screens/menus/popups/scnRefill.h"
#include "tests/screens/match/missions/MissionBench.h"
#include "tests/support/RecordingScreenPorts.h"
#include "text/C.h"
#include "text/HLanguage.h"
#include "text/Localization.h"
#include "ui/QenUIButton.h"
#include "ui/QenUILabel.h"
#include "ui/ScreenRegistry.h"
#include "ui/TimelineAccess.h"

namespace {

using namespace mission_test;

// Adds each box's opened flag to a total, so it reads the boxes' own state and not the text on
// their labels. Tests take it before and after a tap to see a single sale: GOBLIN goes from 3 to 4
// with its first bought letter.
int openBoxes(const viGamePanelMission& panel) {
  int open = 0;
  for (const viMissionLetter* box : panel.getWordLetters()) open += box->opened;
  return open;
}

// Reads the match's own tally without a null check, so a match must have been created first, as
// startMatch does in the tests that call this.
int gemsUsed() { return GameManager::getInstance()->getGame()->gemsUsed; }

// A missing button or label gives "(none)" instead of a null dereference, so a caption that isn't
// there fails the comparison with a readable message and the test run goes on.
std::string caption(QenUIButton* button, int index) {
  return button && button->getLabel(index) ? button->getLabel(index)->getString() : "(none)";
}

// Counts exact matches of the whole string. The cast to int lets the result be compared with plain
// int values without mixing signed and unsigned numbers.
int countOf(const std::vector<std::string>& list, const std::string& item) {
  return static_cast<int>(std::count(list.begin(), list.end(), item));
}

TEST(viGamePanelMission, AWordOpensTwoOrThreeLettersAndSellsTheRestButTheLast) {
  struct Case {
    std::string word;
    int openedAtDraw;
    std::vector<int> letterPrices;  // what each further letter costs, in order
  };
  // CAT opens 2 of its 3 letters at the draw, so nothing is left to sell. BIRD opens 2 and sells
  // one for 2 gems. GOBLIN opens 3 and sells two, for 2 and then 3, which ends with 5 open boxes
  // and 1 + 2 + 3 = 6 gems used.
  for (const Case& c : std::vector<Case>{{"CAT", 2, {}}, {"BIRD", 2, {2}}, {"GOBLIN", 3, {2, 3}}}) {
    SCOPED_TRACE(c.word);
    // A new bench and match for each word, because the gem, sound and event counts below are
    // compared with totals that start at zero.
    ScreenBench bench(options());
    startMatch(bench);
    Stage stage(bench);
    onlyDrawable(c.word);
    viGamePanelMission& panel = *stage.panel;
    ASSERT_TRUE(panel.unlocked);
    EXPECT_EQ(caption(panel.getSpendButton(), 1), "1");
    EXPECT_TRUE(panel.getSpendButton()->isEnabled());

    bench.tap(at(viGamePanelMission::kSpendTag));
    ASSERT_NE(panel.bonusWord, nullptr);
    EXPECT_EQ(panel.bonusWord->text, c.word);
    EXPECT_EQ(panel.bonusWord->type, WordType::HiddenBonus);
    // The panel's timeline is named after the length of the word: "3" for CAT, "6" for GOBLIN.
    EXPECT_EQ(panel.runningAnimation(), std::to_string(c.word.size()));
    EXPECT_EQ(openBoxes(panel), c.openedAtDraw);
    EXPECT_EQ(gemsUsed(), 1) << "the word costs 1 gem";
    EXPECT_EQ(countOf(bench.sounds(), "BWordAppear.mp3"), 1);
    int spent = 1;
    for (int price : c.letterPrices) {
      ASSERT_TRUE(panel.getSpendButton()->isVisible());
      EXPECT_EQ(caption(panel.getSpendButton(), 1), std::to_string(price));
      bench.step(1.1);  // a button pauses after a click
      // Taken just before the tap, so the check below proves that one tap sells exactly one
      // letter, whatever the draw had opened.
      const int before = openBoxes(panel);
      bench.tap(at(viGamePanelMission::kSpendTag));
      spent += price;
      EXPECT_EQ(openBoxes(panel), before + 1);
      EXPECT_EQ(gemsUsed(), spent);
    }
    EXPECT_EQ(openBoxes(panel), static_cast<int>(c.word.size()) - 1) << "all but the last letter";
    EXPECT_FALSE(panel.getSpendButton()->isVisible());
    EXPECT_FALSE(panel.getSpendButton()->isEnabled());
    EXPECT_EQ(countOf(bench.sounds(), "BOneLetterAppear.mp3"), static_cast<int>(c.letterPrices.size()));
    // The draw announces its gem change once and so does each sale: GOBLIN gives 2 sales + 1 draw
    // = 3 events, CAT just 1.
    EXPECT_EQ(bench.heardEvents(tavlo2::ev::kTempGemChange).size(), c.letterPrices.size() + 1);
    // Gems spent stay in the match until the footer reports them.
    for (const auto& request : bench.requests())
      EXPECT_EQ(request.body.find("ValuableSave"), std::string::npos);
    // Each open box shows its letter, the closed ones nothing yet.
    for (int i = 0; i < static_cast<int>(c.word.size()); ++i)
      EXPECT_EQ(panel.getLetter(i)->getLabel()->getString(), G::getChar(c.word, i));
  }
}

// Replaces the refill screen with a bare named node, so the test can count how often the offer is
// opened and find where it was attached without building the real popup.
TEST(viGamePanelMission, WithOneGemTheNextLetterFindsNoFundsAndAsksForTheRefill) {
  ScreenBench bench(options());
  startMatch(bench);
  int refills = 0;
  tavlo2::ScreenEntry refill;
  refill.name = "scnRefill";
  // The registry calls this factory to build the layer, so the counter rises once per opened
  // offer.
  refill.layer = [&refills] {
    ++refills;
    engine::RefPtr<engine::Node> offer = engine::Node::create();
    offer->setName("refill offer");
    return offer;
  };
  tavlo2::ScreenRegistry::add(refill);
  Stage stage(bench);
  onlyDrawable("GOBLIN");
  // One gem covers the draw, which costs 1, and leaves 0 for GOBLIN's fourth letter, which costs
  // 2. The second tap must therefore be turned down.
  QenJRUserInfo::getLastData()->gems = 1;
  viGamePanelMission& panel = *stage.panel;
  bench.tap(at(viGamePanelMission::kSpendTag));
  ASSERT_NE(panel.bonusWord, nullptr);
  EXPECT_EQ(viGamePanelMission::gemsAtHand(), 0);
  // The button pauses after the first click, so without this wait the second tap could be ignored
  // for that reason and the funds check would not be reached.
  bench.step(1.1);
  bench.tap(at(viGamePanelMission::kSpendTag));
  EXPECT_EQ(openBoxes(panel), 3) << "nothing sold";
  EXPECT_EQ(gemsUsed(), 1) << "nothing charged";
  EXPECT_FALSE(panel.getSpendButton()->isEnabled());
  EXPECT_EQ(panel.getSpendButton()->runningAnimation(), "nofunds");
  EXPECT_EQ(refills, 1);
  ASSERT_NE(stage.scene->getChildByName("refill offer"), nullptr) << "on the panel's third ancestor";
}

// The game's own refill offer, as registered: it comes up over the whole stage.
TEST(viGamePanelMission, NoFundsBringsUpTheRealRefillOffer) {
  ScreenBench bench(options());
  startMatch(bench);
  Stage stage(bench);
  onlyDrawable("GOBLIN");
  QenJRUserInfo::getLastData()->gems = 1;
  bench.tap(at(viGamePanelMission::kSpendTag));
  bench.step(1.1);
  bench.tap(at(viGamePanelMission::kSpendTag));
  bench.step(1);
  // The real offer is looked up by its layer tag, as a direct child of the scene. The test relies
  // on the screen's own registration and adds no entry of its own.
  ASSERT_NE(stage.scene->getChildByTag(scnRefill::kLayerTag), nullptr);
  bench.screenshot("refill over the mission");
}

// Follows one word from the draw through its find to the paid upgrade. The find is simulated by
// emitting the board's word event, and the save is then checked twice: in the request body as
// sent, and in the panel after the answer.
TEST(viGamePanelMission, AFindTurnsToTheUpgradeOfferASecondLaterAndItsSaveReachesTheServer) {
  ScreenBench bench(options());
  startMatch(bench);
  Stage stage(bench);
  onlyDrawable("CAT");
  viGamePanelMission& panel = *stage.panel;
  // The starting allowance matters: with 1, a single drawn word uses it up, and that is why the
  // find leads to the upgrade offer and not to another draw.
  ASSERT_EQ(viGamePanelMission::allowance(), 1);
  bench.tap(at(viGamePanelMission::kSpendTag));
  ASSERT_NE(panel.bonusWord, nullptr);
  // The counter's timeline is named after the draws left: 1 allowed - 1 used = "0". After the
  // upgrade at the end of the test it is 2 - 1 = "1".
  EXPECT_EQ(tavlo2::timeline::running(panel.find({viGamePanelMission::kCounterTag})), "0");
  tavlo2::emit(tavlo2::ev::kBoardWord, std::string("CAT"));
  EXPECT_EQ(openBoxes(panel), 3) << "the find opens every box";
  EXPECT_EQ(panel.bonusWord, nullptr);
  // Brackets the delay from both sides: the offer must not be running after 0.9 seconds, yet it
  // must have completed within the next 0.5.
  bench.step(0.9);
  EXPECT_NE(panel.runningAnimation(), "upgrade");
  ASSERT_TRUE(bench.untilTimelineCompleted("upgrade", kPanel, 0.5));
  UpgradeItem* slot = QenJRUpgradeList::getLastData()->getItem(4);
  ASSERT_NE(slot, nullptr);
  // The list of costs is indexed by the allowance held now, so with an allowance of 1 the price of
  // the second draw is costs[1]. The captions then read "1", the price and "2": from, cost and to.
  const std::string price = slot->costs[1];
  QenUIButton* upgrade = panel.getUpgradeButton();
  EXPECT_EQ(caption(upgrade, 0), "1");
  EXPECT_EQ(caption(upgrade, 1), price);
  EXPECT_EQ(caption(upgrade, 2), "2");
  // The captions are the ones on show, each in its own place.
  const std::vector<std::string> texts = bench.visibleTexts();
  for (const char* shown : {"1", "2"}) EXPECT_EQ(countOf(texts, shown), 1) << shown;
  EXPECT_EQ(static_cast<QenUILabel*>(panel.find({viGamePanelMission::kTitleTag}))->getString(),
            Localization::ReadString("boardlbl_addbonus"));
  ASSERT_TRUE(upgrade->isEnabled()) << "the new player's stars pay for it";
  bench.screenshot("upgrade", {{"1982/503/105/202", "1982/503/105/701/201"}});

  bench.tap(at(viGamePanelMission::kUpgradeTag));
  EXPECT_EQ(viGamePanelMission::allowance(), 2) << "raised before the answer";
  // The raised allowance is checked before this wait and again after it, which shows both that the
  // panel doesn't wait for the server and that a successful answer leaves the new level in place.
  ASSERT_TRUE(bench.untilRequestCompleted(27));
  const testing_support::BenchRequest& sent = bench.requests().back();
  EXPECT_EQ(sent.tag, 27);
  EXPECT_EQ(sent.attempts, 1);
  EXPECT_EQ(H::networkErrorId, "27");
  rapidjson::Document body;
  body.Parse(sent.body.c_str());
  ASSERT_TRUE(body.IsObject()) << sent.body;
  // The save may sit in the body as a member object that has starChange, or in a commands array
  // under parameters, so both shapes are searched. Neither loop stops at a match, so the last one
  // found is used.
  const rapidjson::Value* change = nullptr;
  for (auto& member : body.GetObject())
    if (member.value.IsObject() && member.value.HasMember("starChange")) change = &member.value;
  if (!change && body.HasMember("commands")) {
    for (auto& command : body["commands"].GetArray())
      if (command.IsObject() && command.HasMember("parameters")) change = &command["parameters"];
  }
  ASSERT_NE(change, nullptr) << sent.body;
  // What is sent is the change of the balance and not the price, hence the minus sign: a price of
  // 500 would go out as -500. Gems stay at 0 because the upgrade is paid in stars.
  EXPECT_EQ((*change)["starChange"].GetInt(), -std::atoi(price.c_str()));
  EXPECT_EQ((*change)["gemChange"].GetInt(), 0);
  // An upgrade is sold under its upgradeID plus 1000, so an upgradeID of 4 would be sent as
  // product 1004.
  EXPECT_EQ((*change)["productID"].GetInt(), slot->upgradeID + 1000);
  rapidjson::Document inventory;
  // The inventory travels as a string that itself holds JSON, so it has to be parsed a second time
  // before its values can be read.
  inventory.Parse((*change)["inventory"].GetString());
  EXPECT_EQ(inventory["sAddBonus"].GetDouble(), 2.0);
  EXPECT_EQ(bench.requests().back().outcome, testing_support::BenchRequest::Outcome::Succeeded);
  EXPECT_EQ(viGamePanelMission::allowance(), 2);
  EXPECT_EQ(panel.runningAnimation(), "start");
  EXPECT_TRUE(panel.getSpendButton()->isEnabled()) << "the new allowance frees the spend button";
  EXPECT_EQ(tavlo2::timeline::running(panel.find({viGamePanelMission::kCounterTag})), "1");
}

// The reference server's catalogue, player and strings, as the settings store caches them.
std::map<std::string, std::string> cachedCatalogue() {
  // Runs the start commands on a bench of its own, waits until they settle and copies the cached
  // texts out, so they outlast this bench and can be written into the store of a later one.
  ScreenBench bench(options());
  protocol::sendCommands(protocol::senders::scnDefault::startChecked);
  EXPECT_TRUE(bench.settle());
  std::map<std::string, std::string> kept;
  for (const char* key :
       {"QenJRUserInfo", "QenJRLevelList", "QenJRUpgradeList", "QenJRProductList", "QenJRStringList"})
    kept[key] = engine::SettingsStore::instance().getString(key);
  return kept;
}

// Plays the same find and upgrade against scripted answers, once with an error reply and once with
// a failed connection. Both must end alike: the early raise of the allowance is taken back, the
// player is told once, and the offer stays open.
TEST(viGamePanelMission, ARefusedOrFailedUpgradeSaveKeepsTheLevelItHadAndOffersItAgain) {
  const std::map<std::string, std::string> catalogue = cachedCatalogue();
  struct Case {
    std::string name;
    testing_support::ScriptedTransport::Reply reply;
  };
  for (const Case& c :
       std::vector<Case>{{"refused", testing_support::ScriptedTransport::valuableSave("ERR", 50, 200)},
                         {"unreachable", testing_support::ScriptedTransport::refused()}}) {
    SCOPED_TRACE(c.name);
    ScreenBench bench(options(Network::Scripted));
    testing_support::RecordingScreenPorts ports;
    // Under the scripted network the player, levels, upgrades, products and strings come from
    // these cached texts, so they have to be in place before the player's data is used below.
    for (const auto& [key, text] : catalogue) engine::SettingsStore::instance().setString(key, text);
    bench.script().on("ValuableSave", c.reply);
    QenJRUserInfo::getLastData()->XP = kUnlockXP;
    rapidjson::Document info;
    // CAT is the one word of this board, so the draw has no other choice and the list needs no
    // narrowing.
    const std::string words = R"([{"c":"","wt":1,"w":"CAT","s":0,"bs":1,"fs":1}])";
    // The time of the next game is written relative to the match clock, so the match is under way
    // whenever the test runs.
    info.Parse(("{\"nextGame\":" + std::to_string(G::getMatchClock() + 110) +
                R"(,"gameID":7,"board":"CATXXXXXXXXXXXXX","words":)" + words + "}")
                   .c_str());
    QenJRGameInfo::ParseData(info);
    GameManager::getInstance()->setPlayerType(playerType::Online);
    ASSERT_TRUE(GameManager::getInstance()->CreateGame());
    Stage stage(bench);
    viGamePanelMission& panel = *stage.panel;
    bench.tap(at(viGamePanelMission::kSpendTag));
    tavlo2::emit(tavlo2::ev::kBoardWord, std::string("CAT"));
    ASSERT_TRUE(bench.untilTimelineCompleted("upgrade", kPanel, 1.5));
    ASSERT_TRUE(panel.getUpgradeButton()->isEnabled());
    bench.tap(at(viGamePanelMission::kUpgradeTag));
    ASSERT_TRUE(bench.untilRequestCompleted(27));
    // The tap had raised the allowance to 2 before the answer came, so reading 1 here proves that
    // the raise was undone. The next check reads the stored inventory value itself, with 1 as its
    // default.
    EXPECT_EQ(viGamePanelMission::allowance(), 1) << "the level the server did not take is not kept";
    EXPECT_EQ(QenJRUserInfo::getLastData()->getInventory()->GetDouble("sAddBonus", 1), 1.0);
    EXPECT_TRUE(panel.getUpgradeButton()->isEnabled());
    EXPECT_EQ(ports.informationCount(tavlo2::infoPopup::kNetworkError), 1);
    EXPECT_EQ(bench.script().requestsNaming("ValuableSave").size(), 1u) << "one attempt";
    EXPECT_EQ(caption(panel.getUpgradeButton(), 2), "2") << "the same level is offered again";
  }
}

// Reaches the last level with the full list of costs and with a shortened one, so the end is shown
// to follow the length of the list and not a fixed number.
TEST(viGamePanelMission, AtTheLastLevelTheOfferReadsNoBonusAndTheButtonIsOwned) {
  struct Case {
    int allowance;
    int costs;  // of the upgrade slot, as the catalogue gives them
  };
  for (const Case& c : std::vector<Case>{{6, 6}, {3, 3}}) {
    SCOPED_TRACE(c.allowance);
    ScreenBench bench(options());
    startMatch(bench);
    // With 3 costs the indexes end at 2, so an allowance of 3 finds no costs[3] and there is no
    // further level to sell. The same holds for 6 of 6.
    QenJRUpgradeList::getLastData()->getItem(4)->costs.resize(static_cast<std::size_t>(c.costs));
    QenJRUserInfo::getLastData()->getInventory()->SetDouble("sAddBonus", c.allowance);
    Stage stage(bench);
    viGamePanelMission& panel = *stage.panel;
    // Uses up the whole allowance, since the upgrade look appears once no draw is left. The 1.2
    // seconds in each round outlast both the button's pause after a click and the one-second turn
    // after a find.
    for (int drawn = 0; drawn < c.allowance; ++drawn) {
      // Each draw takes another word; finding it frees the next draw a second later.
      bench.tap(at(viGamePanelMission::kSpendTag));
      ASSERT_NE(panel.bonusWord, nullptr);
      tavlo2::emit(tavlo2::ev::kBoardWord, panel.bonusWord->text);
      bench.step(1.2);
    }
    // The turn comes about a second after the find and the loop waited 1.2, so the timeline may be
    // still running or already done. Either is accepted.
    EXPECT_EQ(panel.runningAnimation() == "upgrade" || panel.lastCompletedAnimation() == "upgrade", true);
    EXPECT_EQ(static_cast<QenUILabel*>(panel.find({viGamePanelMission::kTitleTag}))->getString(),
              Localization::ReadString("boardlbl_nobonus"));
    EXPECT_FALSE(panel.getUpgradeButton()->isEnabled());
    // Joins the running and the completed timeline names, so the check passes whether "owned" is
    // still playing or has ended, and fails if a different look is mixed in.
    EXPECT_EQ(
        panel.getUpgradeButton()->runningAnimation() + panel.getUpgradeButton()->lastCompletedAnimation(),
        "owned");
    bench.tap(at(viGamePanelMission::kUpgradeTag));
    // The list may be empty here, and back() on an empty vector is undefined, so emptiness is
    // tested first.
    EXPECT_TRUE(bench.requests().empty() || bench.requests().back().tag != 27) << "nothing sold";
    if (c.allowance == 6) bench.screenshot("nobonus", {{"1982/503/105/202"}});
  }
}

// GOBLIN fills the boxes as G, O, B, L, I, N in English and as N, I, L, B, O, G in Arabic and
// Hebrew. The smaller letter size of 25 belongs to Arabic alone; Hebrew is reversed but keeps the
// designed 26.
TEST(viGamePanelMission, ArabicAndHebrewFillTheBoxesFromTheReversedWord) {
  struct Case {
    std::string language;
    std::string shown;  // the letters in box order
    float size;         // of a box's letter
  };
  const float designed = 26;
  for (const Case& c :
       std::vector<Case>{{"EN", "GOBLIN", designed}, {"AR", "NILBOG", 25}, {"HE", "NILBOG", designed}}) {
    SCOPED_TRACE(c.language);
    ScreenBench bench(options());
    startMatch(bench);
    // The language is set before the stage is built, so the panel is created and filled under it.
    H::setLanguage(c.language);
    Stage stage(bench);
    onlyDrawable("GOBLIN");
    bench.tap(at(viGamePanelMission::kSpendTag));
    std::string shown;
    // The labels of closed boxes are filled at the draw too, so all six letters can be read at
    // once although just three boxes are open.
    for (int i = 0; i < 6; ++i) {
      QenUILabel* label = stage.panel->getLetter(i)->getLabel();
      shown += label->getString();
      EXPECT_FLOAT_EQ(label->getFontSize(), c.size);
    }
    EXPECT_EQ(shown, c.shown);
  }
}

TEST(viGamePanelMission, TheLockAndOfflineTrainingShowOnlyTheirText) {
  {
    ScreenBench bench(options());
    // Starts the match with 0 experience, below the level that unlocks the bonus word, whose
    // number the lock text must name.
    startMatch(bench, 0);
    Stage stage(bench);
    EXPECT_FALSE(stage.panel->unlocked);
    EXPECT_EQ(stage.panel->lastCompletedAnimation(), "locked");
    const std::string level = std::to_string(QenJRLevelList::GetLevelForBenefit(UNLOCK_BONUS));
    const std::string expected =
        C::Format(Localization::ReadString("boardlbl_bonuslocked").c_str(), level.c_str(), nullptr);
    // Without this check a text that lacks the place for the level would still match, as both
    // sides are formatted from the same string.
    EXPECT_NE(expected.find(level), std::string::npos);
    EXPECT_EQ(static_cast<QenUILabel*>(stage.panel->find({viGamePanelMission::kLockTag}))->getString(),
              expected);
    EXPECT_FALSE(stage.panel->getSpendButton()->isEnabled());
    bench.screenshot("locked", {{"1982/503/105/200"}});
  }
  {
    ScreenBench bench(options());
    startMatch(bench);
    // Both settings are changed before the stage is built, because the panel must come up with the
    // training text and not switch to it later.
    H::isOnline = false;
    GameManager::getInstance()->setPlayerType(playerType::Training);
    Stage stage(bench);
    EXPECT_EQ(stage.panel->lastCompletedAnimation(), "info");
    EXPECT_EQ(static_cast<QenUILabel*>(stage.panel->find({viGamePanelMission::kInfoTag}))->getString(),
              Localization::ReadString("boardlbl_singleofflinedesc"));
    EXPECT_FALSE(stage.panel->getSpendButton()->isEnabled());
    // In an online match this state starts the advert offer or shows the count of found words.
    // Here it must leave the training text as it was.
    tavlo2::emit(tavlo2::ev::kStateChanged, tavlo2::gameState::kPlayOver);
    bench.step(0.5);
    EXPECT_EQ(stage.panel->lastCompletedAnimation(), "info") << "every phase keeps the text";
    bench.screenshot("info", {{"1982/503/105/205"}});
  }
}

TEST(viGamePanelMission, ASpendClickInTheLastSecondOfPlayDoesNothing) {
  ScreenBench bench(options());
  startMatch(bench);
  Stage stage(bench);
  // The remaining time runs on past the end of play, so the last second begins above zero. With a
  // playable time of 60 this gives 95 - 60 + 25 + 1 = 61, and the wait below ends under 60.9, just
  // inside that second.
  const double lastSecond = 95 - G::getPlayableTime() + 25 + 1;
  ASSERT_TRUE(bench.stepUntil([&] { return G::getRemaningTime() < lastSecond - 0.1; },
                              "the last second of play", 90));
  bench.tap(at(viGamePanelMission::kSpendTag));
  EXPECT_EQ(stage.panel->bonusWord, nullptr);
  EXPECT_EQ(gemsUsed(), 0);
}

TEST(viGamePanelMission, LongWordsAreNotDrawnAndTheDrawFollowsTheWeights) {
  ScreenBench bench(options());
  startMatch(bench);
  Word* longest = GameManager::getInstance()->getGame()->findWord("DOGFISH");
  ASSERT_NE(longest, nullptr);
  // Changes the stored count and leaves the text at seven letters, which shows that the length
  // limit goes by letterCount. A count of 11 is left out, while a ten-letter word is still drawn
  // in EveryLookOnScreen.
  longest->letterCount = 11;
  Stage stage(bench);
  bench.tap(at(viGamePanelMission::kSpendTag));
  const auto& candidates = stage.panel->candidates;
  EXPECT_EQ(std::find(candidates.begin(), candidates.end(), longest), candidates.end());
  EXPECT_EQ(candidates.size(), GameManager::getInstance()->getGame()->words.size() - 1);
  ASSERT_NE(stage.panel->bonusWord, nullptr);
  EXPECT_NE(stage.panel->bonusWord, longest);

  // Each roll below the total goes to the word whose weight covers it; a total of 0 draws evenly.
  const std::vector<Word*> words(candidates.begin(), candidates.begin() + 3);
  struct Case {
    std::vector<double> weights;
    std::vector<int> drawnByRoll;  // the candidate each roll 0, 1, ... draws
  };
  // The weights lie end to end. With {2, 0, 1} rolls 0 and 1 fall on the first word, and roll 2
  // passes over the weightless second to the third. With a total of 0 the roll wraps around the
  // count, so roll 3 gives 3 % 3 = 0, the first word again.
  for (const Case& c :
       std::vector<Case>{{{1, 1, 1}, {0, 1, 2}}, {{2, 0, 1}, {0, 0, 2}}, {{0, 0, 0}, {0, 1, 2, 0}}}) {
    int32_t total = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
      words[i]->bonusWeight = c.weights[i];
      // The weights are doubles and the total is a 32-bit integer, so the cast cuts off fractions
      // at each step. The cases use whole numbers and lose nothing.
      total = static_cast<int32_t>(total + c.weights[i]);
    }
    for (std::size_t roll = 0; roll < c.drawnByRoll.size(); ++roll) {
      SCOPED_TRACE(::testing::Message() << "total " << total << " roll " << roll);
      EXPECT_EQ(viGamePanelMission::pickWeighted(words, total, static_cast<long>(roll)),
                words[static_cast<std::size_t>(c.drawnByRoll[roll])]);
    }
  }
}

// A seed whose first roll of the end of play is `roll`.
long seedFor(int roll) {
  // Tries seeds from 0 upwards until the first draw fits: a roll of 40 needs a remainder of 39.
  // The formula yields 1 to 99, so a roll outside that range would loop for ever. The search
  // itself uses up draws, so the caller has to seed again with the result.
  for (long seed = 0;; ++seed) {
    srand48(seed);
    if (lrand48() % 99 + 1 == roll) return seed;
  }
}

TEST(viGamePanelMission, TheEndOfPlayTriesTheAdvertsByTheirBadgesAndTheRoll) {
  struct Case {
    int badge0, badge1, roll;
    std::vector<int> tried;  // providers asked, in order
    int ready;               // the provider with an advert ready (0: none)
  };
  // The roll is held against badge0. With 30, a roll of 40 lies above it and asks provider 2
  // first, while 20 lies within it and asks provider 1 first. The second provider is asked if the
  // first has nothing ready. With both badges at 0 neither is asked.
  for (const Case& c : std::vector<Case>{{30, 0, 40, {2, 1}, 0},
                                         {30, 0, 20, {1, 2}, 0},
                                         {0, 0, 40, {}, 0},
                                         {30, 0, 40, {2}, 2},
                                         {30, 0, 20, {1}, 1}}) {
    SCOPED_TRACE(::testing::Message()
                 << c.badge0 << "/" << c.badge1 << " roll " << c.roll << " ready " << c.ready);
    ScreenBench bench(options());
    startMatch(bench);
    Stage stage(bench);
    viGamePanelMission& panel = *stage.panel;
    std::vector<int> tried;
    // Stands in for the host: it records the order of the questions and says yes just for the
    // provider of this case. Providers are 1 and 2, so a ready value of 0 matches neither.
    bench.host().answerWith("canShowIncentive", [&](const std::vector<HostValue>& arguments) -> HostValue {
      const int provider = std::get<int>(arguments.at(0));
      tried.push_back(provider);
      return provider == c.ready;
    });
    // The rewards are read at the moment of the call, since a later look couldn't tell whether
    // they were set before it. Starting at -1 keeps "not called" apart from a reward of 0.
    int rewardGemAtShow = -1, rewardStarsAtShow = -1;
    bench.host().answerWith("showIncentive", [&](const std::vector<HostValue>&) -> HostValue {
      rewardGemAtShow = H::rewardGem;
      rewardStarsAtShow = H::rewardStars;
      return std::monostate{};
    });
    std::vector<Product*> adverts;
    for (Product* product : QenJRProductList::getLastData()->getList())
      if (product->productType == 4 || product->productType == 5) adverts.push_back(product);
    ASSERT_EQ(adverts.size(), 2u);
    // The cases count on this order: badge0 goes to the product of type 4, which belongs to
    // provider 1, and badge1 to the other, which belongs to provider 2.
    ASSERT_EQ(adverts[0]->productType, 4);
    adverts[0]->badgeValue = c.badge0;
    adverts[1]->badgeValue = c.badge1;
    // Has to come right before the state change, because the chosen roll is the first draw after
    // seeding and an extra draw in between would shift it.
    srand48(seedFor(c.roll));
    tavlo2::emit(tavlo2::ev::kStateChanged, tavlo2::gameState::kPlayOver);
    EXPECT_EQ(panel.videoRoll, c.roll);
    EXPECT_EQ(tried, c.tried);
    bench.step(0.5);
    const std::string found = C::Format(Localization::ReadString("boardlbl_wordfound").c_str(), "0", nullptr);
    if (c.ready == 0) {
      EXPECT_FALSE(panel.videoOffered);
      EXPECT_EQ(panel.lastCompletedAnimation(), "info");
      EXPECT_EQ(static_cast<QenUILabel*>(panel.find({viGamePanelMission::kInfoTag}))->getString(), found);
      // Calls the click handler directly, as the watch button isn't on offer in this look, to show
      // that the handler itself checks for an offer.
      panel.btnWWClick();
      EXPECT_TRUE(bench.host().callsOf("showIncentive").empty()) << "nothing offered, nothing shown";
      continue;
    }
    ASSERT_TRUE(panel.videoOffered);
    Product* offered = adverts[c.ready == 1 ? 0 : 1];
    EXPECT_EQ(panel.offeredProduct, offered);
    EXPECT_EQ(panel.lastCompletedAnimation(), "watchwin");
    EXPECT_EQ(static_cast<QenUILabel*>(panel.find({viGamePanelMission::kOfferTag}))->getString(), found);
    EXPECT_EQ(caption(panel.getWatchButton(), 0), Localization::ReadString("boardbtn_watchwin"));
    // Moving on to the waiting phase changes the text of the offer from the words found to the
    // words left, while the offer itself stays and can still be tapped.
    tavlo2::emit(tavlo2::ev::kStateChanged, tavlo2::gameState::kWaiting);
    const float left = GameManager::getInstance()->getGame()->wordCount;
    EXPECT_EQ(
        static_cast<QenUILabel*>(panel.find({viGamePanelMission::kOfferTag}))->getString(),
        C::Format(Localization::ReadString("boardlbl_wordsleft").c_str(), C::CSFF(left).c_str(), nullptr));
    if (c.ready == 2) bench.screenshot("watchwin", {{"1982/503/105/207", "1982/503/105/702/200"}});
    bench.tap(at(viGamePanelMission::kWatchTag));
    const auto shows = bench.host().callsOf("showIncentive");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(std::get<int>(shows[0].arguments.at(0)), c.ready);
    // The reward is pending before the advert is asked for.
    EXPECT_EQ(rewardGemAtShow, offered->currency == 2 ? offered->amount : 0);
    EXPECT_EQ(rewardStarsAtShow, offered->currency == 3 ? offered->amount : 0);
    // The provider's name may be in any argument of any logged call, so all of them are searched.
    // Arguments that aren't strings are skipped by get_if.
    bool logged = false;
    for (const auto& call : bench.host().callsOf("analyticsLog"))
      for (const HostValue& value : call.arguments)
        if (const auto* s = std::get_if<std::string>(&value))
          logged |= *s == (c.ready == 1 ? "Ad Provider Vungle" : "Ad Provider Colony");
    EXPECT_TRUE(logged);
  }
}

TEST(viGamePanelMission, EveryLookOnScreen) {
  ScreenBench bench(options());
  startMatch(bench);
  Stage stage(bench);
  viGamePanelMission& panel = *stage.panel;
  bench.screenshot("start", {{"1982/503/105/202", "1982/503/105/700/201"}});
  // One word of each length, written into the board's longest word.
  const std::vector<std::string> words{"CAT",     "BIRD",     "TOAST",     "GOBLIN",
                                       "DOGFISH", "STARFISH", "BLUEBERRY", "BLACKBERRY"};
  // One word object is rewritten in each round, so the eight lengths from 3 to 10 are shown in a
  // single match and the pointer check below holds throughout.
  Word* word = GameManager::getInstance()->getGame()->findWord("DOGFISH");
  for (const std::string& text : words) {
    SCOPED_TRACE(text);
    word->text = text;
    word->letterCount = static_cast<int>(text.size());
    // Words of odd length get no hint and must fall back to the text with the number of letters:
    // CAT shows its 3 letters, BIRD shows its hint.
    word->hint = text.size() % 2 ? "" : "a hint for " + text;
    // The draw of the round before marked this word as a bonus word, so the mark is taken off to
    // make it a plain hidden word again.
    word->type = WordType::Hidden;
    onlyDrawable("DOGFISH");
    // No word is found in this test, so it is the start of a new play phase that frees the panel
    // for the next draw.
    tavlo2::emit(tavlo2::ev::kStateChanged, tavlo2::gameState::kPlayBegins);
    bench.step(1.1);
    bench.tap(at(viGamePanelMission::kSpendTag));
    ASSERT_EQ(panel.bonusWord, word);
    EXPECT_EQ(static_cast<QenUILabel*>(panel.find({viGamePanelMission::kHintTag}))->getString(),
              word->hint.empty() ? C::Format(Localization::ReadString("boardlbl_letters").c_str(),
                                             std::to_string(text.size()).c_str(), nullptr)
                                 : word->hint);
    bench.step(0.5);
    EXPECT_EQ(panel.getSpendButton()->isVisible(), text.size() > 3) << "the last letter is never sold";
    bench.screenshot("word-" + std::to_string(text.size()), {{"1982/503/105/203", "1982/503/105/204"}});
  }
}

}  // namespace

namespace {

// Follows the word's type through the three stages: HiddenLongest, HiddenLongestBonus once drawn,
// FoundLongestBonus once found. The double mark decides how the find is booked: as the longest
// word with its bonus stars, and not in the list of found bonus words.
TEST(viGamePanelMission, TheLongestWordDrawnIsMarkedAsBothAndItsFindPaysTheBonusStars) {
  ScreenBench bench(options());
  startMatch(bench);
  Stage stage(bench);
  onlyDrawable("DOGFISH");
  Game* match = GameManager::getInstance()->getGame();
  Word* longest = match->findWord("DOGFISH");
  ASSERT_EQ(longest->type, WordType::HiddenLongest);
  bench.tap(at(viGamePanelMission::kSpendTag));
  ASSERT_EQ(stage.panel->bonusWord, longest);
  EXPECT_EQ(longest->type, WordType::HiddenLongestBonus);
  tavlo2::emit(tavlo2::ev::kBoardWord, std::string("DOGFISH"));
  EXPECT_EQ(longest->type, WordType::FoundLongestBonus);
  EXPECT_TRUE(match->longestFound);
  EXPECT_EQ(match->bonusStarScore, static_cast<float>(longest->bonusStars));
  EXPECT_TRUE(match->foundBonusWords.empty()) << "a longest bonus word is not a found bonus word";
}

TEST(viGamePanelMission, AWordNotFoundStaysUntilThePlayEndsAndThenShowsItsLetters) {
  ScreenBench bench(options());
  startMatch(bench);
  Stage stage(bench);
  viGamePanelMission& panel = *stage.panel;
  onlyDrawable("TOAST");
  bench.tap(at(viGamePanelMission::kSpendTag));
  ASSERT_NE(panel.bonusWord, nullptr);
  Word* drawn = panel.bonusWord;
  // The spend button now sells only this word's letters.
  bench.step(1.1);
  bench.tap(at(viGamePanelMission::kSpendTag));
  EXPECT_EQ(panel.bonusWord, drawn);
  EXPECT_EQ(panel.used, 1);
  // TOAST opens two letters at the draw, and the second tap buys one more. The used count stays at
  // 1 because a letter sale is not another draw.
  EXPECT_EQ(openBoxes(panel), 3);
  // With no advert ready the end of play leads to the info text, and not to the advert offer,
  // which would replace it.
  bench.host().answerWith("canShowIncentive",
                          [](const std::vector<HostValue>&) -> HostValue { return false; });
  tavlo2::emit(tavlo2::ev::kStateChanged, tavlo2::gameState::kPlayOver);
  EXPECT_EQ(openBoxes(panel), 5) << "every letter shows at the end of play";
  EXPECT_EQ(drawn->type, WordType::HiddenBonus) << "the code of the draw stays";
  // A word still on show keeps its letters for about a second before the info text takes over, so
  // the text must not have completed at 0.9 seconds.
  bench.step(0.9);
  EXPECT_NE(panel.lastCompletedAnimation(), "info");
  ASSERT_TRUE(bench.untilTimelineCompleted("info", kPanel, 0.5));
  EXPECT_FALSE(panel.getSpendButton()->isEnabled());
  tavlo2::emit(tavlo2::ev::kStateChanged, tavlo2::gameState::kWaiting);
  const float left = GameManager::getInstance()->getGame()->wordCount;
  EXPECT_EQ(
      static_cast<QenUILabel*>(panel.find({viGamePanelMission::kInfoTag}))->getString(),
      C::Format(Localization::ReadString("boardlbl_wordsleft").c_str(), C::CSFF(left).c_str(), nullptr));
}

TEST(viGamePanelMission, TooFewStarsShowTheUpgradeAsNoFundsUntilABalanceReplyBringsThem) {
  ScreenBench bench(options());
  startMatch(bench);
  Stage stage(bench);
  viGamePanelMission& panel = *stage.panel;
  const double price = std::strtod(QenJRUpgradeList::getLastData()->getItem(4)->costs[1].c_str(), nullptr);
  // One star short of the price, set before the find so that the offer is already judged against
  // it when it comes up.
  QenJRUserInfo::getLastData()->stars = price - 1;
  onlyDrawable("CAT");
  bench.tap(at(viGamePanelMission::kSpendTag));
  tavlo2::emit(tavlo2::ev::kBoardWord, std::string("CAT"));
  ASSERT_TRUE(bench.untilTimelineCompleted("upgrade", kPanel, 1.5));
  EXPECT_FALSE(panel.getUpgradeButton()->isEnabled());
  EXPECT_EQ(panel.getUpgradeButton()->runningAnimation() + panel.getUpgradeButton()->lastCompletedAnimation(),
            "nofunds");
  QenJRUserInfo::getLastData()->stars = price;
  // The event carries a null response, so the panel has to take the new balance from the player's
  // data set just above. Exactly the price is enough to enable the button.
  tavlo2::emit(tavlo2::ev::kQenjrValuableSave, static_cast<QenNJResponse*>(nullptr));
  EXPECT_TRUE(panel.getUpgradeButton()->isEnabled());
}

}  // namespace
