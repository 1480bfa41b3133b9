#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "battle/BoardFixture.h"
#include "battle/flow/BattleType.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfInitialBlock.h"
#include "foundation/ToolFuncs.h"
#include "engine/EngineRandom.h"

namespace {

// No move anywhere: colour (x + 2y) mod 5 + 1 keeps every three cells of a row or column distinct.
const std::vector<std::string> kDead{"1234512", "3451234", "5123451", "2345123", "4512345"};

struct Edit {
    int x, y, colour;
};

std::vector<std::string> With(std::vector<std::string> rows, const std::vector<Edit>& edits) {
    for (const auto& e : edits) rows[static_cast<std::size_t>(e.y)][static_cast<std::size_t>(e.x)] = static_cast<char>('0' + e.colour);
    return rows;
}

std::vector<std::vector<int>> LogOf(BattleLogType type) {
    std::vector<std::vector<int>> out;
    for (const auto& e : BattleServerModel::Instance().BattleResultLogList())
        if (e.logtype() == static_cast<int>(type)) out.emplace_back(e.params().begin(), e.params().end());
    return out;
}

TEST_F(BoardTest, ColourWeightsPickByTheWalk) {
    // 10/20/0/0/70: draws 0-9 give colour 1, 10-29 colour 2, 30-99 colour 5.
    LevelModel::probabilityList = {10, 20, 0, 0, 70};
    LevelModel::totalProbability = 0;
    StartBattle(99);
    XRandom shadow(99);
    for (int i = 0; i < 300; ++i) {
        const int r = shadow.nextInt(100);
        const int expected = r < 10 ? 1 : r < 30 ? 2 : 5;
        ASSERT_EQ(LevelModel::getRandomNum(BattleRandomType::INIT_JEWEL, {0, 0}), expected) << "draw " << r;
    }
    EXPECT_EQ(LevelModel::totalProbability, 100);

    LevelModel::SetElement({1, 1, 3});
    EXPECT_EQ(LevelModel::probabilityList, (std::array<int, 5>{20, 0, 10, 0, 0}));
    EXPECT_EQ(LevelModel::totalProbability, 0);

    LevelModel::SetElementPro({0, 1, 2, 0, 3});
    const auto rate = [](int sn) { return ConfInitialBlock::Get(sn)->InitialBlockRate; };
    EXPECT_EQ(LevelModel::probabilityList, (std::array<int, 5>{rate(1), rate(1), rate(2), rate(1), rate(3)}));
    LevelModel::SetElementProAllianceWar({2, 0, 0, 0, 0});
    EXPECT_EQ(LevelModel::probabilityList[0], ConfInitialBlock::Get(2)->InitialBlockRateAW);

    // No colour at all would refuse the draw in the middle of the board build.
    LevelModel::SetElement({});
    EXPECT_EQ(LevelModel::probabilityList, (std::array<int, 5>{10, 10, 10, 10, 10}));
    EXPECT_EQ(log.Count("LevelModel.SetElement: no colour has a weight; using equal weights"), 1);
    EXPECT_NO_THROW(LevelModel::getRandomNum(BattleRandomType::INIT_JEWEL, {0, 0}));

    // Neither would weights whose sum passes 2^31.
    const auto kept = ConfInitialBlock::Get(2);
    ConfInitialBlock::Put(std::make_shared<ConfInitialBlock>(2, INT32_MAX, INT32_MAX));
    LevelModel::SetElementPro({2, 2, 0, 0, 0});
    ConfInitialBlock::Put(std::make_shared<ConfInitialBlock>(*kept));
    EXPECT_EQ(LevelModel::probabilityList, (std::array<int, 5>{10, 10, 10, 10, 10}));
    EXPECT_NO_THROW(LevelModel::getRandomNum(BattleRandomType::INIT_JEWEL, {0, 0}));
}

TEST_F(BoardTest, NoStartBoardHoldsALineOfThree) {
    // Ten thousand boards: the battle log would only grow.
    GameConfigManager::Instance().FightPveTest = true;
    for (int seed = 0; seed < 10000; ++seed) {
        RandomBattle::InitRandomSeed(seed);
        Match3Manager::Init(BattleType::STAGE_LEVEL, 10101, {});
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x) {
                const int c = At(x, y)->_Type();
                const bool row = x >= 2 && At(x - 1, y)->_Type() == c && At(x - 2, y)->_Type() == c;
                const bool column = y >= 2 && At(x, y - 1)->_Type() == c && At(x, y - 2)->_Type() == c;
                ASSERT_FALSE(row || column) << "seed " << seed << " at " << x << "," << y;
            }
        Match3Manager::OnBattleEnd();
    }
}

