// The roads past the first hour that end in a window rather than a battle, each played at a window
// of SDL's dummy driver through the client's own event system, against the loopback server: what
// the player sees on the way, and what the server then holds as the client's models read it.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <string_view>

#include "AtHome.h"
#include "PlayerRoad.h"
#include "config/tables/ConfCraftFormula.h"
#include "config/tables/ConfHero.h"
#include "features/FeatureText.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfTalentGrid.h"
#include "engine/Animation.h"
#include "features/gifts/ActivityModel.h"
#include "features/gifts/TarotSelectGroupItem.h"
#include "config/tables/ConfEquipUpLevel.h"
#include "features/equipment/EquipPreview.h"
#include "features/viewparts/EquipmentItem.h"
#include "features/equipment/Window_EquipLevelUp.h"
#include "features/viewparts/HeroItem_New.h"
#include "features/viewparts/ViewElements.h"
#include "features/heroes/TalentItem.h"
#include "config/tables/ConfTrainningFormula.h"
#include "features/home/models/BuildingTipModel.h"
#include "features/home/models/CraftModel.h"
#include "features/home/models/TrainModel.h"
#include "features/home/scene/BuildingBalloon.h"
#include "features/home/scene/HomeBuilding.h"
#include "features/home/windows/Window_BuildTrainHeros.h"
#include "features/home/scene/HomeVipReceive.h"
#include "features/home/scene/ScreenHome.h"
#include "features/viewparts/ShopRows.h"
#include "features/teams/BagRows.h"
#include "features/teams/TroopsItem_New.h"
#include "loginroad/HomeRoad.h"
#include "state/EquipData.h"
#include "state/HeroData.h"
#include "state/HeroModel.h"
#include "state/ItemData.h"
#include "state/PlayerModel.h"
#include "state/TroopData.h"
#include "ui/ShellConstants.h"
#include "ui/UIOneManager.h"

