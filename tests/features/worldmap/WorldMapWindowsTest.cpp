// The campaign and race windows on their packaged templates: the sweep window's count against the
// energy cap with its flags worked out at every change, the chapter view's level items in the
// colours of their states, the level window's loot sample from a seeded source and its tabs, the
// quest list's layout, and the race windows' figures, drawn offscreen.
#include "WorldMapFixture.h"

#include "battle/flow/BattleHooks.h"
#include "engine/EngineRandom.h"
#include "engine/LayoutGroup.h"
#include "engine/ScrollRect.h"
#include "engine/Selectable.h"
#include "features/alliance/AllianceModel.h"
#include "features/alliance/AllianceTitanData.h"
#include "features/viewparts/BoxRewardScript.h"
#include "protocol/schema/alliance.pb.h"
#include "features/viewparts/ViewElements.h"
#include "features/viewparts/HomeScreenElement.h"
#include "features/worldmap/WorldMapServices.h"
#include "ui/LanguageManager.h"
#include "ui/Window_DriftMessageScript.h"
#include "ui/CommonUtil.h"
#include "ui/TipManager.h"
#include "features/worldmap/campaign/Screen_WorldMapScript.h"
#include "features/worldmap/campaign/WorldMapChapterItemScript.h"
#include "features/worldmap/campaign/Window_ChapterBoxScript.h"
#include "features/worldmap/campaign/Window_ChapterInfoScript.h"
#include "features/worldmap/campaign/ChapterLevelItemScript.h"
#include "features/worldmap/campaign/Window_LevelInfoScript.h"
#include "features/worldmap/campaign/Window_OutOfPveEnergyScript.h"
#include "features/worldmap/campaign/Window_UseLootTicketsScript.h"
#include "config/tables/ConfDrops.h"
#include "config/tables/ConfHero.h"
#include "state/HeroData.h"
#include "config/tables/ConfEquipDrop.h"
#include "config/tables/ConfItemDrop.h"
#include "config/tables/ConfLevelInfo.h"
#include "engine/Material.h"
#include "features/worldmap/monthrace/MonthRaceRows.h"
#include "features/worldmap/monthrace/Window_MonthRaceInfoScript.h"
#include "features/worldmap/monthrace/Window_MonthRaceResultScript.h"
#include "features/raids/RaidWindowParams.h"
#include "config/tables/ConfGameFunction.h"
#include "engine/ViewTemplate.h"
#include "features/worldmap/questmap/GameButtonQuestScript.h"
#include "features/worldmap/questmap/QuestMapItems.h"
#include "engine/Time.h"
#include "foundation/TimeHelper.h"
#include "features/worldmap/questmap/Screen_QuestMapScript.h"
#include "features/worldmap/questmap/QuestActiveLevelItemScript.h"
#include "features/worldmap/questmap/Window_QuestInfoScript.h"
#include "foundation/GameObject_DonotDestroyOnLoadScript.h"
#include "foundation/RunTimer.h"
#include "protocol/schema/event_quest.pb.h"
#include "state/ApplicationModel.h"
#include "state/ItemData.h"
#include "state/StateHooks.h"
#include "ui/DialogServices.h"
#include "ui/EventTap.h"
#include "ui/TimerManager.h"
#include "ui/ShellConstants.h"
#include "ui/UIOneManager.h"

class WorldMapWindows : public WorldMapTest {
protected:
    WorldMapWindows() {
        RunTimer::ResetRun();
        GameObject_DonotDestroyOnLoadScript::ResetRun();
        UITwoManager::RegistWindow<Window_UseLootTicketsScript>(1119, "Window_UseLootTickets/Window_UseLootTickets",
                                                                "Window_UseLootTickets/Window_UseLootTickets", true, true,
                                                                AlignType::Center, false, 2);
        UITwoManager::RegistWindow<Window_ChapterInfoScript>(1301, "WorldMap/Window_ChapterInfo", "WorldMap/Window_ChapterInfo",
                                                             false, false, AlignType::Center, false, 0);
        UITwoManager::RegistWindow<Window_LevelInfoScript>(1302, "WorldMap/Window_LevelInfo", "WorldMap/Window_LevelInfo", true,
                                                           false, AlignType::Center, false, 2);
        UITwoManager::RegistWindow<Window_MonthRaceResultScript>(1323, "QuestMap/Window_MonthRaceResult",
                                                                 "QuestMap/Window_MonthRaceResult", false, false,
                                                                 AlignType::Center, false, 1);
        UITwoManager::RegistWindow<Window_MonthRaceResultsScript>(1324, "QuestMap/Window_MonthRaceResults",
                                                                  "QuestMap/Window_MonthRaceResults", false, false,
                                                                  AlignType::Center, false, 1);
        UITwoManager::RegistWindow<Window_OutOfPveEnergyScript>(1121, "WorldMap/Window_OutOfPveEnergy",
                                                                "WorldMap/Window_OutOfPveEnergy", true, true, AlignType::Center,
                                                                false, 2);
        for (int id : {1114, 1209}) Window(id, 3);
        PlayerModel& p = PlayerModel::Instance();
        savedEnergy = {p.PveEnergy, p.Max_PveEnergy};
    }
    ~WorldMapWindows() override {
        PlayerModel::Instance().PveEnergy = savedEnergy.first;
        PlayerModel::Instance().Max_PveEnergy = savedEnergy.second;
        RunTimer::ResetRun();
        GameObject_DonotDestroyOnLoadScript::ResetRun();
    }
    template <class W>
    W* Get(int id) { return dynamic_cast<W*>(UITwoManager::GetWindow(id)); }
    // The team editor is open on the level, opened the way `openType` names.
    static void ExpectEditorOn(int levelId, int openType) {
        ASSERT_TRUE(UITwoManager::IsOpen(1209));
        const auto* editor = std::any_cast<WindowParams::EditTeam>(&UITwoManager::GetWindow(1209)->Data());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->CombatLevelsID, levelId);
        EXPECT_EQ(editor->OpenEditTeamType, openType);
    }
    // Frames of 0.1 s with the count-down clocks stepped, as the frame engine steps them.
    void Tick(double seconds) {
        for (double t = 0; t < seconds - 1e-6; t += 0.1) {
            Frame(0.1);
            TimerManager::Update();
        }
    }
    std::pair<std::int32_t, std::int32_t> savedEnergy;
};

// A cap of 60 at a cost of 6 allows ten sweeps whatever is held; a shortage decides what Use does.
TEST_F(WorldMapWindows, TheSweepCountStopsAtTheEnergyCapAndUseFollowsTheLatestCount) {
    Pass({10101});
    ItemModel& bag = ItemModel::Instance();
    if (bag.IsInit() && bag.IsBaoHanKey(Window_UseLootTicketsScript::LootTicketItemId))
        bag.Shanchu(Window_UseLootTicketsScript::LootTicketItemId);  // no ticket held
    PlayerModel::Instance().Max_PveEnergy = 60;
    PlayerModel::Instance().PveEnergy = 12;
    Open(1119, std::any(Window_UseLootTicketsScript::Param{10101, {}}));
    auto* sweep = Get<Window_UseLootTicketsScript>(1119);
    ASSERT_NE(sweep, nullptr);
    for (int i = 0; i < 15; ++i) sweep->OnClickAdd();
    EXPECT_EQ(sweep->pitchNum(), 10);
    EXPECT_TRUE(Shown(1119, "Image_Bg/Text_Max"));
    EXPECT_FALSE(Shown(1119, "Rect_Choose/GameButton_AddNum"));
    EXPECT_EQ(TextAt(1119, "GameButton_Use/Text_PveEnergyNum"), "60");

    // Down to two (12 energy held), then back up to three: the energy flag follows each count.
    for (int i = 0; i < 8; ++i) sweep->OnClickRemove();
    EXPECT_TRUE(sweep->isenoughPveEnergy());
    sweep->OnClickAdd();
    EXPECT_FALSE(sweep->isenoughPveEnergy());
    sweep->OnClickUse();
    CompleteLoads();
    EXPECT_TRUE(UITwoManager::IsOpen(1121));
    EXPECT_TRUE(sent.empty());

    // Enough energy but no ticket held: the notice instead of a request.
    UITwoManager::HideWindow(1121);
    PlayerModel::Instance().PveEnergy = 60;
    sweep->OnClickRemove();
    EXPECT_FALSE(sweep->isenoughLoot());
    sweep->OnClickUse();
    CompleteLoads();
    EXPECT_TRUE(UITwoManager::IsOpen(1114));
    EXPECT_FALSE(UITwoManager::IsOpen(1119));
    EXPECT_TRUE(sent.empty());
}

TEST_F(WorldMapWindows, TheChapterViewDrawsEachLevelInTheColourOfItsState) {
    Pass({10101, 10102, 10103});
    Open(1301, std::any(Window_ChapterInfoScript::Param{WorldMapModel::Instance().GetChapterInfo(1), false}));
    Frame();
    auto* view = Get<Window_ChapterInfoScript>(1301);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->items().size(), 5u);
    const auto marker = [&](std::size_t i) { return hero_view::Find(&view->items()[i]->item(), "Rect_State"); };
    EXPECT_TRUE(Near(PixelAt(marker(0), {30, -30, 0}), 0.35f, 0.7f, 0.35f));   // passed
    EXPECT_TRUE(Near(PixelAt(marker(3), {30, -30, 0}), 0.95f, 0.78f, 0.25f));  // the next to play
    EXPECT_TRUE(Near(PixelAt(marker(4), {30, -30, 0}), 0.4f, 0.4f, 0.42f));    // locked
    EXPECT_EQ(hero_view::Find<engine::Text>(&view->items()[0]->item(), "Rect_State/Rect_Coin/Text_Coin")->text(), "10/10");
    // The last level carries the chapter box, locked until that level is passed.
    EXPECT_TRUE(hero_view::Find(&view->items()[4]->item(), "Rect_State/Rect_Box")->activeSelf());
    EXPECT_TRUE(hero_view::Find(&view->items()[4]->item(), "Rect_State/Rect_Box/Rect_BossBox/Rect_BossBoxLock")->activeSelf());
    // Its boss glow is the pool's first copy, made inactive ahead: the item shows it.
    ASSERT_NE(view->items()[4]->bossEffect(), nullptr);
    EXPECT_TRUE(view->items()[4]->bossEffect()->activeSelf());

    // Its tap hands the box window the picture the item shows: with the plain box hidden on a boss
    // level, that of the plain box's unlocked face.
    UITwoManager::RegistWindow<Window_ChapterBoxScript>(1303, "WorldMap/Window_ChapterBox", "WorldMap/Window_ChapterBox",
                                                        false, false, AlignType::Center, false, 2);
    engine::SceneObject& last = view->items()[4]->item();
    auto picture = std::make_shared<engine::Sprite>();
    picture->name = "UI_box_gold";
    hero_view::Find<engine::Image>(&last, "Rect_State/Rect_Box/Rect_NoneBox/Rect_NoneBoxUnlock/Rect_NoneBoxUnlockIcon")->set_sprite(picture);
    Press(hero_view::Find<GameButton>(&last, "Rect_State/Rect_Box/Rect_BossBox/Rect_BossBoxLock/GameButton_BossBoxLock"));
    CompleteLoads();
    ASSERT_TRUE(UITwoManager::IsOpen(1303));
    const auto* box = std::any_cast<ChapterBoxParam>(&UITwoManager::GetWindow(1303)->Data());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->boxIcom, "UI_box_gold");
    EXPECT_FALSE(box->canGet);
}

