#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <utility>

#include "SimBoardFixture.h"

namespace {
// Distinct filler letters: a board made of them alone has no line and no move.
const std::vector<std::string> kNoMoves = {"abcdefg", "hijklmn", "opqrstu", "vwxyzAB", "CDEFGHI"};

std::map<int, int> typeCounts() {
    std::map<int, int> counts;
    for (const auto& cell : ServerMatch3Model::Instance().cellArr) ++counts[cell->_type];
    return counts;
}
}  // namespace

TEST_F(SimBoardTest, InitFillsThirtyFiveCellsWithoutLines) {
    const int before = RandomBattle::randomNum;
    ServerMatch3Manager::Init(0);
    const auto& cells = model().cellArr;
    ASSERT_EQ(cells.size(), 35u);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i]->OrderX, static_cast<int>(i / 5));
        EXPECT_EQ(cells[i]->OrderY, static_cast<int>(i % 5));
        EXPECT_EQ(cells[i]->Level, 1);
        EXPECT_GE(cells[i]->_type, 1);
        EXPECT_LE(cells[i]->_type, 5);
        EXPECT_LE(cells[i]->GetCurList(-1).size(), 2u) << "line through " << i;
    }
    EXPECT_GE(RandomBattle::randomNum - before, 35);
    EXPECT_FALSE(ServerMatch3Manager::isAutoBattle);
    EXPECT_NE(ServerMatch3Manager::supporter, nullptr);
}

TEST_F(SimBoardTest, StartDrawRefusesAThirdOfAColourAndGivesUpAfter101Draws) {
    Board({"1111111", "1111111", "1111111", "1111111", "1111111"});
    weights = {10, 0, 0, 0, 0};
    int before = RandomBattle::randomNum;
    EXPECT_EQ(model().randomjewel(2, 0), 0);
    EXPECT_EQ(RandomBattle::randomNum - before, 101);
    before = RandomBattle::randomNum;
    EXPECT_EQ(model().randomjewel(1, 1), 1);
    EXPECT_EQ(RandomBattle::randomNum - before, 1);
}

TEST_F(SimBoardTest, SameSeedGivesTheSameBoard) {
    ServerMatch3Manager::Init(0);
    const auto first = Rows();
    // The next board is laid out with the cells this one leaves: nothing of their state may last.
    for (const auto& cell : model().cellArr) {
        cell->Level = 3;
        cell->SetIsRealChange(false);
        cell->isOldSpicelChange = 2;
        cell->Checked = true;
        cell->SpecilSoundId = 21;
        cell->AddSuperBoomItem(cell.get());
    }
    ServerMatch3Manager::ReleaseBoard();
    RandomBattle::InitRandomSeed(7);
    ServerMatch3Manager::Init(0);
    EXPECT_EQ(Rows(), first);
    for (const auto& cell : model().cellArr) {
        EXPECT_EQ(cell->Level, 1);
        EXPECT_TRUE(cell->IsRealChange);
        EXPECT_EQ(cell->isOldSpicelChange, 0);
        EXPECT_FALSE(cell->Checked);
        EXPECT_EQ(cell->SpecilSoundId, 0);
        EXPECT_TRUE(cell->superBoomArr.empty());
    }
}

