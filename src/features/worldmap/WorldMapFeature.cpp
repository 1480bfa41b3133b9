#include "features/worldmap/WorldMapFeature.h"

#include "battle/flow/BattleHooks.h"
#include "battle/presentation/Window_BattleResultScript.h"
#include "config/tables/ConfLevelInfo.h"
#include "features/ViewTour.h"
#include "features/hud/HudSources.h"
#include "features/hud/Windows_MainUIScript.h"
#include "features/worldmap/WorldMapServices.h"
#include "features/worldmap/campaign/Screen_WorldMapScript.h"
#include "features/worldmap/campaign/Window_ChapterBoxScript.h"
#include "features/worldmap/campaign/Window_ChapterInfoScript.h"
#include "features/worldmap/campaign/Window_LevelInfoScript.h"
#include "features/worldmap/campaign/Window_OutOfPveEnergyScript.h"
#include "features/worldmap/campaign/Window_UseLootTicketsScript.h"
#include "features/worldmap/campaign/WorldMapModel.h"
#include "features/worldmap/monthrace/Window_MonthRaceInfoScript.h"
#include "features/worldmap/monthrace/Window_MonthRaceOpenScript.h"
#include "features/worldmap/monthrace/Window_MonthRaceResultScript.h"
#include "features/worldmap/questmap/Screen_QuestMapScript.h"
#include "features/worldmap/questmap/Window_QuestInfoScript.h"
#include "shell/ViewClasses.h"
#include "battle/flow/BattleWindowParams.h"
#include "ui/ShellConstants.h"
#include "ui/UIOneManager.h"
#include "ui/Window_TwiceNotarize2Script.h"
#include "ui/UITwoManager.h"
#include "features/worldmap/questmap/GameButtonQuestScript.h"
#include "features/worldmap/questmap/QuestMapModel.h"
#include "features/worldmap/questmap/SCActivitybarrierHandler.h"
#include "protocol/schema/battle.pb.h"
#include "protocol/schema/event_quest.pb.h"
#include "shell/DataCollectionManager.h"
#include "shell/RewardVideoWindows.h"
#include "ui/GameButton.h"
#include "ui/JumpManager.h"
#include "ui/UIFaceManager.h"
#include "ui/MessageQueueManager.h"
#include "ui/NotificationManager.h"
#include "ui/TipManager.h"

namespace {
WorldMapModel& Campaign() { return WorldMapModel::Instance(); }
QuestMapModel& Quests() { return QuestMapModel::Instance(); }
}  // namespace

void WorldMapFeature::Start() {
    SCActivitybarrierHandler::Start();
    GameButtonQuestScript::Register();
    installModelAnswers();
    addWindows();
    addTourStops();
}