// With the reveal asked for, every item waits for the shared clock and they all appear together.
TEST_F(WorldMapWindows, TheLevelItemsAppearTogetherAfterTheRevealDelay) {
    Open(1301, std::any(Window_ChapterInfoScript::Param{WorldMapModel::Instance().GetChapterInfo(1), true}));
    auto* view = Get<Window_ChapterInfoScript>(1301);
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->items().empty());
    EXPECT_FALSE(view->items().front()->item().activeSelf());
    Tick(0.3);
    EXPECT_FALSE(view->items().back()->item().activeSelf());
    Tick(0.2);
    for (const auto& item : view->items()) EXPECT_TRUE(item->item().activeSelf());
}

// The first levels' attack buttons are the guide's targets; while the guide stands at its first two
// attack steps a tap only moves it on, otherwise the level window opens and a running guide moves on.
TEST_F(WorldMapWindows, TheGuideLeadsThroughTheFirstAttackButtons) {
    std::vector<int> anchors;
    int guideStep = 60003, nexts = 0;
    DialogServices::GuideManagerAdd.Install([&anchors](int id, engine::SceneObject*) { anchors.push_back(id); });
    BattleHooks::GuideId.Install([&guideStep] { return guideStep; });
    StateHooks::IsGuide.Install([&guideStep] { return guideStep != 0; });
    StateHooks::GuideNext.Install([&nexts] { ++nexts; });
    Open(1301, std::any(Window_ChapterInfoScript::Param{WorldMapModel::Instance().GetChapterInfo(1), false}));
    auto* view = Get<Window_ChapterInfoScript>(1301);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(anchors, (std::vector<int>{60003, 90001, 90010, 100000, 130002}));

    view->items()[0]->OnAtkClick();
    CompleteLoads();
    EXPECT_FALSE(UITwoManager::IsOpen(1302));
    EXPECT_EQ(nexts, 1);
    guideStep = 90010;
    view->items()[0]->OnAtkClick();
    CompleteLoads();
    EXPECT_TRUE(UITwoManager::IsOpen(1302));
    EXPECT_EQ(nexts, 2);
    UITwoManager::HideWindow(1302);
    guideStep = 0;
    view->items()[0]->OnAtkClick();
    EXPECT_EQ(nexts, 2);
    StateHooks::GuideNext.Install(nullptr);
    StateHooks::IsGuide.Install(nullptr);
    BattleHooks::GuideId.Install(nullptr);
    DialogServices::GuideManagerAdd.Install(nullptr);
}

// Level 10104 drops six candidate items and, on a draw of 5 or more, an equipment that takes the
// last of its three cells.
TEST_F(WorldMapWindows, TheLootSampleIsDrawnFromTheSeededSourceWithoutRepeats) {
    Pass({10101, 10102, 10103});
    engine::EngineRandom::Seed(7);
    Open(1302, std::any(Window_LevelInfoScript::Param{10104}));
    auto* info = Get<Window_LevelInfoScript>(1302);
    ASSERT_NE(info, nullptr);
    const std::vector<int> first = info->lootIds();
    engine::EngineRandom::Seed(7);
    UITwoManager::HideWindow(1302);
    Open(1302, std::any(Window_LevelInfoScript::Param{10104}));
    EXPECT_EQ(info->lootIds(), first);

    const ConfLevelInfo& row = *ConfLevelInfo::Get(10104);
    const auto& candidates = ConfItemDrop::Get(ConfDrops::Get(row.dropID)->item1DropID)->itemID;
    const auto& equips = ConfEquipDrop::Get(ConfDrops::Get(row.dropID)->equipDropID)->EquipID;
    ASSERT_GT(candidates.size(), static_cast<std::size_t>(row.showNum));
    const auto holds = [](const auto& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); };
    int withEquipment = 0;
    for (unsigned seed = 1; seed <= 16; ++seed) {
        engine::EngineRandom::Seed(seed);
        UITwoManager::HideWindow(1302);
        Open(1302, std::any(Window_LevelInfoScript::Param{10104}));
        const std::vector<int> ids = info->lootIds();
        ASSERT_EQ(ids.size(), static_cast<std::size_t>(row.showNum)) << "seed " << seed;
        std::vector<int> sorted = ids;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
        for (std::size_t i = 0; i + 1 < ids.size(); ++i) EXPECT_TRUE(holds(candidates, ids[i]));
        if (info->lootHasEquip()) {
            ++withEquipment;
            EXPECT_TRUE(holds(equips, ids.back()));
        } else {
            EXPECT_TRUE(holds(candidates, ids.back()));
        }
        int shown = 0;
        const engine::RectTransform* content = Find<engine::RectTransform>(1302, "topbg/centerbg/Rect_Middle/Rect_Content/Rect_Loot/Content");
        for (int c = 0; c < content->childCount(); ++c) shown += content->GetChild(c)->gameObject().activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, row.showNum);
    }
    EXPECT_GT(withEquipment, 0);
    EXPECT_LT(withEquipment, 16);
    EXPECT_EQ(TextAt(1302, "topbg/Rect_Top/Rect_Title/Text"), Lang().GetLanguageText(row.name));
}

// A stage without a hard twin shows no tabs; Next hands the level to the team editor.
TEST_F(WorldMapWindows, ALevelWithoutAHardTwinHasNoTabsAndNextOpensTheTeamEditor) {
    Pass({10101});
    Open(1302, std::any(Window_LevelInfoScript::Param{10101}));
    auto* info = Get<Window_LevelInfoScript>(1302);
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(Shown(1302, "topbg/centerbg/Rect_Middle/Rect_Menu"));
    EXPECT_TRUE(info->lootIds().empty());  // no drop row
    info->OnNextClick();
    CompleteLoads();
    ExpectEditorOn(10101, 0);
}

// Each tap of the level window answers with its own tip: the difficulties' help, the special skill,
// the closed hard tab, an enemy's name or its skill, and a loot row's item.
TEST_F(WorldMapWindows, EachTapOfTheLevelWindowOpensItsTip) {
    std::vector<tip_args::MonsterSkill> skillTips;
    TipManager::Fill().MonsterSkillBigTips.Install(
        [&skillTips](engine::SceneObject&, const tip_args::MonsterSkill& a) { skillTips.push_back(a); });
    // Level 10202: the special skill 9001, enemies 20002 (no skill) and 20006 (skill 6101), boss 20012.
    Open(1302, std::any(Window_LevelInfoScript::Param{10202}));
    ASSERT_TRUE(UITwoManager::IsOpen(1302));
    const std::string content = "topbg/centerbg/Rect_Middle/Rect_Content/";
    const auto rowButton = [&content](const std::string& holder, int index) -> GameButton* {
        auto* rows = Find<engine::RectTransform>(1302, content + holder);
        if (!rows || index >= rows->childCount()) return nullptr;
        return hero_view::Find<GameButton>(&rows->GetChild(index)->gameObject(), "GameButton_Bg");
    };
    const int enemyRows = Find<engine::RectTransform>(1302, content + "Rect_Enemys/Content")->childCount();
    auto* hardTab = Find<GameButton>(1302, "topbg/centerbg/Rect_Middle/Rect_Menu/Content/Item2/Background");
    ASSERT_NE(hardTab, nullptr);
    hardTab->SetButtonEnable(false);
    struct Case {
        const char* what;
        GameButton* button;
        int tip;
        std::size_t skillTips;
    };
    const std::vector<Case> cases{
        {"question", Find<GameButton>(1302, "topbg/Rect_Top/GameButton_Question"), TipElement::ItemTips, 0},
        {"special skill", Find<GameButton>(1302, "topbg/Rect_Top/Rect_Skill/GameButton_Skill"), TipElement::CommonTips, 0},
        {"closed hard tab", hardTab, TipElement::CommonTips, 0},
        {"enemy without a skill", rowButton("Rect_Enemys/Content", 0), TipElement::CommonTips, 0},
        {"enemy with a skill", rowButton("Rect_Enemys/Content", 2), TipElement::MonsterSkillBigTips, 1},
        {"boss", rowButton("Rect_Enemys/Content", enemyRows - 1), TipElement::MonsterSkillBigTips, 2},
        {"loot", rowButton("Rect_Loot/Content", 0), TipElement::ItemTips, 2},
    };
    for (const Case& c : cases) {
        TipManager::HideAllTips();
        ASSERT_NE(c.button, nullptr) << c.what;
        Press(c.button);
        EXPECT_TRUE(TipManager::IsShowing(c.tip)) << c.what;
        EXPECT_EQ(skillTips.size(), c.skillTips) << c.what;
    }
    ASSERT_EQ(skillTips.size(), 2u);
    EXPECT_EQ(skillTips[0].monsterName, Lang().GetLanguageText("monster_name_20006"));
    EXPECT_EQ(skillTips[0].skillName, Lang().GetLanguageText("skill_name_6101"));
    EXPECT_EQ(skillTips[1].monsterName, Lang().GetLanguageText("monster_name_20012"));
    // The boss's tip stands lower over its row than an enemy's.
    const auto rise = [&](int index, const tip_args::MonsterSkill& tip) {
        return tip.vector2.y - rowButton("Rect_Enemys/Content", index)->transform().parent()->position().y;
    };
    EXPECT_FLOAT_EQ(rise(2, skillTips[0]), 1.0f);
    EXPECT_FLOAT_EQ(rise(enemyRows - 1, skillTips[1]), 1.2f);
    TipManager::HideAllTips();
    TipManager::Fill().MonsterSkillBigTips.Install(nullptr);
}

TEST_F(WorldMapWindows, TheQuestListIsLaidOutByItsRowCount) {
    using L = Window_QuestInfoScript::ListLayout;
    EXPECT_EQ(Window_QuestInfoScript::LayoutFor(2, false, 1920), (L{480, -380, false}));
    EXPECT_EQ(Window_QuestInfoScript::LayoutFor(5, false, 1920), (L{1000, -120, false}));
    EXPECT_EQ(Window_QuestInfoScript::LayoutFor(6, false, 1920), (L{1200, -20, false}));
    EXPECT_EQ(Window_QuestInfoScript::LayoutFor(7, true, 1920), (L{1480, 0, true}));
    EXPECT_EQ(Window_QuestInfoScript::LayoutFor(7, false, 2200), (L{1760, 0, true}));
    // Under the HUD's upper panels the list has a smaller area: rows that fit are centred in it,
    // more scroll within it, six levels included.
    EXPECT_EQ(Window_QuestInfoScript::InArea({480, -380, false}, 830), (L{480, -175, false}));
    EXPECT_EQ(Window_QuestInfoScript::InArea({1200, -20, false}, 830), (L{830, 0, true}));
    EXPECT_EQ(Window_QuestInfoScript::InArea({1480, 0, true}, 830), (L{830, 0, true}));
    EXPECT_EQ(Window_QuestInfoScript::RowSize(0, 7), (std::pair<float, float>{340, 140}));
    EXPECT_EQ(Window_QuestInfoScript::RowSize(6, 7), (std::pair<float, float>{380, 0}));
    EXPECT_EQ(Window_QuestInfoScript::RowSize(3, 7), (std::pair<float, float>{200, 0}));
    EXPECT_EQ(Window_QuestInfoScript::ScrollTarget(4), 0);
    EXPECT_EQ(Window_QuestInfoScript::ScrollTarget(7), 3);
    EXPECT_EQ(Window_QuestInfoScript::ScrollTargetInArea(0), 0);
    EXPECT_EQ(Window_QuestInfoScript::ScrollTargetInArea(3), 2);
    EXPECT_EQ(Window_QuestInfoScript::ScrollTargetInArea(7), 6);
}

