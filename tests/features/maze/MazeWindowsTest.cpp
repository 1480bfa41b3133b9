// The maze's windows on their packaged templates and the sample tables: the altar offer and its
// replacement within the two holding rules, the bag's selection after a removal, the revive
// window's two faces, the layer banner's hand-over, the battle result's way back, and the offer
// drawn offscreen.
#include <algorithm>

#include "MazeFixture.h"
#include "protocol/schema/item.pb.h"
#include "state/StateHooks.h"

#include "battle/flow/BattleType.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfMazeCellSkill.h"
#include "config/tables/ConfShop.h"
#include "engine/Canvas.h"
#include "engine/RenderTarget.h"
#include "engine/SceneRenderer.h"
#include "engine/Screen.h"
#include "features/maze/MazeParams.h"
#include "features/maze/Window_MazeBattleResultScript.h"
#include "features/maze/Window_MazeLayerTipsScript.h"
#include "features/maze/Window_MazeReplaceScript.h"
#include "features/maze/Window_MazeSelectScript.h"
#include "features/maze/Window_MazeShopScript.h"
#include "features/maze/Window_MazeUseReviveItemScript.h"
#include "foundation/GlobalConstants.h"
#include "state/ItemData.h"
#include "ui/ScrollViewLoop.h"

// Opens the maze windows on their real templates, clicks through them and checks the texts they
// show, the requests they send and the windows they hand over to. Tests set the scene through the
// model and the item bag, open a window by its id and read the last entry of the sent messages.
// Replies are handed straight to the model, with no server involved. Hooks, model and bag are
// shared state, so what the constructor installs or fills is undone in the destructor.
class MazeWindows : public MazeTest {
protected:
    MazeWindows() : MazeTest(false) {
        StateHooks::SetDediva.Install([](std::int32_t) { return false; });
        StateHooks::IsGuide.Install([] { return false; });
        UITwoManager::RegistWindow<Window_MazeSelectScript>(3202, "Maze/Window_MazeSelect", "Maze/Window_MazeSelect", true, false,
                                                            AlignType::Center, false, 2);
        UITwoManager::RegistWindow<Window_MazeReplaceScript>(3203, "Maze/Window_MazeReplace", "Maze/Window_MazeReplace", true,
                                                             false, AlignType::Center, false, 2);
        UITwoManager::RegistWindow<Window_MazeShopScript>(3204, "Maze/Window_MazeShop", "Maze/Window_MazeShop", true, false,
                                                          AlignType::Center, false, 1);
        UITwoManager::RegistWindow<Window_MazeUseReviveItemScript>(3205, "Maze/Window_MazeUseReviveItem",
                                                                   "Maze/Window_MazeUseReviveItem", true, false, AlignType::Center,
                                                                   false, 1);
        UITwoManager::RegistWindow<Window_MazeLayerTipsScript>(3206, "Maze/Window_MazeLayerTips", "Maze/Window_MazeLayerTips", true,
                                                               false, AlignType::Center, false, 1);
        // Starts with an empty bag, so the counts the windows show come only from what a test
        // gives.
        ItemModel::Instance().JiaZai(std::vector<std::int32_t>{}, std::vector<std::shared_ptr<ItemData>>{});
    }
    ~MazeWindows() override {
        StateHooks::SetDediva.Install(nullptr);
        StateHooks::IsGuide.Install(nullptr);
        ItemModel::Instance().Qingchu();
    }
    // Altar skills held, by config sn.
    void Hold(std::initializer_list<int> sns) {
        // Skills are held by way of an enter reply, in the order given, and that order decides
        // their position in the replace window.
        msg::DMazeInfo info = Info(8);
        for (int sn : sns) *info.add_skillinfo() = Skill(sn, 0, 0, 3);
        Model().EnterMaze(Enter(info, 2));
    }
    template <class M>
    const M* LastSent() const {
        // Looks at the last message only. The result is null both when nothing was sent and when
        // the last message is of another type, and it must not be used after the list is cleared.
        return sent.empty() ? nullptr : dynamic_cast<const M*>(sent.back().get());
    }
    void Give(int sn, int count) {
        auto item = std::make_shared<ItemData>();
        item->InitDataBySn(sn, count);
        // Makes the item's id equal to its config sn, so tests can look it up and remove it by the
        // same number.
        item->ID = sn;
        ItemModel::Instance().Zengjia(sn, item);
    }
};

