// The board's input machine over real cell views: presses, swipes and releases found through the
// main camera and the cells' colliders, and the tutorial's scripted colours.
#include <memory>

#include "BoardFixture.h"
#include "battle/flow/BattleType.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"

namespace {

// Drives the board's touch handling with a real camera and real cell views. A pointer position is
// projected from a cell's world place, then begin, update and release calls carry one press
// through, and the tests read the selection, the lock and the cells afterwards. Match3Manager,
// SysModel and Input hold static or shared state, so a test starts from its own board and the
// teardown puts that state back. Presses need the board unlocked, which is why a committed swap is
// followed by Settle before the next one.
class BoardInput : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        engine::SceneObject* eye = engine::SceneObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->transform().SetPosition({0.0f, -5.0f, -10.0f});
        camera = eye->AddComponent<engine::Camera>();
        // The board's own units are a hundredth of the world's, so a cell is 0.88 wide.
        container = engine::SceneObject::Create("cellCan");
        container->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    }

    void TearDown() override {
        // The board is ended while the container still exists, because the cell views are its
        // children; the base teardown comes last since it undoes what the base setup installed
        // first.
        Match3Manager::OnBattleEnd();
        engine::Object::DestroyImmediate(container);
        engine::Object::DestroyImmediate(&camera->gameObject());
        engine::Input::Reset();
        BoardTest::TearDown();
    }

    // The offset is added in world units before projection, so dx = 0.5 is a little over half a
    // cell of 0.88, whatever the screen size. Positive dy moves up, towards lower row numbers.
    engine::Vector3 ScreenOf(int x, int y, float dx = 0, float dy = 0) const {
        engine::Vector3 at = Match3Manager::CellWorldPosition(x, y);
        at.x += dx;
        at.y += dy;
        return camera->WorldToScreenPoint(at);
    }
    static void PointerAt(engine::Vector3 screen) { engine::Input::SetMousePosition({screen.x, screen.y}); }

    // Press on a cell, move by a world offset and let the frame follow, release where it ends.
    void Drag(int x, int y, float dx, float dy) {
        // With a zero offset the update sees no movement and the release counts as a tap; with a
        // long enough one the update already commits the swap and the release finds nothing left
        // to do.
        PointerAt(ScreenOf(x, y));
        Match3Manager::touchcBegin(container);
        PointerAt(ScreenOf(x, y, dx, dy));
        Match3Manager::OnUpdate();
        Match3Manager::touchEnd(container);
    }

    // Init fills the board with its own colours and makes the views; the digits then overwrite
    // every cell in place. Rows are indexed [y][x], so five strings of seven digits are needed,
    // and '9' is plain colour 9 here, not 99 as in Layout.
    void Build(const std::vector<std::string>& rows) {
        Match3Manager::Init(BattleType::STAGE_LEVEL, 10101, {}, container);
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 5; ++y) At(x, y)->initBit(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] - '0');
        built = Rows();
    }
    // The board as the last Build left it, not as it stands now, so a comparison with Rows() tells
    // whether play changed anything.
    std::vector<std::string> Build_rows() const { return built; }
    std::vector<std::string> built;

    engine::Camera* camera = nullptr;
    engine::SceneObject* container = nullptr;
};

// No line anywhere; (2, 2), a 2, swapped with its right neighbour lines up 4 4 4 in row 2.
const std::vector<std::string> kBoard{"1234512", "3451234", "4424451", "2345123", "4512345"};

TEST_F(BoardInput, InitPlacesOneNamedCellViewPerPlaceInDrawOrder) {
    Match3Manager::Init(BattleType::STAGE_LEVEL, 10101, {}, container);
    ASSERT_EQ(container->childCount(), 35);
    const engine::SceneObject* last = container->GetChild(34);
    EXPECT_EQ(last->name(), "MatchItem");
    // Views are created with y running fastest, so the child index is x * 5 + y: 6 * 5 + 4 = 34 is
    // the last cell.
    EXPECT_EQ(Match3Manager::JewelOf(last), At(6, 4)) << "column by column, row by row";
    const engine::Vector3 place = Match3Manager::CellPosition(6, 4);
    EXPECT_FLOAT_EQ(place.x, 6 * 88 - 315);
    EXPECT_FLOAT_EQ(place.y, -188 * 4 - 284 - 180);
    EXPECT_FLOAT_EQ(Match3Manager::CellPosition(3, 0).y, -284) << "the middle column sits highest";
    Match3Manager::Init(BattleType::STAGE_LEVEL, 10101, {}, container);
    // No frame runs between the two calls, so the old views must leave the container within Init
    // itself; otherwise the count would be 70.
    EXPECT_EQ(container->childCount(), 35) << "a new board replaces the old views";
}