TEST_F(WorldMapWindows, TheRaceResultShowsItsFiguresAndTheNewRecord) {
    OfferSampleQuests();
    const auto race = QuestMapModel::Instance().CurMonthRaceQuestInfo;
    race->SetMonthLevelPassScore(310101, 2780);
    Window_MonthRaceResultScript::Param param;
    param.QuestInfo = race;
    param.LevelId = 310101;
    param.enemyDefeated = 1200;
    param.ContinuePenalty = 0;
    param.IsEffect = false;
    Open(1323, std::any(param));
    Frame();
    const std::string scores = "Rect_Top/Rect_Score/Scroll View/Viewport/";
    EXPECT_EQ(TextAt(1323, scores + "Content/Item1/Value"), "1,200");
    EXPECT_EQ(TextAt(1323, scores + "Item6/Value"), "2,780");
    EXPECT_FALSE(Shown(1323, scores + "Content/Item5/Value"));
    EXPECT_TRUE(Shown(1323, scores + "Content/Item5/Value1"));
    EXPECT_TRUE(Shown(1323, "Rect_Rewards/Content/NoReward"));
    // The title bar takes the race's colour (#2B1A4F) and the new-record mark shows.
    auto* title = Find<engine::Image>(1323, "Rect_Top/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(Near(PixelAt(&title->gameObject(), {-300, 0, 0}), 0x2B / 255.0f, 0x1A / 255.0f, 0x4F / 255.0f));
    auto* mark = Find<engine::Image>(1323, scores + "Item6/Title");
    ASSERT_NE(mark, nullptr);
    // Drawn over the row's dark ground (as its art, or white where the test has none).
    EXPECT_TRUE(Shown(1323, scores + "Item6/Title"));
    EXPECT_FALSE(Near(PixelAt(&mark->gameObject()), 0.2f, 0.18f, 0.3f));
}

TEST_F(WorldMapWindows, TheFinalResultsOpenOnTheHardestDifficultyWithADrop) {
    OfferSampleQuests();
    auto reward = std::make_shared<msg::SCMonthReward>();
    reward->set_activitysn(2);
    for (int d : {1, 2}) {
        msg::DRewardInfo& r = *reward->add_rewards();
        r.set_difficulty(d);
        r.set_score(d == 2 ? 15300 : 0);
        r.set_rank(d == 2 ? 4 : 0);
        if (d == 2) r.mutable_dropinfo()->set_diamond(40);
    }
    Open(1324, std::any(std::shared_ptr<const msg::SCMonthReward>(reward)));
    auto* results = Get<Window_MonthRaceResultsScript>(1324);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->shownDifficulty(), 2);
    EXPECT_EQ(TextAt(1324, "Rect_Top/Rect_Score/Score/Value"), "15,300");
    EXPECT_EQ(TextAt(1324, "Rect_Top/Rect_Score/Ranking/Value"), "4");
    // The first difficulty shown reveals its drop step by step until the skip button is pressed.
    EXPECT_TRUE(results->revealing());
    EXPECT_TRUE(Shown(1324, "Rect_Rewards/Content/GameButton_EffectBg"));
    Click(1324, "Rect_Rewards/Content/GameButton_EffectBg");
    EXPECT_FALSE(results->revealing());
    EXPECT_FALSE(Shown(1324, "Rect_Rewards/Content/GameButton_EffectBg"));
    // A tab shows its difficulty at once; without a drop, the note.
    Click(1324, "Rect_Top/Toggle_Menu/Content/Item1/Background");
    EXPECT_EQ(results->shownDifficulty(), 1);
    EXPECT_EQ(TextAt(1324, "Rect_Top/Rect_Score/Score/Value"), "-");
    EXPECT_EQ(TextAt(1324, "Rect_Top/Rect_Score/Ranking/Value"), "-");
    EXPECT_TRUE(Shown(1324, "Rect_Rewards/Content/NoReward"));
    EXPECT_FALSE(results->revealing());
    Click(1324, "Rect_Top/Toggle_Menu/Content/Item2/Background");
    EXPECT_FALSE(results->revealing());
    EXPECT_FALSE(Shown(1324, "Rect_Rewards/Content/GameButton_EffectBg"));
    results->OnConfirmClick();
    EXPECT_EQ(sent, std::vector<std::string>{"msg.CSObtainMonthReward"});
    EXPECT_FALSE(UITwoManager::IsOpen(1324));
}

// The season-1 map: first centred on the current chapter; a tap's zoom leaves the map's point in
// the model, zooms to the chapter's view and opens the chapter window; back on the map it returns
// to that point. A locked chapter keeps the whole map.
class SeasonMap : public WorldMapWindows {
protected:
    SeasonMap() {
        UIOneManager::RegistScreen<Screen_WorldMapScript>(4, "WorldMap/Screen_WorldMap", "WorldMap/Screen_WorldMap",
                                                          AlignType::None);
        NotificationManager::Instance().Add(WorldMapServices::HideMainUI, onHide);
    }
    ~SeasonMap() override { NotificationManager::Instance().Remove(WorldMapServices::HideMainUI, onHide); }
    Screen_WorldMapScript* Map() { return dynamic_cast<Screen_WorldMapScript*>(UIOneManager::GetScreen(4)); }
    engine::Vector2 MapAt() {
        return hero_view::Find<engine::RectTransform>(Map()->ViewRoot(), "Rect_MapRoot")->anchoredPosition();
    }
    std::vector<std::any> hides;
    MsgCallback onHide{this, 1, [this](const std::any& v) { hides.push_back(v); }};
};

