// The shared reward widgets on the packaged templates and the sample tables: the award widget's
// fill by reward type, scale and probability line, its touches; the box list's timed reveal,
// instant layout and wheel list on the virtual clock.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "battle/presentation/BattleResultRows.h"
#include "config/SampleGame.h"
#include "config/tables/ConfEquip.h"
#include "config/tables/ConfGameResource.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfTroops.h"
#include "engine/LayoutGroup.h"
#include "engine/Tweens.h"
#include "features/viewparts/AwardItemScript1.h"
#include "features/viewparts/BoxRewardScript.h"
#include "state/HeroData.h"
#include "state/HeroWindowParams.h"
#include "state/TroopData.h"
#include "ui/DialogFixture.h"
#include "ui/LayerManager.h"

namespace {

// Fills one award widget or one box panel directly, then reads back what it shows: active groups,
// label texts, star slots, cell counts and positions. The fixture swaps the icon lookup for one
// that names the sprite after its request, so icons are compared as strings. Table rows are picked
// by what a test needs of them rather than by fixed ids, and each test asserts that its rows were
// found before reading them. Timed reveals run as coroutines on the box and move forward only as
// the test steps frames, so a cell's arrival can be tied to a frame.
template <class Row, class Pred>
std::shared_ptr<const Row> FirstRow(const Pred& pred) {
    // The first match in table order wins. Null entries are skipped, and no match gives a null
    // pointer, which callers must check before reading the row.
    for (const auto& row : Row::array)
        if (row && pred(*row)) return row;
    return nullptr;
}

}  // namespace

class RewardWidgets : public DialogTest {
protected:
    // A fatal failure here stops the suite early if the sample tables did not load, instead of
    // letting each test fail on missing rows.
    static void SetUpTestSuite() { ASSERT_TRUE(sample_game::Loaded()); }

    RewardWidgets() {
        // The sprite's name carries the request, type number first and icon name after the slash.
        // Set() spells expected names the same way, so the two formats have to change together.
        DialogServices::GetIconSprite.Install([](IconType type, const std::string& name) {
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->name = std::to_string(static_cast<int>(type)) + "/" + name;
            return sprite;
        });
        // This hook holds the fixture's pointer, so it must be taken out before the fixture goes;
        // the destructor does that.
        DialogServices::GuideManagerAdd.Install([this](int id, engine::SceneObject* o) { guideAdds.push_back({id, o}); });
        DialogServices::GuideManagerRemove.Install([](int) {});
        parent = &LayerManager::Instance().GetLayerContainer(LayerType::WindowLayer)->gameObject();
        // The ids the touch test reads back with Get: 1204 after touching a hero, 1112 after
        // touching a troop.
        Window(1204, 10);
        Window(1112, 10);
    }
    // The hooks sit in DialogServices and not in the fixture, so without this they would outlast
    // the test, one of them with a dangling pointer to it.
    ~RewardWidgets() override {
        DialogServices::GetIconSprite.Install(nullptr);
        DialogServices::GuideManagerAdd.Install(nullptr);
        DialogServices::GuideManagerRemove.Install(nullptr);
    }

    // A missing image or sprite reads as an empty string, so the comparison fails with a message
    // instead of crashing the test.
    static std::string Icon(engine::Image* image) {
        return image && image->sprite() ? image->sprite()->name : std::string();
    }
    // Counts the slots' own active flags, so stars can be counted even while their row is hidden.
    // A null slot counts as none.
    static int StarsShown(const AwardItemScript1& w) {
        int shown = 0;
        for (const auto& s : w.Rect_Stars) shown += s && s->activeSelf();
        return shown;
    }
    // The id goes into the message's amounttype field and the count into amount, which is easy to
    // swap.
    static msg::DBonus Bonus(int type, int id, int amount = 1) {
        msg::DBonus b;
        b.set_type(type);
        b.set_amounttype(id);
        b.set_amount(amount);
        return b;
    }
    // Children of the panel's row, and how many of them show.
    static int Cells(BoxRewardScript& box) { return box.Rect_RewardsContent->transform().childCount(); }
    // Zero is the unslid row. A row slid to show its end has a negative x, such as -180 for seven
    // cells in the instant layout test.
    static float ContentX(BoxRewardScript& box) { return box.Rect_RewardsContentRect->anchoredPosition().x; }