TEST_F(SimBoardTest, LineCountsAgreeWithTheListsTheyStandFor) {
    // Three colours give runs of two everywhere and many swaps that line up. Every other board is
    // recoloured freely, so that it holds lines too, and some of its cells take types past the
    // small ones the board's masks give a slot each.
    weights = {10, 10, 10, 0, 0};
    int lining = 0;
    int lined = 0;
    std::mt19937 colours(3);
    for (int seed = 1; seed <= 40; ++seed) {
        RandomBattle::InitRandomSeed(seed);
        ServerMatch3Manager::Init(0);
        if (seed % 2 == 0) {
            for (int x = 0; x < model().XLEN; ++x)
                for (int y = 0; y < model().YLEN; ++y) {
                    const int type = 1 + static_cast<int>(colours() % 4);
                    at(x, y)->_Type(type == 4 && seed % 4 == 0 ? 70 + static_cast<int>(colours() % 2) : type);
                }
        }
        const ServerMatch3Model::Masks& masks = model().BoardMasks();
        for (int x = 0; x < model().XLEN; ++x) {
            for (int y = 0; y < model().YLEN; ++y) {
                ServerMatchItem* cell = at(x, y);
                const std::string where = std::to_string(seed) + " " + std::to_string(x) + "," + std::to_string(y);
                for (int colour = -1; colour <= 5; ++colour) {
                    // The line as the board's kept places give it, against the walks over the colours.
                    const std::int32_t type = colour < 0 ? cell->_type : colour;
                    ServerMatchItem::List walked = cell->GetRow(static_cast<float>(x), static_cast<float>(y), type, nullptr);
                    walked.push_back(cell);
                    const ServerMatchItem::List column = cell->GetColl(static_cast<float>(x), static_cast<float>(y), type, nullptr);
                    walked.insert(walked.end(), column.begin(), column.end());
                    EXPECT_EQ(cell->GetCurList(colour), walked) << where << " colour " << colour;
                    EXPECT_EQ(cell->CurLength(colour), walked.size()) << where << " colour " << colour;
                }
                const bool inLine = cell->GetCurList(-1).size() > 2;
                EXPECT_EQ((masks.lined & ServerMatch3Model::MaskBit(x, y)) != 0, inLine) << where;
                lined += inLine;
                // Below, above, right, left: the order in which the automatic player tries them.
                const int around[4][2] = {{x, y + 1}, {x, y - 1}, {x + 1, y}, {x - 1, y}};
                const std::uint64_t swaps[4] = {masks.down, masks.up, masks.right, masks.left};
                const ServerMatchItem* first = nullptr;
                for (int d = 0; d < 4; ++d) {
                    const auto& p = around[d];
                    ServerMatchItem* other = at(p[0], p[1]);
                    const bool masked = (swaps[d] & ServerMatch3Model::MaskBit(x, y)) != 0;
                    if (!other) {
                        EXPECT_FALSE(masked) << where << " toward " << d;
                        continue;
                    }
                    // The swap line as the kept places give it, against the walks from the
                    // neighbour's place that stop at the mover's own.
                    const ServerMatchItem::List swapLine = model().SwapLine(*cell, *other);
                    ServerMatchItem::List swapWalked =
                        cell->GetColl(static_cast<float>(p[0]), static_cast<float>(p[1]), cell->_type, nullptr);
                    swapWalked.push_back(other);
                    const ServerMatchItem::List swapRow =
                        cell->GetRow(static_cast<float>(p[0]), static_cast<float>(p[1]), cell->_type, nullptr);
                    swapWalked.insert(swapWalked.end(), swapRow.begin(), swapRow.end());
                    EXPECT_EQ(swapLine, swapWalked) << where << " to " << p[0] << "," << p[1];
                    const bool lines = swapLine.size() > 2;
                    EXPECT_EQ(cell->LinesAt(p[0], p[1]), lines) << where << " to " << p[0] << "," << p[1];
                    EXPECT_EQ(masked, lines) << where << " to " << p[0] << "," << p[1];
                    if (lines && !first) first = other;
                    lining += lines;
                }
                ServerSupporter player;
                player.sysModel = &model();
                EXPECT_EQ(player.MoveChecker(x, y, cell), first) << where;
            }
        }
        ServerMatch3Manager::ReleaseBoard();
    }
    EXPECT_GT(lining, 100) << "the boards hold swaps that line up";
    EXPECT_GT(lined, 100) << "the recoloured boards hold lines";
}

