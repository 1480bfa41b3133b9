// The building windows on their packaged templates: the ring menu's layouts and closing, the
// construction list's order and rows, the upgrade panel's next row and gains, the info panel's
// value rows, and each drawn offscreen.
#include "HomeFixture.h"

#include <cstdlib>

#include "config/tables/ConfGameResource.h"
#include "features/home/models/BuildQueueModel.h"
#include "features/home/models/HomeWindowParams.h"
#include "features/home/scene/HomeBuildingCheck.h"
#include "features/home/windows/HomeWindowParts.h"
#include "features/home/windows/Window_BuildQueueNotEnoughScript.h"
#include "features/home/windows/Window_BuildingInfoScript.h"
#include "features/home/windows/Window_BuildingRelocate.h"
#include "features/home/windows/Window_BuildingOperate.h"
#include "features/home/windows/Window_BuildingUpGradeScript.h"
#include "features/home/windows/Window_ConstrustListScript.h"
#include "foundation/GameObjectUtil.h"
#include "foundation/GlobalConstants.h"
#include "foundation/NumHelper.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/ScrollViewLoop.h"

namespace {

using S = eBuildSelect;

// Tests push building records, open a window by id with its parameter in std::any, run a frame and
// then read the object tree, the recorded requests and events, or pixels of an offscreen picture.
// The constructor must run its registrations before a test opens one of these ids, as the
// fixture's recording windows would answer otherwise.
class BuildingWindows : public HomeTest {
protected:
    BuildingWindows() {
        // The real windows in place of the fixture's recording ones.
        for (int id : {1501, 1502, 1503, 1505}) UITwoManager::UnRegistWindow(id);
        UITwoManager::RegistWindow<Window_BuildingOperate>(1501, "Window_BuildingOperate", "Window_Building/Window_BuildingOperate", false,
                                                           false, AlignType::Center, false, 2);
        UITwoManager::RegistWindow<Window_ConstrustListScript>(1502, "Window_ConstrustListScript", "Window_Building/Window_ConstrustList",
                                                               false, false, AlignType::Center, false, 1);
        UITwoManager::RegistWindow<Window_BuildingUpGradeScript>(1503, "Window_BuildingUpGradeScript",
                                                                 "Window_Building/Window_BuildingUpGrade", true, true, AlignType::Center, false, 2);
        UITwoManager::RegistWindow<Window_BuildingInfoScript>(1505, "Window_BuildingInfoScript", "Window_Building/Window_BuildingInfo", true,
                                                              true, AlignType::Center, false, 2);
        Push(Building(1001, 1, 1003));  // a stronghold at level 3
        msg::SCBuildingQueue queue;
        *queue.add_workers() = Worker(1, 0, 0, 0);
        Deliver(queue);
    }

