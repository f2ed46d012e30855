// The board over the game screen's real layout, on a match of a hand-made board, touched
// through the real dispatcher at the real tiles.
#include "screens/match/board/viGamePanelBoard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HDevice.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "tests/screens/match/board/GameStage.h"
#include "ui/QenUILabel.h"

namespace {

using board_test::GameStage;

// Row by row:  B O A C / D O G E / R C S H / T A F I. CAT lies only on 9-13-12 (the C of
// tile 3 leads to an A without a T beside it), DOG on 4-5-6, FISH on 14-15-10-11.
const std::string kBoard = "BOACDOGERCSHTAFI";
// Only these three count as words in the match. BOA can be traced along the top row but is not
// listed, which a test below uses as its wrong word.
const std::vector<std::string> kWords = {"CAT", "DOG", "FISH"};

// Every test starts in the play phase of a Classic match on the hand-made board. Touches go in by
// tile centre or by tag path, and results are read from the tiles, the path and the events the
// bench has heard.
class BoardTest : public ::testing::Test {
 protected:
  // The order matters. Signing in installs the server's game info and the clock offset;
  // installBoard then replaces that game info and reckons its window from the server clock; the
  // match is created last, over the finished panels.
  void SetUp() override {
    stage.signIn();
    stage.installBoard(kBoard, kWords);
    stage.build();
    stage.startMatch(gameType::Classic);
    stage.run(1.0);  // the board's "intro" has ended in the play phase
    // Borrowed: the stage's panels keep the board alive for as long as the fixture lives.
    board = stage.panels.board.get();
    // A disabled board refuses touches, so without this the tests that expect nothing to happen
    // could pass for the wrong reason.
    ASSERT_TRUE(board->getEnabled());
  }

  // The middle of the tile in its own coordinates, converted to world space, which takes in the
  // position and scale of all its parents.
  engine::Vec2 centre(int tile) const {
    engine::Node* node = board->getTile(tile)->getNode();
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
  }
  void press(engine::Vec2 at) { dispatcher()->dispatch(engine::TouchBegan{kTouch, at}); }
  void move(engine::Vec2 at) { dispatcher()->dispatch(engine::TouchMoved{kTouch, at}); }
  void lift(engine::Vec2 at) { dispatcher()->dispatch(engine::TouchEnded{kTouch, at}); }
  static engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
  }

  // The indices stand in the order in which the tiles were joined, not sorted, so comparisons
  // check the route as well as the tiles.
  std::vector<int> pathTiles() const {
    std::vector<int> indices;
    for (const QenUIBoardButton* tile : board->getSelectedButtons()) indices.push_back(tile->getIndex());
    return indices;
  }
  // The animation running now. Tests use lastCompletedAnimation instead once time has been stepped
  // past its end.
  std::string look(int tile) const { return board->getTile(tile)->runningAnimation(); }
  std::vector<std::string> said(const tavlo2::Event<std::string>& event) const {
    std::vector<std::string> texts;
    for (const auto& heard : stage.bench.heardEvents(event)) texts.push_back(heard.arguments.at(0));
    return texts;
  }
  int countSound(const std::string& file) const {
    int n = 0;
    for (const std::string& played : stage.bench.sounds()) n += played == file;
    return n;
  }

  // One id for all hand-made events, so that a press, its moves and its release belong to the same
  // finger.
  static constexpr int kTouch = 7;
  GameStage stage;
  viGamePanelBoard* board = nullptr;
};

TEST_F(BoardTest, TheTilesShowTheBoardRowByRow) {
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(board->getTile(i)->getLetter(), kBoard.substr(static_cast<size_t>(i), 1));
  // The panel carries the layout's board tag and the node below it a tag of its own, which is why
  // GameStage::tilePath goes through both.
  EXPECT_EQ(board->getTag(), GamePanels::kBoardTag);
  EXPECT_EQ(board->getNode()->getTag(), viGamePanelBoard::kBoardNodeTag);
  EXPECT_EQ(board->getButtonWidth(), 80);
  stage.bench.screenshot("board-idle");
}