void WorldMapFeature::installModelAnswers() {
    BattleHooks::IsPassLevel.Install([](std::int32_t id) { return Campaign().IsPassLevel(id); });
    BattleHooks::SetPassLevel.Install([](std::int32_t id) { Campaign().SetPassLevel(id); });
    BattleHooks::CurLevelId.Install([] { return static_cast<std::int32_t>(Campaign().CurLevelId()); });
    BattleHooks::LevelChapter.Install([](std::int32_t id) -> std::optional<std::int32_t> {
        const LevelInfo* level = Campaign().GetLevelInfo(id);
        if (!level) return std::nullopt;
        return level->ChapterId;
    });
    BattleHooks::CheckStoryResDownload.Install([] { Campaign().CheckStoryResDownload(); });
    BattleHooks::SCStageLevelInfoInit.Install([](const google::protobuf::Message& m) {
        Campaign().SCStageLevelInfoInit(dynamic_cast<const msg::SCStageLevelInfoInit*>(&m));
    });
    BattleHooks::SCObtainChapterBoxReward.Install([](const google::protobuf::Message& m) {
        Campaign().SCObtainChapterBoxReward(dynamic_cast<const msg::SCObtainChapterBoxReward*>(&m));
    });
    BattleHooks::CurQuestId.Install([] { return Quests().CurQuestId(); });
    BattleHooks::QuestMainType.Install([](std::int32_t questId) -> std::optional<std::int32_t> {
        const auto quest = Quests().GetQuestInfo(questId);
        if (!quest) return std::nullopt;
        return static_cast<std::int32_t>(quest->MainType);
    });
    BattleHooks::SetQuestInfo.Install([](std::int32_t questId, std::int32_t levelId) { Quests().SetQuestInfo(questId, levelId); });
    BattleHooks::SetMonthLevelPassScore.Install([](std::int32_t questId, std::int32_t levelId, std::int32_t score) {
        if (const auto quest = Quests().GetQuestInfo(questId)) quest->SetMonthLevelPassScore(levelId, score);
    });
    BattleHooks::GetMonthLevelTopScore.Install([](std::int32_t questId, std::int32_t levelId) {
        const auto quest = Quests().GetQuestInfo(questId);
        return quest ? quest->GetMonthLevelTopScore(levelId) : 0;
    });

    auto& result = Window_BattleResultScript::Models();
    result.WorldMapModelIsLastLevel.Install([](std::int32_t levelId) {
        const LevelInfo* level = Campaign().GetLevelInfo(levelId);
        const ChapterInfo* chapter = level ? Campaign().GetChapterInfo(level->ChapterId) : nullptr;
        return chapter && chapter->IsLastLevel(level->Index());
    });
    result.WorldMapModelRefreshWorldMapPoint.Install([] { Campaign().RefreshWorldMapPoint(); });
    result.QuestMapModelCurQuestName.Install([]() -> std::optional<std::string> {
        if (!Quests().CurQuestInfo) return std::nullopt;
        return Quests().CurQuestInfo->Name();
    });
    result.QuestInfoPlayEndPlot.Install([](std::int32_t questId, std::int32_t levelId) {
        const auto quest = Quests().GetQuestInfo(questId);
        const QuestLevelInfo* level = Quests().GetQuestLevelInfo(levelId);
        if (quest && level) quest->PlayEndPlot(level->Difficult(), nullptr);
    });

    auto& jumps = JumpManager::Models();
    jumps.WorldMapModelCurChapterId.Install([] { return Campaign().CurChapterId(); });
    jumps.WorldMapModelSetWorldMapState.Install([](WorldMapState state) { Campaign().SetWorldMapState(state); });
    jumps.QuestMapModelSetCurQuestMapState.Install([](QuestMapState state) { Quests().SetCurQuestMapState(state); });

    HudSources::CurChapterId = [] { return Campaign().CurChapterId(); };
    HudSources::WorldMapIsOverview = [] { return Campaign().CurWorldMapState() == WorldMapState::WorldMap; };
    HudSources::QuestMapIsOverview = [] { return Quests().CurQuestMapState == QuestMapState::QuestMap; };
    HudSources::QuestMapIsOpen = [] { return Quests().IsOpen(); };
    HudSources::SetWorldMapSwitch = [] { Campaign().IsMapSwitch = true; };

    MessageQueueManager::Models().CurMonthRaceQuestInfo.Install([]() -> std::optional<MessageQueueManager::MonthRaceQuest> {
        const auto race = Quests().CurMonthRaceQuestInfo;
        if (!race) return std::nullopt;
        return MessageQueueManager::MonthRaceQuest{race->Id, race->EndTime / 1000, std::any(race)};
    });
    auto& collector = DataCollectionManager::Instance().hooks;
    collector.CurChapterId.Install([] { return static_cast<std::int32_t>(Campaign().CurChapterId()); });
    collector.PassNomalLevelCount.Install(
        [] { return static_cast<std::int32_t>(Campaign().PassNomalLevelIds().size()); });
    RewardVideoServices::Instance().WorldMapModelChapterOfLevel.Install([](int levelId) {
        const LevelInfo* level = Campaign().GetLevelInfo(levelId);
        return level ? level->ChapterId : 0;
    });
}

void WorldMapFeature::addWindows() {
    ViewClasses::Add<Screen_WorldMapScript>("Screen_WorldMapScript");
    ViewClasses::Add<Screen_WorldMapS2>("Screen_WorldMapS2");
    ViewClasses::Add<Window_ChapterInfoScript>("Window_ChapterInfoScript");
    ViewClasses::Add<Window_LevelInfoScript>("Window_LevelInfoScript");
    ViewClasses::Add<Window_ChapterBoxScript>("Window_ChapterBoxScript");
    ViewClasses::Add<Window_ChapterBoxGetRewardScript>("Window_ChapterBoxGetRewardScript");
    ViewClasses::Add<Window_UseLootTicketsScript>("Window_UseLootTicketsScript");
    ViewClasses::Add<Window_OutOfPveEnergyScript>("Window_OutOfPveEnergyScript");
    ViewClasses::Add<Screen_QuestMapScript>("Screen_QuestMapScript");
    ViewClasses::Add<Window_QuestInfoScript>("Window_QuestInfoScript");
    ViewClasses::Add<Window_MonthRaceInfoScript>("Window_MonthRaceInfoScript");
    ViewClasses::Add<Window_MonthRaceOpenScript>("Window_MonthRaceOpenScript");
    ViewClasses::Add<Window_MonthRaceResultScript>("Window_MonthRaceResultScript");
    ViewClasses::Add<Window_MonthRaceResultsScript>("Window_MonthRaceResultsScript");
}