struct SwapCase {
    const char* name;
    std::vector<Edit> edits;
    int x1, y1, x2, y2;
    bool accepted;
    int level;  // of the destination of obj1's jewel
    int sound;
    int movedLevel = 1;  // obj1's level before the swap
    bool specials = true;
};

TEST_F(BoardTest, SwapRuleAcceptsLinesAndMakesTheirSpecials) {
    const SwapCase cases[] = {
        {"three", {{0, 2, 4}, {1, 2, 4}}, 2, 3, 2, 2, true, 1, 0},
        {"four", {{0, 2, 4}, {1, 2, 4}, {3, 2, 4}, {4, 2, 1}}, 2, 3, 2, 2, true, 2, 20},
        {"five", {{0, 2, 4}, {1, 2, 4}, {3, 2, 4}}, 2, 3, 2, 2, true, 3, 21},
        {"L", {{0, 2, 4}, {1, 2, 4}, {2, 1, 4}, {2, 0, 4}}, 2, 3, 2, 2, true, 3, 21},
        {"T", {{1, 2, 4}, {3, 2, 4}, {2, 1, 4}, {2, 0, 4}}, 2, 3, 2, 2, true, 3, 21},
        {"same colour", {{3, 3, 4}}, 2, 3, 3, 3, false, 1, 0},
        {"no line", {}, 2, 3, 2, 2, false, 1, 0},
        {"special replaced", {{0, 2, 4}, {1, 2, 4}, {3, 2, 4}}, 2, 3, 2, 2, true, 3, 21, 2},
        {"specials off", {{0, 2, 4}, {1, 2, 4}, {3, 2, 4}, {4, 2, 1}}, 2, 3, 2, 2, true, 1, 0, 1, false},
        {"colour 7 alone", {{2, 3, 7}}, 2, 3, 2, 2, true, 1, 0},
        {"colour 7 onto 99", {{2, 3, 7}, {2, 2, 9}}, 2, 3, 2, 2, false, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        specials = c.specials;
        Layout(With(kDead, c.edits));
        MatchItem* obj1 = At(c.x1, c.y1);
        MatchItem* obj2 = At(c.x2, c.y2);
        obj1->Level = c.movedLevel;
        SysModel::SpanLevel(obj1, obj2);
        EXPECT_EQ(SysModel::Instance().RulerChecker(obj1, obj2), c.accepted);
        EXPECT_EQ(obj2->Level, c.level);
        EXPECT_EQ(obj2->SpecilSoundId, c.sound);
        EXPECT_EQ(obj2->IsRealChange, c.level == 1 || !c.accepted);
        EXPECT_EQ(obj2->isOldSpicelChange, c.level > 1 && c.movedLevel > 1 ? c.movedLevel : 0);
    }
}

TEST_F(BoardTest, ARefusedSwapSlidesBackWithoutALogEntry) {
    Layout(With(kDead, {{3, 3, 4}}));
    Swap(2, 3, 3, 3);
    EXPECT_TRUE(SysModel::Instance().isMoving);
    Settle();
    EXPECT_EQ(Rows(), Rows());
    EXPECT_EQ(At(2, 3)->_Type(), 4);
    EXPECT_EQ(At(3, 3)->_Type(), 4);
    EXPECT_TRUE(LogOf(BattleLogType::MoveMatch).empty());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "sound 6"), calls.end());
    EXPECT_FALSE(SysModel::Instance().isMoving);
    EXPECT_FALSE(Match3Manager::isLocked);
    EXPECT_EQ(SysModel::Instance().lastSelItem, nullptr);
}