// Outside the tutorial a single letter is judged wrong by the board itself: no word event goes
// out, yet the preview is emptied and the tutorial interruption is still announced.
TEST_F(BoardTest, AOneLetterReleasePlaysWrongSendsNoWordAndClearsThePreview) {
  stage.bench.tap(GameStage::tilePath(0));
  EXPECT_EQ(look(0), "selectedWrong");
  EXPECT_FALSE(stage.bench.heard(tavlo2::ev::kBoardWord));
  EXPECT_EQ(said(tavlo2::ev::kPreviewWord).back(), "");
  EXPECT_TRUE(stage.bench.heard(tavlo2::ev::kUserInterruptsTutorial));
  stage.bench.step(0.3);
  stage.bench.screenshot("board-wrong");
  // Time enough for the wrong look to end and for the idle animation after it to complete.
  stage.bench.step(1.0);
  EXPECT_EQ(board->getTile(0)->lastCompletedAnimation(), "idle");
  EXPECT_EQ(board->getTile(0)->getState(), QenUIBoardButton::kIdle);
}

// Moving back onto the last tile but one takes the last tile off the path: 4, 5, 6 followed by 5
// leaves 4, 5, and tile 6 goes idle at once.
TEST_F(BoardTest, ASteppingBackOntoTheSecondTileShrinksThePath) {
  press(centre(4));
  move(centre(5));
  move(centre(6));
  EXPECT_EQ(pathTiles(), (std::vector<int>{4, 5, 6}));
  move(centre(5));
  EXPECT_EQ(pathTiles(), (std::vector<int>{4, 5}));
  EXPECT_EQ(said(tavlo2::ev::kPreviewWord).back(), "DO");
  EXPECT_EQ(look(6), "idle");
  lift(centre(5));
  // Two letters are still too few to be sent. A path of three is sent even when it spells nothing,
  // as BOA shows in a later test.
  EXPECT_FALSE(stage.bench.heard(tavlo2::ev::kBoardWord));
  EXPECT_EQ(look(4), "selectedWrong");
  EXPECT_EQ(look(5), "selectedWrong");
  EXPECT_EQ(said(tavlo2::ev::kPreviewWord).back(), "");
}

TEST_F(BoardTest, NonNeighboursAndTilesTwoStepsBackChangeNothing) {
  struct Case {
    std::vector<int> moves;
    std::vector<int> path;
  };
  // A tile's index is row * 4 + column, so 4 is row 1, column 0 and 6 is row 1, column 2. Diagonal
  // steps count as neighbours: 4, 9, 14 runs down one. Moves jump from centre to centre and touch
  // nothing between.
  const std::vector<Case> cases = {
      {{4, 6}, {4}},              // two columns apart
      {{4, 14}, {4}},             // across the board
      {{4, 5, 6, 4}, {4, 5, 6}},  // back onto the first of three
      {{4, 9, 14, 15, 4}, {4, 9, 14, 15}},
  };
  for (const Case& c : cases) {
    press(centre(c.moves.front()));
    for (size_t i = 1; i < c.moves.size(); ++i) move(centre(c.moves[i]));
    EXPECT_EQ(pathTiles(), c.path) << "moves from " << c.moves.front() << " to " << c.moves.back();
    move({20, 20});  // off the tiles, inside nothing: nothing happens
    // Ends the gesture without a release, and the second that follows lets the tiles settle before
    // the next case presses.
    dispatcher()->dispatch(engine::TouchCancelled{kTouch, {20, 20}});
    stage.bench.step(1.0);
  }
}

