// The bag (1201) on the sample player: the clear requests of its opening and closing, its badges,
// its orders, the sub-page kept within a showing, and the page a removal rebuilds.
#include "TroopWindowFixture.h"

#include "config/tables/ConfItem.h"
#include "engine/Selectable.h"
#include "features/hud/HudSources.h"
#include "features/teams/BagRows.h"
#include "features/teams/TroopRules.h"
#include "features/teams/Window_TroopInfoScript.h"
#include "features/viewparts/ViewElements.h"
#include "protocol/schema/account.pb.h"
#include "state/ItemData.h"
#include "state/SCItemHandler.h"
#include "ui/ShellParams.h"
#include "ui/ShopWindowParam.h"

class BagWindow : public TroopWindowTest {
protected:
    void OpenBag(std::any param = {}) {
        Open(1201, std::move(param));
        Frame();
    }
    Window_BagScript* Bag() { return Opened<Window_BagScript>(1201); }
    void Tap(const std::string& toggle) {
        auto* t = Find<engine::Toggle>(1201, toggle);
        ASSERT_NE(t, nullptr) << toggle;
        t->set_isOn(true);
    }
    std::vector<int> ClearTypes() const {
        std::vector<int> types;
        for (const auto& m : SentOf<msg::CSClearRedPoint>("msg.CSClearRedPoint")) types.push_back(m.type());
        return types;
    }
    static constexpr const char* kTop = "Rect_Top/Toggle_Group_Top/Viewport/Content/";
};

TEST_F(BagWindow, OpeningCountsTheBadgesAndClosingClearsEveryNewMark) {
    msg::DTroop fresh = *Troop(103)->DTroop;
    fresh.set_isnew(true);
    Store(fresh);
    OpenBag();
    ASSERT_NE(Bag(), nullptr);
    EXPECT_EQ(Bag()->bagPage(), BagPage::Troops);
    EXPECT_EQ(ClearTypes(), std::vector<int>{3});
    EXPECT_EQ(HongDianManager::Instance().GetDianShu(202), 1);
    // Troops by star, level, element (descending), then sn.
    const auto& troops = Bag()->troops();
    for (std::size_t i = 1; i < troops.size(); ++i) {
        const auto &a = *troops[i - 1], &b = *troops[i];
        EXPECT_TRUE(a.Star > b.Star || (a.Star == b.Star && (a.Level > b.Level || (a.Level == b.Level &&
                    a.ConfTroops->relation >= b.ConfTroops->relation)))) << i;
    }
    UITwoManager::HideWindow(1201);
    EXPECT_EQ(ClearTypes(), (std::vector<int>{3, 1}));
    for (int badge : {201, 202, 203, 204, 2041, 2042, 205, 206, 207}) EXPECT_EQ(HongDianManager::Instance().GetDianShu(badge), 0) << badge;
    EXPECT_FALSE(Troop(103)->IsNew);
    // Every count of the badges sends its clear: the next opening sends one more.
    OpenBag();
    EXPECT_EQ(ClearTypes(), (std::vector<int>{3, 1, 3}));
}

TEST_F(BagWindow, TheSubPageIsKeptWithinAShowingAndMaterialsStartOnAscensionAtTheNext) {
    OpenBag();
    Tap(std::string(kTop) + "Toggle_Materials");
    EXPECT_EQ(Bag()->materialsType(), Window_BagScript::MaterialsType::Ascension);
    Bag()->ShowSubPage(Window_BagScript::MaterialsType::Crafting);
    EXPECT_EQ(Bag()->materialsType(), Window_BagScript::MaterialsType::Crafting);
    Tap(std::string(kTop) + "Toggle_BattleItems");
    EXPECT_EQ(Bag()->bagPage(), BagPage::BattleItems);
    Tap(std::string(kTop) + "Toggle_Materials");
    EXPECT_EQ(Bag()->materialsType(), Window_BagScript::MaterialsType::Crafting);
    EXPECT_EQ(Bag()->bagPage(), BagPage::Materials);
    UITwoManager::HideWindow(1201);
    OpenBag();
    Tap(std::string(kTop) + "Toggle_Materials");
    EXPECT_EQ(Bag()->materialsType(), Window_BagScript::MaterialsType::Ascension);
    auto* ascension = Find<engine::Toggle>(1201, "Toggle_Group_Materials/Toggle_Ascension");
    ASSERT_NE(ascension, nullptr);
    EXPECT_TRUE(ascension->isOn());
    // The general page always opens on its utility sub-page.
    Bag()->ShowSubPage(Window_BagScript::GeneralType::Emblems);
    UITwoManager::HideWindow(1201);
    OpenBag(std::any(Window_BagScript::Param{BagPage::General}));
    EXPECT_EQ(Bag()->generalType(), Window_BagScript::GeneralType::Utility);
    EXPECT_EQ(Bag()->bagPage(), BagPage::General);
}