namespace {
constexpr int kPveGiveUpAd = 2704, kHouseFull = 1120, kPveTest = 1305, kEditTeam = 1209;

void Show(int id, std::any data) { UITwoManager::ShowWindow(id, std::move(data), nullptr, -1, AlignType::None); }

Screen_WorldMapScript* CampaignMap() {
    return dynamic_cast<Screen_WorldMapScript*>(UIOneManager::GetScreen(WorldMapServices::Screen_WorldMap));
}
Screen_QuestMapScript* QuestMap() {
    return dynamic_cast<Screen_QuestMapScript*>(UIOneManager::GetScreen(WorldMapServices::Screen_QuestMap));
}

// A race battle's result as the battle result handler opens it: a won first level of the race.
Window_MonthRaceResultScript::Param SampleRaceResult() {
    Window_MonthRaceResultScript::Param param;
    param.QuestInfo = Quests().CurMonthRaceQuestInfo;
    if (!param.QuestInfo) return param;
    param.LevelId = param.QuestInfo->NormalLevelId;
    param.enemyDefeated = 1200;
    param.timeBonus = 850;
    param.matchBonus = 430;
    param.healthBonus = 300;
    param.QuestInfo->SetMonthLevelPassScore(param.LevelId, 2780);
    msg::DDropInfo drop;
    drop.set_diamond(20);
    drop.set_food(300);
    param.DropInfo = drop;
    param.IsEffect = false;
    return param;
}

// The race's final results as the server sends them after the race: ranks and drops per difficulty.
std::shared_ptr<const msg::SCMonthReward> SampleRaceRewards() {
    auto reward = std::make_shared<msg::SCMonthReward>();
    const auto race = Quests().CurMonthRaceQuestInfo;
    reward->set_activitysn(race ? race->Id : 0);
    for (int d = 1; d <= 3; ++d) {
        msg::DRewardInfo& r = *reward->add_rewards();
        r.set_difficulty(d);
        r.set_score(d == 3 ? 0 : 12500 / d);
        r.set_rank(d == 3 ? 0 : d * 4);
        if (d != 3) {
            r.mutable_dropinfo()->set_diamond(100 / d);
            r.mutable_dropinfo()->set_exp(500);
        }
    }
    return reward;
}
}  // namespace