TEST_F(BoardTest, AFoundWordLightsCorrectThenIdleAndAgainRepeat) {
  stage.bench.drag({GameStage::tilePath(9), GameStage::tilePath(13), GameStage::tilePath(12)});
  // Equality with a one-element list also proves that the word was sent only once.
  EXPECT_EQ(said(tavlo2::ev::kBoardWord), std::vector<std::string>{"CAT"});
  ASSERT_FALSE(stage.bench.heardEvents(tavlo2::ev::kBoardUpdate).empty());
  // The update's first argument tells the outcome: "1" for a newly found word, "2" for one found
  // before, "0" for no word. This test meets all three in turn.
  EXPECT_EQ(stage.bench.heardEvents(tavlo2::ev::kBoardUpdate).back().arguments.at(0), "1");
  for (int tile : {9, 13, 12}) EXPECT_EQ(look(tile), "selectedCorrect") << tile;
  // The path is emptied on release, while its tiles are still playing their animation.
  EXPECT_TRUE(board->getSelectedButtons().empty());
  EXPECT_EQ(countSound("3Letters.mp3"), 1);
  stage.bench.step(0.2);
  stage.bench.screenshot("board-correct");
  stage.bench.step(1.0);
  for (int tile : {9, 13, 12}) {
    EXPECT_EQ(board->getTile(tile)->lastCompletedAnimation(), "idle") << tile;
    EXPECT_EQ(board->getTile(tile)->getState(), QenUIBoardButton::kIdle) << tile;
  }
  EXPECT_EQ(stage.panels.gamePanel->getScoreLabel()->getString(), "1");

  // The same route again. The game now knows CAT as found, so the answer, the look and the sound
  // all change.
  stage.bench.drag({GameStage::tilePath(9), GameStage::tilePath(13), GameStage::tilePath(12)});
  EXPECT_EQ(stage.bench.heardEvents(tavlo2::ev::kBoardUpdate).back().arguments.at(0), "2");
  for (int tile : {9, 13, 12}) EXPECT_EQ(look(tile), "selectedRepeat") << tile;
  EXPECT_EQ(countSound("DupWord.mp3"), 1);
  stage.bench.step(0.2);
  stage.bench.screenshot("board-repeat");

  // A path that spells no word.
  stage.bench.drag({GameStage::tilePath(0), GameStage::tilePath(1), GameStage::tilePath(2)});
  // Three letters are enough for the board to send the path; that BOA is no word is found out only
  // afterwards and comes back as "0".
  EXPECT_EQ(said(tavlo2::ev::kBoardWord).back(), "BOA");
  EXPECT_EQ(stage.bench.heardEvents(tavlo2::ev::kBoardUpdate).back().arguments.at(0), "0");
  EXPECT_EQ(look(1), "selectedWrong");
  EXPECT_EQ(countSound("WrongWord.mp3"), 1);
}

TEST_F(BoardTest, APathIsPreviewedWhileItIsDrawn) {
  press(centre(14));
  move(centre(15));
  move(centre(10));
  move(centre(11));
  EXPECT_EQ(said(tavlo2::ev::kPreviewWord).back(), "FISH");
  // The state changes with the touch itself, while the matching animation needs the step below to
  // complete.
  for (int tile : {14, 15, 10, 11}) EXPECT_EQ(board->getTile(tile)->getState(), QenUIBoardButton::kSelected);
  stage.bench.step(0.3);
  for (int tile : {14, 15, 10, 11}) EXPECT_EQ(board->getTile(tile)->lastCompletedAnimation(), "selected");
  stage.bench.screenshot("board-path", {{"1982/507/200"}});
  lift(centre(11));
  EXPECT_EQ(said(tavlo2::ev::kBoardWord).back(), "FISH");
}

// The press decides for the whole gesture: the moves over 4, 5 and 6 would spell DOG, but the
// board takes none of them.
TEST_F(BoardTest, ATouchStartingOutsideThePanelIsRefusedForTheWholeGesture) {
  const engine::Vec2 outside{320, 12};  // below the board
  ASSERT_FALSE(board->getBoundingBox().containsPoint(outside));
  press(outside);
  move(centre(4));
  move(centre(5));
  move(centre(6));
  lift(centre(6));
  EXPECT_TRUE(board->getSelectedButtons().empty());
  EXPECT_FALSE(stage.bench.heard(tavlo2::ev::kBoardWord));
  for (int tile : {4, 5, 6}) EXPECT_EQ(board->getTile(tile)->getState(), QenUIBoardButton::kIdle);
  // Previews may have been sent, but none with letters in it; having heard no preview at all
  // passes too.
  for (const std::string& preview : said(tavlo2::ev::kPreviewWord)) EXPECT_EQ(preview, "");
}