    // Frames of 50 ms for that long.
    void Run(double seconds) {
        // The small margin keeps rounding from adding a frame when the summed steps end a hair
        // below the requested time. Pending loads are not completed here, so a test that opens a
        // window calls CompleteLoads itself.
        for (double t = 0; t < seconds - 1e-9; t += 0.05) Frame(0.05);
    }
    static std::string Set(IconType type, const std::string& name) { return std::to_string(static_cast<int>(type)) + "/" + name; }

    engine::SceneObject* parent = nullptr;
    // Guide registrations in call order, as id and object; the reveal test counts them.
    std::vector<std::pair<int, engine::SceneObject*>> guideAdds;
};

// One widget goes through the whole table of cases, so each fill must also undo the one before it:
// its group, its count label and its stars.
TEST_F(RewardWidgets, AwardFillShowsOneGroupWithItsIconCountAndStarsByRewardType) {
    // At least two stars are asked for so that a widget lighting none, or just one, cannot pass.
    const auto item = FirstRow<ConfItem>([](const ConfItem& r) { return r.star >= 2; });
    const auto hero = FirstRow<ConfHero>([](const ConfHero& r) { return r.star > 0; });
    const auto troop = FirstRow<ConfTroops>([](const ConfTroops& r) { return r.star > 0; });
    // Equipment 10013 is left out because it has a case of its own, with a fixed icon and four
    // stars instead of the row's values.
    const auto equip = FirstRow<ConfEquip>([](const ConfEquip& r) { return r.star > 0 && r.sn != 10013; });
    ASSERT_TRUE(item && hero && troop && equip && ConfGameResource::Get(2));
    AwardItemScript1* w = AwardItemScript1::Create(parent);
    ASSERT_NE(w, nullptr);
    struct Case {
        int type, id, num;
        engine::SceneObject* group;
        std::string icon;
        std::string count;  // empty: the label hidden
        int stars;
    };
    // The count shown is not always the number passed. Nine of type 5 hides the label, nine of
    // type 6 or of equipment 10013 reads x1, and zero of ordinary equipment hides it. Types 1, 5,
    // 6 and 101 share the token group and differ by icon.
    const Case cases[] = {
        {1, 2, 25, w->Rect_TokenItem.get(), Set(IconType::Token, ConfGameResource::Get(2)->resIcon), "x25", 0},
        {2, item->sn, 3, w->Rect_MatetialItem.get(), Set(IconType::Item, item->icon), "x3", item->star},
        {3, hero->sn, 1, w->Rect_HeadItem.get(), Set(IconType::YXIcon, hero->icon), "x1", hero->star},
        {4, troop->sn, 2, w->Rect_TroopItem.get(), Set(IconType::TroopsIcon, troop->card), "x2", troop->star},
        {5, 7, 9, w->Rect_TokenItem.get(), Set(IconType::Item, "icon_item_avatar2"), "", 0},
        {6, 0, 9, w->Rect_TokenItem.get(), Set(IconType::Item, "icon_item_9012"), "x1", 0},
        {7, 10013, 9, w->Rect_EquipItem.get(), Set(IconType::Item, "icon_box_red"), "x1", 4},
        {7, equip->sn, 0, w->Rect_EquipItem.get(), Set(IconType::Equip, equip->icon), "", equip->star},
        {101, 0, 40, w->Rect_TokenItem.get(), Set(IconType::Token, "icon_resource_exp"), "x40", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " id " + std::to_string(c.id));
        w->SetItemData(c.type, c.id, c.num, 1.0f, 1, false);
        EXPECT_TRUE(w->gameObject().activeSelf());
        // Checking the five groups against the expected one catches both a wrong group shown and
        // an earlier case's group left on.
        for (auto* g : {w->Rect_TokenItem.get(), w->Rect_MatetialItem.get(), w->Rect_HeadItem.get(), w->Rect_TroopItem.get(),
                        w->Rect_EquipItem.get()})
            EXPECT_EQ(g->activeSelf(), g == c.group) << g->name();
        // The group's first image is taken as its icon, except for heroes, where the widget's own
        // icon field is read.
        engine::Image* icon = c.group->GetComponentInChildren<engine::Image>(true);
        if (c.type == 3) icon = w->Image_HeadItemIcon.get();
        EXPECT_EQ(Icon(icon), c.icon);
        EXPECT_EQ(w->Text_Num->gameObject().activeSelf(), !c.count.empty());
        // The text is compared only when the label should show; what a hidden label holds is left
        // open.
        if (!c.count.empty()) {
            EXPECT_EQ(w->Text_Num->text(), c.count);
        }
        // The stars drawn and the number the widget reports are separate results, and both must
        // match.
        EXPECT_EQ(StarsShown(*w), c.stars);
        EXPECT_EQ(w->ItemStar, c.stars);
    }
    // A type the widget does not know, or a row the tables lack, leaves it hidden.
    w->SetItemData(99, 1, 1, 1.0f, 1, false);
    // The last case left the widget shown, so this proves that the unknown type itself hides it.
    EXPECT_FALSE(w->gameObject().activeSelf());
    w->SetItemData(2, -5, 1, 1.0f, 1, false);
    EXPECT_FALSE(w->gameObject().activeSelf());
}