// Each stop opens its window as its usual opener does, on the sample player's campaign and quests.
void WorldMapFeature::addTourStops() {
    // As the HUD's map button leads there (the HUD takes the map's layout, with the season switch)
    // and its town button back.
    // (The tour goes without the black fade, so the HUD is laid out as it lays itself out when it
    // shows over a screen with no fade running.)
    const auto hud = [] { return dynamic_cast<Windows_MainUIScript*>(UIFaceManager::GetUIElement(2)); };
    const auto layOutOnTheMap = [hud] {
        if (Windows_MainUIScript* h = hud()) h->ResetEnterMapAnchorShow(HudSources::WorldMapIsOverview());
    };
    const auto enterMap = [layOutOnTheMap] {
        JumpManager::Instance().EnterMapS1Screen(false, 0, false);
        layOutOnTheMap();
    };
    const auto goHome = [hud] {
        // Back on the map may have led home already, and entering home from home is warned of.
        if (UIOneManager::CurrentScreen() != ScreenType::HOME_SCREEN) JumpManager::Instance().EnterHomeScreen(false, true);
        if (Windows_MainUIScript* h = hud()) h->ResetEnterHomeAnchorShow(true);
    };
    ViewTour::Add({WorldMapServices::Screen_WorldMap, "Screen_WorldMapScript", enterMap, goHome, 30});
    // The HUD's season switch, where the HUD is up.
    const auto season = [hud]() -> MainUI_Season* {
        Windows_MainUIScript* h = hud();
        return h && h->rightUpper ? h->rightUpper->mainUI_Season.get() : nullptr;
    };
    // The season switch on that map: season 1 chosen, and season 2, still locked for the sample
    // player, answering a tap with the chapter that opens it.
    ViewTour::Add({WorldMapServices::Screen_WorldMap, "Screen_WorldMapScript_SeasonSwitch",
                   [enterMap, season] {
                       enterMap();
                       ViewTour::WhenOpen([season] {
                           if (MainUI_Season* s = season()) s->OnClickS2();
                       });
                   },
                   [goHome] {
                       TipManager::Instance().HideErrorTip();
                       goHome();
                   },
                   30});
    // The season 2 map, as the HUD's season switch opens it once its opening chapter is reached:
    // the sample player, still short of it, is given the normal levels before it for this stop
    // alone (the server hears nothing of it) and has its own progress back after.
    const auto kept = std::make_shared<msg::SCStageLevelInfoInit>();
    ViewTour::Add({WorldMapServices::Screen_WorldMapS2, "Screen_WorldMapS2",
                   [enterMap, season, kept] {
                       MainUI_Season* seasons = season();
                       if (!seasons) return;
                       WorldMapModel& campaign = Campaign();
                       kept->Clear();
                       for (int id : campaign.PassLevelList()) kept->add_stagelevels()->set_levelid(id);
                       for (int id : campaign.ReceiveChapterBoxList()) kept->add_chapterboxrewards(id);
                       const int opening = seasons->UnlockS2Chapter();
                       for (const auto& level : ConfLevelInfo::array)
                           if (level->isFormal == 1 && level->difficult == 1 && level->chapter > 0 && level->chapter < opening)
                               campaign.SetPassLevel(level->sn);
                       enterMap();
                       ViewTour::WhenOpen([season] {
                           if (MainUI_Season* s = season()) {
                               s->SetSeasonImage();
                               s->OnClickS2();
                           }
                       });
                   },
                   [goHome, season, kept] {
                       Campaign().SCStageLevelInfoInit(kept.get());
                       JumpManager::Instance().SaveSeason(1);
                       if (MainUI_Season* s = season()) s->SetSeasonImage();
                       goHome();
                   },
                   60});
    // A tap on the current chapter: the map zooms in, the HUD steps aside, the chapter opens.
    ViewTour::Add({Window_ChapterInfoScript::Id, "Window_ChapterInfoScript",
                   [] {
                       Campaign().SetWorldMapState(WorldMapState::WorldMap);
                       UIOneManager::ShowScreen(WorldMapServices::Screen_WorldMap, std::any(Screen_WorldMapScript::Param{}));
                       ViewTour::WhenOpen([] {
                           if (auto* map = CampaignMap()) map->EnterChapter(Campaign().CurChapterId(), false);
                       });
                   },
                   // The zoom-out slides the HUD back in for longer than the next stop waits, and
                   // its picture would catch the panel half-way across the screen's edge: once the
                   // HUD has its order, it is laid out at once, as the tour lays it. The player is
                   // then taken home, as the town button takes them: the windows that follow stand
                   // on a screen, as a player meets them.
                   [goHome] {
                       UITwoManager::HideWindow(Window_ChapterInfoScript::Id);
                       if (auto* map = CampaignMap()) map->ZoomOut();
                       NotificationManager::Instance().Update();
                       goHome();
                   },
                   30});
    ViewTour::Add({Window_LevelInfoScript::Id, "Window_LevelInfoScript",
                   [] { Show(Window_LevelInfoScript::Id, Window_LevelInfoScript::Param{Campaign().CurLevelId()}); }, {}, 10});
    ViewTour::Add({Window_ChapterBoxScript::Id, "Window_ChapterBoxScript",
                   [] {
                       if (const ChapterInfo* chapter = Campaign().CurChapterInfo())
                           Show(Window_ChapterBoxScript::Id, Window_ChapterBoxScript::Param{chapter, nullptr, false, "UI_box_boss"});
                   },
                   {}, 10});
    ViewTour::Add({Window_ChapterBoxGetRewardScript::Id, "Window_ChapterBoxGetRewardScript",
                   [] {
                       Window_ChapterBoxGetRewardScript::Param record;
                       record.FromType = WorldMapServices::FROM_STAGE_LEVEL;
                       auto drop = std::make_shared<msg::DDropInfo>();
                       drop->set_diamond(50);
                       drop->set_food(1000);
                       drop->set_exp(200);
                       record.DDropInfo = drop;
                       Show(Window_ChapterBoxGetRewardScript::Id, std::move(record));
                   },
                   {}, 150});  // the whole reveal, a cell every half second
    // The sweep of a passed level, as the team editor's sweep button opens it over the editor.
    ViewTour::Add({Window_UseLootTicketsScript::Id, "Window_UseLootTicketsScript",
                   [] {
                       const auto& passed = Campaign().PassNomalLevelIds();
                       if (passed.empty()) return;
                       WindowParams::EditTeam editor;
                       editor.OpenEditTeamType = 0;
                       editor.CombatLevelsID = passed.front();
                       Show(kEditTeam, std::any(editor));
                       ViewTour::WhenOpen([] { ViewTour::Tap(kEditTeam, "GameButton_AutoFight"); });
                   },
                   [] {
                       UITwoManager::HideWindow(Window_UseLootTicketsScript::Id);
                       UITwoManager::HideWindow(kEditTeam);
                   },
                   20});
    ViewTour::Add({WorldMapServices::Screen_QuestMap, "Screen_QuestMapScript",
                   [] { UIOneManager::ShowScreen(WorldMapServices::Screen_QuestMap, std::any(Screen_QuestMapScript::Param{})); },
                   goHome, 10});
    // What a campaign battle may end in (the flee question over the battle is pictured in the
    // battle itself): the energy refund of a lost level, the full house after a won one.
    ViewTour::Add({kPveGiveUpAd, "Window_PveGiveUpAd",
                   [] { Show(kPveGiveUpAd, std::any(WindowParams::PveGiveUpAd{Campaign().CurLevelId()})); }, {}, 20});
    // As a won level opens it with the houses full, its buttons leading where the result's do.
    ViewTour::Add({kHouseFull, "Window_TwiceNotarize2Script", [] { Show(kHouseFull, Window_BattleResultScript::PeopleFullDialog()); }, {}, 20});
    // The test mode's battle tester, which opens in place of a campaign battle.
    ViewTour::Add({kPveTest, "Window_PveTestScript", [] { Show(kPveTest, {}); }, {}, 20});
    ViewTour::Add({Window_OutOfPveEnergyScript::Id, "Window_OutOfPveEnergyScript",
                   [] { Show(Window_OutOfPveEnergyScript::Id, Window_OutOfPveEnergyScript::Param{"PveEnergy", 0, {}}); }, {}, 10});
    // A tap on the first quest of the quest map: the map zooms in, the HUD steps aside.
    ViewTour::Add({Window_QuestInfoScript::Id, "Window_QuestInfoScript",
                   [] {
                       UIOneManager::ShowScreen(WorldMapServices::Screen_QuestMap, std::any(Screen_QuestMapScript::Param{}));
                       ViewTour::WhenOpen([] {
                           auto* map = QuestMap();
                           for (const auto& quest : Quests().GetQuestInfos())
                               if (map && quest->MainType != QuestMainType::MonthRace) return map->EnterQuestInfo(quest, 0, false);
                       });
                   },
                   [goHome] {
                       UITwoManager::HideWindow(Window_QuestInfoScript::Id);
                       if (auto* map = QuestMap()) map->EnterQuestMap(false);
                       goHome();
                   },
                   30});
    ViewTour::Add({Window_MonthRaceOpenScript::Id, "Window_MonthRaceOpenScript",
                   [] {
                       if (const auto race = Quests().CurMonthRaceQuestInfo) Show(Window_MonthRaceOpenScript::Id, std::any(race));
                   },
                   {}, 10});
    ViewTour::Add({Window_MonthRaceInfoScript::Id, "Window_MonthRaceInfoScript",
                   [] {
                       if (const auto race = Quests().CurMonthRaceQuestInfo) Show(Window_MonthRaceInfoScript::Id, std::any(race));
                   },
                   {}, 20});
    // The ranking and award lists, as their menu items show them.
    const auto raceMenu = [](int item) {
        return [item] {
            const auto race = Quests().CurMonthRaceQuestInfo;
            if (!race) return;
            Show(Window_MonthRaceInfoScript::Id, std::any(race));
            ViewTour::WhenOpen([item] {
                auto* w = UITwoManager::GetWindow(Window_MonthRaceInfoScript::Id);
                const std::string path = "Rect_MenuItems/Toggle_Menu/Content/Item" + std::to_string(item) + "/Background";
                if (auto* button = w ? w->FindChildComponentByPath<GameButton>(path) : nullptr) button->ExecuteClickEvent();
            });
        };
    };
    ViewTour::Add({Window_MonthRaceInfoScript::Id, "Window_MonthRaceInfoScript_Ranking", raceMenu(2), {}, 30});
    ViewTour::Add({Window_MonthRaceInfoScript::Id, "Window_MonthRaceInfoScript_Awards", raceMenu(3), {}, 20});
    ViewTour::Add({Window_MonthRaceResultScript::Id, "Window_MonthRaceResultScript",
                   [] { Show(Window_MonthRaceResultScript::Id, SampleRaceResult()); }, {}, 20});
    ViewTour::Add({Window_MonthRaceResultsScript::Id, "Window_MonthRaceResultsScript",
                   [] { Show(Window_MonthRaceResultsScript::Id, SampleRaceRewards()); }, {}, 150});  // its drops' reveal
}