    // Gives null when the window under the id is of another class, so W has to match the class
    // registered for that id.
    template <class W>
    static W* Win(int id) { return dynamic_cast<W*>(UITwoManager::GetWindow(id)); }
    // Kept out of the constructor, so 1606 is the real prompt only in the tests that call this
    // before opening it.
    static void RegistNoFreeBuilderPrompt() {
        UITwoManager::UnRegistWindow(1606);
        UITwoManager::RegistWindow<Window_BuildQueueNotEnoughScript>(1606, "Window_BuildQueueNotEnoughScript",
                                                                     "Window_Building/Window_BuildQueueNotEnough", true, false,
                                                                     AlignType::Center, false, 2);
    }
    // An empty path means the window's root and an unknown path gives null. The window itself must
    // exist, since its root is read without a check.
    static engine::SceneObject* Child(int id, const std::string& path) {
        engine::SceneObject* root = UITwoManager::GetWindow(id)->ViewRoot();
        if (path.empty()) return root;
        engine::Transform* t = root->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    static std::string TextOf(engine::SceneObject* root, const std::string& path) {
        engine::Transform* t = root ? root->transform().Find(path) : nullptr;
        auto* text = t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<none " + path + ">";
    }
    // Reads the object's own active flag and not its parents'. An absent object counts as hidden,
    // so a check for hidden also holds when the path does not exist.
    static bool ShownIn(engine::SceneObject* root, const std::string& path) {
        engine::Transform* t = root ? root->transform().Find(path) : nullptr;
        return t && t->gameObject().activeSelf();
    }
    static std::string Lang(std::string_view key) { return LanguageManager::Instance().GetLanguageText(key); }
    template <class T>
    static T* Part(engine::SceneObject* root, const std::string& path) {
        engine::Transform* t = root ? root->transform().Find(path) : nullptr;
        return t ? t->gameObject().GetComponent<T>() : nullptr;
    }
    // A press as the player makes it: past the button's interval first.
    void Press(GameButton* b) {
        // A failed ASSERT leaves only this helper, not the test that called it; the checks after
        // the press still run.
        ASSERT_NE(b, nullptr);
        // Time moves just past the button's click interval, so a press soon after another is not
        // taken for a repeat. The loads are completed afterwards so that a window opened by the
        // click is there when the caller looks.
        Frame(b->ClickIntervalTime + 0.05);
        b->ExecuteClickEvent();
        CompleteLoads();
    }
    // Counts the BuiltTower events recorded so far, so a test compares totals and not the change
    // since its last click.
    int Purchases() const {
        int n = 0;
        for (const auto& e : Events()) n += e == "BuiltTower" ? 1 : 0;
        return n;
    }
    // The construction row of a building class.
    static engine::SceneObject* RowOf(engine::Transform* content, int buildingClass) {
        // Inactive rows are skipped because the list keeps rows it no longer needs and only hides
        // them; a hidden one may still carry the class of an earlier list. Null means that no
        // visible row has the class.
        for (int i = 0; i < content->childCount(); ++i) {
            engine::SceneObject& row = content->GetChild(i)->gameObject();
            auto* item = row.GetComponent<ConstrustListItemScript>();
            if (row.activeSelf() && item && item->confBuilding() && item->confBuilding()->buildingClass == buildingClass) return &row;
        }
        return nullptr;
    }
    void OpenRing(std::vector<S> list, std::shared_ptr<HomeBuildingData> record) {
        Window_BuildingOperateParam param;
        param.selectList = std::move(list);
        param.clickAction = [this](S s) { clicked.push_back(s); };
        // A close without a record is noted as -1, which keeps it apart from the ids the tests
        // use.
        param.closeAction = [this](std::shared_ptr<HomeBuildingData> r) { closedWith.push_back(r ? r->buildingId : -1); };
        param.buildingData = std::move(record);
        Open(1501, std::any(std::move(param)));
        Frame();
    }
    std::vector<S> clicked;
    std::vector<int> closedWith;
};

TEST_F(BuildingWindows, TheRingLaysOutOneToFourButtonsHighestFirst) {
    Push(Building(1002, 3, 6001));
    const auto farm = home.GetBuildingByBId(3);
    struct Case {
        std::vector<S> given, shown;
        std::vector<float> xs;
    };
    // Buttons stand 180 apart around the centre, so button i of n is at -90 × (n - 1) + 180 × i:
    // with four, -270, -90, 90 and 270. Five is more than the layouts cover, and the last case
    // expects no button at all.
    const Case cases[] = {
        {{S::Info}, {S::Info}, {0}},
        {{S::Info, S::Upgrade}, {S::Upgrade, S::Info}, {-90, 90}},
        {{S::Info, S::Collect, S::Upgrade}, {S::Collect, S::Upgrade, S::Info}, {-180, 0, 180}},
        {{S::Upgrade, S::Talent, S::Info, S::TalentBreakUp}, {S::Talent, S::TalentBreakUp, S::Upgrade, S::Info}, {-270, -90, 90, 270}},
        {{S::Info, S::Upgrade, S::Collect, S::Forge, S::Train}, {}, {}},
    };
    for (const Case& c : cases) {
        OpenRing(c.given, farm);
        auto* ring = Win<Window_BuildingOperate>(1501);
        ASSERT_NE(ring, nullptr);
        // The five-button case has no expected order, so only its lack of visible buttons is
        // checked.
        if (!c.shown.empty()) {
            EXPECT_EQ(ring->SelectList(), c.shown) << "the list is left sorted";
        }
        // The kinds are walked in display order, which makes the result comparable with c.shown. A
        // kind put at the wrong place in this list would fail cases whose layout is right. In the
        // third case Collect, Upgrade and Info are found in that order.
        std::vector<S> on;
        for (S kind : {S::Talent, S::TalentBreakUp, S::Troops, S::Watchtower, S::Forge, S::Train, S::Collect, S::FunctionSpeedUp,
                       S::BuildingSpeedUp, S::Upgrade, S::Info})
            if (ring->Button(kind)->activeSelf()) on.push_back(kind);
        EXPECT_EQ(on, c.shown) << c.given.size() << " buttons";
        for (std::size_t i = 0; i < c.shown.size() && i < c.xs.size(); ++i) {
            const engine::Vector3 at = ring->Button(c.shown[i])->transform().localPosition();
            EXPECT_EQ(at.x, c.xs[i]);
            EXPECT_EQ(at.y, -160.0f);
        }
    }
    // The last case showed no buttons, yet the building's name and level must still be filled in.
    EXPECT_EQ(TextOf(Child(1501, ""), "Container/NameBg/BuildingName"), Lang("building_name_006") + "\nLv1");
    EXPECT_TRUE(closedWith.empty()) << "reopening the ring is no close";

    // The pressed button is reported; the close reports the building once.
    auto* ring = Win<Window_BuildingOperate>(1501);
    // The handler is called directly, because the five-button case has just left the buttons
    // hidden.
    ring->OnClickBtn(ring->Button(S::Info));
    EXPECT_EQ(clicked, (std::vector<S>{S::Info}));
    UITwoManager::HideWindow(1501);
    EXPECT_EQ(closedWith, std::vector<int>{3});
}

TEST_F(BuildingWindows, TheRingsButtonsTakeTheirBuildingsIconsAndAreDrawn) {
    Push(Building(1002, 3, 6001));
    OpenRing({S::Info, S::Collect, S::Upgrade}, home.GetBuildingByBId(3));
    auto* ring = Win<Window_BuildingOperate>(1501);
    const auto picture = Draw();
    // Upgrade (green) stands in the middle, Collect (teal) on the left: a misplaced or unsorted row
    // shows other colours there.
    EXPECT_TRUE(Near(picture->At(*ring->Button(S::Upgrade), {0, 60}), 77, 158, 77)) << "upgrade";
    EXPECT_TRUE(Near(picture->At(*ring->Button(S::Info), {0, 60}), 64, 115, 204)) << "info";
    EXPECT_FALSE(Near(picture->At(*ring->Button(S::Troops), {0, 60}), 140, 89, 89)) << "hidden troops button";
}

TEST_F(BuildingWindows, TheConstructionListPutsBuildableClassesFirst) {
    // Level 3 allows three farms; the top level four.
    for (int i = 0; i < 3; ++i) Push(Building(1002 + i, 20 + i, 6000));
    // Reduces the rows to their class numbers, so one comparison checks both which classes are
    // listed and their order.
    auto names = [](const std::vector<ConfBuilding::RowPtr>& rows) {
        std::vector<int> classes;
        for (const auto& r : rows) classes.push_back(r->buildingClass);
        return classes;
    };
    // Three farms meet the present cap but not the final one, so class 6 stays listed and drops
    // behind class 7, which can still be built.
    EXPECT_EQ(names(Window_ConstrustListScript::ListedClasses(eBuildingGrid::Resource)), (std::vector<int>{7, 6}));
    // The fourth farm reaches the final cap, and the class then leaves the list altogether instead
    // of standing last.
    Push(Building(1010, 30, 6000));
    EXPECT_EQ(names(Window_ConstrustListScript::ListedClasses(eBuildingGrid::Resource)), (std::vector<int>{7})) << "the farm's final cap";

    // Four classes of the other grids make four rows; a later list of one hides the rest.
    Open(1502, std::any(Window_ConstrustListScriptParam{eBuildingGrid::Other, 1015}));
    Frame();
    auto* list = Win<Window_ConstrustListScript>(1502)->list();
    ASSERT_NE(list, nullptr);
    // This pointer is used again after the later openings, so it relies on the window keeping its
    // content object when it is opened with another grid.
    engine::Transform* content = list->content();
    EXPECT_EQ(content->childCount(), 4);
    // The watchtower's picture is drawn large, so its row shrinks it where the others grow theirs.
    auto iconScale = [](engine::SceneObject* row) { return row->transform().Find("IconBg/Image_BuildIcon")->localScale().x; };
    for (int i = 0; i < content->childCount(); ++i) EXPECT_FLOAT_EQ(iconScale(&content->GetChild(i)->gameObject()), 1.6f) << i;
    // The same rows are filled again for another grid, so the icon scale has to be set anew on
    // each filling: a row left at 1.6 from the list before would fail the next check.
    Open(1502, std::any(Window_ConstrustListScriptParam{eBuildingGrid::Watchtower, 1015}));
    Frame();
    ASSERT_TRUE(RowOf(content, 9));
    EXPECT_FLOAT_EQ(iconScale(RowOf(content, 9)), 0.5f);
    Open(1502, std::any(Window_ConstrustListScriptParam{eBuildingGrid::Resource, 1015}));
    Frame();
    EXPECT_EQ(content->childCount(), 4);
    // The child count stays at 4 because spare rows are hidden and not destroyed, so the visible
    // ones have to be counted apart. One remains, since the farm class has reached its final cap.
    int shown = 0;
    for (int i = 0; i < content->childCount(); ++i) shown += content->GetChild(i)->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
}

TEST_F(BuildingWindows, AConstructionRowShowsItsCostLockAndBuys) {
    for (int i = 0; i < 3; ++i) Push(Building(1002 + i, 20 + i, 6000));  // farms at the current cap
    const auto mine = ConfBuilding::Get(7000);
    const auto& resource = ConfGameResource::Get(mine->upgradeResource);
    ASSERT_NE(resource, nullptr);
    // Both stores are set one below the price, so the test holds whichever of them the mine's cost
    // is taken from.
    PlayerModel::Instance().Food = PlayerModel::Instance().Mineral = mine->upgradeCost - 1;
    Open(1502, std::any(Window_ConstrustListScriptParam{eBuildingGrid::Resource, 1015}));
    Frame();
    engine::Transform* content = Win<Window_ConstrustListScript>(1502)->list()->content();
    ASSERT_EQ(content->childCount(), 2);
    engine::SceneObject* mineRow = RowOf(content, 7);
    engine::SceneObject* farmRow = RowOf(content, 6);
    ASSERT_TRUE(mineRow && farmRow);
    EXPECT_EQ(TextOf(mineRow, "Text_UpgradeTime"), std::to_string(mine->upgradeTime) + "s");
    EXPECT_EQ(TextOf(mineRow, "Rect_BuildTok/Text_TokNum"), std::to_string(mine->upgradeCost));
    // The text is looked up on each call, so the same lambda reads the colour again after the
    // second opening. It goes through mineRow, which must still be the mine's row by then.
    auto colour = [&] { return mineRow->transform().Find("Rect_BuildTok/Text_TokNum")->gameObject().GetComponent<engine::Text>()->color(); };
    EXPECT_EQ(colour(), UIColor::red1);
    EXPECT_FALSE(ShownIn(mineRow, "Image_Lock"));
    // A class at its cap trades the cost box for the lock and a line of text; a buildable class
    // shows the box even when the player can't pay.
    EXPECT_TRUE(ShownIn(farmRow, "Image_Lock"));
    EXPECT_FALSE(ShownIn(farmRow, "Rect_BuildTok"));
    EXPECT_EQ(TextOf(farmRow, "Text_Info"), Lang("UI_Window_Construst_02"));

    // A top-up prompt sends nothing, so no purchase is counted.
    mineRow->GetComponent<ConstrustListItemScript>()->onhandleClick();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(Purchases(), 0);
    PlayerModel::Instance().Food = PlayerModel::Instance().Mineral = mine->upgradeCost;
    Open(1502, std::any(Window_ConstrustListScriptParam{eBuildingGrid::Resource, 1015}));
    Frame();
    EXPECT_EQ(colour(), UIColor::green1) << "exactly the cost";
    mineRow->GetComponent<ConstrustListItemScript>()->onhandleClick();
    // The whole list is compared without clearing it first, which works because the refused click
    // before left it empty. The id 1015 is the one handed over in the window's parameter.
    EXPECT_EQ(sent, std::vector<std::string>{"msg.CSBuyBuilding wait confId: 7000 id: 1015"});
    EXPECT_EQ(Purchases(), 1);
}

// A store past 2^31 is enough for any cost: read through its low 32 bits, 3,000,000,000 would be a
// debt and 2^32 + 100 a hundred, and each home cost would turn red, hide its arrow or offer gems.
TEST_F(BuildingWindows, AStorePast32BitsPaysEveryHomeCost) {
    for (int i = 0; i < 3; ++i) Push(Building(1002 + i, 20 + i, 6000));  // farms at the current cap
    // This fourth farm is the building whose upgrade is priced below. It also takes the farm class
    // to its final cap, which leaves the mine as the row to buy.
    Push(Building(1005, 3, 6000));
    // Both amounts are needed: an unsigned 32-bit read would keep 3,000,000,000 whole, but would
    // still turn 2^32 + 100 into 100.
    for (const std::int64_t held : {3'000'000'000LL, (1LL << 32) + 100}) {
        PlayerModel::Instance().Food = PlayerModel::Instance().Mineral = held;
        // The request list is compared as a whole in each round, so the purchase of the round
        // before has to go first.
        sent.clear();
        Open(1502, std::any(Window_ConstrustListScriptParam{eBuildingGrid::Resource, 1015}));
        Frame();
        engine::SceneObject* mineRow = RowOf(Win<Window_ConstrustListScript>(1502)->list()->content(), 7);
        ASSERT_NE(mineRow, nullptr);
        EXPECT_EQ(Part<engine::Text>(mineRow, "Rect_BuildTok/Text_TokNum")->color(), UIColor::green1) << held;
        mineRow->GetComponent<ConstrustListItemScript>()->onhandleClick();
        EXPECT_EQ(sent, std::vector<std::string>{"msg.CSBuyBuilding wait confId: 7000 id: 1015"}) << held;

        const auto farm = home.GetBuildingByBId(3);
        EXPECT_TRUE(HomeBuildingCheck::ShowsUpgradeArrow(*farm)) << held;
        Open(1503, std::any(Window_BuildingUpGradeScriptParam{eBuildingType::Farm, farm->config, 3}));
        Frame();
        EXPECT_EQ(Part<engine::Text>(Child(1503, ""), "Image_Bg/GameButton_UpGrade/Text_NeedTokNum")->color(), home_windows::kGreen)
            << held;
        // Closed before the next amount is set, so the next round's colour comes from a new
        // opening.
        UITwoManager::HideWindow(1503);
    }
}

TEST_F(BuildingWindows, TheUpgradeLeadsToTheNextRowOrStaysOnTheLast) {
    // Builds a class 6 row in which only the number, level and successor vary, so the level limit
    // can be tried without depending on the table.
    auto row = [](int sn, int level, int next) {
        return std::make_shared<ConfBuilding>(sn, "", 6, level, "", "", next, 1, 1, 10, 60, 1, 0, 100, 0, 0, 2, 1000, 0, 0);
    };
    EXPECT_EQ(Window_BuildingUpGradeScript::NextRow(ConfBuilding::Get(6000))->sn, 6001);
    EXPECT_EQ(Window_BuildingUpGradeScript::NextRow(ConfBuilding::Get(6003))->sn, 6003) << "no next row: the current one";
    // The limit lies between these two rows: level 19 still follows its successor to 6001, while
    // level 20 stays on itself although it names the same successor.
    EXPECT_EQ(Window_BuildingUpGradeScript::NextRow(row(1, 19, 6001))->sn, 6001);
    EXPECT_EQ(Window_BuildingUpGradeScript::NextRow(row(1, 20, 6001))->sn, 1) << "from level 20 on";
    // The gain is the next value minus the current one and keeps its plus sign at zero. For 1000
    // and 3500 it is 2500, written in the game's number format.
    EXPECT_EQ(Window_BuildingUpGradeScript::Gain(1000, 1000), "+0");
    EXPECT_EQ(Window_BuildingUpGradeScript::Gain(1000, 3500), "+" + NumHelper::ToNumberString(2500));

    Push(Building(1002, 3, 6000));
    const auto farm = home.GetBuildingByBId(3);
    Open(1503, std::any(Window_BuildingUpGradeScriptParam{eBuildingType::Farm, farm->config, 3}));
    Frame();
    // The root is kept for the stronghold's opening further down, which shows in the same window
    // object.
    engine::SceneObject* root = Child(1503, "");
    EXPECT_TRUE(ShownIn(root, "Image_Bg/Image_Bg1/Rect_TokOutPut"));
    EXPECT_FALSE(ShownIn(root, "Image_Bg/Image_Bg1/Rect_Other"));
    const auto next = ConfBuilding::Get(6001);
    EXPECT_EQ(TextOf(root, "Image_Bg/Image_Bg1/Rect_TokOutPut/Rect_OutPut/Text_AddOutPut"),
              Window_BuildingUpGradeScript::Gain(farm->config->resource1PerHour, next->resource1PerHour));
    EXPECT_EQ(TextOf(root, "Image_Bg/Rect_Top/Text_Title"), LanguageManager::Instance().GetLanguageText("UI_Window_BuildingUpGrade_01", 1));
    EXPECT_TRUE(Win<Window_BuildingUpGradeScript>(1503)->mainCityLevelEnough);

    Press(Part<GameButton>(root, "Image_Bg/GameButton_UpGrade"));
    // The request names the building by its id, 3, and not by the configuration row handed to the
    // window.
    EXPECT_EQ(sent, std::vector<std::string>{"msg.CSUpgradeBuilding wait buildingId: 3"});

    // The stronghold has no requirement row but its own requirement still decides.
    Open(1503, std::any(Window_BuildingUpGradeScriptParam{eBuildingType::Stronghold, ConfBuilding::Get(1002), 1}));
    Frame();
    EXPECT_FALSE(ShownIn(root, "Image_Bg/Rect_NeedMainCity"));
    EXPECT_TRUE(ShownIn(root, "Image_Bg/Image_Bg1/Rect_Other"));
}

TEST_F(BuildingWindows, TheInfoPanelShowsTheValuesOfItsType) {
    Push(Building(1002, 3, 6001));
    const auto farm = home.GetBuildingByBId(3);
    // Opening twice without closing shows whether the rows are rebuilt or piled up: two rows must
    // remain, where rows added to the old ones would make four.
    for (int opening = 0; opening < 2; ++opening) {
        Open(1505, std::any(Window_BuildingInfoScriptParam{eBuildingType::Farm, farm->config, 3}));
        Frame();
    }
    engine::SceneObject* holder = Child(1505, "Image_Bg/Image_Bg1/Rect_TokOutPut");
    ASSERT_TRUE(holder->activeSelf());
    ASSERT_EQ(holder->transform().childCount(), 2) << "the rows of the first opening went";
    engine::SceneObject* storage = &holder->transform().GetChild(0)->gameObject();
    engine::SceneObject* rate = &holder->transform().GetChild(1)->gameObject();
    // The surface alternates by row: the first goes without and the second has it.
    EXPECT_FALSE(ShownIn(storage, "Image_Surface"));
    EXPECT_TRUE(ShownIn(rate, "Image_Surface"));
    EXPECT_EQ(TextOf(storage, "Text_Num"), NumHelper::ToNumberString(farm->config->maxStoredResource1));
    EXPECT_EQ(TextOf(rate, "Text_Num"), NumHelper::ToNumberString(farm->config->resource1PerHour));
    EXPECT_EQ(TextOf(Child(1505, ""), "Image_Bg/GameButton_OK/Text"), Lang("building_remove_btn_001"));

    // A farm moves: the main button starts the relocation.
    std::vector<int> relocating;
    NotificationManager::Instance().Add("ApplicationCMD_START_RELOCATE", MsgCallback([&](const std::any& v) {
        // The pointer form of any_cast gives null for another payload type, so an unexpected
        // payload leaves the list empty and fails the check instead of throwing.
        if (const auto* r = std::any_cast<std::shared_ptr<HomeBuildingData>>(&v)) relocating.push_back((*r)->buildingId);
    }));
    Press(Part<GameButton>(Child(1505, ""), "Image_Bg/GameButton_OK"));
    // Notifications wait in a queue, so the listener has not run until they are delivered here.
    DeliverNotifications();
    EXPECT_EQ(relocating, std::vector<int>{3});

    // The stronghold's button only closes.
    Open(1505, std::any(Window_BuildingInfoScriptParam{eBuildingType::Stronghold, ConfBuilding::Get(1002), 1}));
    Frame();
    EXPECT_TRUE(ShownIn(Child(1505, ""), "Image_Bg/Image_Bg1/Rect_Other"));
    Press(Part<GameButton>(Child(1505, ""), "Image_Bg/GameButton_OK"));
    CompleteLoads();
    EXPECT_FALSE(UITwoManager::IsOpen(1505));
}

// The relocation window slides the main interface out while it shows, and leaves the same way
// whether cancelled, backed out of or ended by the server's swap; only its close ends relocation.
TEST_F(BuildingWindows, TheRelocationWindowSlidesOutThenEndsTheRelocation) {
    // The constructor does not cover 1504, so the real relocation window is put in place for this
    // test alone.
    UITwoManager::UnRegistWindow(1504);
    UITwoManager::RegistWindow<Window_BuildingRelocate>(1504, "Window_BuildingRelocate", "Window_Building/Window_BuildingRelocate",
                                                        false, false, AlignType::Center, false, 1);
    Listen({"ApplicationCMD_RelocateBuilding_SetMainUI", "ApplicationCMD_CANCLE_RELOCATE"});
    // Counts over everything heard since the last clear: one for the slide out at opening, and two
    // once the interface has been called back.
    auto slides = [&] { return std::count(heard.begin(), heard.end(), "ApplicationCMD_RelocateBuilding_SetMainUI"); };
    // Each entry triggers one way out, and the loop holds all of them to the same sequence. The
    // last imitates the server's answer by raising its notification, without touching the window.
    const std::vector<std::function<void(Window_BuildingRelocate&)>> leaves = {
        [&](Window_BuildingRelocate&) { Press(Part<GameButton>(Child(1504, ""), "Rect_Bottom/Bg/Button_Cancel")); },
        [](Window_BuildingRelocate& w) { w.OnBack(); },
        [&](Window_BuildingRelocate&) {
            NotificationManager::Instance().Notify("ApplicationCMD_RELOCATE_SUCESS", std::any());
            DeliverNotifications();
        },
    };
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        // The counts below are per round, so what the previous way out raised must not be carried
        // over.
        heard.clear();
        Open(1504);
        Frame();
        auto* window = Win<Window_BuildingRelocate>(1504);
        ASSERT_TRUE(window && window->topTween() && window->bottomTween());
        DeliverNotifications();
        // Comparing the whole list also shows that opening alone raises no end of relocation.
        EXPECT_EQ(heard, std::vector<std::string>{"ApplicationCMD_RelocateBuilding_SetMainUI"}) << "opening slides it out";
        leaves[i](*window);
        // What a listener raises waits for a later pass.
        for (int pass = 0; pass < 2; ++pass) DeliverNotifications();
        EXPECT_EQ(slides(), 2) << "leaving slides it back, way " << i;
        EXPECT_TRUE(UITwoManager::IsOpen(1504)) << "the window waits for its title to slide away, way " << i;
        // Twenty steps of 0.05 make one second, enough for the title's slide to finish and the
        // window to close itself. Small steps let the tween advance as it would in play.
        for (int f = 0; f < 20; ++f) Frame(0.05);
        DeliverNotifications();
        EXPECT_FALSE(UITwoManager::IsOpen(1504)) << "way " << i;
        // Exactly one is expected for each way out, the server's swap included, so a second signal
        // from the closing window would fail here.
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "ApplicationCMD_CANCLE_RELOCATE"), 1) << "way " << i;
    }
}

}  // namespace