TEST_F(RewardWidgets, AwardScaleKeepsTheCountReadableUpToALimit) {
    AwardItemScript1* w = AwardItemScript1::Create(parent);
    ASSERT_NE(w, nullptr);
    struct Case {
        float scale, width, height, counter;
    };
    // The widget's unscaled size is 150 by 200, so 0.5 gives 75 by 100. The count's own factor
    // falls as the scale grows: 1.45, 1.25, then 1. The 1.2 case must stay last, because the check
    // after the loop relies on its size.
    for (const Case c : {Case{0.5f, 75, 100, 1.45f}, Case{0.8f, 120, 160, 1.25f}, Case{1.2f, 180, 240, 1.0f}}) {
        w->SetItemData(1, 2, 5, c.scale, 1, false);
        EXPECT_FLOAT_EQ(w->Rect_Item->sizeDelta().x, c.width);
        EXPECT_FLOAT_EQ(w->Rect_Item->sizeDelta().y, c.height);
        EXPECT_FLOAT_EQ(w->Rect_Content->transform().localScale().x, c.scale);
        EXPECT_FLOAT_EQ(w->Rect_Num->transform().localScale().x, c.counter);
        auto* grid = w->Rect_Star->gameObject().GetComponent<engine::GridLayoutGroup>();
        // Star cells follow the count's factor, 25 * 1.45 = 36.25 at scale 0.5. Above a factor of
        // 1 they are also drawn together by a spacing of -4.
        EXPECT_FLOAT_EQ(grid->cellSize.x, 25 * c.counter);
        EXPECT_FLOAT_EQ(grid->spacing.x, c.counter > 1 ? -4.0f : 0.0f);
    }
    // The short fill keeps the scale it finds.
    w->SetData(1, 2, 5);
    // 150 * 1.2 = 180, the width left by the loop's last case.
    EXPECT_FLOAT_EQ(w->Rect_Item->sizeDelta().x, 180);
}