TEST_F(BoardTest, AColourSevenSwapWithNothingToClearReleasesTheBoard) {
    Layout(With(kDead, {{2, 3, 7}}));
    Swap(2, 3, 2, 2);
    Settle();
    EXPECT_EQ(LogOf(BattleLogType::MoveMatch), (std::vector<std::vector<int>>{{2, 3, 2, 2}}));
    EXPECT_FALSE(SysModel::Instance().isMoving);
    EXPECT_FALSE(Match3Manager::isLocked);
}

// A cross blast clears three cells at a corner, four at an edge, and none off the board, however
// far off; the move search's neighbours and a cell's line walks stay on the board alike.
TEST_F(BoardTest, TheCrossBlastAndTheMoveSearchStayOnTheBoard) {
    Layout(kDead);
    const SysModel& board = SysModel::Instance();
    EXPECT_EQ(board.PBoom(0, 0).size(), 3u);
    EXPECT_EQ(board.PBoom(0, 2).size(), 4u);
    EXPECT_TRUE(board.PBoom(INT32_MAX, INT32_MIN).empty());
    EXPECT_EQ(Supporter::ForBoard().getListPos(0, 0).size(), 2u);
    EXPECT_TRUE(Supporter::ForBoard().getListPos(INT32_MIN, INT32_MAX).empty());
    const MatchItem* cell = At(3, 2);
    for (const std::int32_t end : {INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(end);
        EXPECT_TRUE(cell->GetRow(end, 2, cell->_Type(), nullptr).empty());
        EXPECT_TRUE(cell->GetColl(3, end, cell->_Type(), nullptr).empty());
        EXPECT_TRUE(cell->GetRow(2, end, cell->_Type(), nullptr).empty());
        EXPECT_TRUE(cell->GetColl(end, 1, cell->_Type(), nullptr).empty());
    }
}

TEST_F(BoardTest, AFourMakesACrossBlastThatStaysAndALaterTapSetsItOff) {
    Layout(With(kDead, {{0, 2, 4}, {1, 2, 4}, {3, 2, 4}, {4, 2, 1}}));
    std::vector<std::any> results;
    NotificationManager::Instance().Add("ApplicationCMD_MATCH3_RESULT",
                                        MsgCallback([&results](const std::any& v) { results.push_back(v); }));
    Swap(2, 3, 2, 2);
    Settle();
    ASSERT_FALSE(results.empty());
    const auto& first = std::any_cast<const ToolFuncs::Hashtable&>(results[0]);
    const auto& sl = std::any_cast<const std::vector<MatchFightData>&>(first.at("sl"));
    ASSERT_EQ(sl.size(), 4u);
    // Top row first, each row from the left; the special is among them and stays.
    EXPECT_EQ(sl[0].gridX, 0);
    EXPECT_EQ(sl[3].gridX, 3);
    EXPECT_EQ(std::any_cast<std::int32_t>(first.at("comboNum")), 1);
    const MatchItem* special = At(2, 2);
    EXPECT_EQ(special->Level, 2);
    EXPECT_EQ(special->_Type(), 4);
    EXPECT_EQ(special->sprite, "4_2");
    EXPECT_EQ(LogOf(BattleLogType::MoveMatch), (std::vector<std::vector<int>>{{2, 3, 2, 2}}));

    // A tap with nothing selected sets it off: the cross of five cells.
    results.clear();
    SysModel::Instance().checkOperate(At(2, 2), false);
    EXPECT_EQ(LogOf(BattleLogType::ClickMatch), (std::vector<std::vector<int>>{{2, 2}}));
    Settle();
    ASSERT_FALSE(results.empty());
    const auto& tap = std::any_cast<const ToolFuncs::Hashtable&>(results[0]);
    EXPECT_EQ(std::any_cast<const std::vector<MatchFightData>&>(tap.at("sl")).size(), 5u);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "sound 9"), calls.end());
    EXPECT_EQ(At(2, 2)->Level, 1);
}