TEST_F(BoardInput, ATapSelectsAndATapOnItsNeighbourSwaps) {
    Build(kBoard);
    Drag(2, 2, 0, 0);
    EXPECT_EQ(SysModel::Instance().lastSelItem, At(2, 2));
    EXPECT_FALSE(Match3Manager::dragThis);
    Drag(3, 2, 0, 0);
    EXPECT_TRUE(Match3Manager::isLocked) << "the board model committed the move";
    Settle();
    EXPECT_NE(Rows(), Build_rows()) << "the line of 4s was cleared";
}

TEST_F(BoardInput, ASwipeSwapsOnceAndARefusedOneSwapsBack) {
    Build(kBoard);
    // The finger moves right: start minus current points left, which is the right neighbour.
    PointerAt(ScreenOf(2, 2));
    Match3Manager::touchcBegin(container);
    // The 0.05 of upward drift is deliberate: the larger axis, 0.5 sideways, decides the
    // direction.
    PointerAt(ScreenOf(2, 2, 0.5f, 0.05f));
    Match3Manager::OnUpdate();
    EXPECT_EQ(Match3Manager::switchDirection.x, -1.0f);
    EXPECT_TRUE(Match3Manager::isLocked) << "committed at once, before the release";
    // The finger travels on after the swap; this second update must not start another one.
    PointerAt(ScreenOf(2, 2, 1.5f, 0));
    Match3Manager::OnUpdate();
    Match3Manager::touchEnd(container);
    EXPECT_EQ(Match3Manager::curSelected, nullptr) << "one press, one swap; the release does nothing";
    Settle();
    EXPECT_NE(Rows(), Build_rows());

    Build(kBoard);
    // Up onto (2, 1), a 5: no line, so the board swaps the pair back and opens again.
    Drag(2, 2, 0.05f, 0.5f);
    // The pair would read 4 4 5 4 4 in row 2 and 3 4 2 1 2 in row 1, so neither jewel finds a
    // line.
    Settle();
    EXPECT_EQ(Rows(), Build_rows());
    EXPECT_FALSE(Match3Manager::isLocked);
}

TEST_F(BoardInput, SwipesThatAreTooShortDiagonalOrOffTheBoardSwapNothing) {
    Build(kBoard);
    const std::vector<std::string> untouched = Rows();
    struct Case {
        const char* what;
        int x, y;
        float dx, dy;
    } cases[] = {
        {"0.1 world units is not yet a swipe", 2, 2, 0.1f, 0.0f},
        {"no neighbour to the right of the last column", 6, 2, 0.5f, 0.0f},
        {"no neighbour above the top row", 2, 0, 0.0f, 0.5f},
    };
    // The first case aims at the swap that would line up the 4s, so an unchanged board there can
    // only come from the short distance.
    for (const Case& c : cases) {
        PointerAt(ScreenOf(c.x, c.y));
        Match3Manager::touchcBegin(container);
        // Without this check a press that missed the cell would pass every later expectation for
        // the wrong reason.
        ASSERT_TRUE(Match3Manager::dragThis) << c.what;
        PointerAt(ScreenOf(c.x, c.y, c.dx, c.dy));
        Match3Manager::OnUpdate();
        EXPECT_EQ(Match3Manager::switchDirection.x == 0 && Match3Manager::switchDirection.y == 0, true) << c.what;
        Match3Manager::touchEnd(container);
        // A release without a swipe can act as a tap and leave a jewel selected; dropped here so
        // that the next case does not start with it.
        SysModel::Instance().resetSel();
        Settle();
        EXPECT_EQ(Rows(), untouched) << c.what;
    }
    // Through the camera equal axes are seldom exact; the rule itself is.
    Match3Manager::curSelected = At(2, 2);
    // Together with curSelected this is the state a press leaves behind, set by hand because the
    // direction rule is called directly.
    Match3Manager::dragThis = true;
    Match3Manager::SwitchDirection({0.3f, -0.3f, 0.0f});
    EXPECT_FALSE(Match3Manager::dragThis) << "a diagonal is dropped";
    EXPECT_EQ(Match3Manager::curSelected, nullptr);
    Settle();
    EXPECT_EQ(Rows(), untouched);
}