namespace {

using namespace window_person;

ScreenHome* Home() { return dynamic_cast<ScreenHome*>(UIOneManager::GetScreen(ScreenType::HOME_SCREEN)); }

BuildingBalloon* VipMarker() {
    ScreenHome* home = Home();
    HomeVipReceive* vip = home ? home->vipReceive() : nullptr;
    BuildingBalloonMgr* balloons = vip ? vip->balloons() : nullptr;
    return balloons ? balloons->Get(BalloonType::Vip) : nullptr;
}

// A building's menu opened from the map, one of its buttons taken, and the window it leads to.
void FromItsMenu(Road& road, HomeBuilding& building, std::string_view button, int leadsTo) {
    constexpr int kOperate = 1501;
    ASSERT_TRUE(road.InView(building.gameObject()));
    road.Tap(building.gameObject(), 60);
    ASSERT_TRUE(road.Opens(kOperate));
    ASSERT_TRUE(road.Tap(kOperate, button, 60));
    ASSERT_TRUE(road.Opens(leadsTo));
}

// The VIP figure's gem marker taken: its amount said over the figure, the gems in the purse, the
// marker gone and staying gone; then the VIP window reached from the figure, and from home through
// the shop's gems tab.
TEST_F(AssembledClient, AtTheWindowTheVipRewardIsTakenOnceAndTheVipWindowOpensFromHome) {
    AtHome(*loop, *clock, [](Person& person) {
        Road road{person};
        const PlayerModel& player = PlayerModel::Instance();
        ASSERT_TRUE(player.IsVip()) << "the sample player holds VIP time";
        ASSERT_TRUE(road.Until([] { return VipMarker() != nullptr; }, "the VIP figure's gem marker"));
        const std::int64_t gems = player.Gem;

        ASSERT_TRUE(road.InView(VipMarker()->gameObject()));
        road.Tap(VipMarker()->gameObject(), 10);
        ASSERT_TRUE(road.Until([&] { return player.Gem == gems + 50; }, "the reward's gems"));
        BuildingBalloon* flight = nullptr;
        ASSERT_TRUE(road.Until([&] { return (flight = Home()->vipReceive()->balloons()->Get(BalloonType::ResHarvestAnimation)); },
                               "the reward's flight over the figure"));
        engine::SceneObject* text = FindActive(flight->gameObject(), "Text");
        ASSERT_NE(text, nullptr) << "the flight says what it gave";
        EXPECT_EQ(text->GetComponent<engine::Text>()->text(), "50");
        person.Frames(120);
        EXPECT_EQ(VipMarker(), nullptr) << "the period's reward was taken: its marker stays gone";
        EXPECT_GT(player.LastVipRewardTime, 0) << "the server sent the time the reward was taken";
        EXPECT_EQ(player.Gem, gems + 50) << "one reward";

        // A tap on the figure plays the pet's answer once (the sample's pet has it to play) and
        // opens the VIP window, which tells the pass's time left.
        engine::SceneObject* figure = Home()->vipReceive()->figure();
        engine::SceneObject* collider = figure ? FindActive(*figure, "Collider") : nullptr;
        ASSERT_NE(collider, nullptr);
        auto* pet = figure->GetComponentInChildren<engine::SkeletalAnimation>(true);
        ASSERT_NE(pet, nullptr) << "the pet is placed";
        ASSERT_TRUE(road.InView(*collider));
        road.Tap(*collider, 5);
        const engine::TrackEntry* answer = pet->GetCurrent(0);
        ASSERT_TRUE(answer && answer->animation());
        EXPECT_EQ(answer->animation()->name, "animation1");
        ASSERT_TRUE(road.Opens(WindowType::Window_BuyVip));
        EXPECT_NE(TextOf(WindowType::Window_BuyVip, "Title/State/Text").find(Lang("vip_shop_active_time_txt")), std::string::npos);
        ASSERT_TRUE(road.Tap(WindowType::Window_BuyVip, "Title/GameButton_Close", 60));
        EXPECT_FALSE(UITwoManager::IsOpen(WindowType::Window_BuyVip));

        // From home to the VIP window: the shop, its gems tab, the VIP offer at its head.
        ASSERT_TRUE(road.Tap(0, "GameButton_Shop", 60));
        ASSERT_TRUE(road.Opens(WindowType::Window_Shop));
        ASSERT_TRUE(road.Tap(WindowType::Window_Shop, "Toggle_Group_Top/Toggle_GEM", 60));
        engine::SceneObject* offer = nullptr;
        ASSERT_TRUE(road.Until([&] {
            engine::SceneObject* root = WindowRoot(WindowType::Window_Shop);
            ShopVipItemScript* row = root ? FindShown<ShopVipItemScript>(*root, [](const ShopVipItemScript&) { return true; }) : nullptr;
            offer = row ? FindActive(row->gameObject(), "GameButton_More") : nullptr;
            if (row && !offer) offer = FindActive(row->gameObject(), "GameButton_Get");
            return offer != nullptr;
        }, "the VIP offer at the head of the gems tab"));
        road.Tap(*offer, 60);
        ASSERT_TRUE(road.Opens(WindowType::Window_BuyVip));
        EXPECT_NE(TextOf(WindowType::Window_BuyVip, "Title/State/Text").find(Lang("vip_shop_active_time_txt")), std::string::npos)
            << TextOf(WindowType::Window_BuyVip, "Title/State/Text");
        ASSERT_TRUE(road.Tap(WindowType::Window_BuyVip, "Title/GameButton_Close", 60));
        EXPECT_FALSE(UITwoManager::IsOpen(WindowType::Window_BuyVip));
        EXPECT_TRUE(UITwoManager::IsActive(WindowType::Window_Shop)) << "the shop is back beneath it";
    });
}

// The hero of the sample who has ascended: from the hero list to its info, its talent tab and the
// talent tree; the tree's first node learned, paid for and lit.
TEST_F(AssembledClient, AtTheWindowATalentIsLearnedFromTheHerosTalentTab) {
    AtHome(*loop, *clock, [](Person& person) {
        Road road{person};
        constexpr int kHeroList = 1202, kHeroInfo = 1204, kTalents = 2801;
        constexpr std::int32_t kAscended = 1009, kFirstNode = 1010;
        const auto hero = HeroModel::Instance().GetOneHero(kAscended);
        ASSERT_TRUE(hero && hero->Dhero.rank() >= 2 && hero->ConfClass) << "the sample holds an ascended hero with a class";
        ASSERT_TRUE(hero->Dhero.talents().empty());
        const auto node = ConfTalentGrid::Get(kFirstNode);
        ASSERT_NE(node, nullptr);
        const PlayerModel& player = PlayerModel::Instance();
        const std::int64_t food = player.Food, iron = player.Mineral;
        const std::int32_t items = hero_view::Held(node->reqItemId);

        ASSERT_TRUE(road.Tap(0, "GameButton_Heros", 60));
        ASSERT_TRUE(road.Opens(kHeroList));
        HeroItem_New* card = nullptr;
        ASSERT_TRUE(road.Until([&] {
            engine::SceneObject* root = WindowRoot(kHeroList);
            card = root ? FindShown<HeroItem_New>(*root, [](const HeroItem_New& r) { return r.heroData() && r.heroData()->ID == kAscended; })
                        : nullptr;
            return card != nullptr;
        }, "the ascended hero in the list"));
        road.Tap(card->gameObject(), 60);
        ASSERT_TRUE(road.Opens(kHeroInfo));
        ASSERT_TRUE(road.Tap(kHeroInfo, "Rect_TalentAndSkillBtnGroup/Talent", 30)) << "the talent tab shows for an ascended hero";
        ASSERT_TRUE(road.Tap(kHeroInfo, "GameButton_Talent", 60));
        ASSERT_TRUE(road.Opens(kTalents));

        TalentItem* first = nullptr;
        ASSERT_TRUE(road.Until([&] {
            engine::SceneObject* root = WindowRoot(kTalents);
            first = root ? FindShown<TalentItem>(*root, [](const TalentItem& t) { return t.TalentGridId() == kFirstNode; }) : nullptr;
            return first != nullptr;
        }, "the tree's first node"));
        EXPECT_FALSE(first->isActive);
        engine::SceneObject* button = AtPath(&first->gameObject(), "GameButton");
        ASSERT_NE(button, nullptr);
        road.Tap(*button);
        ASSERT_TRUE(road.Tap(0, "learnBtn", 60)) << "the node's tip offers to learn it";
        ASSERT_TRUE(road.Until([&] {
            const auto now = HeroModel::Instance().GetOneHero(kAscended);
            return now && !now->Dhero.talents().empty();
        }, "the learned talent on the hero"));
        const auto learned = HeroModel::Instance().GetOneHero(kAscended);
        EXPECT_EQ(learned->Dhero.talents(0), kFirstNode);
        EXPECT_EQ(player.Food, food - node->reqResCount1);
        EXPECT_EQ(player.Mineral, iron - node->reqResCount2);
        EXPECT_EQ(hero_view::Held(node->reqItemId), items - node->reqItemCount);
        EXPECT_TRUE(road.Until([&] { return first->isActive; }, "the node lit in the tree"));
    });
}

// The camp from its building: a warrior trained from the camp's window, whose food shows what the
// training took; the camp's idle label gone while it trains; the training ended by the player's
// speed-up cards, its collect mark over the camp, and the trained hero collected into the list.
TEST_F(AssembledClient, AtTheWindowACampTrainingRunsToItsEndAndIsCollected) {
    AtHome(*loop, *clock, [](Person& person) {
        Road road{person};
        constexpr int kCampWindow = 1601, kTrainConfirm = 1602, kTrained = 1605, kCards = 1524, kCardsConfirm = 1526;
        constexpr int kCamp = loginroad::HomeServer::kCampId;
        // The camp's count-downs run on the player's clock, which must be the server's.
        EXPECT_LT(std::abs(ServerClockSkewMs()), 3000);
        TrainModel& camp = TrainModel::Instance();
        const auto formula = ConfTrainningFormula::Get(801);
        ASSERT_NE(formula, nullptr);
        const PlayerModel& player = PlayerModel::Instance();
        const std::int64_t food = player.Food;
        const std::int32_t heroes = HeroModel::Instance().Length();
        HomeBuilding* view = nullptr;
        ASSERT_TRUE(road.Until([&] { return (view = ViewOf(kCamp)) && view->gameObject().activeInHierarchy(); }, "the camp on the map"));
        engine::SceneObject* idle = view->BuildingCheck() ? view->BuildingCheck()->functionMark() : nullptr;
        ASSERT_NE(idle, nullptr);
        EXPECT_TRUE(road.Until([&] { return idle->activeInHierarchy(); }, "the idle camp's label"));

        FromItsMenu(road, *view, "Container/Btn_Train", kCampWindow);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(road.Tap(kCampWindow, "GameButton_Train", 60));
        ASSERT_TRUE(road.Opens(kTrainConfirm));
        // The training is named for the hero it gives.
        const auto trained = ConfHero::Get(formula->getHero);
        ASSERT_NE(trained, nullptr);
        EXPECT_EQ(TextOf(kTrainConfirm, "Rect_Top/Text_Title"), feature_text::Upper(Lang(trained->name)));
        ASSERT_TRUE(road.Tap(kTrainConfirm, "GameButton_Confirm", 60));
        ASSERT_TRUE(road.Until([&] { return camp.GetBuildingTrain(kCamp) && camp.GetBuildingTrain(kCamp)->buildid() == formula->sn; },
                               "the training under way"));
        ASSERT_TRUE(road.Until([&] { return player.Food == food - formula->produce1ResourceNum; }, "the training's food paid"));
        person.Frames(30);
        EXPECT_EQ(TextOf(kCampWindow, "Rect_Top/Rect_Food/Text_FoodNum"), player.GetTokText("Food")) << "the window's food is the purse's";

        ASSERT_TRUE(road.Tap(kCampWindow, "Rect_UI/Rect_UITop/GameButton_Close", 60));
        EXPECT_TRUE(road.Until([&] { return !idle->activeInHierarchy(); }, "the idle label gone while the camp trains"));

        // The running training ended by the player's speed-up cards, from the camp's menu.
        FromItsMenu(road, *view, "Container/Btn_FunctionSpeedUp", kCards);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(road.Tap(kCards, "MainView/barBg/gameButton_OneClick", 60));
        ASSERT_TRUE(road.Opens(kCardsConfirm));
        ASSERT_TRUE(road.Tap(kCardsConfirm, "Image_Bg/GameButton_Confirm", 60));
        ASSERT_TRUE(road.Until([&] { return camp.GetBuildingTrain(kCamp)->heroids_size() > 0; }, "the trained hero waiting"));
        if (UITwoManager::IsOpen(kCards)) {
            ASSERT_TRUE(road.Tap(kCards, "gameButton_Close", 60));
        }

        BuildingBalloon* mark = nullptr;
        ASSERT_TRUE(road.Until([&] { return (mark = view->balloons() ? view->balloons()->Get(BalloonType::Training) : nullptr); },
                               "the collect mark over the camp"));
        EXPECT_FALSE(idle->activeInHierarchy()) << "the camp is not idle while its hero waits";
        ASSERT_TRUE(road.InView(mark->gameObject()));
        road.Tap(mark->gameObject(), 60);
        ASSERT_TRUE(road.Opens(kTrained));
        ASSERT_TRUE(road.Until([&] { return HeroModel::Instance().Length() == heroes + 1; }, "the trained hero in the list"));
        // A hero new to the player is shown first, then the camp's list of the trained.
        ASSERT_TRUE(road.Opens(Window_BuildTrainHeros::kHeroInfoWindow));
        person.Frames(60);
        engine::SceneObject* leave = AtPath(WindowRoot(Window_BuildTrainHeros::kHeroInfoWindow), "GameButton_OK");
        if (!leave) leave = AtPath(WindowRoot(Window_BuildTrainHeros::kHeroInfoWindow), "GameButton_Close");
        ASSERT_NE(leave, nullptr) << "the new hero's card has a way on";
        road.Tap(*leave, 60);
        ASSERT_TRUE(road.Tap(kTrained, "GameButton_Confirm", 60));
        EXPECT_EQ(camp.GetBuildingTrain(kCamp)->heroids_size(), 0);
        EXPECT_TRUE(road.Until([&] { return view->balloons()->Get(BalloonType::Training) == nullptr; }, "the collect mark gone"));
        // Nothing is left to train or collect: the camp reads idle again.
        EXPECT_FALSE(BuildingTipModel::Instance().IsBusyFunction(kCamp)) << "no camp work is counted after the collection";
        EXPECT_TRUE(road.Until([&] { return idle->activeInHierarchy(); }, "the camp idle again"));
    });
}

// A piece from the hero list's equipment tab raised with other pieces, a worn one first: the level-up's confirm,
// its show and its result, whose level and experience are what the preview promised and what the
// server then keeps; the result's button leads back into the level-up on the raised piece.
TEST_F(AssembledClient, AtTheWindowAPieceIsLevelledUpAndItsResultShown) {
    AtHome(*loop, *clock, [](Person& person) {
        Road road{person};
        constexpr int kHeroList = 1202, kInfo = 1840, kLevelUp = 1841, kRedConfirm = 1127, kResult = 1845;
        const std::string kPanel = "Image_Bgbb/Rect_EquipInfo/";
        ASSERT_TRUE(road.Tap(0, "GameButton_Heros", 60));
        ASSERT_TRUE(road.Opens(kHeroList));
        ASSERT_TRUE(road.Tap(kHeroList, "Rect_Top/Toggle_Group_Top/Toggle_Equipment", 60));
        // The piece nearest its next level, which the other pieces can carry over it.
        const auto missing = [](const EquipData& piece) {
            const ConfEquipUpLevel* own = equip_preview::LevelRow(piece, piece.Level);
            return own && own->upgradeExp > 0 ? own->upgradeExp - piece.Deuip.exp() : std::numeric_limits<std::int64_t>::max();
        };
        EquipmentItem* row = nullptr;
        ASSERT_TRUE(road.Until([&] {
            row = nullptr;
            FindShown<EquipmentItem>(*WindowRoot(kHeroList), [&](const EquipmentItem& r) {
                if (r.equipData() && missing(*r.equipData()) < std::numeric_limits<std::int64_t>::max() &&
                    (!row || missing(*r.equipData()) < missing(*row->equipData())))
                    row = const_cast<EquipmentItem*>(&r);
                return false;
            });
            return row != nullptr;
        }, "a piece with a level to gain in the equipment tab"));
        const std::int32_t target = row->ID();
        const std::int32_t level = row->equipData()->Level;
        road.Tap(row->gameObject(), 60);
        ASSERT_TRUE(road.Opens(kInfo));
        ASSERT_TRUE(road.Tap(kInfo, "GameButton_LevelUp", 60));
        ASSERT_TRUE(road.Opens(kLevelUp));

        const auto* window = dynamic_cast<Window_EquipLevelUp*>(UITwoManager::GetWindow(kLevelUp));
        ASSERT_NE(window, nullptr);
        // Pieces fed from the grid as a player picks them, a hero's worn piece first, two at least and
        // on until a level is gained, so that the level walk is what the preview and the server must agree on.
        for (int fed = 0; fed < 2 || window->preview().b < 1; ++fed) {
            EquipmentItem* material = nullptr;
            const auto loose = [&] {
                material = FindShown<EquipmentItem>(*WindowRoot(kLevelUp), [&](const EquipmentItem& r) {
                    const auto& d = r.equipData();
                    return d && d->ID != target && (fed > 0 || EquipData::WearerId(d->ID) != 0) &&
                           std::none_of(Window_EquipLevelUp::ReturnEquipDatas.begin(), Window_EquipLevelUp::ReturnEquipDatas.end(),
                                        [&](const auto& p) { return p && p->ID == d->ID; });
                });
                return material != nullptr;
            };
            if (fed < 2) ASSERT_TRUE(road.Until(loose, "a piece to feed"));
            else loose();
            if (!material) break;
            road.Tap(material->gameObject(), 30);
        }
        const std::size_t fed = Window_EquipLevelUp::ReturnEquipDatas.size();
        ASSERT_GE(fed, 2u);
        EXPECT_EQ(TextOf(kLevelUp, kPanel + "Rect_Select/Text_Selected"), std::to_string(fed) + "/10");
        const equip_preview::LevelUp promised = window->preview();
        ASSERT_GE(promised.b, 1) << "the sample's other pieces raise the piece a level";
        const std::int64_t iron = PlayerModel::Instance().Mineral;
        person.Frames(120);
        // The exact path: the target's own row also holds an "Image_Bg".
        engine::Transform* shown = WindowRoot(kLevelUp)->transform().Find(kPanel + "Image_Bg/Text_SliderExp");
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->gameObject().GetComponent<engine::Text>()->text(),
                  promised.IsMax ? Lang("UI_Window_HeroLevelUp_13") : std::to_string(promised.rest) + "/" + std::to_string(promised.reachedNeed))
            << "the preview's experience once its bar has run";

        ASSERT_TRUE(road.Tap(kLevelUp, kPanel + "Rect_LevelUp/GameButton_LevelUp", 60));
        // A dear material is asked about first, under the level-up's own title.
        for (int asked = 0; asked < 2 && UITwoManager::IsActive(kRedConfirm); ++asked) {
            EXPECT_EQ(TextOf(kRedConfirm, "Text_Title"), Lang("barracks_level_up_panel_title_001"));
            ASSERT_TRUE(road.Tap(kRedConfirm, "GameButton_Yes", 30));
        }
        ASSERT_TRUE(road.Until([] { return UITwoManager::IsActive(kResult); }, "the level-up's result after its show", 900));
        const std::string kResultPanel = "Rect_HeroInfo/Image_Bg/";
        ASSERT_TRUE(road.Until([&] { return !TextOf(kResult, kResultPanel + "Text_SliderExp").empty(); }, "the result filled"));

        const auto kept = EquipModel::Instance().KeyChaData(target);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->Level, level + promised.b) << "the server raised the piece as the preview said";
        EXPECT_EQ(kept->Deuip.exp(), promised.rest) << "with the experience the preview said is left";
        EXPECT_EQ(PlayerModel::Instance().Mineral, iron - promised.cost);
        for (const auto& eaten : Window_EquipLevelUp::ReturnEquipDatas) {
            EXPECT_EQ(EquipModel::Instance().KeyChaData(eaten->ID), nullptr);
            EXPECT_EQ(EquipData::WearerId(eaten->ID), 0) << "an eaten piece leaves its wearer";
        }
        EXPECT_EQ(TextOf(kResult, "Text_Title"), Lang(promised.b > 0 ? "equip_ui_desc_03" : "equip_ui_desc_23"));
        EXPECT_EQ(TextOf(kResult, kResultPanel + "Image_HeroLevel/Text_HeroLevel"), std::to_string(kept->Level));
        const ConfEquipUpLevel* now = equip_preview::LevelRow(*kept, kept->Level);
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(TextOf(kResult, kResultPanel + "Text_SliderExp"),
                  now->upgradeExp ? std::to_string(kept->Deuip.exp()) + "/" + std::to_string(now->upgradeExp) : Lang("UI_Window_HeroLevelUp_13"));
        EXPECT_EQ(TextOf(kResult, kResultPanel + "Text_AddExp"), LanguageManager::Instance().GetLanguageText("UI_Window_HeroLevelUp_12", promised.supply));

        ASSERT_TRUE(road.Tap(kResult, "Rect_HeroInfo/GameButton_OK", 60));
        ASSERT_TRUE(road.Opens(kLevelUp)) << "the result leads back into the level-up";
        EXPECT_EQ(TextOf(kLevelUp, kPanel + "Rect_Select/Text_Selected"), "0/10");
    });
}