// A cascade clears its cells in the order its line tests found them, unsorted, and refills their
// columns in that order; only a swap or a tap hands its lines over sorted.
TEST_F(BoardTest, ACascadeClearsInTheOrderItsLineTestFoundTheCells) {
    Layout(With(kDead, {{0, 4, 1}, {1, 4, 1}, {2, 4, 1}}));
    GameConfigManager::Instance().IsFightingMsgLog = true;
    std::vector<std::any> results;
    NotificationManager::Instance().Add("ApplicationCMD_MATCH3_RESULT",
                                        MsgCallback([&results](const std::any& v) { results.push_back(v); }));
    SysModel::Instance().isMoving = true;
    // The moved cells as the rise hands them over, bottom row first and right to left: the line
    // test runs from the last, (0,4).
    Calculate4::Instance().AutoChecker({At(2, 4), At(1, 4), At(0, 4)});
    Settle();
    ASSERT_FALSE(results.empty());
    const auto& first = std::any_cast<const ToolFuncs::Hashtable&>(results[0]);
    std::vector<std::pair<int, int>> cleared;
    for (const MatchFightData& d : std::any_cast<const std::vector<MatchFightData>&>(first.at("sl")))
        cleared.emplace_back(d.gridX, d.gridY);
    EXPECT_EQ(cleared, (std::vector<std::pair<int, int>>{{1, 4}, {2, 4}, {0, 4}}));
    std::vector<std::string> refills;
    for (const std::string& line : log.Of(engine::LogType::Error))
        if (line.rfind("使用随机", 0) == 0 && line.find("info: 2:") != std::string::npos)
            refills.push_back(line.substr(line.rfind('[')));
    ASSERT_GE(refills.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(refills.begin(), refills.begin() + 3),
              (std::vector<std::string>{"[x=1 ,y=4]", "[x=2 ,y=4]", "[x=0 ,y=4]"}));
}

TEST_F(BoardTest, TheDeadBoardCheckDrawsSeventeenIndicesThenShuffles) {
    GameConfigManager::Instance().IsFightingMsgLog = true;
    Layout(kDead);
    ASSERT_FALSE(Supporter::ForBoard().isNoMoreMove());
    std::vector<int> before;
    for (const MatchItem* c : SysModel::Instance().cellArr) before.push_back(c->_Type());
    ASSERT_TRUE(Calculate4::Instance().CheckDie2());
    std::vector<std::string> draws;
    for (const auto& line : log.Of(engine::LogType::Error))
        if (line.rfind("使用随机", 0) == 0) draws.push_back(line);
    int checks = 0, repeats = 0, shuffles = 0;
    bool shuffling = false;
    for (const auto& d : draws) {
        if (d.find("info: 6:") != std::string::npos) {
            ++checks;
            EXPECT_FALSE(shuffling);
            // [0, N - 1): the last cell of the list is never drawn.
            EXPECT_NE(d.find("range:[0, 34]"), std::string::npos) << d;
        } else if (d.find("info: 7:") != std::string::npos) {
            ++repeats;
            EXPECT_FALSE(shuffling);
            EXPECT_NE(d.find("range:[0, 34]"), std::string::npos) << d;
        } else if (d.find("info: 5:") != std::string::npos) {
            ++shuffles;
            shuffling = true;
        } else {
            ADD_FAILURE() << d;
        }
    }
    EXPECT_EQ(checks, 17);
    EXPECT_EQ(shuffles, 18);
    EXPECT_EQ(static_cast<int>(draws.size()), 17 + repeats + 18);
    std::vector<int> after;
    for (const MatchItem* c : SysModel::Instance().cellArr) after.push_back(c->_Type());
    EXPECT_NE(after, before);
    EXPECT_TRUE(PlacesAsRead());
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
}