TEST_F(RewardWidgets, AwardProbabilityLineAndStarRowPlacement) {
    const auto item = FirstRow<ConfItem>([](const ConfItem&) { return true; });
    const auto equip = FirstRow<ConfEquip>([](const ConfEquip& r) { return r.sn != 10013; });
    ASSERT_TRUE(item && equip);
    AwardItemScript1* w = AwardItemScript1::Create(parent);
    // The fourth argument is the probability in tenths of a percent: 125 reads 12.5% and 500 reads
    // 50.0%. The amount leads the line when it is 5 and is dropped when it is 1.
    w->SetData(2, item->sn, 5, 125, 1.0f, 1);
    EXPECT_EQ(w->ProbabilityTip(), "5 x " + w->ItemName + " : <color=#6ecffe>12.5%</color>");
    // The expected line above is built from ItemName itself, so an empty name would pass there
    // unnoticed.
    EXPECT_FALSE(w->ItemName.empty());
    EXPECT_FALSE(w->Rect_Star->gameObject().activeSelf());
    // Equipment leaves the star row as the item left it.
    w->SetData(7, equip->sn, 1, 0, 1.0f, 1);
    EXPECT_FALSE(w->Rect_Star->gameObject().activeSelf());
    EXPECT_EQ(w->ProbabilityTip(), w->ItemName + " : <color=#6ecffe>0.0%</color>");
    // The avatar's name arrives after its line: the line carries an empty name.
    w->SetData(5, 3, 1, 500, 1.0f, 2);
    EXPECT_EQ(w->ProbabilityTip(), " : <color=#6ecffe>50.0%</color>");
    // This fill passes 2 as its last argument where the two before it pass 1; the heights are
    // checked for 2.
    EXPECT_FLOAT_EQ(w->Rect_Star->anchoredPosition().y, 40);
    EXPECT_FLOAT_EQ(w->Rect_Num->anchoredPosition().y, 10);
}

TEST_F(RewardWidgets, AwardTouchOpensTheHeroAtItsTopLevelAndTheTroopAtItsTopLevel) {
    // The test compares with the last entry of titleLv, so a row with an empty list would be read
    // out of bounds.
    const auto hero = FirstRow<ConfHero>([](const ConfHero& r) { return !r.titleLv.empty(); });
    // A top level above 1 tells the top level apart from a plain first level.
    const auto troop = FirstRow<ConfTroops>([](const ConfTroops& r) { return r.maxLevel > 1; });
    ASSERT_TRUE(hero && troop);
    AwardItemScript1* w = AwardItemScript1::Create(parent);
    w->SetData(3, hero->sn, 1);
    w->ShowItemTip();
    // The touch only asks for the window; its data is read after the pending loads are finished.
    CompleteLoads();
    ASSERT_NE(Get(1204), nullptr);
    // The pointer form of any_cast gives null for another type, so a wrong parameter type fails
    // the assert below instead of throwing.
    const auto* info = std::any_cast<WindowParams::HeroInfo>(&Get(1204)->Data());
    ASSERT_TRUE(info && info->HeroData);
    EXPECT_EQ(info->HeroData->HeroLevel, hero->titleLv.back());
    EXPECT_EQ(info->OpenHeroInfoType, OpenHeroInfoType::FromSummonNormal);

    w->SetData(4, troop->sn, 1);
    w->ShowItemTip();
    CompleteLoads();
    ASSERT_NE(Get(1112), nullptr);
    const auto* troopInfo = std::any_cast<WindowParams::TroopInfo>(&Get(1112)->Data());
    ASSERT_TRUE(troopInfo && troopInfo->TroopData);
    EXPECT_EQ(troopInfo->TroopData->Level, troop->maxLevel);
    EXPECT_EQ(troopInfo->OpenTroopInfoType, 5);
}