TEST_F(SimBoardTest, ColoursByPlaceFollowTheCellsThroughMovesAndCascades) {
    // The line checks read the colours and each colour's places kept by place: after swaps, clears,
    // refills, cascades and forced combos every place must still show its cell's colour, the
    // border none, and each colour's places the same.
    weights = {10, 10, 10, 0, 0};
    ServerMatch3Manager::Init(0);
    const auto inStep = [&] {
        for (int x = -2; x < model().XLEN + 2; ++x) {
            for (int y = -2; y < model().YLEN + 2; ++y) {
                const ServerMatchItem* cell = at(x, y);
                const std::int32_t shown = model().ColourAt(x, y);
                if (!cell) {
                    if (shown != ServerMatch3Model::kNoCell) return testing::AssertionFailure() << "border " << x << "," << y;
                } else if (shown != cell->_type) {
                    return testing::AssertionFailure() << x << "," << y << " shows " << shown << " for " << cell->_type;
                }
            }
        }
        // The places kept for each colour agree with the colours: a run of every colour from
        // every place, read off them, is the walk over the colours.
        for (int x = 0; x < model().XLEN; ++x) {
            for (int y = 0; y < model().YLEN; ++y) {
                for (std::int32_t colour = 1; colour <= 3; ++colour) {
                    const auto walk = [&](int dx, int dy) {
                        int n = 0;
                        while (model().ColourAt(x + (n + 1) * dx, y + (n + 1) * dy) == colour) ++n;
                        return n;
                    };
                    ServerMatch3Model::Runs runs{};
                    if (!model().RunsAt(*at(x, y), colour, runs)) return testing::AssertionFailure() << "no places kept";
                    if (runs.left != walk(-1, 0) || runs.right != walk(1, 0) || runs.top != walk(0, -1) ||
                        runs.bottom != walk(0, 1))
                        return testing::AssertionFailure() << "colour " << colour << " runs from " << x << "," << y;
                }
            }
        }
        return testing::AssertionSuccess();
    };
    ASSERT_TRUE(inStep());
    ServerSupporter player;
    player.sysModel = &model();
    int played = 0;
    for (int move = 0; move < 30; ++move) {
        ServerMatch3Manager::isLocked = false;
        model().isMoving = false;
        ServerMatchItem* to = nullptr;
        ServerMatchItem* from = nullptr;
        for (int x = 0; x < model().XLEN && !to; ++x)
            for (int y = 0; y < model().YLEN && !to; ++y)
                if ((to = player.MoveChecker(x, y, at(x, y)))) from = at(x, y);
        if (!to) break;
        Swap(from->OrderX, from->OrderY, to->OrderX, to->OrderY);
        ++played;
        ASSERT_TRUE(inStep()) << "after move " << move;
    }
    EXPECT_GT(played, 10);
    EXPECT_GT(driver.results.size(), static_cast<std::size_t>(played)) << "some moves cascade";
}

TEST_F(SimBoardTest, RefusedSwapIsUndoneAndFreesTheBoard) {
    Board({"1234512", "2345123", "3451234", "4512345", "5123451"});
    const auto rows = Rows();
    const std::int64_t moves = model().movesPlayed;
    Swap(0, 0, 1, 0);
    EXPECT_EQ(model().movesPlayed, moves) << "a refused swap is no move";
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(at(0, 0)->Level, 1);
    EXPECT_FALSE(model().isMoving);
    EXPECT_FALSE(ServerMatch3Manager::isLocked);
    EXPECT_EQ(model().LastSelItem(), nullptr);
    EXPECT_TRUE(driver.results.empty());
}