TEST_F(BoardInput, APressIsIgnoredWhileLockedMovingInAutoPlayOrTimedOut) {
    Build(kBoard);
    // The release is played too, since a refused press must not turn into a selection when the
    // finger lifts. Each flag is raised alone and lowered again, so each refusal has one cause.
    const auto pressFails = [this](const char* what) {
        PointerAt(ScreenOf(2, 2));
        Match3Manager::touchcBegin(container);
        EXPECT_FALSE(Match3Manager::dragThis) << what;
        Match3Manager::touchEnd(container);
        EXPECT_EQ(SysModel::Instance().lastSelItem, nullptr) << what;
    };
    Match3Manager::isLocked = true;
    pressFails("locked");
    Match3Manager::isLocked = false;
    Match3Manager::isAutoBattle = true;
    pressFails("auto play");
    Match3Manager::isAutoBattle = false;
    BattleManager::Instance().BattleTimeOut = true;
    pressFails("timed out");
    BattleManager::Instance().BattleTimeOut = false;
    PointerAt(camera->WorldToScreenPoint({50.0f, 50.0f, 0.0f}));
    Match3Manager::touchcBegin(container);
    EXPECT_FALSE(Match3Manager::dragThis) << "a press beside the board";
}

TEST_F(BoardInput, TheGuideLetsOnlyItsScriptedCellsMove) {
    Build(kBoard);
    Install(BoardHooks::IsMatchOperate, [] { return true; });
    // The hook's answer reads backwards from its name: true blocks a cell, false lets it move.
    // Only (2, 2) and (2, 3) return false, so (4, 4) is refused and (2, 2) can be pressed.
    Install(BoardHooks::IsCanMove, [](int x, int y) { return !((x == 2 && y == 2) || (x == 2 && y == 3)); });
    PointerAt(ScreenOf(4, 4));
    Match3Manager::touchcBegin(container);
    EXPECT_FALSE(Match3Manager::dragThis) << "a cell outside the guided swap";
    EXPECT_EQ(Match3Manager::curSelected, nullptr);
    PointerAt(ScreenOf(2, 2));
    Match3Manager::touchcBegin(container);
    EXPECT_TRUE(Match3Manager::dragThis);
    PointerAt(ScreenOf(2, 2, 0.5f, 0));
    Match3Manager::OnUpdate();
    // No release is sent in this test, as a tap could select the cell and hide whether the drag
    // did.
    EXPECT_EQ(SysModel::Instance().lastSelItem, nullptr) << "toward (1, 2), which the guide blocks: no swap";
}

TEST_F(BoardInput, TheTutorialBoardAndItsRefillsComeFromTheScriptedRows) {
    Install(BattleHooks::IsLocalGuideBattle, [] { return true; });
    log.Clear();
    Match3Manager::Init(BattleType::STAGE_LEVEL, 101, {}, container);
    // Level 101 scripts column 0 with row 1 (2 3 0 5 1 ...) and column 1 with row 2 (3 4 0 1 2 ...);
    // a 0 is a seeded draw.
    EXPECT_EQ(At(0, 0)->_Type(), 2);
    // Row 2 of both columns is left out of the checks: its script entry is 0, so the colour is
    // drawn.
    EXPECT_EQ(At(0, 1)->_Type(), 3);
    EXPECT_EQ(At(0, 3)->_Type(), 5);
    EXPECT_EQ(At(0, 4)->_Type(), 1);
    EXPECT_EQ(At(1, 0)->_Type(), 3);
    EXPECT_EQ(At(1, 4)->_Type(), 2);
    EXPECT_EQ(Match3Manager::CurElementUseDic[0], 6);
    // The refills of column 0 read lines 6 on: 2, 3, 4, 5, 1 ...
    const std::vector<int> expected{2, 3, 4, 5, 1};
    // The place passed in is the same each time, so the changing colours come from the column's
    // counter, which moves on by one per scripted refill.
    for (int want : expected) EXPECT_EQ(Match3Manager::GetRoundType(0, BattleRandomType::MOVE_TO_LAST, {0, 4}), want);
    // Jumps past the script's end instead of reading the remaining lines; a drawn refill then
    // leaves the counter where it is.
    Match3Manager::CurElementUseDic[0] = 30;
    const int drawn = Match3Manager::GetRoundType(0, BattleRandomType::MOVE_TO_LAST, {0, 4});
    EXPECT_GE(drawn, 1);
    EXPECT_LE(drawn, 5);
    EXPECT_EQ(Match3Manager::CurElementUseDic[0], 30) << "past line 29 every refill is drawn";
    EXPECT_EQ(Match3Manager::GetRoundType(9, BattleRandomType::MOVE_TO_LAST, {9, 4}) > 0, true)
        << "a column without a row is drawn";
}

}  // namespace