TEST_F(SeasonMap, EnteringAChapterRemembersThePointZoomsAndOpensTheChapterWindow) {
    Pass({10101});
    UIOneManager::ShowScreen(4, std::any(Screen_WorldMapScript::Param{}));
    CompleteLoads();
    ASSERT_NE(Map(), nullptr);
    // Each season's map holds a chapter for each of its 24 places: all are filled.
    ASSERT_EQ(Map()->placed().size(), 24u);
    EXPECT_EQ(Map()->placed().front()->Id, 1);
    const engine::Vector2 centre = WorldMapModel::Instance().GetChapterInfo(1)->Pos();
    EXPECT_EQ(MapAt().x, centre.x);
    EXPECT_EQ(MapAt().y, centre.y);

    Map()->EnterChapter(1, false);
    CompleteLoads();
    EXPECT_EQ(Map()->viewState(), WorldMapState::ChapterLevel);
    EXPECT_EQ(WorldMapModel::Instance().CurWorldMapState(), WorldMapState::ChapterLevel);
    EXPECT_EQ(WorldMapModel::Instance().CurWorldMapPoint().x, centre.x);
    const ChapterInfo& chapter = *WorldMapModel::Instance().GetChapterInfo(1);
    EXPECT_EQ(MapAt().x, chapter.ScalePos().x);
    EXPECT_EQ(Map()->ViewRoot()->transform().Find("Rect_MapRoot")->localScale().x, chapter.MapScale());
    ASSERT_TRUE(UITwoManager::IsOpen(1301));
    NotificationManager::Instance().Update();
    ASSERT_EQ(hides.size(), 1u);
    EXPECT_FALSE(Map()->moveCtl()->IsCanMove());

    // A full-screen window over the chapter view hides the map; back, the places stay faded.
    NotificationManager::Instance().NotifyImmediate("ApplicationCMD_SET_SCREEN_ACTIVE", false);
    EXPECT_FALSE(hero_view::Find(Map()->ViewRoot(), "Rect_MapRoot")->activeSelf());
    NotificationManager::Instance().NotifyImmediate("ApplicationCMD_SET_SCREEN_ACTIVE", true);
    EXPECT_TRUE(hero_view::Find(Map()->ViewRoot(), "Rect_MapRoot")->activeSelf());
    engine::SceneObject* place = hero_view::Find(Map()->ViewRoot(), "Rect_MapRoot/Rect_MapList/ChapterItem1");
    EXPECT_EQ(place->GetComponent<engine::CanvasGroup>()->alpha, 0.0f);
    EXPECT_FALSE(hero_view::Find(place, "PolygonButton")->activeSelf());

    // Back to the map the zoom eases out over half a second and the places fade in over 0.2 s.
    NotificationManager::Instance().NotifyImmediate(WorldMapServices::JumpChapterToMap);
    EXPECT_EQ(Map()->viewState(), WorldMapState::WorldMap);
    EXPECT_TRUE(Map()->moveCtl()->IsCanMove());
    EXPECT_TRUE(hero_view::Find(place, "PolygonButton")->activeSelf());
    Tick(0.1);
    EXPECT_NE(MapAt().x, centre.x);
    EXPECT_GT(place->GetComponent<engine::CanvasGroup>()->alpha, 0.0f);
    EXPECT_LT(place->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    Tick(0.5);
    EXPECT_EQ(MapAt().x, centre.x);
    EXPECT_EQ(Map()->ViewRoot()->transform().Find("Rect_MapRoot")->localScale().x, Map()->moveCtl()->CurrentScale());
    EXPECT_EQ(place->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);

    Map()->EnterChapter(2, true);  // locked
    EXPECT_EQ(Map()->viewState(), WorldMapState::WorldMap);
}

// Each chapter's row names the place its map item stands at, so the map opens and zooms on the
// chapter itself: a row left at an old place scrolls the map away from the chapter the player is on.
TEST_F(SeasonMap, EveryChaptersRowCentresItsOwnPlaceOnBothSeasons) {
    UIOneManager::RegistScreen<Screen_WorldMapS2>(5, "WorldMap/Screen_WorldMapS2", "WorldMap/Screen_WorldMapS2",
                                                  AlignType::None);
    for (const int screen : {4, 5}) {
        UIOneManager::ShowScreen(screen, std::any(Screen_WorldMapScript::Param{}));
        CompleteLoads();
        const auto* map = dynamic_cast<Screen_WorldMapScript*>(UIOneManager::GetScreen(screen));
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(map->placed().size(), 24u);
        for (std::size_t i = 0; i < map->placed().size(); ++i) {
            const ChapterInfo& chapter = *map->placed()[i];
            const std::string item = "Rect_MapRoot/Rect_MapList/ChapterItem" + std::to_string(i + 1);
            const auto* place = hero_view::Find<engine::RectTransform>(map->ViewRoot(), item);
            ASSERT_NE(place, nullptr) << item;
            const engine::Vector2 at = place->anchoredPosition();
            EXPECT_EQ(chapter.Pos().x, -at.x) << "screen " << screen << ", chapter " << chapter.Id;
            EXPECT_EQ(chapter.Pos().y, -at.y) << "screen " << screen << ", chapter " << chapter.Id;
            EXPECT_EQ(chapter.ScalePos().x, -chapter.MapScale() * at.x) << "screen " << screen << ", chapter " << chapter.Id;
            EXPECT_EQ(chapter.ScalePos().y, -chapter.MapScale() * at.y) << "screen " << screen << ", chapter " << chapter.Id;
        }
        UIOneManager::HidePopScreen();
        CompleteLoads();
    }
}

// The chapter window's close leaves the map held still on the chapter with its places faded; the
// back key then returns to the whole map, as the window's own back does, and from there goes home.
TEST_F(SeasonMap, BackOnAChapterViewWhoseWindowClosedReturnsToTheWholeMap) {
    Pass({10101});
    UIOneManager::ShowScreen(4, std::any(Screen_WorldMapScript::Param{}));
    CompleteLoads();
    ASSERT_NE(Map(), nullptr);
    Map()->EnterChapter(1, false);
    CompleteLoads();
    UITwoManager::HideWindow(1301);
    ASSERT_EQ(Map()->viewState(), WorldMapState::ChapterLevel);
    UIOneManager::HidePopScreen();
    EXPECT_EQ(Map()->viewState(), WorldMapState::WorldMap);
    EXPECT_TRUE(Map()->moveCtl()->IsCanMove());
}

// A chapter that is not open yet counts down on its place and opens at its date with no message;
// until then a tap does nothing.
TEST_F(SeasonMap, AChapterPlaceCountsDownAndOpensOnItsDate) {
    const ChapterInfo dated = DatedChapter();
    constexpr std::int64_t opens = kOpensAt;
    Pass({10205});
    SetClock((opens - 61) * 1000);
    UIOneManager::ShowScreen(4, std::any(Screen_WorldMapScript::Param{}));
    CompleteLoads();
    ASSERT_NE(Map(), nullptr);
    engine::SceneObject* place = hero_view::Find(Map()->ViewRoot(), "Rect_MapRoot/Rect_MapList/ChapterItem1");
    WorldMapChapterItemScript item(place);
    int taps = 0;
    item.SetData(dated, [&taps] { ++taps; });
    EXPECT_FALSE(hero_view::Find(place, "Rect_Entrance")->activeSelf());
    EXPECT_TRUE(hero_view::Find(place, "Rect_Lock/Rect_LockTime")->activeSelf());
    const auto lockTime = [&] { return hero_view::Find<engine::Text>(place, "Rect_Lock/Rect_LockTime/Text_LockTime")->text(); };
    EXPECT_NE(lockTime().find("1m 1s"), std::string::npos) << lockTime();
    item.OnPolygonClick();
    EXPECT_EQ(taps, 0);
    const auto tappable = [place] { return hero_view::Find<GameButton>(place, "PolygonButton")->IsButtonEnable; };
    EXPECT_FALSE(tappable()) << "greyed while it cannot be entered";

    SetClock((opens - 5) * 1000);
    item.OnFrame();
    EXPECT_NE(lockTime().find("0m 5s"), std::string::npos) << lockTime();
    SetClock(opens * 1000);
    item.OnFrame();
    EXPECT_TRUE(hero_view::Find(place, "Rect_Entrance")->activeSelf());
    EXPECT_FALSE(hero_view::Find(place, "Rect_Lock")->activeSelf());
    EXPECT_TRUE(tappable());
    item.OnPolygonClick();
    EXPECT_EQ(taps, 1);
}

// A passed season-1 chapter's side decoration makes way for the chapter view while it is open and
// returns after it with the next poll; the season-2 decorations stay off on the season-1 map.
TEST_F(SeasonMap, APassedChaptersSideDecorationGivesWayToTheChapterView) {
    const ChapterInfo& chapter = *WorldMapModel::Instance().GetChapterInfo(1);
    ASSERT_FALSE(chapter.NomalLevelIds().empty());
    Pass({chapter.NomalLevelIds().back()});
    UIOneManager::ShowScreen(4, std::any(Screen_WorldMapScript::Param{}));
    CompleteLoads();
    ASSERT_NE(Map(), nullptr);
    engine::SceneObject* place = hero_view::Find(Map()->ViewRoot(), "Rect_MapRoot/Rect_MapList/ChapterItem1");
    WorldMapChapterItemScript item(place);
    ASSERT_EQ(chapter.ChapterState(), ChapterState::Pass);
    ASSERT_EQ(chapter.MapId, 1);
    item.SetData(chapter, [] {});
    const auto on = [place](const char* part) { return hero_view::Find(place, std::string("Rect_Entrance/") + part)->activeSelf(); };
    EXPECT_TRUE(on("Rect_Idle"));
    EXPECT_FALSE(on("Rect_Working"));
    EXPECT_TRUE(on("Rect_IdleLeft1"));
    EXPECT_TRUE(on("Rect_WorkingLeft1"));
    EXPECT_FALSE(on("Rect_IdleLeft2"));
    EXPECT_FALSE(on("Rect_WorkingLeft2"));

    Map()->EnterChapter(1, false);
    CompleteLoads();
    ASSERT_TRUE(UITwoManager::IsOpen(1301));
    item.OnFrame();
    EXPECT_FALSE(on("Rect_IdleLeft1"));
    UITwoManager::HideWindow(1301);
    CompleteLoads();
    item.OnFrame();
    EXPECT_TRUE(on("Rect_IdleLeft1"));
}

// The alliance titan on the season-1 map: hidden without an alliance; with a titan up, its hit
// points and time left, a tap opening the hunt, the time texts going once the titan's time is over.
TEST_F(SeasonMap, TheTitanMarkerShowsTheAlliancesTitanAndItsTime) {
    Window(1811, 1);
    UIOneManager::ShowScreen(4, std::any(Screen_WorldMapScript::Param{}));
    CompleteLoads();
    ASSERT_NE(Map(), nullptr);
    ASSERT_NE(Map()->titanMarker(), nullptr);
    engine::SceneObject* marker = hero_view::Find(Map()->ViewRoot(), "Rect_MapRoot/Rect_MapList/BossItem");
    EXPECT_FALSE(marker->activeSelf());  // no alliance

    msg::SCLeagueInit init;
    init.set_hasleague(true);
    init.mutable_leagueinfo()->set_leagueid(9001);
    msg::DLeagueBoss& boss = *init.mutable_bossinfo();
    boss.set_sn(20011);
    boss.set_hp(1000);
    boss.set_status(1);
    boss.set_nexttime(kNowMs + 90'000);
    AllianceModel::Instance().SCLeagueInit(init);
    NotificationManager::Instance().NotifyImmediate("ApplicationCMD_ALLIANCE_REFRESH");
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_TRUE(hero_view::Find(marker, "Rect_Root/Rect_Titan")->activeSelf());
    EXPECT_FALSE(hero_view::Find(marker, "Rect_Root/Rect_Next")->activeSelf());
    const auto& titan = *Map()->titanMarker()->titan();
    ASSERT_GT(titan.MaxHp(), 0);
    EXPECT_FLOAT_EQ(hero_view::Find<engine::Slider>(marker, "Rect_Root/Rect_Titan/Slider_Hp")->value(),
                    static_cast<float>(titan.CurHp) / static_cast<float>(titan.MaxHp()));
    engine::SceneObject* time = hero_view::Find(marker, "Rect_Root/Rect_Titan/Text_BossTime");
    EXPECT_TRUE(time->activeSelf());
    EXPECT_FALSE(hero_view::Find<engine::Text>(marker, "Rect_Root/Rect_Titan/Text_BossTime")->text().empty());
    Press(hero_view::Find<GameButton>(marker, "Rect_Root/GameButton_Item"));
    CompleteLoads();
    EXPECT_TRUE(UITwoManager::IsOpen(1811));

    SetClock(kNowMs + 91'000);
    Map()->titanMarker()->OnFrame(1000.0f);
    EXPECT_FALSE(time->activeSelf());

    // A beaten titan leaves the count-down to the next: a tap tells when it comes.
    UITwoManager::HideWindow(1811);
    boss.set_status(2);
    boss.set_hp(0);
    boss.set_nexttime(kNowMs + 91'000 + 3'600'000);
    AllianceModel::Instance().SCLeagueInit(init);
    NotificationManager::Instance().NotifyImmediate("ApplicationCMD_ALLIANCE_REFRESH");
    ASSERT_TRUE(hero_view::Find(marker, "Rect_Root/Rect_Next")->activeSelf());
    Window_DriftMessageScript::clickTime = -100.0f;  // no earlier tip holds this one back
    Press(hero_view::Find<GameButton>(marker, "Rect_Root/GameButton_Item"));
    engine::SceneObject* said = TipManager::GetElement(TipElement::DriftMessage);
    ASSERT_TRUE(said && said->activeInHierarchy()) << "the tap tells when the next titan comes";
    Frame();
    EXPECT_FALSE(said->GetComponent<Window_DriftMessageScript>()->Context.empty());
    EXPECT_FALSE(UITwoManager::IsOpen(1811));
    AllianceModel::Reset();
}

// The race window asks for the ranking at once, again on a difficulty switch only after five
// seconds unless no list shows, and after the race's end shows only the ranking.
class RaceWindow : public WorldMapWindows {
protected:
    RaceWindow() {
        UITwoManager::RegistWindow<Window_MonthRaceInfoScript>(1322, "QuestMap/Window_MonthRaceInfo",
                                                               "QuestMap/Window_MonthRaceInfo", false, false,
                                                               AlignType::Center, false, 1);
        Window_MonthRaceInfoScript::AppTime = [this] { return appTime; };
        OfferSampleQuests();
        race = QuestMapModel::Instance().CurMonthRaceQuestInfo;
    }
    ~RaceWindow() override { Window_MonthRaceInfoScript::AppTime = nullptr; }
    Window_MonthRaceInfoScript* Info() { return Get<Window_MonthRaceInfoScript>(1322); }
    int Sent(const std::string& name) { return static_cast<int>(std::count(sent.begin(), sent.end(), name)); }
    void Ranking(int difficulty) {
        msg::SCMonthRanking ranking;
        ranking.set_activitysn(race->Id);
        ranking.set_difficulttype(difficulty);
        auto& entry = *ranking.add_rankings();
        entry.set_id(7);
        entry.set_name("<color=red>Aldra</color>");
        entry.set_level(9);
        entry.set_score(12345);
        entry.set_ranking(1);
        QuestMapModel::Instance().SCMonthRanking(&ranking);
        NotificationManager::Instance().Update();
    }
    float appTime = 100;
    std::shared_ptr<QuestInfo> race;
};

TEST_F(RaceWindow, TheRankingIsAskedAtOnceAndAgainOnlyByTheFiveSecondRule) {
    Open(1322, std::any(race));
    ASSERT_NE(Info(), nullptr);
    EXPECT_EQ(Info()->phase(), MonthRaceState::Open);
    EXPECT_EQ(Sent("msg.CSMonthRanking"), 1);
    EXPECT_EQ(Sent("msg.CSMyMonthRanking"), 1);
    ASSERT_FALSE(Info()->rows(1).empty());  // the levels of the first difficulty

    Info()->SetMenuState(2);
    Ranking(1);
    ASSERT_EQ(Info()->rows(2).size(), 1u);
    auto* name = hero_view::Find<engine::Text>(Info()->rows(2)[0], "Text_Name");
    EXPECT_EQ(name->text(), "<color=red>Aldra</color>");
    EXPECT_FALSE(name->supportRichText);
    EXPECT_EQ(hero_view::Find<engine::Text>(Info()->rows(2)[0], "Text_Score")->text(), "12,345");

    appTime += 1;
    Info()->SetDifficulty(2);  // within five seconds, but no ranking of difficulty 2 shows yet
    EXPECT_EQ(Sent("msg.CSMonthRanking"), 2);
    Ranking(2);
    appTime += 1;
    Info()->SetDifficulty(1);  // within five seconds of the last, with a list showing
    EXPECT_EQ(Sent("msg.CSMonthRanking"), 2);
    appTime += 5;
    Info()->SetDifficulty(2);
    EXPECT_EQ(Sent("msg.CSMonthRanking"), 3);
}

// The level rows show their state's marks, the ranking's rank looks share one font material each,
// and the award rows lay out their reward cells seven to a line.
TEST_F(RaceWindow, RowsShowTheirStatesRankLooksAndRewardCells) {
    Open(1322, std::any(race));
    ASSERT_NE(Info(), nullptr);
    ASSERT_FALSE(Info()->rows(1).empty());
    engine::SceneObject* open = Info()->rows(1)[0];
    EXPECT_TRUE(hero_view::Find(open, "Rect_Working")->activeSelf());
    EXPECT_TRUE(hero_view::Find(open, "Rect_PlayNow")->activeSelf());  // no best score yet
    EXPECT_FALSE(hero_view::Find(open, "Rect_Score")->activeSelf());
    EXPECT_FALSE(hero_view::Find(open, "Rect_Lock")->activeSelf());
    // The cost: grey while locked, green when the energy held covers it, red one short.
    EXPECT_EQ(month_race_rows::CostText(8, true, 100), "<color=#F1F1F1>8</color>");
    EXPECT_EQ(month_race_rows::CostText(8, false, 8), "<color=#ADFF31>8</color>");
    EXPECT_EQ(month_race_rows::CostText(8, false, 7), "<color=#F65356>8</color>");

    Info()->SetMenuState(2);
    Ranking(1);
    ASSERT_EQ(Info()->rows(2).size(), 1u);
    auto* rank = hero_view::Find<engine::Text>(Info()->rows(2)[0], "Text_Rank");
    EXPECT_EQ(rank->material(), month_race_rows::RankFontMaterial(1));
    EXPECT_NE(month_race_rows::RankFontMaterial(1), month_race_rows::RankFontMaterial(4));
    EXPECT_EQ(month_race_rows::RankFontMaterial(4), month_race_rows::RankFontMaterial(0));  // the common look
    EXPECT_NE(month_race_rows::RankFontMaterial(1)->color(), month_race_rows::RankFontMaterial(0)->color());

    Info()->SetMenuState(3);
    const auto bands = race->GetMonthRewardInfos(Info()->difficulty());
    ASSERT_FALSE(bands.empty());
    ASSERT_FALSE(Info()->rows(3).empty());
    const auto& drop = ConfDrops::Get(bands.front().DropId);
    ASSERT_TRUE(drop);
    const int cells = static_cast<int>(drop->MonthRaceEntries().size());
    ASSERT_GT(cells, 0);
    engine::SceneObject* award = Info()->rows(3)[0];
    EXPECT_EQ(hero_view::Find(award, "Rect_AwardContent")->transform().childCount(), cells);
    EXPECT_EQ(award->GetComponent<engine::RectTransform>()->sizeDelta().y, month_race_rows::AwardHeight(cells));
    EXPECT_EQ(month_race_rows::AwardHeight(7), 224.0f);
    EXPECT_EQ(month_race_rows::AwardHeight(8), 360.0f);
    EXPECT_EQ(month_race_rows::AwardHeight(14), 360.0f);
    EXPECT_EQ(month_race_rows::AwardHeight(15), 496.0f);
    // The cells' grid grows with its row, so a second and a third line of cells stand inside it.
    auto* grid = hero_view::Find<engine::RectTransform>(award, "Rect_AwardContent");
    const auto* cellsLaid = hero_view::Find<engine::GridLayoutGroup>(award, "Rect_AwardContent");
    ASSERT_TRUE(grid && cellsLaid);
    auto* row = award->GetComponent<engine::RectTransform>();
    for (const int count : {7, 8, 15}) {
        row->SetSizeDelta({row->sizeDelta().x, month_race_rows::AwardHeight(count)});
        const float lines = static_cast<float>((count + 6) / 7);
        EXPECT_GE(grid->rect().height + 0.5f, lines * cellsLaid->cellSize.y) << count << " cells";
    }
    row->SetSizeDelta({row->sizeDelta().x, month_race_rows::AwardHeight(cells)});

    // The help button and its tip: the tier row and the player's own band explain themselves, other
    // bands and rows of an unknown type show no help, and an unknown type shows no title either. A
    // band's title carries its ranks; a bound below zero is no rank, and the title then shows none.
    struct Case {
        const char* what;
        int type, best, worst, playerRank;
        bool help, figure;
    };
    const Case cases[] = {
        {"the player's band", 1, 4, 10, 7, true, true},
        {"a band below the player", 1, 4, 10, 11, false, true},
        {"no rank, an open band", 1, 101, 0, 0, false, true},
        {"one rank", 1, 3, 3, 0, false, true},
        {"a band of bounds below zero", 1, -1, -1, 5, false, false},
        {"a band of the lowest bounds", 1, INT32_MIN, INT32_MIN, 5, false, false},
        {"the tier row", 2, 0, 0, 0, true, false},
        {"an unknown row", 3, 4, 10, 7, false, false},
    };
    for (const Case& c : cases) {
        TipManager::HideAllTips();
        MonthRewardInfo band = bands.front();
        band.RewardType = c.type;
        band.RankMax = c.best;
        band.RankMin = c.worst;
        month_race_rows::FillAward(*award, band, c.playerRank);
        auto* help = hero_view::Find<GameButton>(award, "GameButton_Help");
        EXPECT_EQ(help->gameObject().activeSelf(), c.help) << c.what;
        Press(help);
        EXPECT_EQ(TipManager::IsShowing(TipElement::CommonTips), c.help) << c.what;
        const std::string title = hero_view::Find<engine::Text>(award, "Text_Title")->text();
        EXPECT_EQ(title.empty(), c.type == 3) << c.what;
        // The ranks stand on the title's second line.
        EXPECT_EQ(title.find('\n') != std::string::npos, c.figure) << c.what << ": " << title;
    }
    TipManager::HideAllTips();
}

// A ranking row shows its player's head frame, head and pin from the avatar and image ids, and the
// medal of its medal count; one row refilled for another player takes that player's parts whole.
TEST_F(RaceWindow, ARankingRowShowsItsPlayersHeadPinAndMedal) {
    Open(1322, std::any(race));
    ASSERT_NE(Info(), nullptr);
    Info()->SetMenuState(2);
    Ranking(1);
    ASSERT_EQ(Info()->rows(2).size(), 1u);
    engine::SceneObject& row = *Info()->rows(2)[0];
    const NamedIcons icons;
    struct Case {
        const char* who;
        std::int64_t avatarInfo;
        int icon, medal;
        bool frame, pin, medalShown;
    };
    const std::int64_t goldFrameStarPin = (std::int64_t{301} << 48) | (std::int64_t{102} << 32);
    const Case cases[] = {
        {"a dressed head and a gold medal", goldFrameStarPin, 205, 700, true, true, true},
        {"nothing chosen, the lowest medal", 0, 0, 0, false, false, false},
        {"a frame alone, a silver medal", std::int64_t{101} << 32, 210, 250, true, false, true},
    };
    for (const Case& c : cases) {
        msg::DHumanMonthRankingInfo entry;
        entry.set_id(7), entry.set_name("p"), entry.set_level(3), entry.set_score(1), entry.set_ranking(2);
        entry.set_avatarinfo(c.avatarInfo), entry.set_icon(c.icon), entry.set_medal(c.medal);
        month_race_rows::FillRank(row, entry, 1);
        auto* frame = hero_view::Find<engine::Image>(&row, "ImageIconBg");
        auto* head = hero_view::Find<engine::Image>(&row, "ImageIcon");
        auto* pin = hero_view::Find<engine::Image>(&row, "ImageIcon/ImagePin");
        auto* medal = hero_view::Find<engine::Image>(&row, "ImageTrophiesLv");
        ASSERT_TRUE(frame && head && pin && medal) << "the row template holds every part";
        EXPECT_EQ(frame->gameObject().activeSelf(), c.frame) << c.who;
        EXPECT_EQ(pin->gameObject().activeSelf(), c.pin) << c.who;
        ASSERT_NE(head->sprite(), nullptr) << c.who;
        EXPECT_EQ(head->sprite()->name, CommonUtil::GetPlayerIcon(c.icon)->name) << c.who;
        EXPECT_EQ(medal->gameObject().activeSelf(), c.medalShown) << c.who;
        if (c.medalShown) {
            EXPECT_NE(medal->sprite(), nullptr) << c.who;
        }
    }
}

// A ranking longer than the list's view costs only the rows in sight; a later reply fills the same
// rows again, and a reused row opens the player it now shows, once. The loading mark comes off a
// moment after the reply.
TEST_F(RaceWindow, ALongRankingReusesItsRowsAndAReusedRowOpensItsLatestPlayer) {
    Window(WindowType::WINDOW_PLAYERINFO, 3);
    const auto reply = [this](std::int64_t firstId) {
        msg::SCMonthRanking ranking;
        ranking.set_activitysn(race->Id);
        ranking.set_difficulttype(1);
        for (int i = 0; i < 30; ++i) {
            auto& entry = *ranking.add_rankings();
            entry.set_id(firstId + i);
            entry.set_name("Racer");
            entry.set_score(1000 - i);
            entry.set_ranking(i + 1);
        }
        QuestMapModel::Instance().SCMonthRanking(&ranking);
        NotificationManager::Instance().Update();
    };
    Open(1322, std::any(race));
    ASSERT_NE(Info(), nullptr);
    Info()->SetMenuState(2);
    EXPECT_TRUE(Shown(1322, "Rect_Rank/Rect_RankLoading"));
    engine::Canvas::ForceUpdateCanvases();  // the empty list is drawn before the reply comes
    reply(100);
    const std::vector<engine::SceneObject*> first = Info()->rows(2);
    ASSERT_FALSE(first.empty());
    EXPECT_LT(first.size(), 30u);
    // The rows stand one under the other from the top of the list's view.
    engine::Canvas::ForceUpdateCanvases();
    const auto corners = [](engine::SceneObject* o) { return o->GetComponent<engine::RectTransform>()->GetWorldCorners(); };
    const auto view = corners(&Find<engine::RectTransform>(1322, "Rect_Rank/Scroll View/Viewport")->gameObject());
    ASSERT_GE(first.size(), 2u);
    const auto row = corners(first[0]);
    EXPECT_LE(row[1].y, view[1].y + 0.001f);
    EXPECT_GT(row[1].y - row[0].y, 0.1f);  // the row keeps its height
    EXPECT_NEAR(row[0].x + row[2].x, view[0].x + view[2].x, 0.01f);  // and stands in the middle
    EXPECT_LT(corners(first[1])[1].y, row[0].y + 0.001f);
    EXPECT_TRUE(Shown(1322, "Rect_Rank/Rect_RankLoading"));
    Tick(1.0);
    EXPECT_FALSE(Shown(1322, "Rect_Rank/Rect_RankLoading"));

    reply(500);
    const std::vector<engine::SceneObject*> again = Info()->rows(2);
    EXPECT_EQ(again, first);
    Press(hero_view::Find<GameButton>(again[0], "GameButton_Item"));
    CompleteLoads();
    ASSERT_TRUE(UITwoManager::IsOpen(WindowType::WINDOW_PLAYERINFO));
    const auto* record = std::any_cast<raid_params::PlayerInfo>(&UITwoManager::GetWindow(WindowType::WINDOW_PLAYERINFO)->Data());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->targetId, 500);
    EXPECT_EQ(record->OpenRaidPlayerInfoType, OpenRaidPlayerInfoType::FromeMonthRace);
    EXPECT_EQ(log.Count("Window_MonthRaceInfoScript ranking row 0"), 1);
}

// A tab bar of buttons: the chosen tab has nothing to change and takes no tap, and a tap on another,
// as a person's reaches it, chooses that one in its place.
TEST_F(RaceWindow, TheChosenTabTakesNoTapAndAnotherTakesItsPlace) {
    Open(1322, std::any(race));
    ASSERT_NE(Info(), nullptr);
    const auto tab = [](int d) {
        return hero_view::Find<GameButton>(UITwoManager::GetWindow(1322)->ViewRoot(),
                                           "Rect_Top/Toggle_Menu/Content/Item" + std::to_string(d) + "/Background");
    };
    ASSERT_TRUE(Shown(1322, "Rect_Top/Toggle_Menu/Content/Item1/Checkmark"));
    EXPECT_FALSE(tab(1)->isActiveAndEnabled());
    ASSERT_TRUE(tab(2)->isActiveAndEnabled());
    Frame(tab(2)->ClickIntervalTime + 0.05);
    event_tap::Tap(event_tap::CentreOf(*tab(2)), [this] { Frame(0.05); });
    EXPECT_TRUE(Shown(1322, "Rect_Top/Toggle_Menu/Content/Item2/Checkmark"));
    EXPECT_FALSE(tab(2)->isActiveAndEnabled());
    EXPECT_TRUE(tab(1)->isActiveAndEnabled());
}

// The help is a tab like the others: once it has shown, each other tab still takes a player's tap, in
// this opening and the next.
TEST_F(RaceWindow, AfterTheHelpEachOtherTabStillTakesATap) {
    const auto tab = [](int m) {
        return hero_view::Find<GameButton>(UITwoManager::GetWindow(1322)->ViewRoot(),
                                           "Rect_MenuItems/Toggle_Menu/Content/Item" + std::to_string(m) + "/Background");
    };
    const auto tap = [&](int m) {
        ASSERT_NE(tab(m), nullptr);
        Frame(tab(m)->ClickIntervalTime + 0.05);
        event_tap::Tap(event_tap::CentreOf(*tab(m)), [this] { Frame(0.05); });
    };
    for (const bool reopened : {false, true}) {
        SCOPED_TRACE(reopened);
        Open(1322, std::any(race));
        ASSERT_NE(Info(), nullptr);
        Frame();
        tap(4);
        ASSERT_EQ(Info()->menuIndex(), 4);
        ASSERT_TRUE(Shown(1322, "Rect_Help"));
        for (int m : {1, 2, 3, 4}) {
            SCOPED_TRACE(m);
            EXPECT_TRUE(tab(m)->IsButtonEnable);
            tap(m);
            EXPECT_EQ(Info()->menuIndex(), m);
            EXPECT_TRUE(Shown(1322, std::string(m == 1 ? "Rect_Level" : m == 2 ? "Rect_Rank" : m == 3 ? "Rect_Awards" : "Rect_Help")));
        }
        Click(1322, "Rect_Top/GameButton_Close");
        CompleteLoads();
        ASSERT_FALSE(UITwoManager::IsOpen(1322));
    }
}

TEST_F(RaceWindow, AfterTheEndOnlyTheRankingShows) {
    race->EndTime = kNowMs - 10'000;
    Open(1322, std::any(race));
    ASSERT_NE(Info(), nullptr);
    EXPECT_EQ(Info()->phase(), MonthRaceState::EndWait);
    EXPECT_EQ(Info()->menuIndex(), 2);
    EXPECT_TRUE(Shown(1322, "Rect_Rank"));
    EXPECT_FALSE(Shown(1322, "Rect_Level"));
    Click(1322, "Rect_MenuItems/Toggle_Menu/Content/Item1/Background");  // greyed: does nothing
    EXPECT_EQ(Info()->menuIndex(), 2);
    EXPECT_FALSE(Shown(1322, "Rect_Level"));
}

// The phase is kept between openings. A race no longer shown closes the window at every opening,
// the first included (its data comes before the window shows), and whatever phase was kept; the
// next running race starts from the kept phase and shows with its refreshes on.
TEST_F(RaceWindow, ARaceNoLongerShownClosesTheWindowAtEachOpeningAndARunningOneOpensFromTheKeptPhase) {
    const std::int64_t endMs = race->EndTime;
    race->EndTime = kNowMs - (QuestInfo::EndWaitTime() + 10) * 1000;
    for (int opening = 0; opening < 2; ++opening) {
        Open(1322, std::any(race));
        ASSERT_NE(Info(), nullptr);
        EXPECT_EQ(Info()->phase(), MonthRaceState::End);
        EXPECT_FALSE(UITwoManager::IsOpen(1322)) << "opening " << opening;
        EXPECT_FALSE(Info()->IsActive());
    }

    race->EndTime = endMs;
    Open(1322, std::any(race));
    EXPECT_TRUE(UITwoManager::IsOpen(1322));
    EXPECT_EQ(Info()->phase(), MonthRaceState::Open);
    EXPECT_TRUE(Shown(1322, "Rect_Top/Rect_Time"));
    // Reopened after the end, from the kept Open phase: the ranking alone.
    UITwoManager::HideWindow(1322);
    race->EndTime = kNowMs - 10'000;
    Open(1322, std::any(race));
    EXPECT_TRUE(UITwoManager::IsOpen(1322));
    EXPECT_EQ(Info()->phase(), MonthRaceState::EndWait);
    EXPECT_EQ(Info()->menuIndex(), 2);
    // Shown on while open, it closes when the race stops being shown.
    SetClock(kNowMs + (QuestInfo::EndWaitTime() + 10) * 1000);
    Info()->SetMonthRaceState();
    EXPECT_EQ(Info()->phase(), MonthRaceState::End);
    EXPECT_FALSE(UITwoManager::IsOpen(1322));
}

// The quest map: a tap on the activity quest zooms into it and lists its levels once the reveal
// delay is over; the list's way back returns the map to its whole view.
class QuestMap : public WorldMapWindows {
protected:
    QuestMap() {
        UIOneManager::RegistScreen<Screen_QuestMapScript>(6, "QuestMap/Screen_QuestMap", "QuestMap/Screen_QuestMap",
                                                          AlignType::None);
        UITwoManager::RegistWindow<Window_QuestInfoScript>(1320, "QuestMap/Window_QuestInfo", "QuestMap/Window_QuestInfo",
                                                           false, false, AlignType::Center, false, 0);
        WorldMapServices::SetDediva.Install([](std::int32_t, std::function<void()>) { return false; });
        OfferSampleQuests();
    }
    ~QuestMap() override { WorldMapServices::SetDediva.Install(nullptr); }
    Screen_QuestMapScript* Map() { return dynamic_cast<Screen_QuestMapScript*>(UIOneManager::GetScreen(6)); }
};

// The buttons poll on every tenth frame and only while the whole map shows.
class QuestMapItems : public QuestMap {
protected:
    void Poll(QuestMapItemScript& item) {
        do Frame(0.1);
        while (engine::Time::frameCount() % 10 != 0);
        item.OnFrame();
    }
    bool On(QuestMapItemScript& item, const char* path) { return hero_view::Find(item.item(), path)->activeSelf(); }
    // A press and release on the button's own map element, as the pointer delivers them.
    static void Tap(QuestMapItemScript& item) {
        auto* element = item.item()->GetComponent<HomeScreenElement>();
        ASSERT_NE(element, nullptr);
        engine::PointerEventData at;
        element->OnPress(item.item(), at);
        element->OnRelease(item.item(), at);
    }
    std::string TextOf(QuestMapItemScript& item, const char* path) {
        return hero_view::Find<engine::Text>(item.item(), path)->text();
    }
};

TEST_F(QuestMapItems, TheRaceButtonFollowsItsPhaseAndTakesNoTapBeforeTheStart) {
    Window(1322, 1);
    const auto race = QuestMapModel::Instance().CurMonthRaceQuestInfo;
    ASSERT_TRUE(race);
    race->StartTime = kNowMs + 60'000;
    UIOneManager::ShowScreen(6, std::any(Screen_QuestMapScript::Param{}));
    CompleteLoads();
    auto* item = dynamic_cast<QuestMapMonthRaceItemScript*>(Map()->item(race->Id));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->phase(), MonthRaceState::Ready);
    EXPECT_TRUE(On(*item, "Rect_Ready"));
    EXPECT_FALSE(On(*item, "Rect_Open"));
    EXPECT_FALSE(On(*item, "Text_Level"));
    EXPECT_EQ(TextOf(*item, "Rect_Time/Text_Time"), TimeHelper::ToTimeText4(60));
    Tap(*item);
    CompleteLoads();
    EXPECT_FALSE(UITwoManager::IsOpen(1322));

    SetClock(kNowMs + 61'000);
    Poll(*item);
    EXPECT_EQ(item->phase(), MonthRaceState::Open);
    EXPECT_TRUE(On(*item, "Rect_Open"));
    EXPECT_TRUE(On(*item, "Image_Effect"));
    EXPECT_TRUE(On(*item, "Text_Level"));
    EXPECT_NE(TextOf(*item, "Text_Name").find("FFF1A5"), std::string::npos);
    Tap(*item);
    CompleteLoads();
    EXPECT_TRUE(UITwoManager::IsOpen(1322));
    UITwoManager::HideWindow(1322);

    // While one quest's levels show, the button keeps its phase; it catches up on the whole map.
    const std::int64_t end = race->EndTime / 1000;
    SetClock((end + 10) * 1000);
    QuestMapModel::Instance().SetCurQuestMapState(QuestMapState::QuestLevel);
    Poll(*item);
    EXPECT_EQ(item->phase(), MonthRaceState::Open);
    QuestMapModel::Instance().SetCurQuestMapState(QuestMapState::QuestMap);
    Poll(*item);
    EXPECT_EQ(item->phase(), MonthRaceState::EndWait);
    EXPECT_TRUE(On(*item, "Rect_Completed"));
    EXPECT_FALSE(On(*item, "Rect_Time"));
    EXPECT_FALSE(On(*item, "Image_Effect"));
    EXPECT_NE(TextOf(*item, "Text_Name").find("F1F1F1"), std::string::npos);
    EXPECT_EQ(TextOf(*item, "Rect_Completed/Text_EventEnd"), Lang().GetLanguageText("event_quest_processing_txt"));
    SetClock((end + QuestInfo::RewardDelayTime() + 1) * 1000);
    Poll(*item);
    EXPECT_EQ(TextOf(*item, "Rect_Completed/Text_EventEnd"), Lang().GetLanguageText("event_quest_end_txt_001"));
    SetClock((end + QuestInfo::EndWaitTime() + 1) * 1000);
    Poll(*item);
    EXPECT_EQ(item->phase(), MonthRaceState::End);
    EXPECT_FALSE(item->item()->activeSelf());
}

// An activity quest shows its rarity and at most one effect object however often it is drawn; the
// effect shows only at full alpha, and the button leaves the map when the quest ends.
TEST_F(QuestMapItems, AnActivityButtonKeepsOneEffectAndLeavesTheMapAtItsEnd) {
    EXPECT_STREQ(QuestMapActiveLevelItemScript::QualityKey(4), "quest_type_talent");
    EXPECT_STREQ(QuestMapActiveLevelItemScript::QualityKey(6), "");
    UIOneManager::ShowScreen(6, std::any(Screen_QuestMapScript::Param{}));
    CompleteLoads();
    const auto quest = QuestMapModel::Instance().GetQuestInfo(1);
    ASSERT_TRUE(quest);
    auto* item = dynamic_cast<QuestMapActiveLevelItemScript*>(Map()->item(1));
    ASSERT_NE(item, nullptr);
    ASSERT_FALSE(quest->Look().effect.empty());
    // At most one effect object however often the button is drawn (the fixture's asset layer may
    // not serve the effect; the client's does).
    for (int i = 0; i < 3; ++i) item->SetData(quest);
    EXPECT_LE(hero_view::Find(item->item(), "Rect_Effect")->transform().childCount(), 1);
    EXPECT_EQ(TextOf(*item, "Text_Level"), Lang().GetLanguageText(QuestMapActiveLevelItemScript::QualityKey(quest->Level)));
    EXPECT_EQ(On(*item, "Rect_New"), quest->IsNew);
    if (engine::SceneObject* effect = item->buttonEffect()) {
        item->CrossFadeAlpha(0.0f, false, 0.2f);
        EXPECT_FALSE(effect->activeSelf());
        item->CrossFadeAlpha(1.0f, false, 0.2f);
        EXPECT_TRUE(effect->activeSelf());
    }

    EXPECT_TRUE(On(*item, "Text_Time"));
    SetClock(quest->EndTime + 1000);
    Poll(*item);
    EXPECT_FALSE(item->item()->activeSelf());
}

TEST_F(QuestMap, ATapZoomsIntoTheQuestAndItsLevelsAppearAfterTheDelay) {
    UIOneManager::ShowScreen(6, std::any(Screen_QuestMapScript::Param{}));
    CompleteLoads();
    ASSERT_NE(Map(), nullptr);
    EXPECT_EQ(Map()->buttons().size(), 2u);
    Map()->OnQuestClick(QuestMapModel::Instance().GetQuestInfo(1));
    CompleteLoads();
    EXPECT_EQ(Map()->viewState(), QuestMapState::QuestLevel);
    ASSERT_TRUE(UITwoManager::IsOpen(1320));
    auto* info = Get<Window_QuestInfoScript>(1320);
    EXPECT_TRUE(info->rows().empty());
    EXPECT_EQ(sent, std::vector<std::string>{"msg.CSClearAllActivityNewStatus"});
    Tick(0.5);
    ASSERT_FALSE(info->rows().empty());
    EXPECT_TRUE(QuestActiveLevelItemScript::Of(*info->rows()[0]).state() == QuestLevelState::Unlock);  // the first level is open

    info->OnBackMapClick();
    NotificationManager::Instance().Update();
    EXPECT_EQ(Map()->viewState(), QuestMapState::QuestMap);
    EXPECT_FALSE(UITwoManager::IsOpen(1320));
}

// The sample quest has eight levels: past six the list scrolls, holds only the rows in sight and
// reuses them, and opens four rows above the last won level.
TEST_F(QuestMap, ALongLevelListScrollsReusesItsRowsAndOpensNearTheLastWonLevel) {
    const auto quest = QuestMapModel::Instance().GetQuestInfo(1);
    ASSERT_TRUE(quest);
    for (int sn = 300101; sn <= 300106; ++sn) QuestMapModel::Instance().SetQuestInfo(1, sn);
    Open(1320, std::any(Window_QuestInfoScript::Param{quest, 0, false}));
    auto* info = Get<Window_QuestInfoScript>(1320);
    ASSERT_NE(info, nullptr);
    const auto* scroll = Find<engine::ScrollRect>(1320, "Rect_Levels/Scroll View");
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->enabled() && scroll->vertical && !scroll->horizontal);
    // The sixth won: the area under the HUD is shorter than the list, which starts at the last won
    // level so that the open seventh is in sight below it.
    EXPECT_EQ(info->list().FirstShownIndex(), 5);
    ASSERT_FALSE(info->rows().empty());
    EXPECT_EQ(hero_view::Find<engine::Text>(info->rows()[0], "Rect_Content/Text_Index")->text(), "6");

    const auto height = [](engine::SceneObject* row) { return row->GetComponent<engine::RectTransform>()->sizeDelta().y; };
    const auto contentY = [](engine::SceneObject* row) {
        return hero_view::Find<engine::RectTransform>(row, "Rect_Content")->anchoredPosition().y;
    };
    engine::Transform* content = info->ViewRoot()->transform().Find("Rect_Levels/Scroll View/Viewport/Content");
    ASSERT_NE(content, nullptr);
    const int made = content->childCount();
    info->list().ScrollBy(-10);
    std::vector<engine::SceneObject*> rows = info->rows();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(height(rows[0]), 340.0f);  // the first row leaves room above its content
    EXPECT_EQ(contentY(rows[0]), -140.0f);
    EXPECT_EQ(height(rows[1]), 200.0f);
    EXPECT_EQ(contentY(rows[1]), 0.0f);
    info->list().ScrollBy(10);
    rows = info->rows();
    EXPECT_EQ(height(rows.back()), 380.0f);
    EXPECT_FALSE(hero_view::Find(rows.back(), "Rect_Content/Rect_Points")->activeSelf());  // nothing below the last
    EXPECT_TRUE(hero_view::Find(rows.front(), "Rect_Content/Rect_Points")->activeSelf());
    EXPECT_EQ(content->childCount(), made);  // scrolling made no new row objects
    EXPECT_LT(made, 8);
}

// Each row shows the marks of its state, its cost against the energy held and its rewards; only a
// playable row starts its level, through the team editor.
TEST_F(QuestMap, ALevelRowShowsItsStateAndOnlyAPlayableRowStartsItsLevel) {
    const auto quest = QuestMapModel::Instance().GetQuestInfo(1);
    ASSERT_TRUE(quest);
    QuestMapModel::Instance().SetQuestInfo(1, 300101);
    PlayerModel::Instance().PveEnergy = 6;
    const NamedIcons icons;
    Open(1320, std::any(Window_QuestInfoScript::Param{quest, 0, false}));
    auto* info = Get<Window_QuestInfoScript>(1320);
    ASSERT_NE(info, nullptr);
    const std::vector<engine::SceneObject*> rows = info->rows();
    ASSERT_GE(rows.size(), 4u);
    const auto on = [](engine::SceneObject* row, const char* path) {
        return hero_view::Find(row, std::string("Rect_Content/") + path)->activeSelf();
    };
    struct Case {
        int row;
        bool working, pass, lock, blocks;
        const char* dot;
    };
    for (const Case& c : {Case{0, false, true, false, false, "UI_mission_005"}, Case{1, true, false, false, true, "UI_mission_004"},
                          Case{2, false, false, true, true, "UI_mission_004"}}) {
        SCOPED_TRACE(c.row);
        engine::SceneObject* row = rows[static_cast<std::size_t>(c.row)];
        EXPECT_EQ(on(row, "Rect_Working"), c.working);
        EXPECT_EQ(on(row, "Rect_Pass"), c.pass);
        EXPECT_EQ(on(row, "Rect_Lock"), c.lock);
        for (const char* block : {"Rect_Consume", "Rect_Awards", "Rect_Difficulty"}) EXPECT_EQ(on(row, block), c.blocks);
        const auto* dot = hero_view::Find<engine::Image>(row, "Rect_Content/Rect_Points/Image_Point1");
        ASSERT_TRUE(dot && dot->sprite());
        EXPECT_EQ(dot->sprite()->name, c.dot);
    }
    // 300102 costs 6 (held), 300103 costs 8 (short).
    const auto cost = [&](int row) {
        return hero_view::Find<engine::Text>(rows[static_cast<std::size_t>(row)],
                                             "Rect_Content/Rect_Consume/GameButton_Item1/Text_ItemNum1")->text();
    };
    EXPECT_EQ(cost(1), "<color=#FFFFFF>6</color>");
    EXPECT_EQ(cost(2), "<color=#F65356>8</color>");
    // 300102 shows two rewards of the row's three cells, 300104 three.
    const auto rewards = [&](int row) {
        engine::Transform* awards = rows[static_cast<std::size_t>(row)]->transform().Find("Rect_Content/Rect_Awards");
        int shown = 0;
        for (int i = 0; i < awards->childCount(); ++i) shown += awards->GetChild(i)->gameObject().activeSelf() ? 1 : 0;
        return shown;
    };
    EXPECT_EQ(rewards(1), 2);
    EXPECT_EQ(rewards(3), 3);

    for (int locked : {0, 2}) {
        Press(hero_view::Find<GameButton>(rows[static_cast<std::size_t>(locked)], "GameButton_Item"));
        CompleteLoads();
        EXPECT_FALSE(UITwoManager::IsOpen(1209));
    }
    Press(hero_view::Find<GameButton>(rows[1], "GameButton_Item"));
    CompleteLoads();
    ExpectEditorOn(300102, 7);
}

// A jump names the quest to zoom into at once; back on the map the zoom eases out. A removed quest's
// button goes out of sight, and a quest function the server switched off only explains itself.
TEST_F(QuestMap, JumpsRemovalsAndClosedFunctionsFollowTheServer) {
    UIOneManager::ShowScreen(6, std::any(Screen_QuestMapScript::Param{}));
    CompleteLoads();
    ASSERT_NE(Map(), nullptr);
    const auto quest = QuestMapModel::Instance().GetQuestInfo(1);
    ASSERT_TRUE(quest);
    engine::Transform* root = Map()->ViewRoot()->transform().Find("Rect_MapRoot");
    NotificationManager::Instance().NotifyImmediate("ApplicationCMD_JumpToQuestInfo", 1, 0, false);
    CompleteLoads();
    EXPECT_EQ(Map()->viewState(), QuestMapState::QuestLevel);
    EXPECT_TRUE(UITwoManager::IsOpen(1320));
    EXPECT_EQ(root->localScale().x, 2.0f);
    EXPECT_EQ(Map()->buttons().at(1)->GetComponent<engine::CanvasGroup>()->alpha, 0.0f);

    NotificationManager::Instance().NotifyImmediate(WorldMapServices::JumpQuestInfoToQuestMap);
    Tick(0.2);
    EXPECT_GT(root->localScale().x, 1.0f);
    EXPECT_LT(root->localScale().x, 2.0f);
    Tick(0.4);
    EXPECT_EQ(root->localScale().x, 1.0f);
    EXPECT_EQ(Map()->buttons().at(1)->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);

    msg::SCActivityBarrierDel del;
    del.set_activitysn(1);
    QuestMapModel::Instance().SCActivityBarrierDel(&del);
    NotificationManager::Instance().Update();
    ASSERT_EQ(Map()->buttons().count(1), 1u);
    EXPECT_FALSE(Map()->buttons().at(1)->activeSelf());

    google::protobuf::RepeatedPtrField<msg::DGameSwitch> switches;
    msg::DGameSwitch& off = *switches.Add();
    off.set_switchkey("activity_stage_function_close");
    off.set_switchvalue("1");
    ApplicationModel::Instance().SetSwitch(switches);
    sent.clear();
    Map()->OnQuestClick(quest);
    CompleteLoads();
    EXPECT_TRUE(UITwoManager::IsOpen(1114));
    EXPECT_EQ(Map()->viewState(), QuestMapState::QuestMap);
    EXPECT_TRUE(sent.empty());
    off.set_switchvalue("0");
    ApplicationModel::Instance().SetSwitch(switches);
}

// The chapter box lists its drop's tokens in the box's order and lays them out by their number;
// the claim asks the server and closes the box.
TEST_F(WorldMapWindows, TheChapterBoxListsItsContentsAndTheClaimAsksTheServer) {
    using Row = Window_ChapterBoxScript::Row;
    // Chapter 1's box drop: 50 gems, 1000 food, 200 experience, items 1 (x2) and 2 (x1), hero 10004.
    EXPECT_EQ(Window_ChapterBoxScript::RowsOf(1001),
              (std::vector<Row>{{Row::Token, 1, 50}, {Row::Token, 2, 1000}, {Row::Token, 101, 200}, {Row::Hero, 10004, 1},
                                {Row::Material, 1, 2}, {Row::Material, 2, 1}}));
    EXPECT_TRUE(Window_ChapterBoxScript::RowsOf(424242).empty());
    using G = Window_ChapterBoxScript::Grid;
    EXPECT_EQ(Window_ChapterBoxScript::GridFor(8), (G{true, 4, 155, 220}));
    EXPECT_EQ(Window_ChapterBoxScript::GridFor(9), (G{false, 2, 129, 220}));

    UITwoManager::RegistWindow<Window_ChapterBoxScript>(1303, "WorldMap/Window_ChapterBox", "WorldMap/Window_ChapterBox",
                                                        false, false, AlignType::Center, false, 2);
    Open(1303, std::any(Window_ChapterBoxScript::Param{WorldMapModel::Instance().GetChapterInfo(1), nullptr, true, ""}));
    ASSERT_TRUE(UITwoManager::IsOpen(1303));
    EXPECT_TRUE(Shown(1303, "GameButton_Get"));
    EXPECT_FALSE(Shown(1303, "GameButton_Ok"));
    Click(1303, "GameButton_Get");
    EXPECT_EQ(sentBodies, std::vector<std::string>{"chapterId: 1"});
    EXPECT_FALSE(UITwoManager::IsOpen(1303));
}

// Each row of the box opens its own detail: a token its help tip, a hero the hero window, a material
// the item tip.
TEST_F(WorldMapWindows, TheChapterBoxRowsOpenTheirDetails) {
    UITwoManager::RegistWindow<Window_ChapterBoxScript>(1303, "WorldMap/Window_ChapterBox", "WorldMap/Window_ChapterBox",
                                                        false, false, AlignType::Center, false, 2);
    Window(1204, 3);
    Open(1303, std::any(Window_ChapterBoxScript::Param{WorldMapModel::Instance().GetChapterInfo(1), nullptr, false, ""}));
    ASSERT_TRUE(UITwoManager::IsOpen(1303));
    auto* rows = Find<engine::RectTransform>(1303, "Rect_Rewards/Content");
    ASSERT_NE(rows, nullptr);
    // Gems, food, experience, hero 10004, items 1 and 2.
    ASSERT_EQ(rows->childCount(), 6);
    const auto tap = [&](int index) {
        TipManager::HideAllTips();
        Press(hero_view::Find<GameButton>(&rows->GetChild(index)->gameObject(), "GameButton_Bg"));
        CompleteLoads();
    };
    tap(0);
    EXPECT_TRUE(TipManager::IsShowing(TipElement::CommonTips)) << "the gems' help";
    tap(4);
    EXPECT_TRUE(TipManager::IsShowing(TipElement::ItemTips)) << "item 1";
    EXPECT_FALSE(UITwoManager::IsOpen(1204));
    tap(3);
    ASSERT_TRUE(UITwoManager::IsOpen(1204));
    const auto* hero = std::any_cast<WindowParams::HeroInfo>(&UITwoManager::GetWindow(1204)->Data());
    ASSERT_TRUE(hero && hero->HeroData);
    EXPECT_EQ(hero->HeroData->ConfHero->sn, 10004);
    EXPECT_EQ(hero->OpenHeroInfoType, OpenHeroInfoType::FromBattleResult);
    TipManager::HideAllTips();
}

// The video is offered below the daily limit only (a count the server never sent is none), and a
// second press within ten seconds of real time starts nothing.
TEST_F(WorldMapWindows, TheEnergyVideoShowsBelowTheLimitAndIgnoresQuickRepeats) {
    EXPECT_TRUE(Window_OutOfPveEnergyScript::OffersVideo("1", 0, 3));
    EXPECT_TRUE(Window_OutOfPveEnergyScript::OffersVideo("1", 2, 3));
    EXPECT_FALSE(Window_OutOfPveEnergyScript::OffersVideo("1", 3, 3));
    EXPECT_FALSE(Window_OutOfPveEnergyScript::OffersVideo("1", 4, 3));  // above the limit too
    EXPECT_FALSE(Window_OutOfPveEnergyScript::OffersVideo("0", 0, 3));

    float clock = 50;
    Window_OutOfPveEnergyScript::RealTime = [&clock] { return clock; };
    Open(1121, std::any(Window_OutOfPveEnergyScript::Param{"PvpEnergy", 1901, {}}));
    auto* out = Get<Window_OutOfPveEnergyScript>(1121);
    ASSERT_NE(out, nullptr);
    EXPECT_FALSE(out->videoShown());
    EXPECT_EQ(out->energyItem(), 4002);
    EXPECT_FALSE(Shown(1121, "GameButton_OK"));
    out->OnWatchClick();
    clock += 5;
    out->OnWatchClick();
    clock += 6;
    out->OnWatchClick();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "msg.CSWatchAdverRewardStart"), 2);
    Window_OutOfPveEnergyScript::RealTime = nullptr;
}