TEST_F(MazeWindows, AnOfferOfTwoShowsTwoTogglesAndSendsTheFirstWhileFewerThanFiveAreHeld) {
    Hold({103});
    Open(3202, std::any(maze_param::MazeSelect{{101, 102}}));
    Frame();
    EXPECT_TRUE(Shown(3202, "Image_Bg/InfoBg/ToggleGroup/Toggle1"));
    // Toggles count from 0: two offered skills use Toggle0 and Toggle1, and the spare one is
    // hidden.
    EXPECT_FALSE(Shown(3202, "Image_Bg/InfoBg/ToggleGroup/Toggle2"));
    EXPECT_EQ(TextAt(3202, "Image_Bg/DesBg/NameText"), Lang().GetLanguageText("maze_skill_name_101"));
    Click(3202, "Image_Bg/GameButton_OK");
    const auto* select = LastSent<msg::CSMazeSkillSelect>();
    ASSERT_NE(select, nullptr);
    // Nothing was clicked but OK, so the first offered skill is the default choice. With one skill
    // held and no shared group, it goes out without a replacement.
    EXPECT_EQ(select->mazeskillsn(), 101);
    EXPECT_FALSE(select->has_replacesn());
    EXPECT_FALSE(UITwoManager::IsOpen(3203));

    // A later offer of skills the tables lack has nothing to take: the last offer's choice is
    // not sent again.
    Click(3202, "Image_Bg/GameButton_Close");
    Open(3202, std::any(maze_param::MazeSelect{{999999}}));
    Frame();
    // Takes the count before the click, because the list still holds the request of the first
    // offer.
    const std::size_t before = sent.size();
    Click(3202, "Image_Bg/GameButton_OK");
    EXPECT_EQ(sent.size(), before);
}

TEST_F(MazeWindows, ASkillOfAHeldGroupReplacesThatSkillOnly) {
    // The positions are 102 at 0, 103 at 1 and 101 at 2. Putting the matching skill last shows
    // that it is found by its group and not taken because it comes first.
    Hold({102, 103, 101});  // 104 shares buff group 1 with 101, held at position 2
    Open(3202, std::any(maze_param::MazeSelect{{104}}));
    Click(3202, "Image_Bg/GameButton_OK");
    // The replace window is opened by the click and has to finish loading before it can be looked
    // at.
    CompleteLoads();
    Frame();
    ASSERT_TRUE(UITwoManager::IsOpen(3203));
    EXPECT_FALSE(UITwoManager::IsOpen(3202));
    auto* replace = dynamic_cast<Window_MazeReplaceScript*>(UITwoManager::GetWindow(3203));
    ASSERT_NE(replace, nullptr);
    EXPECT_TRUE(replace->toggle(2)->isOn());
    // Only the skill of the same group may be given up, so the toggles of the others cannot be
    // chosen. Three skills are held, which leaves Toggle3 hidden.
    EXPECT_FALSE(replace->toggle(0)->interactable());
    EXPECT_FALSE(Shown(3203, "Image_Bg/InfoBg/ToggleGroup/Toggle3"));
    Click(3203, "Image_Bg/GameButton_OK");
    const auto* select = LastSent<msg::CSMazeSkillSelect>();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->mazeskillsn(), 104);
    EXPECT_EQ(select->replacesn(), 101);

    // The reply closes both windows.
    msg::SCMazeSkillSelect reply;
    reply.set_result(true);
    *reply.mutable_delskill() = Skill(101, 0);
    *reply.mutable_addskill() = Skill(104, 0);
    Model().SCMazeSkillSelect(reply);
    Frame();
    EXPECT_FALSE(UITwoManager::IsOpen(3203));
}

