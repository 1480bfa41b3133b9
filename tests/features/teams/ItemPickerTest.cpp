// The item picker (1145) on the sample player's battle items (1, 2 and 3, carrying 3, 3 and 1):
// the working copy of the four slots, the lowest emptied slot taken first, the refusals, the write
// back when it closes and the editor shown again; the counts of the list and the slot cards, and the
// slot cards drawn by pixels.
#include "EditTeamWindowFixture.h"
#include "../PixelCheck.h"

#include "config/tables/ConfItem.h"
#include "features/teams/ItemForEditTeamRows.h"
#include "features/teams/Window_ChangeItemForEditTeam_New.h"
#include "state/ItemData.h"
#include "state/TeamData.h"
#include "ui/LanguageManager.h"
#include "ui/WindowMemoryManager.h"

class ItemPicker : public PixelTest<EditTeamWindow> {
protected:
    ItemPicker() {
        UITwoManager::UnRegistWindow(1145);
        UITwoManager::RegistWindow<Window_ChangeItemForEditTeam_New>(1145, "Window_EditTeam/Window_ChangeItemForEditTeam_New",
                                                                     "Window_EditTeam/Window_ChangeItemForEditTeam_New", true,
                                                                     false, AlignType::Center, false, 1);
    }
    // The team's items in its edit copy, then the picker opened on it as the editor opens it.
    Window_ChangeItemForEditTeam_New* OpenOn(const std::vector<std::int32_t>& items) {
        EditTeamNewModel& model = EditTeamNewModel::Instance();
        model.DeleteEditTeamData();
        std::map<std::int32_t, std::int32_t> slots;
        for (std::size_t i = 0; i < items.size(); ++i) slots[static_cast<std::int32_t>(i) + 1] = items[i];
        model.SetTeamItemInfo(1, &slots);
        OpenEditor(OpenEditTeamType::FromBattleBefore, 1);
        EditTeamPicker picker{1, 0, 0, 1209, {}};
        WindowMemoryManager::ShowWindow(1209, std::any(Editor()->param()), 1145, std::any(picker));
        CompleteLoads();
        Frame();
        return dynamic_cast<Window_ChangeItemForEditTeam_New*>(UITwoManager::GetWindow(1145));
    }
    static std::shared_ptr<ItemData> Item(std::int32_t id) { return ItemModel::Instance().KeyChaData(id); }
    static std::vector<std::int32_t> Written() { return EditTeamNewModel::Instance().GetShowTeamData(1).itemList; }
    template <class Row>
    static std::vector<Row*> Rows() {
        auto* w = UITwoManager::GetWindow(1145);
        return w && w->ViewRoot() ? w->ViewRoot()->template GetComponentsInChildren<Row>() : std::vector<Row*>{};
    }
};

TEST_F(ItemPicker, TakingOutAndPuttingInWorksOnTheSlotsAndTheCloseWritesThemBack) {
    struct Step {
        int down;             // a slot taken out first, 0 for none
        std::int32_t put;     // an item put in then, 0 for none
    };
    struct Case {
        const char* what;
        std::vector<std::int32_t> team;
        std::vector<Step> steps;
        std::vector<std::int32_t> written;
    };
    const Case cases[] = {
        {"taken out, the rest close up", {1, 2, 3}, {{2, 0}}, {1, 3}},
        {"the lowest emptied slot is filled first", {1, 2, 3}, {{1, 0}, {2, 0}, {0, 2}}, {2, 3}},
        {"an item held twice is refused", {1, 2}, {{0, 2}}, {1, 2}},
        {"a slot whose item is not owned takes the new one", {4242, 2}, {{0, 1}}, {1, 2}},
        {"an empty team fills from the front", {}, {{0, 3}, {0, 1}}, {3, 1}},
        {"nothing changed", {2, 1}, {}, {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window_ChangeItemForEditTeam_New* picker = OpenOn(c.team);
        ASSERT_NE(picker, nullptr);
        for (const Step& step : c.steps) {
            if (step.down) picker->OnClickDown(step.down);
            if (step.put) picker->OnClickListItem(Item(step.put));
        }
        picker->closeItemEdit();
        Frame();
        CompleteLoads();
        EXPECT_EQ(Written(), c.written);
        EXPECT_TRUE(UITwoManager::GetWindow(1209) && UITwoManager::GetWindow(1209)->IsOpen) << "the editor is back";
        UITwoManager::HideWindow(1209);
    }
}

TEST_F(ItemPicker, TheListLeavesOutItemsAboveTheLimitAndCountsWhatTheTeamLeaves) {
    // Items 1 and 3 in the team: 3 owned carrying 3 leaves 0, 5 owned carrying 1 leaves 4.
    Window_ChangeItemForEditTeam_New* picker = OpenOn({1, 3});
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->allItemList().size(), 3u);
    std::map<std::int32_t, std::string> counts;
    for (auto* row : Rows<ItemForEditTeamListItem_New>()) {
        if (!row->gameObject().activeSelf()) continue;
        auto* label = row->transform().Find("Text_Nums");
        ASSERT_NE(label, nullptr);
        counts[row->ID] = label->gameObject().GetComponent<engine::Text>()->text();
    }
    EXPECT_EQ(counts, (std::map<std::int32_t, std::string>{{1, "0"}, {2, std::to_string(Item(2)->Num)}, {3, "4"}}));
    // The slot card: what the team carries of its carry limit.
    const auto cards = Rows<ItemForEditTeamTop_New>();
    ASSERT_EQ(cards.size(), 4u);
    auto* second = cards[1]->transform().Find("Rect_Info/Text_Nums");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gameObject().GetComponent<engine::Text>()->text(),
              LanguageManager::Instance().GetLanguageText("UI_Window_EditTeamScript_17", 1, 1));
    picker->closeItemEdit();
}

TEST_F(ItemPicker, AFilledSlotCardShowsTheItemsStarsAndAnEmptyOneItsEmptyFace) {
    Window_ChangeItemForEditTeam_New* picker = OpenOn({2});
    ASSERT_NE(picker, nullptr);
    const auto cards = Rows<ItemForEditTeamTop_New>();
    ASSERT_EQ(cards.size(), 4u);
    const int star = Item(2)->ConfItem->star;
    auto at = [](engine::Component* row, const std::string& path) {
        engine::Transform* t = row->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    };
    Check("the filled card's last star", at(cards[0], "Rect_Info/Rect_Stars/Star" + std::to_string(star - 1)), {0, 0},
          {1, 0.85f, 0.2f, 1});
    EXPECT_FALSE(at(cards[0], "Text_NoData")->activeSelf());
    for (int i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(at(cards[i], "Rect_Info")->activeSelf());
        EXPECT_FALSE(at(cards[i], "GameButton_Down")->activeSelf());
        // The empty card's face: the card's own colour where the filled card has its frame.
        const engine::Color32 face = Drawn(cards[i]->gameObject(), {0, 60});
        EXPECT_TRUE(Near(face, Byte({0.18f, 0.19f, 0.25f, 1}))) << Text(face);
    }
    picker->closeItemEdit();
}