TEST_F(RewardWidgets, BoxRevealTimesEachCellAndCentresARowThatFits) {
    // Fewer than three stars means no star wait after an item, which keeps the expected times half
    // a second apart.
    const auto item = FirstRow<ConfItem>([](const ConfItem& r) { return r.star < 3; });
    ASSERT_TRUE(item);
    BoxRewardScript* box = BoxRewardScript::Create(parent);
    ASSERT_NE(box, nullptr);
    msg::DDropInfo drop;
    drop.set_diamond(10);
    drop.set_food(20);
    drop.set_iron(30);
    *drop.add_bonus() = Bonus(2, item->sn, 2);
    *drop.add_bonus() = Bonus(2, item->sn, 3);
    // Shown beforehand so that finding it hidden later proves the reveal hid it.
    box->GameButton_EffectBg->SetActive(true);
    box->StartCoroutine(box->RefreshAllContent(drop));
    EXPECT_FLOAT_EQ(box->ContentGrid->cellSize.x, 160);  // five entries
    // When each cell came, on frames of 50 ms: resource cells at T, 2T, 3T (T = 0.5 s), the first
    // item 0.5 s after the last of them, the second 0.5 s after the first's star wait (none for
    // fewer than three stars).
    std::vector<double> came;
    // The time stands for the end of the frame about to run. The inner loop, rather than a single
    // test, records a time for each cell if several come in one frame.
    for (double t = 0.05; t < 3.5; t += 0.05) {
        Frame(0.05);
        while (static_cast<int>(came.size()) < Cells(*box)) came.push_back(t);
    }
    const double expected[] = {0.5, 1.0, 1.5, 2.0, 2.5};
    // This has to be fatal: the loop below indexes five expected times by the number of cells that
    // came.
    ASSERT_EQ(came.size(), 5u);
    // The tolerance is a little over two frames, since a wait can end only on a frame.
    for (std::size_t i = 0; i < came.size(); ++i) EXPECT_NEAR(came[i], expected[i], 0.11) << "cell " << i;
    EXPECT_FALSE(box->GameButton_EffectBg->activeSelf());
    ASSERT_EQ(guideAdds.size(), 1u);
    EXPECT_EQ(guideAdds[0].first, BoxRewardScript::GuideTarget);
    // Finishes any slide still under way, so the resting position is what gets read.
    engine::Tweens::Complete(box->Rect_RewardsContentRect.get());
    // Five cells fit the view: they stand centred and nothing slides them off its left edge.
    EXPECT_FLOAT_EQ(ContentX(*box), 0);
    // Five cells of 160 with four gaps of 10 take 840 of the view's 1000, which leaves 80 on the
    // left.
    EXPECT_EQ(box->ContentGrid->padding.left, (1000 - (5 * 160 + 4 * 10)) / 2);
}

// A reward window narrower than the panel's drawing: the panel takes the window's width, a row that
// fits stands whole inside it however it was revealed, and a longer one slides just far enough to
// keep its newest cell in view.
TEST_F(RewardWidgets, BoxCellsLieInsideAHolderNarrowerThanThePanel) {
    const auto item = FirstRow<ConfItem>([](const ConfItem& r) { return r.star < 3; });
    ASSERT_TRUE(item);
    engine::SceneObject* holder = engine::SceneObject::Create("Holder");
    auto* area = holder->AddComponent<engine::RectTransform>();
    holder->SetParent(parent, false);
    // Four cells fit 820 even at 180 wide: 4 * 180 + 3 * 10 = 750. Seven at 160 take 1180 and do
    // not, so the two passes cover a centred row and a slid one.
    area->SetSizeDelta({820, 520});
    // Corner 0 gives the left edge and corner 2 the right one, for the holder and the cells alike.
    const auto corners = [](engine::Transform& t) { return t.gameObject().GetComponent<engine::RectTransform>()->GetWorldCorners(); };
    for (int crests : {3, 6}) {
        BoxRewardScript* box = BoxRewardScript::Create(holder);
        ASSERT_NE(box, nullptr);
        msg::DDropInfo day;
        day.set_diamond(80);
        for (int i = 0; i < crests; ++i) *day.add_bonus() = Bonus(2, item->sn);
        box->StartCoroutine(box->RefreshAllContent(day));
        // Well past the reveal's end: seven cells half a second apart need about 3.5 s.
        Run(10);
        engine::Tweens::Complete(box->Rect_RewardsContentRect.get());
        engine::Transform& row = box->Rect_RewardsContent->transform();
        ASSERT_EQ(row.childCount(), crests + 1);
        const auto room = corners(holder->transform());
        const int first = crests == 3 ? 0 : row.childCount() - 1;  // a row too long shows its newest cell
        for (int i = first; i < row.childCount(); ++i) {
            const auto cell = corners(*row.GetChild(i));
            EXPECT_GE(cell[0].x, room[0].x - 0.5f) << crests << " cell " << i << " past the left edge";
            EXPECT_LE(cell[2].x, room[2].x + 0.5f) << crests << " cell " << i << " past the right edge";
        }
        // Removed at once so that the next pass has the holder to itself.
        engine::Object::DestroyImmediate(&box->gameObject());
    }
    engine::Object::DestroyImmediate(holder);
}