TEST_F(BoardTest, APathThatFoundNoTileAtItsStartBeginsAtTheFirstTileEntered) {
  // Between tiles 0 and 1: inside the panel, on no tile.
  const engine::Vec2 gap = (centre(0) + centre(1)) * 0.5f;
  // Midway between two tiles 80 wide, the point is at least 40 from either centre, beyond the hit
  // radius of 24.
  ASSERT_EQ(board->getButton(gap), nullptr);
  press(gap);
  move(centre(1));
  move(centre(2));
  // Tile 0 was never entered, so the path starts at tile 1 although the press came before it.
  EXPECT_EQ(pathTiles(), (std::vector<int>{1, 2}));
  lift(centre(2));
}

TEST_F(BoardTest, WhileDisabledTouchesAreRefused) {
  board->SetEnabled(false);
  stage.bench.drag({GameStage::tilePath(4), GameStage::tilePath(5), GameStage::tilePath(6)});
  EXPECT_FALSE(stage.bench.heard(tavlo2::ev::kBoardWord));
  // Even a one-letter tap announces this on an enabled board, so its absence shows that the touch
  // was turned away at the start.
  EXPECT_FALSE(stage.bench.heard(tavlo2::ev::kUserInterruptsTutorial));
  EXPECT_EQ(board->getTile(4)->getState(), QenUIBoardButton::kIdle);
}

// Tutorial mode lifts the minimum length: the tap that would be judged wrong in a normal match
// sends its single letter as a word.
TEST_F(BoardTest, InTheTutorialAOneLetterPathIsStillAWord) {
  board->setTutorialMode(1);
  stage.bench.tap(GameStage::tilePath(3));
  EXPECT_EQ(said(tavlo2::ev::kBoardWord), std::vector<std::string>{"C"});
}

TEST_F(BoardTest, TheHitRadiusIsHalfATileLessAMarginThatDependsOnTheScreenType) {
  struct Case {
    int screenType;
    float offset;  // from tile 5's centre, to the right
    bool hit;
  };
  // Half a tile is 40: the margin 16 leaves 24, the margin 20 of screen types 1-3 leaves 20.
  const std::vector<Case> cases = {{0, 22, true},  {0, 25, false}, {1, 19, true},   {1, 22, false},
                                   {3, 22, false}, {4, 22, true},  {5, 23.5f, true}};
  for (const Case& c : cases) {
    // A static shared by the whole program, so it is put back to 0 after the loop; otherwise later
    // tests would touch tiles with another margin.
    H::_screenType = c.screenType;
    const engine::Vec2 at = centre(5) + engine::Vec2{c.offset, 0};
    EXPECT_EQ(board->getButton(at) == board->getTile(5), c.hit)
        << "type " << c.screenType << " at " << c.offset;
    // A real press has to agree with getButton, so that the path begins under the same radius as
    // the lookup.
    press(at);
    EXPECT_EQ(pathTiles() == std::vector<int>{5}, c.hit) << "type " << c.screenType << " at " << c.offset;
    lift(at);
    stage.bench.step(1.0);
  }
  H::_screenType = 0;
}

// The search tries tiles in index order and backs out of dead ends. For CAT it takes the C of tile
// 3, goes on to the A of tile 2, finds no T beside it, and starts again from the C of tile 9, then
// 13 and 12.
TEST_F(BoardTest, LetteIndexFindsTheFirstRouteThatCompletesTheWord) {
  struct Case {
    std::string word;
    std::vector<int> path;
  };
  const std::vector<Case> cases = {
      {"CAT", {9, 13, 12}},  // the C of tile 3 comes first but leads nowhere
      {"DOG", {4, 1, 6}},    // tiles in index order: the O of tile 1 before that of 5
      {"FISH", {14, 15, 10, 11}},
      {"GOAT", {}},  // not on the board
      {"CZT", {}},
  };
  for (const Case& c : cases) {
    // Without this reset, the path left by the case before could be read as the result of this
    // one, above all where an empty path is expected.
    board->setWord(nullptr);  // every tile idle, the path empty
    board->LetteIndex(c.word);
    EXPECT_EQ(pathTiles(), c.path) << c.word;
  }
}