// The tarot from the HUD: three rewards of each group picked, the desk dealt and started, and the
// first card turned: free, its reward shown on its face and in the player's purse or bag.
TEST_F(AssembledClient, AtTheWindowATarotCardIsDrawnAndItsRewardKept) {
    AtHome(*loop, *clock, [](Person& person) {
        Road road{person};
        constexpr int kSelect = 3001, kDesk = 3002, kNotice = 1114;
        ActivityModel& tarot = ActivityModel::Instance();
        const PlayerModel& player = PlayerModel::Instance();
        engine::SceneObject* entry = nullptr;
        ASSERT_TRUE(road.Until([&] { return (entry = AtPath(FindActive("Rect_Tarot"), "GameButton")) != nullptr; }, "the tarot's HUD entry"));
        road.Tap(*entry, 60);
        ASSERT_TRUE(road.Opens(kSelect));
        // Each group's first three rewards, as a player ticks them.
        std::map<std::int32_t, int> picked;
        for (int i = 0; i < 12; ++i) {
            TarotSelectItem* item = FindShown<TarotSelectItem>(*WindowRoot(kSelect), [&](const TarotSelectItem& r) {
                const auto* row = tarot.GetRewardConfig(r.rewardSn);
                return row && picked[row->group()] < 3 && !r.Selected();
            });
            if (!item) break;
            ++picked[tarot.GetRewardConfig(item->rewardSn)->group()];
            engine::SceneObject* tick = AtPath(&item->gameObject(), "GameButton_Select");
            ASSERT_NE(tick, nullptr);
            // The groups below the first two are scrolled up to, as a wheel or a finger does.
            engine::SceneObject* list = AtPath(WindowRoot(kSelect), "ScrollView");
            ASSERT_NE(list, nullptr);
            for (int turn = 0; turn < 3 && !IsUnder(TopmostAt(PointOf(*tick, {0.5f, 0.5f})), *tick); ++turn) {
                person.Drag(PointOf(*list, {0.5f, 0.2f}), PointOf(*list, {0.5f, 0.8f}));
                person.Frames(60);
            }
            road.Tap(*tick, 20);
            // A resource the store may not hold whole is picked through its notice.
            if (UITwoManager::IsActive(kNotice)) {
                engine::SceneObject* keep = AtPath(WindowRoot(kNotice), "Image_Bg/GameButton_OK");
                if (!keep) keep = AtPath(WindowRoot(kNotice), "Image_Bg/GameButton_Cancel");
                ASSERT_NE(keep, nullptr);
                road.Tap(*keep, 20);
            }
        }
        ASSERT_EQ(tarot.GetSelectRewardList().size(), 9u) << "three picks of each group";
        ASSERT_TRUE(road.Tap(kSelect, "Rect_Bottom/GameButton", 60));
        ASSERT_TRUE(road.Opens(kDesk));
        EXPECT_FALSE(UITwoManager::IsOpen(kSelect));
        ASSERT_TRUE(road.Tap(kDesk, "Rect_Bottom/GameButton_Start", 60));
        ASSERT_TRUE(road.Until([&] { return AtPath(WindowRoot(kDesk), "Rect_Middle/ItemParent/item1/Reverse") != nullptr; }, "the dealt desk face down"));
        person.Frames(240);

        const std::int64_t gems = player.Gem, food = player.Food, iron = player.Mineral;
        engine::SceneObject* card = AtPath(WindowRoot(kDesk), "Rect_Middle/ItemParent/item1");
        ASSERT_NE(card, nullptr);
        // Tapped on its upper half, where a face-down card's reward lies hidden: the card turns.
        const engine::Vector2 upper = PointOf(*card, {0.5f, 0.8f});
        ASSERT_TRUE(IsUnder(TopmostAt(upper), *card)) << "the card's upper half lands on " << PathOf(TopmostAt(upper));
        person.Click(upper);
        person.Frames(60);
        ASSERT_TRUE(road.Until([&] { return tarot.tarotOpenDict.count(1) && tarot.tarotOpenDict.at(1) > 0; }, "the first card turned"));
        const auto* won = tarot.GetRewardConfig(tarot.tarotOpenDict.at(1));
        ASSERT_NE(won, nullptr);
        EXPECT_TRUE(road.Until([&] { return AtPath(card, "Front/Claimed") != nullptr; }, "the turned card's face"));
        EXPECT_NE(TextOf(kDesk, "Rect_Middle/ItemParent/item1/Front/Text_Num").find(std::to_string(won->bonusamount())), std::string::npos);
        EXPECT_EQ(player.Gem, gems) << "the first card is free";
        if (won->bonustype() == 1 && won->bonussn() == 2) {
            EXPECT_TRUE(road.Until([&] { return player.Food == food + won->bonusamount(); }, "the food won"));
        } else if (won->bonustype() == 1 && won->bonussn() == 3) {
            EXPECT_TRUE(road.Until([&] { return player.Mineral == iron + won->bonusamount(); }, "the iron won"));
        }
        // The cards still down name their price beside the gem icon.
        const std::string price = TextOf(kDesk, "Rect_Middle/ItemParent/item2/Reverse/Text_Cost");
        EXPECT_EQ(price, std::to_string(tarot.GetDrawCardPrice()));
    });
}