TEST_F(SimBoardTest, SwapMakesSpecialJewelsByLineLength) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int x1, y1, x2, y2;
        bool canSpecial;
        int selectedLevel;
        int specialX, specialY, level;
        std::vector<std::string> cleared;
    };
    const std::vector<Case> cases = {
        {"three and three",
         {"112ghij", "kl122mn", "opqrstu", "vwxyzAB", "CDEFGHI"},
         2, 1, 2, 0, true, 1, 2, 0, 1,
         {"1@0,0", "1@1,0", "1@2,0", "2@2,1", "2@3,1", "2@4,1"}},
        {"four makes a blast where the selected colour lands",
         {"11g1hij", "kl1mnop", "qrstuvw", "xyzABCD", "EFGHIJK"},
         2, 1, 2, 0, true, 1, 2, 0, 2,
         {"1@0,0", "1@1,0", "1@2,0", "1@3,0"}},
        {"four without specials allowed",
         {"11g1hij", "kl1mnop", "qrstuvw", "xyzABCD", "EFGHIJK"},
         2, 1, 2, 0, false, 1, 2, 0, 1,
         {"1@0,0", "1@1,0", "1@2,0", "1@3,0"}},
        {"an L of two and two arms makes a colour clear",
         {"ab1cdef", "gh1ijkl", "11m1nop", "qrstuvw", "xyzABCD"},
         3, 2, 2, 2, true, 1, 2, 0, 3,  // cleared above it, the new special moves up
         {"1@2,0", "1@2,1", "1@0,2", "1@1,2", "1@2,2"}},
        {"a blast moved into four fires and stays a blast",
         {"11g1hij", "kl1mnop", "qrstuvw", "xyzABCD", "EFGHIJK"},
         2, 1, 2, 0, true, 2, 2, 0, 2,
         {"1@0,0", "1@1,0", "1@2,0", "1@3,0", "16@2,1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver = FakeDriver{};
        driver.canSpecial = c.canSpecial;
        driver.endQuickly = true;  // one resolution, nothing after it
        Board(c.rows);
        at(c.x1, c.y1)->Level = c.selectedLevel;
        UniqueRefills(8);
        Swap(c.x1, c.y1, c.x2, c.y2);
        ASSERT_EQ(driver.results.size(), 1u);
        EXPECT_EQ(driver.results[0].cleared, c.cleared);
        const ServerMatchItem* special = at(c.specialX, c.specialY);
        EXPECT_EQ(special->Level, c.level);
        EXPECT_TRUE(special->IsRealChange);
        EXPECT_EQ(special->isOldSpicelChange, 0);
        EXPECT_TRUE(ServerMatch3Manager::isLocked);
        EXPECT_FALSE(model().isMoving);
        ServerMatch3Manager::ReleaseBoard();
        refills.clear();
    }
}

TEST_F(SimBoardTest, TappedSpecialJewelsClearTheirAreasInChains) {
    driver.endQuickly = true;
    // A corner blast: itself and its two neighbours.
    Board(kNoMoves);
    at(0, 0)->Level = 2;
    UniqueRefills(3);
    const std::int64_t moves = model().movesPlayed;
    model().checkOperate(at(0, 0), false);
    EXPECT_EQ(model().movesPlayed, moves + 1) << "a tap is a move";
    ASSERT_EQ(driver.results.size(), 1u);
    EXPECT_EQ(driver.results[0].cleared, (std::vector<std::string>{"10@0,0", "11@1,0", "17@0,1"}));
    EXPECT_EQ(driver.results[0].comboNum, 1);
    EXPECT_EQ(driver.bossWeakResets, 1);
    ServerMatch3Manager::ReleaseBoard();

    // A colour clear of type 2 reaches a blast at (0,4), which reaches another at (1,4); each
    // fires once although both areas hold the other.
    driver.results.clear();
    ServerMatch3Model::ComboNum = 0;
    Board({"a2bcdef", "ghijklm", "nop2qrs", "tuv2wxy", "23zABCD"});
    at(3, 3)->Level = 3;
    at(0, 4)->Level = 2;
    at(1, 4)->Level = 2;
    UniqueRefills(12);
    model().checkOperate(at(3, 3), false);
    ASSERT_EQ(driver.results.size(), 1u);
    EXPECT_EQ(driver.results[0].cleared, (std::vector<std::string>{"2@1,0", "2@3,2", "29@0,3", "30@1,3", "2@3,3", "2@0,4",
                                                                    "3@1,4", "35@2,4"}));
    EXPECT_EQ(at(1, 4)->Level, 1);
}

TEST_F(SimBoardTest, RefillMovesTheColumnUpAndRecordsBothRowSets) {
    driver.endQuickly = true;
    Board(kNoMoves);
    ServerMatchItem* a = at(0, 1);
    ServerMatchItem* b = at(0, 3);
    ServerMatchItem* top = at(0, 0);
    UniqueRefills(2);
    ServerMatch3Calculate& calc = ServerMatch3Calculate::Instance();
    calc.checkSaveArr = {a, b};
    calc.vanishAllResult();
    EXPECT_EQ(at(0, 0), top);
    EXPECT_EQ(at(0, 3), a);
    EXPECT_EQ(at(0, 4), b);
    EXPECT_EQ(a->_type, 100);
    EXPECT_EQ(b->_type, 101);
    const ServerMoveTeam* pre = calc.removePreDic.find(0);
    const ServerMoveTeam* moved = calc.removeDic.find(0);
    ASSERT_TRUE(pre && moved);
    EXPECT_EQ(pre->minY(), 1);
    EXPECT_EQ(pre->maxY(), 3);
    EXPECT_EQ(moved->minY(), 1);
    EXPECT_EQ(moved->maxY(), 2);
    ASSERT_EQ(driver.results.size(), 1u);
    EXPECT_EQ(driver.results[0].cleared, (std::vector<std::string>{"17@0,1", "31@0,3"}));
}

TEST_F(SimBoardTest, ForcedComboRecoloursRefillsWhenNoEnemyAndNoMoveIsLeft) {
    driver.inBattle = false;  // look at the board right after the first resolution
    Board({"abcdefg", "hijklmn", "opqrstu", "vwxyzAB", "CDE11FG"});
    at(6, 4)->Level = 2;
    UniqueRefills(3);
    model().checkOperate(at(6, 4), false);
    ASSERT_EQ(driver.results.size(), 1u);
    EXPECT_TRUE(driver.results[0].iscombonext);
    EXPECT_EQ(ServerMatch3Calculate::Instance().comboTotalNum, 2);  // 0 + 3 granted - 1 used
    EXPECT_EQ(at(5, 4)->_type, 1);  // the refilled jewel beside the two 1s
    EXPECT_GE(at(5, 4)->GetCurList(-1).size(), 3u);
}

TEST_F(SimBoardTest, ACascadeResolvesUntilTheBoardSettlesAndAsksForTheNextMove) {
    driver.positions = {1};
    // The swap's line refills the bottom row with three 1s: a second resolution follows. A move
    // (the 3s at the right) stays on the board throughout.
    Board({"112h33k", "lm1nop3", "rstuvwx", "yzABCDE", "FGHIJKL"});
    ListenVoid({"ApplicationCMD_AUTO_BATTLE", "ApplicationCMD_COMBO_STOP"});
    // In the tutorial's battle (no chance of a forced combo) a refill's drawn colour is replaced by
    // the guide board's, drawn too without a preset column: two colours a refill.
    refills = {1, 1, 1, 1, 1, 1, 100, 100, 101, 101, 102, 102, 103, 103};
    guide = true;
    const std::int64_t moves = model().movesPlayed;
    Swap(2, 1, 2, 0);
    EXPECT_EQ(model().movesPlayed, moves + 1) << "the cascade is part of the one move";
    ASSERT_GE(driver.results.size(), 2u);
    EXPECT_TRUE(driver.results[0].iscombonext);
    EXPECT_FALSE(driver.results.back().iscombonext);
    EXPECT_FALSE(model().isMoving);
    EXPECT_EQ(ServerMatch3Model::ComboNum, 0);
    NotificationManager::Instance().Update();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ApplicationCMD_AUTO_BATTLE"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ApplicationCMD_COMBO_STOP"), 1);
}