TEST_F(BoardTest, PaintWordShowsAWordsPathAsCorrect) {
  Game* game = GameManager::getInstance()->getGame();
  // The event carries a pointer to the match's own word object, so the word is looked up in the
  // game and not built here.
  Word* fish = game->findWord("FISH");
  ASSERT_NE(fish, nullptr);
  tavlo2::emit(tavlo2::ev::kPaintWord, fish);
  for (int tile : {14, 15, 10, 11}) EXPECT_EQ(look(tile), "selectedCorrect") << tile;
  for (int tile : {0, 4, 9}) EXPECT_EQ(board->getTile(tile)->getState(), QenUIBoardButton::kIdle) << tile;
  // Painting only changes the look of the tiles; it leaves no path that a later touch could
  // continue.
  EXPECT_TRUE(board->getSelectedButtons().empty());
}

}  // namespace

namespace {

// Builds the panel without a match, from a bare board node under a plain holder, to check what
// createWithNode takes over from the node and what it resets on it.
TEST(BoardPanelBuilding, ThePanelTakesTheBoardNodesPlaceAndANodeHangingFromItsTopIsLowered) {
  struct Case {
    engine::Vec2 anchor;
    engine::Vec2 position;
    engine::Vec2 panelAt;
  };
  // The board is 364 high: hanging from its top at y 388, its bottom stands at 24.
  const std::vector<Case> cases = {
      {{0, 0}, {46, 24}, {46, 24}}, {{0, 1}, {46, 388}, {46, 24}}, {{0.5f, 0.5f}, {320, 298}, {320, 298}}};
  for (const Case& c : cases) {
    testing_support::ScreenBench bench;
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    engine::RefPtr<engine::Node> holder = engine::Node::create();
    scene->addChild(holder.get());
    engine::RefPtr<engine::Node> other = engine::Node::create();
    // A sibling at another order, so that the board is not the holder's only child when the panel
    // takes its place at order 7.
    holder->addChild(other.get(), 3);
    engine::RefPtr<engine::Node> node = H::readFile("game_board");
    holder->addChild(node.get(), 7);
    node->setTag(GamePanels::kBoardTag);
    node->setAnchorPoint(c.anchor);
    node->setPosition(c.position);
    // A scale other than 1, so that the check for 1.0 below proves a reset and not merely a
    // default.
    node->setScale(0.5f);
    engine::RefPtr<viGamePanelBoard> board = viGamePanelBoard::createWithNode(node.get());
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->bindingFaults().empty());
    EXPECT_EQ(board->getParent(), holder.get());
    EXPECT_EQ(board->getTag(), GamePanels::kBoardTag);
    EXPECT_EQ(board->getLocalZOrder(), 7);
    EXPECT_EQ(board->getPosition(), c.panelAt) << c.anchor.y;
    EXPECT_EQ(board->getContentSize(), node->getContentSize());
    // The node has changed parents: the panel hangs from the holder in its place, and the node
    // hangs from the panel.
    EXPECT_EQ(node->getParent(), board.get());
    EXPECT_EQ(node->getTag(), viGamePanelBoard::kBoardNodeTag);
    EXPECT_EQ(node->getPosition(), engine::Vec2(0, 0));
    // With the anchor ignored, the origin places the node's lower left corner on the panel's,
    // whichever anchor the case gave it.
    EXPECT_TRUE(node->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(node->getScale(), 1.0f);
    for (int i = 0; i < viGamePanelBoard::kTileCount; ++i) EXPECT_NE(board->getTile(i), nullptr) << i;
    // The node's own timelines are the panel's.
    bench.present(scene);
    EXPECT_TRUE(board->runAnimation("intro"));
    bench.step(1.0);
    EXPECT_EQ(board->lastCompletedAnimation(), "intro");
  }
}

}  // namespace