// The troop level-up's road from home: the magic building's troops button, the troop list, and a
// troop's row leading to its level-up.
TEST_F(AssembledClient, AtTheWindowATroopsLevelUpIsReachedFromTheMagicBuilding) {
    AtHome(*loop, *clock, [](Person& person) {
        Road road{person};
        constexpr int kTroopList = 1124, kTroopLevelUp = 1125;
        HomeBuilding* magic = nullptr;
        ASSERT_TRUE(road.Until([&] { return (magic = ViewOf(loginroad::HomeServer::kMagicId)) && magic->gameObject().activeInHierarchy(); },
                               "the magic building on the map"));
        FromItsMenu(road, *magic, "Container/Btn_Troops", kTroopList);
        if (::testing::Test::HasFatalFailure()) return;
        TroopsItem_New* row = nullptr;
        ASSERT_TRUE(road.Until([&] {
            row = FindShown<TroopsItem_New>(*WindowRoot(kTroopList), [](const TroopsItem_New& r) { return r.troopData() != nullptr; });
            return row != nullptr;
        }, "a troop's row"));
        const std::int32_t troop = row->troopData()->ID;
        road.Tap(row->gameObject(), 60);
        ASSERT_TRUE(road.Opens(kTroopLevelUp)) << "the row leads to troop " << troop << "'s level-up";
    });
}