TEST_F(RewardWidgets, BoxInstantLayoutPlacesEveryCellAndStartsAgainFromTheLeft) {
    const auto item = FirstRow<ConfItem>([](const ConfItem&) { return true; });
    ASSERT_TRUE(item);
    BoxRewardScript* box = BoxRewardScript::Create(parent);
    msg::DDropInfo seven;
    seven.set_diamond(1);
    seven.set_food(1);
    for (int i = 0; i < 5; ++i) *seven.add_bonus() = Bonus(2, item->sn);
    box->StartCoroutine(box->RefreshAllContent(seven));
    // Resource cells come at 0.5 s and 1.0 s and the first item not before 1.5 s, so the skip
    // below lands mid-reveal with two cells out.
    Run(1.2);
    EXPECT_EQ(Cells(*box), 2);
    // The skip: the host stops the reveal and lays the drop out at once.
    box->StopAllCoroutines();
    box->OnClickButtonEffectBg(seven);
    // Seven and not nine: the two cells already revealed are replaced, not added to.
    EXPECT_EQ(Cells(*box), 7);
    // 1000 - 1180 = -180.
    EXPECT_FLOAT_EQ(ContentX(*box), 1000 - (7 * 160 + 6 * 10)) << "the row's end at the view's";
    // A new drop in the same panel starts at the left, not where the last one was laid out.
    msg::DDropInfo two;
    two.set_diamond(5);
    *two.add_bonus() = Bonus(2, item->sn);
    box->OnClickButtonEffectBg(two);
    EXPECT_EQ(Cells(*box), 2);
    EXPECT_FLOAT_EQ(ContentX(*box), 0);
    // Two entries get the wider cell; the five-entry reveal above uses 160.
    EXPECT_FLOAT_EQ(box->ContentGrid->cellSize.x, 180);
}

TEST_F(RewardWidgets, BoxWheelListShowsTheFirstEntryOfEachDropAndGivesTheSkipAreaBack) {
    const auto item = FirstRow<ConfItem>([](const ConfItem& r) { return r.star < 3; });
    ASSERT_TRUE(item);
    BoxRewardScript* box = BoxRewardScript::Create(parent);
    // Twenty entries in ten drops, so showing second entries too would double the cell count
    // below.
    std::vector<msg::DDropInfo> drops(10);
    for (auto& d : drops) {
        *d.add_bonus() = Bonus(2, item->sn);
        *d.add_bonus() = Bonus(2, item->sn);  // a wheel drop shows its first entry only
    }
    box->GameButton_EffectBg->SetActive(true);
    box->StartCoroutine(box->WheelDropInfoAllContent(drops));
    Run(8);
    EXPECT_EQ(Cells(*box), 10);
    EXPECT_FALSE(box->GameButton_EffectBg->activeSelf());
    // Ten drops keep the wide cell and an unslid list, though ten such cells in one line would be
    // 10 * 180 + 9 * 10 = 1890, past the view's 1000.
    EXPECT_FLOAT_EQ(box->ContentGrid->cellSize.x, 180);
    EXPECT_FLOAT_EQ(ContentX(*box), 0);
}