// A watch button left disabled tells the player no video is ready, and every 30th frame the open
// window enables it again with its spinner.
TEST_F(WorldMapWindows, TheEnergyWindowsDisabledWatchTipsAndComesBackWithinThirtyFrames) {
    google::protobuf::RepeatedPtrField<msg::DGameSwitch> switches;
    msg::DGameSwitch& videos = *switches.Add();
    videos.set_switchkey("ad_reward_energy_func_close");
    videos.set_switchvalue("1");
    ApplicationModel::Instance().SetSwitch(switches);
    Open(1121, std::any(Window_OutOfPveEnergyScript::Param{"PveEnergy", 1209, {}}));
    auto* out = Get<Window_OutOfPveEnergyScript>(1121);
    ASSERT_NE(out, nullptr);
    ASSERT_TRUE(out->videoShown());
    auto* watch = Find<GameButton>(1121, "GameButton_OK");
    ASSERT_NE(watch, nullptr);
    engine::SceneObject* rotator = &watch->transform().Find("rotator")->gameObject();
    watch->SetButtonEnable(false);
    rotator->SetActive(false);
    TipManager::HideAllTips();
    const std::size_t sentBefore = sent.size();
    Press(watch);
    EXPECT_EQ(sent.size(), sentBefore) << "a disabled button starts no video";
    EXPECT_TRUE(TipManager::IsShowing(TipElement::DriftMessage));
    for (int i = 0; i < 30; ++i) Frame(1.0 / 30);
    EXPECT_TRUE(watch->IsButtonEnable);
    EXPECT_TRUE(rotator->activeSelf());
    // Closed, the window no longer ticks.
    UITwoManager::HideWindow(1121);
    Frame();
    watch->SetButtonEnable(false);
    for (int i = 0; i < 30; ++i) Frame(1.0 / 30);
    EXPECT_FALSE(watch->IsButtonEnable);
    TipManager::HideAllTips();
    videos.set_switchvalue("0");
    ApplicationModel::Instance().SetSwitch(switches);
}