TEST_F(BoardTest, TheMoveSearchTriesBelowAboveRightLeft) {
    // Cell (3, 2) of colour 3 completes a row below it and a row above it.
    Layout(With(kDead, {{2, 3, 3}, {2, 1, 3}, {4, 1, 3}}));
    Supporter& s = Supporter::ForBoard();
    EXPECT_EQ(s.MoveChecker(3, 2, At(3, 2)), At(3, 3));
    At(1, 3)->ChangeTypeNoRefresh(5, 1);
    EXPECT_EQ(s.MoveChecker(3, 2, At(3, 2)), At(3, 1));
    EXPECT_EQ(s.getListPos(0, 0), (std::vector<std::pair<int, int>>{{0, 1}, {1, 0}}));
    // A move into an enemy column wins at once.
    s.enemyPosXArr = {4};
    ASSERT_TRUE(s.isNoMoreMove());
    EXPECT_EQ(s.AvaiableObj[1]->OrderX, 3);
    s.enemyPosXArr.clear();
    Layout(kDead);
    EXPECT_FALSE(s.isNoMoreMove());
    EXPECT_TRUE(s.isNomove);
}

namespace {
struct Move {
    int x = -1, y = -1, toX = -1, toY = -1;
    friend bool operator==(const Move&, const Move&) = default;
};

std::ostream& operator<<(std::ostream& out, const Move& m) {
    return out << "(" << m.x << "," << m.y << ")->(" << m.toX << "," << m.toY << ")";
}

// The move search by trying every swap on the rows themselves: each cell in board order, its
// neighbours below, above, right and left, the first that lines up three of the mover's colour
// with the mover's own place left out. The last such move, or the first into an enemy column.
Move PlainSwapSearch(const std::vector<std::string>& rows, const std::vector<std::int32_t>& enemyColumns) {
    const auto colour = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= 7 || y >= 5) return -1;
        const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
        return c == '9' ? 99 : c - '0';
    };
    static constexpr int dx[4] = {0, 0, 1, -1}, dy[4] = {1, -1, 0, 0};
    Move last;
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 5; ++y)
            for (int d = 0; d < 4; ++d) {
                const int px = x + dx[d], py = y + dy[d];
                if (colour(px, py) < 0) continue;
                const auto run = [&](int sx, int sy) {
                    int n = 0;
                    for (int i = px + sx, j = py + sy; !(i == x && j == y) && colour(i, j) == colour(x, y); i += sx, j += sy) ++n;
                    return n;
                };
                if (run(-1, 0) + run(1, 0) < 2 && run(0, -1) + run(0, 1) < 2) continue;
                const Move found{x, y, px, py};
                if (std::find(enemyColumns.begin(), enemyColumns.end(), px + 1) != enemyColumns.end()) return found;
                last = found;
                break;
            }
    return last;
}

Move Found(const Supporter& s) {
    if (!s.AvaiableObj[0]) return {};
    return {s.AvaiableObj[0]->OrderX, s.AvaiableObj[0]->OrderY, s.AvaiableObj[1]->OrderX, s.AvaiableObj[1]->OrderY};
}
}  // namespace