// A screen switch while a building's ring stands open (a jump from a window or a push, not a tap
// beside the ring, which closes it first): the ring closes with the town, whose buildings its close
// lights down, and back in the town a building opens its ring again.
TEST_F(AssembledClient, AtTheWindowAScreenSwitchWithABuildingsRingOpenLeavesTheTownWhole) {
    AtHome(*loop, *clock, [](Person& person) {
        Road road{person};
        constexpr int kRing = 1501;
        const auto tapTheMagic = [&] {
            HomeBuilding* magic = nullptr;
            ASSERT_TRUE(road.Until([&] { return (magic = ViewOf(loginroad::HomeServer::kMagicId)) && magic->gameObject().activeInHierarchy(); },
                                   "the magic building on the map"));
            ASSERT_TRUE(road.InView(magic->gameObject()));
            road.Tap(magic->gameObject(), 60);
            ASSERT_TRUE(road.Opens(kRing));
        };
        tapTheMagic();
        if (::testing::Test::HasFatalFailure()) return;
        UIOneManager::ShowScreen(ScreenType::SELECT_GATE);
        ASSERT_TRUE(road.Until([] { return UIOneManager::CurrentScreen() == ScreenType::SELECT_GATE; }, "the world map"));
        EXPECT_TRUE(road.Until([] { return !UITwoManager::IsOpen(kRing); }, "the ring gone with the town"));
        UIOneManager::ShowScreen(ScreenType::HOME_SCREEN);
        ASSERT_TRUE(road.Until([] { return UIOneManager::CurrentScreen() == ScreenType::HOME_SCREEN; }, "the town again"));
        person.Frames(60);
        tapTheMagic();
    });
}

}  // namespace