TEST_F(SimBoardTest, ACascadeCheckPassesCellsWhoseLinesAreAllQueuedAndThatChangesNothing) {
    ServerMatch3Calculate& calc = ServerMatch3Calculate::Instance();
    // An L of 1s (corner 0,0) whose arm ends in a blast, and a T of 2s (stem 3,2..4).
    const std::vector<std::string> shapes = {"111abcd", "1efghij", "1kl2mno", "pq222rs", "tuv2wxy"};
    const std::vector<std::pair<int, int>> lines = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2},
                                                    {2, 3}, {3, 3}, {4, 3}, {3, 2}, {3, 4}};

    // Half an L queued leaves its corner's column, and so every cell joined to it, to be checked.
    Board(shapes);
    for (int x = 0; x < 3; ++x) calc.saveCheck(at(x, 0));
    EXPECT_FALSE(model().JoinedLinesQueued(*at(0, 0)));
    EXPECT_FALSE(model().JoinedLinesQueued(*at(2, 0)));
    for (int y = 1; y < 3; ++y) calc.saveCheck(at(0, y));
    EXPECT_TRUE(model().JoinedLinesQueued(*at(2, 0)));
    EXPECT_FALSE(model().JoinedLinesQueued(*at(3, 3))) << "another colour's lines are not queued";
    calc.ResetRun();

    ServerMatch3Manager::ReleaseBoard();
    Board(shapes);
    at(2, 0)->Level = 2;
    ServerMatchItem::List cells;
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 5; ++y) cells.push_back(at(x, y));
    const int combos = ServerMatch3Model::ComboNum;
    ASSERT_TRUE(calc.CheckComboRuler(cells));
    // Both shapes whole, and the blast's area.
    std::vector<std::pair<int, int>> queued;
    for (const ServerMatchItem* cell : calc.checkSaveArr) queued.emplace_back(cell->OrderX, cell->OrderY);
    std::vector<std::pair<int, int>> expected = lines;
    expected.insert(expected.end(), {{3, 0}, {2, 1}});
    std::sort(queued.begin(), queued.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(queued, expected);
    EXPECT_EQ(ServerMatch3Model::ComboNum, combos + 2);
    EXPECT_EQ(at(4, 3)->Level, 3) << "the T's first checked cell carries its colour clear";
    EXPECT_FALSE(at(4, 3)->IsRealChange);

    // Every line cell is now passed, and going through its line again leaves the resolver and the
    // board as they are.
    const auto state = [&] {
        std::vector<int> s{ServerMatch3Model::ComboNum, static_cast<int>(calc.boomArr.size()),
                           static_cast<int>(calc.boomBoCiArr.size())};
        for (const ServerMatchItem* cell : calc.checkSaveArr) s.insert(s.end(), {cell->OrderX, cell->OrderY});
        for (const ServerMatchItem* cell : cells)
            s.insert(s.end(), {cell->_type, cell->Level, cell->IsRealChange, cell->isOldSpicelChange, cell->Queued});
        return s;
    };
    const std::vector<int> before = state();
    for (const auto& [x, y] : lines) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        ServerMatchItem* cell = at(x, y);
        EXPECT_TRUE(model().JoinedLinesQueued(*cell));
        cell->listProcess(cell->GetCurList(-1));
        EXPECT_EQ(state(), before);
        EXPECT_TRUE(cell->RulerChecker());
        EXPECT_TRUE(cell->Checked);
    }
}