TEST_F(MazeWindows, TheBagKeepsItsSelectionOnTheListAndRefusesOkWhenEmpty) {
    Give(6701, 1);
    Give(6702, 2);
    Open(3204, std::any(param::Window_MazeShopScript{1, {6701, 6702}}));
    Frame();
    auto* bag = dynamic_cast<Window_MazeShopScript*>(UITwoManager::GetWindow(3204));
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->Count(), 2u);
    bag->SetSelectIndex(1);
    // Fetches the record before it is deleted from the bag, since the window's removal takes the
    // record and not its key.
    auto gone = ItemModel::Instance().KeyChaData(6702);
    ItemModel::Instance().Shanchu(6702);
    // Removes the selected last entry: index 1 would now point past a list of one, so the
    // selection falls back to 0 and OK uses 6701.
    bag->removeItem(gone);
    EXPECT_EQ(bag->Count(), 1u);
    EXPECT_EQ(bag->SelectIndex(), 0);
    Click(3204, "Image_Bg/GameButton_OK");
    const auto* use = LastSent<msg::CSItemUseNew>();
    ASSERT_NE(use, nullptr);
    EXPECT_EQ(use->sn(), 6701);
    EXPECT_EQ(Model().UseMazeItemSn, 6701);

    // Cleared so that an empty list at the end shows that OK sent nothing with no entry left to
    // use.
    sent.clear();
    bag->removeItem(ItemModel::Instance().KeyChaData(6701));
    EXPECT_EQ(bag->Count(), 0u);
    bag->ClickOK();
    EXPECT_TRUE(sent.empty());
}

TEST_F(MazeWindows, ALongBagListRecyclesFifteenRowsAndTheSelectionKeepsItsMark) {
    Give(6701, 3);
    // Lists the same item twenty times, so entries can be told apart by their index alone.
    Open(3204, std::any(param::Window_MazeShopScript{1, std::vector<int>(20, 6701)}));
    Frame();
    auto* bag = dynamic_cast<Window_MazeShopScript*>(UITwoManager::GetWindow(3204));
    ASSERT_NE(bag, nullptr);
    ASSERT_EQ(bag->Count(), 20u);
    auto* list = Find<ScrollViewLoop>(3204, "Image_Bg/list/scrollViewLoop_List");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->MaxCount, 20);
    EXPECT_EQ(list->content()->gameObject().childCount(), 15) << "at most 15 row objects";
    // Collects the indices of visible rows only, as a hidden row may still carry the index it last
    // showed. Sorting is needed because recycled rows are not in list order.
    auto shownIndices = [&] {
        std::vector<int> out;
        for (const auto& row : bag->rows())
            if (row->row()->activeSelf()) out.push_back(row->index);
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(shownIndices().front(), 0);
    EXPECT_EQ(shownIndices().back(), 14);

    // Two lines down the recycled rows show the entries 6 to 19; back up, entry 0 is marked again.
    list->ChangePosition(2 * list->itemSize());
    Frame();
    EXPECT_EQ(shownIndices().front(), 6);
    EXPECT_EQ(shownIndices().back(), 19);
    for (int line = 0; line < 2; ++line) {
        // A negative step scrolls back, here one line at a time, so rows are recycled in the
        // upward direction as well.
        list->ChangePosition(-list->itemSize());
        Frame();
    }
    ASSERT_EQ(shownIndices().front(), 0);
    for (const auto& row : bag->rows()) {
        if (row->row()->activeSelf()) {
            // The mark has to follow the entry and not the row object. A row that showed entry 0
            // may now show another one and must have lost its mark.
            EXPECT_EQ(row->isOn, row->index == 0) << row->index;
        }
    }
}