// The forge from its building: its idle label shows while nothing is crafted, and is gone once a
// craft started from the forge's window runs.
TEST_F(AssembledClient, AtTheWindowTheForgeReadsIdleOnlyWhileNothingIsCrafted) {
    AtHome(*loop, *clock, [](Person& person) {
        Road road{person};
        constexpr int kForgeWindow = 1701, kCraftConfirm = 1702;
        constexpr int kForge = loginroad::HomeServer::kForgeId;
        HomeBuilding* view = nullptr;
        ASSERT_TRUE(road.Until([&] { return (view = ViewOf(kForge)) && view->gameObject().activeInHierarchy(); }, "the forge on the map"));
        engine::SceneObject* idle = view->BuildingCheck() ? view->BuildingCheck()->functionMark() : nullptr;
        ASSERT_NE(idle, nullptr);
        ASSERT_TRUE(road.Until([&] { return idle->activeInHierarchy(); }, "the idle forge's label"));
        EXPECT_EQ(idle->GetComponent<engine::Text>()->text(), Lang("building_Idle_craft"));

        FromItsMenu(road, *view, "Container/Btn_Forge", kForgeWindow);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(road.Tap(kForgeWindow, "GameButton_Craft", 60));
        ASSERT_TRUE(road.Opens(kCraftConfirm));
        ASSERT_TRUE(road.Tap(kCraftConfirm, "GameButton_Confirm", 60));
        const CraftModel& forge = CraftModel::Instance();
        ASSERT_TRUE(road.Until([&] { return forge.GetBuildingCraft(kForge) && forge.GetBuildingCraft(kForge)->buildid() > 0; },
                               "the craft under way"));
        ASSERT_TRUE(road.Tap(kForgeWindow, "Rect_UI/Rect_UITop/GameButton_Close", 60));
        EXPECT_TRUE(road.Until([&] { return !idle->activeInHierarchy(); }, "the idle label gone while the forge crafts"));
        // The mark's periodic refresh keeps it off too.
        person.Frames(60);
        EXPECT_FALSE(idle->activeInHierarchy()) << "the forge reads idle while it crafts";
    });
}