// The board's search (read off its colours as masks) finds the move a plain search of every swap
// finds, on hand-made boards and on seeded random ones, with and without an enemy column; the
// hint's line is the found move's, as its walks list it.
TEST_F(BoardTest, TheMoveSearchFindsWhatTryingEverySwapFinds) {
    std::vector<std::vector<std::string>> boards = {
        kDead,
        With(kDead, {{2, 3, 3}, {2, 1, 3}, {4, 1, 3}}),
        With(kDead, {{6, 4, 1}, {5, 3, 1}, {4, 4, 1}}),
        With(kDead, {{0, 0, 9}, {1, 1, 9}, {2, 0, 9}}),  // colour 99 lines up like any other
        {"1111111", "2222222", "3333333", "4444444", "5555555"},
        {"1212121", "2121212", "1212121", "2121212", "1212121"},
    };
    std::mt19937 random(20261228);
    for (int i = 0; i < 300; ++i) {
        std::vector<std::string> rows(5, std::string(7, '1'));
        for (auto& row : rows)
            for (char& c : row) c = static_cast<char>('1' + random() % (i % 2 ? 5 : 3));
        // The special colour 7 and a colour past the masks' (which the walks take) now and then.
        if (i % 5 == 0) rows[random() % 5][random() % 7] = i % 10 ? '7' : 'A';
        boards.push_back(rows);
    }
    Supporter& s = Supporter::ForBoard();
    for (const auto& rows : boards)
        for (const std::vector<std::int32_t>& enemies : {std::vector<std::int32_t>{}, {4}, {1, 7}}) {
            Layout(rows);
            for (MatchItem* c : SysModel::Instance().cellArr) {
                c->JewelSuggesttion();
                c->ShowSuppoterEffect(true);
            }
            s.enemyPosXArr = enemies;
            const Move expected = PlainSwapSearch(rows, enemies);
            EXPECT_EQ(s.isNoMoreMove(), expected.x >= 0) << ::testing::PrintToString(rows);
            EXPECT_EQ(Found(s), expected) << ::testing::PrintToString(rows) << " enemies " << enemies.size();
            EXPECT_EQ(s.isNomove, expected.x < 0);
            // A scan of every cell stops every cell's hint.
            if (enemies.empty()) {
                for (const MatchItem* c : SysModel::Instance().cellArr) ASSERT_FALSE(c->hintPulse || c->highlight);
            }
            if (expected.x < 0) continue;
            // The hint's line is the one the walks list for the found move, cell for cell.
            const MatchItem::Cells line = s.NeiObjOld;
            EXPECT_GE(line.size(), 3u);
            ASSERT_EQ(s.MoveChecker(expected.x, expected.y, At(expected.x, expected.y)), At(expected.toX, expected.toY));
            EXPECT_EQ(line, s.NeiObjOld) << ::testing::PrintToString(rows);
        }
    s.enemyPosXArr.clear();
}

// A cell away from its place (a slide not yet landed) ends the walks at its own row and column:
// the search then walks every cell, and finds what the walks find.
TEST_F(BoardTest, TheMoveSearchWalksABoardWithACellAwayFromItsPlace) {
    Layout(With(kDead, {{2, 3, 3}, {2, 1, 3}, {4, 1, 3}}));
    At(6, 4)->OrderY = 3;
    // Moved behind the board's back: it learns of it by reading its cells again.
    SysModel::Instance().ReadPlaces();
    Supporter& s = Supporter::ForBoard();
    Move walked;
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 5; ++y)
            if (MatchItem* to = s.MoveChecker(x, y, At(x, y))) walked = {x, y, to->OrderX, to->OrderY};
    ASSERT_TRUE(s.isNoMoreMove());
    EXPECT_EQ(Found(s), walked);
    At(6, 4)->OrderY = 4;
    SysModel::Instance().ReadPlaces();
    EXPECT_FALSE(SysModel::Instance().places().away);
}

// The colour masks the search reads are the board's cells as they stand after every frame of
// auto play: swaps, taps of specials, clears, falls, refills and forced combo colours.
TEST_F(BoardTest, TheBoardsColourMasksFollowItsCellsThroughPlay) {
    SysModel& board = SysModel::Instance();
    StartBattle(7);
    Match3Manager::Init(BattleType::STAGE_LEVEL, 10101, {});
    ASSERT_TRUE(PlacesAsRead());
    Match3Manager::isAutoBattle = true;
    const std::size_t logged = BattleServerModel::Instance().BattleResultLogList().size();
    for (int move = 0; move < 40; ++move) {
        Supporter::ForBoard().startBattle();
        for (int i = 0; i < 600 && (board.isMoving || Match3Manager::isLocked); ++i) {
            Tick();
            ASSERT_TRUE(PlacesAsRead()) << "move " << move << ", frame " << i;
            if (!board.isMoving) Match3Manager::isLocked = false;
        }
    }
    // The moves played: each logs its swap or tap.
    EXPECT_GT(BattleServerModel::Instance().BattleResultLogList().size(), logged + 20);
}