// The cascade check reads a straight line off the board's masks: what it queues, in which order,
// the combos it counts, the specials it makes and sets off and the cells it marks checked are what
// each lined cell's own line check gives, whichever member the check reaches first and whatever
// else is on the board.
TEST_F(SimBoardTest, ACascadeCheckQueuesStraightLinesAsEachCellsLineCheckDoes) {
    ServerMatch3Calculate& calc = ServerMatch3Calculate::Instance();
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        // Cells with a level of 2 (blasts) before the check.
        std::vector<std::pair<int, int>> blasts;
    };
    const std::vector<Case> cases = {
        {"a row and a column", {"111abcd", "efghij2", "klmnop2", "qrstuv2", "wxyzABC"}, {}},
        {"two threes of one colour apart", {"111a111", "bcdefgh", "ijklmno", "pqrstuv", "wxyzABC"}, {}},
        {"a three beside a four", {"111abcd", "e2222fg", "hijklmn", "opqrstu", "vwxyzAB"}, {}},
        {"an L, which is no straight three", {"111abcd", "1efghij", "1klmnop", "qrstuvw", "xyzABCD"}, {}},
        {"a blast's area queues part of a three", {"a333bcd", "e1fghij", "k1lmnop", "q1rstuv", "wxyzABC"}, {{1, 1}}},
        {"a blast on a three", {"111abcd", "efghijk", "lmnopqr", "stuvwxy", "zABCDEF"}, {{1, 0}}},
        {"a row of five and a column of four", {"11111ab", "cdefgh2", "ijklmn2", "opqrst2", "uvwxyz2"}, {}},
    };
    const auto queued = [&] {
        std::vector<std::pair<int, int>> q;
        for (const ServerMatchItem* cell : calc.checkSaveArr) q.emplace_back(cell->OrderX, cell->OrderY);
        return q;
    };
    const auto checked = [&] {
        std::vector<std::pair<int, int>> c;
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 5; ++y)
                if (at(x, y)->Checked) c.emplace_back(x, y);
        return c;
    };
    for (const Case& c : cases) {
        // The whole board in both orders, and each single cell: the check reaches every member first.
        std::vector<std::vector<std::pair<int, int>>> orders(2);
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 5; ++y) {
                orders[0].emplace_back(x, y);
                orders[1].emplace(orders[1].begin(), x, y);
                orders.push_back({{x, y}});
            }
        for (const auto& order : orders) {
            SCOPED_TRACE(std::string(c.name) + " from " + std::to_string(order.front().first) + "," +
                         std::to_string(order.front().second) + (order.size() > 1 ? " on" : ""));
            const auto run = [&](bool whole) {
                calc.ResetRun();
                ServerMatch3Manager::ReleaseBoard();
                Board(c.rows);
                for (const auto& [x, y] : c.blasts) at(x, y)->Level = 2;
                ServerMatchItem::List cells;
                for (const auto& [x, y] : order) cells.push_back(at(x, y));
                const int combos = ServerMatch3Model::ComboNum;
                bool found = false;
                if (whole) {
                    found = calc.CheckComboRuler(cells);
                } else {
                    // Each lined cell's own line check, last first.
                    for (auto it = cells.rbegin(); it != cells.rend(); ++it)
                        if (model().Lined(**it) && (*it)->RulerChecker()) found = true;
                }
                std::vector<std::tuple<int, bool, int>> levels;
                for (int x = 0; x < 7; ++x)
                    for (int y = 0; y < 5; ++y) levels.emplace_back(at(x, y)->Level, at(x, y)->IsRealChange, at(x, y)->SpecilSoundId);
                return std::make_tuple(found, queued(), checked(), ServerMatch3Model::ComboNum - combos, calc.boomBoCiArr.size(),
                                       levels);
            };
            const auto expected = run(false);
            EXPECT_EQ(run(true), expected);
        }
    }
}