TEST_F(BagWindow, ItemsSortByStarThenOrderAndARemovalRebuildsThePageShown) {
    OpenBag(std::any(Window_BagScript::Param{BagPage::BattleItems}));
    const auto items = Bag()->items();
    ASSERT_EQ(items.size(), 3u);  // the three battle items of the sample
    for (std::size_t i = 1; i < items.size(); ++i)
        EXPECT_GE(items[i - 1]->ConfItem->order, items[i]->ConfItem->order);
    EXPECT_FALSE(OnScreen(1201, "Rect_Item/Text_Null"));
    msg::SCItemChange gone;
    gone.add_del(items.front()->ID);
    SCItemHandler().OnSCItemChange(gone);
    EXPECT_EQ(Bag()->bagPage(), BagPage::BattleItems);
    EXPECT_EQ(Bag()->items().size(), 2u);
    // An empty page shows its empty text over an empty list: the general page, once its items go.
    Tap(std::string(kTop) + "Toggle_General");
    msg::SCItemChange emptied;
    for (const auto& item : Bag()->items()) emptied.add_del(item->ID);
    SCItemHandler().OnSCItemChange(emptied);
    EXPECT_TRUE(Bag()->items().empty());
    EXPECT_TRUE(OnScreen(1201, "Rect_Item/Text_Null"));
}

TEST_F(BagWindow, GetMoreOpensTheSummonOrTheShopWhichBringTheBagBack) {
    OpenBag();
    Click(1201, "Rect_Bottom/GameButton_GetMore");
    CompleteLoads();
    ASSERT_NE(Get(2101), nullptr);
    const auto* summon = std::any_cast<param::Window_Summon>(&Get(2101)->Data());
    ASSERT_NE(summon, nullptr);
    UITwoManager::HideWindow(2101);
    UITwoManager::HideWindow(1201);
    OpenBag(std::any(Window_BagScript::Param{BagPage::BattleItems}));
    Click(1201, "Rect_Bottom/GameButton_GetMore");
    CompleteLoads();
    ASSERT_NE(Get(2301), nullptr);
    const auto* opened = std::any_cast<Window_ShopScriptParam>(&Get(2301)->Data());
    ASSERT_NE(opened, nullptr);
    const Window_ShopScriptParam shop = *opened;
    EXPECT_EQ(shop.OpenShopType, OpenShopType::BattleItems);
    UITwoManager::HideWindow(2301);
    UITwoManager::HideWindow(1201);
    shop.CloseCallBack();
    CompleteLoads();
    Frame();
    ASSERT_NE(Bag(), nullptr);
    EXPECT_TRUE(Bag()->IsOpen);
    EXPECT_EQ(Bag()->bagPage(), BagPage::BattleItems);
}

// A card's count is right-aligned at its top corner: the whole number stays inside the card.
TEST_F(BagWindow, ACardsCountSitsInsideTheCard) {
    OpenBag(std::any(Window_BagScript::Param{BagPage::BattleItems}));
    CompleteLoads();
    Frame();
    ItemForBagScript* card = nullptr;
    for (ItemForBagScript* c : engine::SceneObject::FindObjectsOfType<ItemForBagScript>())
        if (c->gameObject().activeInHierarchy() && c->itemData()) card = c;
    ASSERT_NE(card, nullptr);
    auto rightEdge = [](engine::Transform& t) { return static_cast<engine::RectTransform&>(t).GetWorldCorners()[2].x; };
    EXPECT_LE(rightEdge(*card->transform().Find("Text_Nums")), rightEdge(*card->transform().Find("GameButton_Bg")) + 0.01f)
        << "the count is clipped at the card's edge";
}