// The bag from the HUD: a battle item's card tapped opens the item's tip, which names the item and
// says what it does, on the screen; the forge says the same of the item it crafts.
TEST_F(AssembledClient, AtTheWindowABagCardsTipNamesItsItem) {
    AtHome(*loop, *clock, [](Person& person) {
        Road road{person};
        constexpr int kBag = 1201;
        constexpr std::int32_t kFeather = 3;
        ASSERT_TRUE(road.Tap(0, "GameButton_Inventory", 60));
        ASSERT_TRUE(road.Opens(kBag));
        ASSERT_TRUE(road.Tap(kBag, "Toggle_BattleItems", 60));
        ItemForBagScript* card = nullptr;
        ASSERT_TRUE(road.Until([&] {
            card = FindShown<ItemForBagScript>(*WindowRoot(kBag), [](const ItemForBagScript& c) { return c.itemData() && c.itemData()->ID == kFeather; });
            return card != nullptr;
        }, "the feather's card"));
        engine::SceneObject* face = AtPath(&card->gameObject(), "GameButton_Bg");
        ASSERT_NE(face, nullptr);
        road.Tap(*face, 60);
        engine::SceneObject* tip = TipManager::GetElement(TipElement::ItemTips);
        ASSERT_TRUE(tip && tip->activeInHierarchy()) << "the card's tap opens the item's tip";
        const auto item = ConfItem::Get(kFeather);
        ASSERT_NE(item, nullptr);
        for (const auto& [name, want] : {std::pair<std::string, std::string>{"Text_Name", Lang(item->name)}, {"Text_Info", Lang(item->des)}}) {
            engine::SceneObject* o = AtPath(tip, name);
            ASSERT_NE(o, nullptr) << name << " shows in the tip";
            const auto* text = o->GetComponent<engine::Text>();
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->text(), want) << name;
            EXPECT_GT(text->color().a, 0.5f) << name;
            const engine::Vector2 lo = PointOf(*o, {0, 0}), hi = PointOf(*o, {1, 1});
            EXPECT_TRUE(hi.x - lo.x > 20 && hi.y - lo.y > 10 && lo.x >= 0 && lo.y >= 0 && hi.x <= engine::Screen::width() &&
                        hi.y <= engine::Screen::height())
                << name << " lies on the screen, not shrunk away: " << lo.x << "," << lo.y << " " << hi.x << "," << hi.y;
            engine::SceneObject* over = TopmostAt(PointOf(*o, {0.5f, 0.5f}));
            EXPECT_TRUE(IsUnder(over, *tip)) << name << " is covered by " << PathOf(over);
        }
        // One item, one effect: the forge's word for the feather it crafts says what the bag's does.
        const auto formula = ConfCraftFormula::Get(503);
        ASSERT_TRUE(formula && formula->craftItem == kFeather);
        for (const std::string& said : {Lang(formula->craftDesc), Lang(item->des), Lang(item->tips)})
            EXPECT_NE(said.find("fallen hero"), std::string::npos) << said;
    });
}