// With the video offered the watch button stands at -190 beside the buy button at 190.
TEST_F(WorldMapWindows, TheOfferedWatchButtonStandsLeftOfTheBuyButton) {
    google::protobuf::RepeatedPtrField<msg::DGameSwitch> switches;
    msg::DGameSwitch& video = *switches.Add();
    video.set_switchkey("ad_reward_energy_func_close");
    video.set_switchvalue("1");
    ApplicationModel::Instance().SetSwitch(switches);
    Open(1121, std::any(Window_OutOfPveEnergyScript::Param{"PveEnergy", 1901, {}}));
    auto* out = Get<Window_OutOfPveEnergyScript>(1121);
    ASSERT_NE(out, nullptr);
    ASSERT_TRUE(out->videoShown());
    auto x = [](const char* path) {
        return UITwoManager::GetWindow(1121)->ViewRoot()->transform().Find(path)->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition().x;
    };
    EXPECT_FLOAT_EQ(x("GameButton_OK"), -190.0f);
    EXPECT_FLOAT_EQ(x("GameButton_Buy"), 190.0f);
    UITwoManager::HideWindow(1121);
    video.set_switchvalue("0");
    ApplicationModel::Instance().SetSwitch(switches);
}

// The reward window reveals a short drop cell by cell, each placed by the grid as it comes, the row
// standing centred in the view; laid out, every cell's button takes a tap at its centre (its icon
// and texts lie over it), and the reward panel's own skip area stands down for the window's.
TEST_F(WorldMapWindows, TheRewardWindowLaysAShortDropCentredAndEachCellTakesItsTap) {
    UITwoManager::RegistWindow<Window_ChapterBoxGetRewardScript>(1304, "WorldMap/Window_ChapterBoxGetReward",
                                                                 "WorldMap/Window_ChapterBoxGetReward", false, false,
                                                                 AlignType::Center, false, 2);
    Window_ChapterBoxGetRewardScript::Param record;
    record.FromType = WorldMapServices::FROM_STAGE_LEVEL;
    auto drop = std::make_shared<msg::DDropInfo>();
    drop->set_iron(300);
    drop->set_farmer(5);
    drop->set_diamond(8);
    record.DDropInfo = drop;
    Open(1304, std::any(std::move(record)));
    Tick(3);
    engine::SceneObject* content = hero_view::Deep(UITwoManager::GetWindow(1304)->ViewRoot(), "Rect_RewardsContent");
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->transform().childCount(), 3);
    const auto centre = [](engine::SceneObject* o) {
        const auto c = o->GetComponent<engine::RectTransform>()->GetWorldCorners();
        return (c[0].x + c[2].x) / 2;
    };
    engine::SceneObject* view = hero_view::Deep(UITwoManager::GetWindow(1304)->ViewRoot(), "Scroll_Rewards");
    const float first = centre(&content->transform().GetChild(0)->gameObject());
    const float middle = centre(&content->transform().GetChild(1)->gameObject());
    const float last = centre(&content->transform().GetChild(2)->gameObject());
    EXPECT_LT(first, middle);
    EXPECT_LT(middle, last);
    EXPECT_NEAR(middle, centre(view), 0.05f);
    EXPECT_NEAR(middle - first, last - middle, 0.01f);
    engine::SceneObject* root = UITwoManager::GetWindow(1304)->ViewRoot();
    auto* panel = root->GetComponentInChildren<BoxRewardScript>(true);
    ASSERT_NE(panel, nullptr);
    engine::SceneObject* ownSkip = hero_view::Find(&panel->gameObject(), "GameButton_EffectBg");
    ASSERT_NE(ownSkip, nullptr);
    EXPECT_FALSE(ownSkip->activeSelf());
    for (int i = 0; i < 3; ++i) {
        auto* button = hero_view::Find<GameButton>(&content->transform().GetChild(i)->gameObject(), "GameButton_Bg");
        ASSERT_NE(button, nullptr);
        engine::SceneObject* top = event_tap::TopHit(event_tap::CentreOf(*button));
        EXPECT_TRUE(event_tap::IsPartOf(top, *button)) << "cell " << i << " is under " << (top ? top->name() : "nothing");
    }
}