// The line test counts a cell's line set without listing it: the count is the listed set's size
// for every cell and colour, also on a board with a cell away from its place.
TEST_F(BoardTest, ALineSetsCountIsTheSizeOfTheListedSet) {
    std::mt19937 random(20261229);
    for (int i = 0; i < 60; ++i) {
        std::vector<std::string> rows(5, std::string(7, '1'));
        for (auto& row : rows)
            for (char& c : row) c = static_cast<char>('1' + random() % (i % 2 ? 4 : 2));
        Layout(rows);
        // A cell whose place is a row up, or one past the board's last row, walks from there.
        if (i % 3 == 0) At(static_cast<int>(random() % 7), 4)->OrderY = i % 2 ? 3 : 5;
        // A place without a cell and a short column end the walks as the board's edge does.
        if (i % 3 == 1) SysModel::Instance().cellList[random() % 7][random() % 5] = nullptr;
        if (i % 3 == 2) SysModel::Instance().cellList[random() % 7].resize(random() % 5);
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 5; ++y)
                for (int colour = -1; colour <= 5; ++colour)
                    if (At(x, y)) {
                        ASSERT_EQ(At(x, y)->CurListSize(colour), At(x, y)->GetCurList(colour).size())
                            << ::testing::PrintToString(rows) << " at " << x << "," << y << " colour " << colour;
                    }
    }
}

TEST_F(BoardTest, AutoPlayPrefersSkillsThenSpecialsThenThePickedColumn) {
    Layout(With(kDead, {{2, 3, 3}, {2, 1, 3}, {4, 1, 3}}));
    Match3Manager::isAutoBattle = true;
    heroReady = true;
    Supporter::ForBoard().startBattle();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "hero skill"), 1);
    EXPECT_TRUE(LogOf(BattleLogType::MoveMatch).empty());

    heroReady = false;
    enemyColumns = {{4}};
    const int draws = RandomBattle::randomNum;
    Supporter::ForBoard().startBattle();
    // Auto play draws nothing from the seeded stream; only the move it plays does.
    ASSERT_EQ(LogOf(BattleLogType::MoveMatch).size(), 1u);
    EXPECT_EQ(LogOf(BattleLogType::MoveMatch)[0][2], 3);
    EXPECT_EQ(RandomBattle::randomNum, draws);
    Settle();

    // A special earlier in board order than the move goes off instead.
    Layout(With(kDead, {{2, 3, 3}, {2, 1, 3}, {4, 1, 3}}));
    At(0, 0)->Level = 2;
    Supporter::ForBoard().startBattle();
    EXPECT_EQ(LogOf(BattleLogType::ClickMatch), (std::vector<std::vector<int>>{{0, 0}}));
    Settle();

    // No enemy on the board: the spare move is played, never a pick from an empty list.
    Layout(With(kDead, {{2, 3, 3}, {2, 1, 3}, {4, 1, 3}}));
    enemyColumns = {};
    Supporter::ForBoard().startBattle();
    EXPECT_EQ(LogOf(BattleLogType::MoveMatch).size(), 2u);
    Settle();
}