namespace {

// The byte colour of an element's own image, to find it drawn.
engine::Color32 Painted(engine::SceneObject* o) {
    // A null object or one without an Image falls back to a default colour, so callers should pass
    // an element that has its own image.
    auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
    const engine::Color c = image ? image->color() : engine::Color{};
    // Uses the render target's own conversion, so the expected byte is rounded the same way as the
    // drawn one.
    auto b = [](float v) { return static_cast<int>(engine::RenderTarget::ColorByte(v)); };
    return {static_cast<std::uint8_t>(b(c.r)), static_cast<std::uint8_t>(b(c.g)), static_cast<std::uint8_t>(b(c.b)), 255};
}
// Each channel may differ by up to 12, the limit included: 64 matches 76 but not 77. Alpha is not
// compared.
bool Same(engine::Color32 a, engine::Color32 b) { return std::abs(a.r - b.r) <= 12 && std::abs(a.g - b.g) <= 12 && std::abs(a.b - b.b) <= 12; }

}  // namespace

namespace {

// A window's body hides what lies behind it: over a white page the upgrade panel shows its own
// colour, not a trace of the page through it.
TEST_F(BuildingWindows, TheUpgradePanelHidesWhatLiesBehindIt) {
    Push(Building(1010, 30, 6000));
    Open(1503, std::any(Window_BuildingUpGradeScriptParam{eBuildingType::Farm, home.GetBuildingByBId(30)->config, 30}));
    Frame();
    engine::SceneObject* root = Child(1503, "");
    engine::SceneObject* page = engine::SceneObject::Create("Page");
    page->SetParent(root, false);
    page->AddComponent<engine::RectTransform>()->SetSizeDelta({1080, 1920});
    page->AddComponent<engine::Image>()->set_color(engine::Color::white());
    // Earlier siblings are drawn first, so as the first child the page lies behind the panel. Left
    // as the last child it would cover the panel instead.
    page->transform().SetAsFirstSibling();
    engine::SceneObject* panel = Child(1503, "Image_Bg");
    const engine::Color body = panel->GetComponent<engine::Image>()->color();
    const auto byte = [](float v) { return static_cast<int>(engine::RenderTarget::ColorByte(v)); };
    // Beside the rows, below the button: only the panel is drawn there.
    const engine::Color32 shown = Draw()->At(*panel, {-500, -560});
    // The three differences are summed and held to 1, far tighter than Same. A body byte of 40 at
    // 99% opacity over white would be drawn as about 42, which Same accepts and this check does
    // not.
    EXPECT_LE(std::abs(shown.r - byte(body.r)) + std::abs(shown.g - byte(body.g)) + std::abs(shown.b - byte(body.b)), 1)
        << "(" << int(shown.r) << ", " << int(shown.g) << ", " << int(shown.b) << ")";
    // The page was added to the window's own tree, so it is taken out again at once.
    engine::Object::DestroyImmediate(page);
}

// Drawn offscreen: the buildable mine stands above the farm at its cap, with its cost box where the
// farm shows its lock; the upgrade panel draws the rows of its building's kind; the info panel's
// rate row carries its surface and the storage row not.
TEST_F(BuildingWindows, TheBuildingPanelsAreDrawnAsTheirDataSays) {
    for (int i = 0; i < 3; ++i) Push(Building(1002 + i, 20 + i, 6000));  // farms at the current cap
    Open(1502, std::any(Window_ConstrustListScriptParam{eBuildingGrid::Resource, 1015}));
    Frame();
    engine::Transform* content = Win<Window_ConstrustListScript>(1502)->list()->content();
    engine::SceneObject* mineRow = RowOf(content, 7);
    engine::SceneObject* farmRow = RowOf(content, 6);
    ASSERT_TRUE(mineRow && farmRow);
    // A greater y is higher on the screen, so this checks the order as laid out and not just the
    // order of the children.
    EXPECT_GT(mineRow->transform().position().y, farmRow->transform().position().y) << "the buildable class first";
    auto picture = Draw();
    engine::SceneObject* mineBox = &mineRow->transform().Find("Rect_BuildTok")->gameObject();
    EXPECT_TRUE(Same(picture->At(*mineBox, {140, 25}), Painted(mineBox))) << "the mine's cost box";
    // The cost box has its centre at (300, -130) in its row, so this is the point sampled in the
    // mine's box, written from the farm row's origin. Finding the row's own colour there means no
    // box was drawn.
    EXPECT_TRUE(Same(picture->At(*farmRow, {300 + 140, -130 + 25}), Painted(farmRow))) << "the farm shows no cost";
    engine::SceneObject* lock = &farmRow->transform().Find("Image_Lock")->gameObject();
    EXPECT_TRUE(Same(picture->At(*lock, {-35, -35}), Painted(lock))) << "the farm's lock";
    // The lock stands at (-330, 0) in its row, so this is the spot where the farm's lock was just
    // found, now in the mine's row. Moving the lock in the template means changing this offset
    // too.
    EXPECT_FALSE(Same(picture->At(*mineRow, {-330 - 35, -35}), Painted(lock))) << "the mine's picture, no lock";
    // Closed before the next picture, so that the list cannot be drawn together with the upgrade
    // panel.
    UITwoManager::HideWindow(1502);

    Push(Building(1010, 30, 6000));
    const auto farm = home.GetBuildingByBId(30);
    Open(1503, std::any(Window_BuildingUpGradeScriptParam{eBuildingType::Farm, farm->config, 30}));
    Frame();
    engine::SceneObject* upgrade = Child(1503, "");
    // Both elements are kept for the stronghold's opening below, where the spot sampled here must
    // show the bare panel instead.
    engine::SceneObject* token = Child(1503, "Image_Bg/Image_Bg1/Rect_TokOutPut/Image_Tok1");
    engine::SceneObject* panel = Child(1503, "Image_Bg/Image_Bg1");
    ASSERT_TRUE(token && panel);
    picture = Draw();
    EXPECT_FALSE(Same(picture->At(*token), Painted(panel))) << "a farm's rate row shows its resource";
    EXPECT_TRUE(Same(picture->At(*Child(1503, "Image_Bg/GameButton_UpGrade"), {-170, -40}), Painted(Child(1503, "Image_Bg/GameButton_UpGrade"))));
    // The button stands in the frame, clear of the rows, at the frame's size for each type.
    const auto rectOf = [](engine::SceneObject* o) { return o->GetComponent<engine::RectTransform>()->worldRect(); };
    const auto buttonInFrame = [&] {
        // Both rectangles are read again on each call, since opening another building type may
        // change the layout. They are in world space, so elements with different parents can be
        // compared directly.
        const engine::Rect frame = rectOf(Child(1503, "Image_Bg")), button = rectOf(Child(1503, "Image_Bg/GameButton_UpGrade"));
        EXPECT_TRUE(button.x >= frame.x && button.xMax() <= frame.xMax() && button.y >= frame.y && button.yMax() <= frame.yMax())
            << "button y " << button.y << ".." << button.yMax() << ", frame " << frame.y << ".." << frame.yMax();
        EXPECT_FALSE(button.Overlaps(rectOf(panel))) << "the button over the rows";
    };
    buttonInFrame();
    Open(1503, std::any(Window_BuildingUpGradeScriptParam{eBuildingType::Stronghold, ConfBuilding::Get(1002), 1}));
    Frame();
    buttonInFrame();
    picture = Draw();
    // The token is not drawn for this type, but its transform still marks the place, so the
    // panel's colour is expected where the farm had its resource.
    EXPECT_TRUE(Same(picture->At(*token), Painted(panel))) << "the stronghold's panel has no rate row";
    EXPECT_TRUE(ShownIn(upgrade, "Image_Bg/Image_Bg1/Rect_Other"));
    UITwoManager::HideWindow(1503);

    Open(1505, std::any(Window_BuildingInfoScriptParam{eBuildingType::Farm, farm->config, 30}));
    Frame();
    engine::SceneObject* holder = Child(1505, "Image_Bg/Image_Bg1/Rect_TokOutPut");
    ASSERT_EQ(holder->transform().childCount(), 2);
    engine::SceneObject* storage = &holder->transform().GetChild(0)->gameObject();
    engine::SceneObject* rate = &holder->transform().GetChild(1)->gameObject();
    engine::SceneObject* surface = &rate->transform().Find("Image_Surface")->gameObject();
    picture = Draw();
    EXPECT_TRUE(Same(picture->At(*surface), Painted(surface))) << "the rate row's surface";
    // The surface's centre is turned into the rate row's own coordinates and then applied to the
    // storage row. Both rows are thus sampled at the same relative point, wherever the layout puts
    // them.
    const engine::Vector3 inRow = rate->transform().InverseTransformPoint(surface->transform().position());
    EXPECT_FALSE(Same(picture->At(*storage, {inRow.x, inRow.y}), Painted(surface))) << "the storage row has none";
    UITwoManager::HideWindow(1505);
}

// Drawn offscreen: the no-free-builder prompt offers waiting, the gem skip priced as handed over,
// and the second builder below.
TEST_F(BuildingWindows, TheNoFreeBuilderPromptIsDrawnWithItsPrice) {
    RegistNoFreeBuilderPrompt();
    Window_BuildQueueNotEnoughScriptParam param;
    // The price is handed in by the caller, and the prompt has to show it as it is: 25 in, "25" on
    // the button.
    param.NeedTokNum = 25;
    param.BuildingId = 1;
    Open(1606, std::any(param));
    Frame();
    engine::SceneObject* root = Child(1606, "");
    EXPECT_EQ(TextOf(root, "Image_Bg/GameButton_Skip/Text_TokenNum"), "25");
    const auto picture = Draw();
    EXPECT_TRUE(Near(picture->At(*Child(1606, "Image_Bg/GameButton_Wait"), {-130, 40}), 64, 115, 204)) << "wait";
    EXPECT_TRUE(Near(picture->At(*Child(1606, "Image_Bg/GameButton_Skip"), {130, 40}), 77, 158, 77)) << "skip with gems";
    EXPECT_TRUE(Near(picture->At(*Child(1606, "Image_Bg/Image_Bg2/GameButton_GetQueue"), {-100, 35}), 217, 173, 56)) << "a second builder";
}

// The skip's action builds on, which may find the builder still busy and open the prompt again
// while the action runs: the action's own captures stay whole.
TEST_F(BuildingWindows, TheNoFreeBuilderSkipMayOpenThePromptAgain) {
    RegistNoFreeBuilderPrompt();
    Window_BuildQueueNotEnoughScriptParam param;
    param.NeedTokNum = 25;
    std::string seen;
    // The 64 characters exceed the small-string buffers of the common standard libraries, so words
    // owns heap memory. If reopening replaced the running action, that memory would be gone when
    // it is read.
    param.NotarizeAc = [this, words = std::string(64, 'w'), &seen] {
        Window_BuildQueueNotEnoughScriptParam next;
        next.NeedTokNum = 30;
        // The second prompt gets an empty action, so the chain ends after one reopening.
        next.NotarizeAc = [] {};
        UITwoManager::ShowWindow(1606, std::any(next));
        // Completing the loads inside the action makes the prompt open again while the action is
        // still running, which is the situation under test.
        CompleteLoads();
        // Read only after the reopening: copied any earlier, the capture would be whole in either
        // case and the test would prove nothing.
        seen = words;
    };
    Open(1606, std::any(param));
    Frame();
    Press(Child(1606, "Image_Bg/GameButton_Skip")->GetComponent<GameButton>());
    EXPECT_EQ(seen, std::string(64, 'w'));
}

}  // namespace