// The main interface's quest button shows exactly one look: the race's while a race is open, from
// the quests' level on, queuing the race's opening prompt once; below the level the plain look.
TEST_F(WorldMapWindows, TheQuestButtonShowsTheOpenRaceFromTheQuestsLevelOn) {
    GameButtonQuestScript::Register();
    OfferSampleQuests();
    const auto& quests = ConfGameFunction::Get("quests");
    ASSERT_TRUE(quests);
    PlayerModel& p = PlayerModel::Instance();
    const std::int32_t savedLevel = p.Level;
    p.Level = quests->needLevel;
    const auto button = engine::ViewTemplate::FromText(R"({"name": "GameButton_Quests",
        "components": [{"type": "RectTransform"}, {"type": "GameButtonQuestScript"}], "children": [
        {"name": "Rect_None", "components": [{"type": "RectTransform"}]},
        {"name": "Rect_MonthRace", "components": [{"type": "RectTransform"}], "active": false},
        {"name": "Rect_Special", "components": [{"type": "RectTransform"}], "active": false}]})");
    ASSERT_TRUE(button);
    engine::SceneObject* root = button->Instantiate();
    ASSERT_NE(root, nullptr);
    Frame(0.1);
    const auto looks = [root] {
        std::string on;
        for (const char* name : {"Rect_None", "Rect_MonthRace", "Rect_Special"})
            if (root->transform().Find(name)->gameObject().activeSelf()) on += name;
        return on;
    };
    EXPECT_EQ(looks(), "Rect_MonthRace");
    EXPECT_TRUE(MessageQueueManager::Instance().IsContainKey(MessageQueueType::MonthRace));
    MessageQueueManager::Instance().Clear();
    Tick(1.0);  // the look is read again every tenth frame; the prompt is not queued again
    EXPECT_FALSE(MessageQueueManager::Instance().IsContainKey(MessageQueueType::MonthRace));

    p.Level = quests->needLevel - 1;
    NotificationManager::Instance().Notify(ApplicationCMD::CheckMainUIFunctionBtnOpen);
    NotificationManager::Instance().Update();
    EXPECT_EQ(looks(), "Rect_None");
    engine::Object::DestroyImmediate(root);
    p.Level = savedLevel;
}