TEST_F(BoardTest, RecordedStepsParseTolerantlyAndReplayWithChecks) {
    SysModel& board = SysModel::Instance();
    EXPECT_NO_THROW(board.SetAutoBattleStep("0.1|2,3,2,2,|x; junk;0.x|1|y 0.2|0,0,|z"));
    ASSERT_EQ(board.StepList.size(), 2u);
    EXPECT_EQ(board.StepList[0].StepType, 1);
    EXPECT_EQ(board.StepList[0].StepList, (std::vector<std::string>{"2", "3", "2", "2"}));
    EXPECT_EQ(board.StepList[1].StepType, 2);

    // A swap the rule refuses is logged, played (it slides back) and stops the replay.
    Layout(kDead);
    Supporter& s = Supporter::ForBoard();
    s.RunAutoStep();
    EXPECT_EQ(log.Count("验证错误：交换 消除错误1"), 1);
    EXPECT_TRUE(s.IsAutoBreak);
    EXPECT_TRUE(board.isMoving);
    Settle();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1 2 3 4 5 1 2", "3 4 5 1 2 3 4", "5 1 2 3 4 5 1", "2 3 4 5 1 2 3",
                                                "4 5 1 2 3 4 5"}));
}

// The golden script: a seed and a list of moves give the exact draws and the board after each
// step. BOARD_GOLDEN_WRITE=1 rewrites the fixture from the current run.
TEST_F(BoardTest, GoldenScriptGivesTheSameDrawsAndBoards) {
    const auto path = std::filesystem::path(GAME_TEST_SOURCE_DIR) / "tests" / "battle" / "data" / "board_golden.txt";
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string expected = whole.str();
    std::istringstream lines(expected);
    std::string line;
    std::int64_t seed = 0;
    std::vector<std::string> moves;
    while (std::getline(lines, line) && line.rfind("---", 0) != 0) {
        if (line.rfind("seed ", 0) == 0) seed = std::stoll(line.substr(5));
        else if (!line.empty()) moves.push_back(line);
    }
    std::string out = "seed " + std::to_string(seed) + "\n";
    for (const auto& m : moves) out += m + "\n";

    GameConfigManager::Instance().IsFightingMsgLog = true;
    StartBattle(static_cast<int>(seed));
    std::size_t seen = 0;
    const auto section = [&](const std::string& title) {
        out += "--- " + title + "\n";
        const auto errors = log.Of(engine::LogType::Error);
        for (; seen < errors.size(); ++seen)
            if (errors[seen].rfind("使用随机", 0) == 0) out += errors[seen] + "\n";
        for (const auto& row : Rows()) out += row + "\n";
    };
    Match3Manager::Init(BattleType::STAGE_LEVEL, 10101, {});
    section("start");
    for (const auto& m : moves) {
        std::istringstream words(m);
        std::string kind;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        words >> kind >> x1 >> y1;
        if (kind == "swap") {
            words >> x2 >> y2;
            Swap(x1, y1, x2, y2);
        } else {
            SysModel::Instance().checkOperate(At(x1, y1), false);
        }
        Settle();
        section(m + " (combo " + std::to_string(SysModel::HighestCombo) + ")");
    }
    if (std::getenv("BOARD_GOLDEN_WRITE")) {
        std::ofstream(path) << out;
        GTEST_SKIP() << "rewrote " << path;
    }
    EXPECT_EQ(out, expected);
}

}  // namespace

// The hint waits the table's time less a second, whatever int the table holds.
TEST_F(BoardTest, TheHintDelayIsTheTablesTimeLessASecondAtTheIntEnds) {
    const auto kept = ConfConstants::Get("Match_Tip_Showup_Time");
    ASSERT_TRUE(kept);
    for (const auto& [value, delay] : {std::pair{std::string("5000"), 4000}, std::pair{std::string("-2147483648"), INT32_MAX - 999}}) {
        SCOPED_TRACE(value);
        ConfConstants::Put(std::make_shared<ConfConstants>("Match_Tip_Showup_Time", value));
        Supporter hints;
        hints.Start();
        EXPECT_EQ(hints.StartDelayTime, delay);
        EXPECT_EQ(hints.SP_DELAY, delay);
        hints.Stop();
    }
    ConfConstants::Put(std::make_shared<ConfConstants>(*kept));
}