TEST_F(SimBoardTest, ABoardChangedAfterItsMoveWasFoundIsCheckedAgain) {
    // The resolution finds a move left (the 3s at the right); the driver's part of the step then
    // leaves a board without any, which the check after it must still reshuffle.
    struct PaintingDriver : FakeDriver {
        std::function<void()> afterResult;
        void match3Result(const ServerMatch3Result& r) override {
            FakeDriver::match3Result(r);
            if (afterResult) afterResult();
        }
    } painting;
    painting.positions = {1};
    ServerMatch3Manager::battleManager = &painting;
    Board({"112h33k", "lm1nop3", "rstuvwx", "yzABCDE", "FGHIJKL"});
    guide = true;  // no forced combo
    refills = {100, 100, 101, 101, 102, 102};
    painting.afterResult = [this] {
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x) at(x, y)->_Type(TypeOf(kNoMoves[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]));
    };
    ListenVoid({"ApplicationCMD_AUTO_BATTLE"});
    Swap(2, 1, 2, 0);
    ASSERT_EQ(painting.results.size(), 1u);
    NotificationManager::Instance().Update();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ApplicationCMD_AUTO_BATTLE"), 0) << "no next move on a dead board";
    std::vector<int> dead;
    for (const auto& row : kNoMoves)
        for (char c : row) dead.push_back(TypeOf(c));
    EXPECT_NE(Rows(), dead) << "the dead board is reshuffled";
}