// A stack that grows says by how much on its card until the bag is seen, so the player can tell a
// gain from the count alone.
TEST_F(BagWindow, AGrownStackShowsItsGainOnItsCard) {
    OpenBag(std::any(Window_BagScript::Param{BagPage::BattleItems}));
    CompleteLoads();
    Frame();
    constexpr std::int32_t kFeather = 3;
    const std::int32_t held = ItemModel::Instance()[kFeather]->Num;
    msg::SCItemChange gained;
    msg::DItemInfo& grown = *gained.add_mod();
    grown.set_sn(kFeather);
    grown.set_count(held + 6);
    grown.set_newamount(6);
    SCItemHandler().OnSCItemChange(gained);
    Frame();
    ItemForBagScript* card = nullptr;
    for (ItemForBagScript* c : engine::SceneObject::FindObjectsOfType<ItemForBagScript>())
        if (c->gameObject().activeInHierarchy() && c->itemData() && c->itemData()->ID == kFeather) card = c;
    ASSERT_NE(card, nullptr);
    const auto text = [&](const char* path) { return card->transform().Find(path)->gameObject().GetComponent<engine::Text>()->text(); };
    EXPECT_EQ(text("Text_Nums"), std::to_string(held + 6));
    EXPECT_TRUE(card->transform().Find("Rect_NewCount")->gameObject().activeInHierarchy());
    EXPECT_EQ(text("Rect_NewCount/Text_Count"), "+6");
}

// A troop card lists its stats as values on rows of their own: each shown row names its stat, the
// bag's cards as the troop's own card does, so "+2%" never stands alone.
TEST_F(BagWindow, EveryShownTroopStatIsNamed) {
    const auto named = [](engine::SceneObject* row, int column) {
        auto* name = row ? hero_view::Find<engine::Text>(row, "Name") : nullptr;
        return name && name->text() == LanguageManager::Instance().GetLanguageText(troop_rules::LookOf(column)->name);
    };
    OpenBag(std::any(Window_BagScript::Param{BagPage::Troops}));
    CompleteLoads();
    Frame();
    int shown = 0;
    std::shared_ptr<TroopData> troop;
    for (TroopsItemForBagScript* card : engine::SceneObject::FindObjectsOfType<TroopsItemForBagScript>()) {
        if (!card->gameObject().activeInHierarchy()) continue;
        if (!troop) troop = card->troopData();
        for (int column = 1; column <= 6; ++column) {
            engine::SceneObject* row = hero_view::Find(&card->gameObject(), "Rect_Buff" + std::to_string(column));
            if (!row || !row->activeSelf()) continue;
            ++shown;
            EXPECT_TRUE(named(row, column)) << column;
        }
    }
    EXPECT_GT(shown, 0);
    ASSERT_TRUE(troop);
    Open(1112, std::any(Window_TroopInfoScript::ParamOf(troop, OpenTroopInfoType::FromBag)));
    Frame();
    for (int column = 1; column <= 6; ++column) {
        auto* row = Find<engine::Transform>(1112, "Rect_TroopProperty/Rect_Buff" + std::to_string(column));
        if (row && row->gameObject().activeSelf()) {
            EXPECT_TRUE(named(&row->gameObject(), column)) << column;
        }
    }
}

// The energy lesson flickers the energy item's row for two seconds and then moves on once, however
// often the row is filled meanwhile, also when the row is destroyed within the two seconds.
TEST_F(BagWindow, TheEnergyLessonsFlickerMovesTheLessonOnOnce) {
    ASSERT_TRUE(ItemModel::Instance().IsInit());
    const auto energy = ItemModel::Instance().KeyChaData(ItemForBagScript::kGuideItem);
    ASSERT_TRUE(energy && energy->ConfItem) << "the sample player holds the energy item";
    int nexts = 0;
    HudSources::GuideId = [] { return ItemForBagScript::kGuideStep; };
    StateHooks::GuideNext.Install([&nexts] { ++nexts; });
    ItemForBagScript* row = ItemForBagScript::GetItemForBag(nullptr);
    ASSERT_NE(row, nullptr);
    row->InitUI(energy);
    Frame(1);
    row->InitUI(energy);
    EXPECT_TRUE(row->isFlicker());
    Frame(2.5);
    EXPECT_FALSE(row->isFlicker());
    EXPECT_EQ(nexts, 1);
    row->InitUI(energy);
    engine::Object::DestroyImmediate(&row->gameObject());
    Frame(2.5);
    EXPECT_EQ(nexts, 2);
    HudSources::GuideId.SetDefault([] { return 0; });
    StateHooks::GuideNext.Install(nullptr);
}