TEST_F(MazeWindows, TheShopListsTheGoodsOnSaleOfItsType) {
    Open(3204, std::any(param::Window_MazeShopScript{0, {}}));
    Frame();
    auto* shop = dynamic_cast<Window_MazeShopScript*>(UITwoManager::GetWindow(3204));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->Count(), 2u);  // the sample shop's two maze goods
    EXPECT_EQ(TextAt(3204, "Image_Bg/Text_Title"), Lang().GetLanguageText("migong_UI_9"));
    // The rows show their goods: the item's name and the price beside the token.
    const auto& first = shop->rows().front();
    // Finds the first maze good on sale in the table itself, so the expected name and price follow
    // the sample data rather than being written out here.
    const auto good = std::find_if(ConfShop::array.begin(), ConfShop::array.end(),
                                   [](const auto& r) { return r->sell != 0 && r->typeId == ConfShop::kMazeItem; });
    ASSERT_NE(good, ConfShop::array.end());
    auto* name = first->row()->transform().Find("layout/Name")->gameObject().GetComponent<engine::Text>();
    EXPECT_EQ(name->text(), Lang().GetLanguageText(ConfItem::Get((*good)->value)->name));
    auto* price = first->row()->transform().Find("layout/Num")->gameObject().GetComponent<engine::Text>();
    EXPECT_EQ(price->text(), std::to_string((*good)->price));
    EXPECT_TRUE(first->row()->transform().Find("layout/token")->gameObject().activeSelf());
    // In the shop, OK leads on to window 2302, while in the bag above it sends the use of the
    // item.
    shop->ClickOK();
    CompleteLoads();
    EXPECT_TRUE(UITwoManager::IsOpen(2302));
}

TEST_F(MazeWindows, TheReviveWindowUsesAHeldItemOrOffersToBuyOne) {
    // Opened with an empty bag, so the window starts on its buying side, with a count of 0 and the
    // other button text.
    Open(3205);
    Frame();
    EXPECT_EQ(TextAt(3205, "Image_Bg/InfoBg/SelectIcon/Num"), "0");
    EXPECT_EQ(TextAt(3205, "Image_Bg/GameButton_OK/Text_OK"), Lang().GetLanguageText("migong_UI_29"));
    Give(6701, 2);
    // The window is already open when the item arrives, so this event is what prompts it to count
    // again and change to its using side.
    NotificationManager::Instance().Notify("ApplicationCMD_SPEED_CARD_USE_OVER");
    Frame();
    EXPECT_EQ(TextAt(3205, "Image_Bg/InfoBg/SelectIcon/Num"), "2");
    EXPECT_EQ(TextAt(3205, "Image_Bg/InfoBg/Des"), Lang().GetLanguageText("migong_UI_27"));
    Click(3205, "Image_Bg/GameButton_OK");
    const auto* use = LastSent<msg::CSItemUseNew>();
    ASSERT_NE(use, nullptr);
    EXPECT_EQ(use->sn(), 6701);
    EXPECT_FALSE(UITwoManager::IsOpen(3205));
}

TEST_F(MazeWindows, TheLayerBannerNamesTheLayerAndHandsAFailedRunToTheRevive) {
    // Sets the layer without entering a run. The model therefore has no end time and no heroes,
    // which counts as failing and leads to the revive window at the end.
    Model().curLayerNum = 3;
    Model().IsShowLayer = true;
    Open(3206);
    EXPECT_EQ(TextAt(3206, "Ani/BossImg/Text"), Lang().GetLanguageText("migong_UI_34", 3));
    // Opening the banner uses up the flag, so the same layer is not announced a second time.
    EXPECT_FALSE(Model().IsShowLayer);
    // Lets the banner run out and close by itself; the window it hands over to still has to load
    // after that.
    for (int i = 0; i < 40; ++i) Frame();
    CompleteLoads();
    EXPECT_FALSE(UITwoManager::IsOpen(3206));
    EXPECT_TRUE(UITwoManager::IsOpen(3205));  // no time and no heroes: the run has failed
}