TEST_F(SimBoardTest, ALineTheDriverMakesAmongTheClearedColumnsIsResolvedNext) {
    // The resolution's refilled columns hold no line; the driver's part of the step then paints one
    // into them, which the cascade check must still find.
    struct PaintingDriver : FakeDriver {
        std::function<void()> afterResult;
        void match3Result(const ServerMatch3Result& r) override {
            FakeDriver::match3Result(r);
            if (afterResult) std::exchange(afterResult, nullptr)();
        }
    } painting;
    painting.positions = {1};
    ServerMatch3Manager::battleManager = &painting;
    Board({"112h33k", "lm1nop3", "rstuvwx", "yzABCDE", "FGHIJKL"});
    guide = true;  // no forced combo
    refills = {100, 100, 101, 101, 102, 102, 103, 103, 104, 104, 105, 105};
    painting.afterResult = [] {
        for (int x = 0; x < 3; ++x) at(x, 4)->_Type(9);
    };
    Swap(2, 1, 2, 0);
    ASSERT_GE(painting.results.size(), 2u);
    EXPECT_FALSE(painting.results[0].iscombonext);
    std::vector<std::string> cleared = painting.results[1].cleared;
    std::sort(cleared.begin(), cleared.end());
    EXPECT_EQ(cleared, (std::vector<std::string>{"9@0,4", "9@1,4", "9@2,4"}));
}

TEST_F(SimBoardTest, DeadBoardReshuffleIsSeededAndKeepsTheJewels) {
    const auto reshuffle = [this] {
        RandomBattle::InitRandomSeed(11);
        Board(kNoMoves);
        const auto counts = typeCounts();
        const int before = RandomBattle::randomNum;
        EXPECT_TRUE(ServerMatch3Calculate::Instance().CheckDie2());
        EXPECT_GE(RandomBattle::randomNum - before, 17 + 18);
        EXPECT_EQ(typeCounts(), counts);
        return Rows();
    };
    const auto first = reshuffle();
    ServerMatch3Manager::ReleaseBoard();
    EXPECT_EQ(reshuffle(), first);
    EXPECT_NE(first, [] {
        std::vector<int> types;
        for (const auto& row : kNoMoves)
            for (char c : row) types.push_back(SimBoardTest::TypeOf(c));
        return types;
    }());
    // A board with a move left is not reshuffled.
    ServerMatch3Manager::ReleaseBoard();
    Board({"11a2bcd", "ef1ghij", "klmnopq", "rstuvwx", "yzABCDE"});
    EXPECT_FALSE(ServerMatch3Calculate::Instance().CheckDie2());
}

TEST(SimMatchRecords, MoveTeamKeepsTheRowsOfRecordingAndFightDataItsMoment) {
    ServerMoveTeam team;
    EXPECT_EQ(team.minY(), -1);
    EXPECT_EQ(team.maxY(), -1);
    ServerMatchItem cells[3];
    const int rows[3] = {2, 0, 4};
    for (int i = 0; i < 3; ++i) {
        cells[i].OrderY = rows[i];
        team.pushItem(&cells[i]);
    }
    EXPECT_EQ(team.minY(), 0);
    EXPECT_EQ(team.maxY(), 4);
    cells[1].OrderY = 3;
    EXPECT_EQ(team.minY(), 0);

    // A cleared map keeps its entries' room; the next resolution's columns start empty.
    ServerMoveTeamMap map;
    map[4].pushItem(&cells[0]);
    map[2].pushItem(&cells[1]);
    map.clear();
    EXPECT_EQ(map.size(), 0u);
    EXPECT_EQ(map.find(4), nullptr);
    ServerMoveTeam& reused = map[6];
    EXPECT_TRUE(reused.arrList.empty());
    EXPECT_EQ(reused.minY(), -1);
    reused.pushItem(&cells[2]);
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.begin()->first, 6);
    EXPECT_EQ(map.find(6)->maxY(), 4);

    ServerMatchItem cell;
    cell.OrderX = 5;
    cell.OrderY = 1;
    cell._type = 3;
    ServerMatchFightData data;
    data.updateData(cell);
    cell.OrderY = 4;
    cell._type = 2;
    EXPECT_EQ(data.gridPos(), (std::pair<float, float>{5.0f, 1.0f}));
    EXPECT_EQ(data.type(), 3);
}