TEST_F(MazeWindows, TheOfferIsDrawnWithItsSkillIcons) {
    Hold({});
    Open(3202, std::any(maze_param::MazeSelect{{101, 102, 103}}));
    Frame();
    engine::SceneObject* icon = UITwoManager::GetWindow(3202)->FindChild("Image_Bg/InfoBg/ToggleGroup/Toggle1/Background");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(DrawnOverWhatLiesBehind(icon));
}

TEST_F(MazeWindows, TheShopsRowsAreDrawnInTheirList) {
    Open(3204, std::any(param::Window_MazeShopScript{0, {}}));
    Frame();
    auto* shop = dynamic_cast<Window_MazeShopScript*>(UITwoManager::GetWindow(3204));
    ASSERT_NE(shop, nullptr);
    // Stops the test here on an empty list, as taking the first row of one would be undefined.
    ASSERT_FALSE(shop->rows().empty());
    EXPECT_TRUE(DrawnOverWhatLiesBehind(shop->rows().front()->row()));
}

// The maze's bright cells lie behind these pop-ups: a panel that lets a few per cent of them
// through shows their ghosts across its lower half. Over pure white, the panel's corner keeps the
// panel's own colour.
TEST_F(MazeWindows, ThePanelsHideTheMazeBehindThem) {
    // The replace window needs a held skill to show, and 101 shares its buff group with the
    // offered 104.
    Hold({101});
    const std::pair<int, std::any> windows[] = {
        {3202, std::any(maze_param::MazeSelect{{101, 102, 103}})},
        {3203, std::any(maze_param::MazeReplace{ConfMazeCellSkill::Get(104), -1})},
        {3204, std::any(param::Window_MazeShopScript{0, {}})},
    };
    for (const auto& [id, param] : windows) {
        Open(id, param);
        Frame();
        engine::SceneObject* window = UITwoManager::GetWindow(id) ? UITwoManager::GetWindow(id)->ViewRoot() : nullptr;
        ASSERT_NE(window, nullptr) << id;
        engine::SceneObject* panel = UITwoManager::GetWindow(id)->FindChild("Image_Bg");
        ASSERT_NE(panel, nullptr) << id;
        engine::SceneObject* white = engine::SceneObject::Create("White");
        auto* rect = white->AddComponent<engine::RectTransform>();
        white->transform().SetParent(window->transform().parent(), false);
        // As the first child of the windows' parent, the white sheet is drawn before them and so
        // lies behind the window. Placed last, it would cover the panel.
        white->transform().SetAsFirstSibling();
        // Anchors from corner to corner with no size of its own stretch the sheet over its whole
        // parent.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        white->AddComponent<engine::Image>()->set_color(engine::Color::white());

        // The sheet was added without a frame in between, so the layout is brought up to date
        // before the picture is taken.
        engine::Canvas::ForceUpdateCanvases();
        engine::RenderTexture picture(engine::Screen::width(), engine::Screen::height());
        engine::SceneRenderer::RenderScreen(picture);
        const auto corners = panel->GetComponent<engine::RectTransform>()->GetWorldCorners();
        // Corner 0 is the lower left and corner 2 the upper right. On a panel of 600 by 400 the
        // point lies 12 and 8 in, clear of the edge itself.
        const engine::Vector3 inside = corners[0] + (corners[2] - corners[0]) * 0.02f;  // just in from the lower left
        const engine::Vector2 at = engine::RectTransformUtility::WorldToScreenPoint(GlobalConstants::UICamera(), inside);
        const engine::Color32 shown = picture.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
        const engine::Color own = panel->GetComponent<engine::Image>()->color();
        // One step of 255 allows for rounding only. A channel of 0.2 should read 51; with 2 per
        // cent of the white showing through it would read about 55 and fail.
        EXPECT_NEAR(shown.r, own.r * 255.0f, 1.0f) << id;
        EXPECT_NEAR(shown.b, own.b * 255.0f, 1.0f) << id;
        // Destroyed at once rather than at the end of a frame, so the sheet is gone before the
        // next window is opened.
        engine::Object::DestroyImmediate(white);
        UITwoManager::HideWindow(id);
        Frame();
    }
}
