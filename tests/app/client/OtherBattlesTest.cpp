// The battles the first hour does not take, each played at a window of SDL's dummy driver through
// the client's own event system, against the loopback server: what the player sees on the way,
// and what the server holds at the end.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "AtHome.h"
#include "PlayerRoad.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModel.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/flow/BattleType.h"
#include "battle/presentation/Window_BattleResultScript.h"
#include "battle/presentation/EnemyItem.h"
#include "battle/presentation/Match3Manager.h"
#include "battle/presentation/ScreenBattle.h"
#include "battle/units/BattleEnemy.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/RenderTarget.h"
#include "engine/SceneRenderer.h"
#include "features/alliance/AllianceModel.h"
#include "features/alliance/AllianceTitanData.h"
#include "features/alliance/AllianceWarData.h"
#include "features/alliance/AllianceWarRows.h"
#include "features/alliance/Screen_AllianceWarMap.h"
#include "features/raids/PvpBoxModel.h"
#include "loginroad/AllianceRoad.h"
#include "loopserver/LoopServer.h"
#include "protocol/MsgDef.h"
#include "protocol/Wire.h"
#include "protocol/schema/battle.pb.h"
#include "protocol/schema/event_quest.pb.h"
#include "features/worldmap/questmap/QuestActiveLevelItemScript.h"
#include "features/worldmap/questmap/QuestMapModel.h"
#include "features/worldmap/questmap/Window_QuestInfoScript.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "ui/BlackTransitionsManager.h"
#include "ui/LanguageManager.h"
#include "ui/TipManager.h"
#include "ui/Window_DriftMessageScript.h"
#include "ui/UIOneManager.h"

namespace {

using namespace window_person;

constexpr int kTitanHunt = 1811, kTitanResult = 1813, kEditTeam = WindowType::Window_EditTeam;
constexpr int kRaids = 1900, kReady = 1901, kPvpResult = 1904, kFlee = WindowType::Window_TwiceNotarizeNoModal;

// The camera that draws the canvas an element is on; none for an overlay canvas.
const engine::Camera* CameraOf(const engine::SceneObject& o) {
    const engine::Canvas* canvas = o.GetComponentInParent<engine::Canvas>();
    const engine::Canvas* root = canvas ? &const_cast<engine::Canvas*>(canvas)->rootCanvas() : nullptr;
    if (!root || root->renderMode == engine::RenderMode::ScreenSpaceOverlay) return nullptr;
    const engine::Camera* best = nullptr;
    for (const engine::Camera* c : engine::Camera::allCameras())
        if (!c->targetTexture && (c->cullingMask & (1 << (root->gameObject().layer() & 31))) && (!best || c->depth < best->depth))
            best = c;
    return best;
}

struct ScreenRect {
    float x0, y0, x1, y1;
    float Area() const { return std::max(0.0f, x1 - x0) * std::max(0.0f, y1 - y0); }
    ScreenRect Meet(const ScreenRect& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
};

ScreenRect OnScreen(const engine::SceneObject& o) {
    const auto* rect = o.GetComponent<engine::RectTransform>();
    if (!rect) return {0, 0, 0, 0};
    const auto corners = rect->GetWorldCorners();
    const engine::Camera* camera = CameraOf(o);
    const engine::Vector2 a = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
    const engine::Vector2 b = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The share of the screen's pixels that are not black, on a coarse grid.
double LitShare() {
    engine::RenderTexture picture(engine::Screen::width(), engine::Screen::height());
    engine::SceneRenderer::RenderScreen(picture);
    int lit = 0, all = 0;
    for (int y = 0; y < picture.height(); y += 16)
        for (int x = 0; x < picture.width(); x += 16, ++all) {
            const engine::Color32 c = picture.GetPixel(x, y);
            if (c.r + c.g + c.b > 30) ++lit;
        }
    return all ? static_cast<double>(lit) / all : 0.0;
}

// The versus banner a raid or war battle opens with: both names in words, neither under the art
// its VS is drawn on.
void ExpectTheVersusBannerReadable(Road& road) {
    engine::SceneObject* banner = nullptr;
    ASSERT_TRUE(road.Until([&] { return (banner = FindActive("pvp_vs_panel")) != nullptr; }, "the versus banner", 60));
    engine::SceneObject* art = AtPath(banner, "Image");
    ASSERT_NE(art, nullptr);
    const ScreenRect drawn = OnScreen(*art);
    for (const char* name : {"enemy_name", "player_name"}) {
        engine::SceneObject* label = AtPath(banner, name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_FALSE(label->GetComponent<engine::Text>()->text().empty()) << name;
        EXPECT_LE(OnScreen(*label).Meet(drawn).Area(), 0.0f) << "the banner's art covers its " << name;
    }
    EXPECT_EQ(AtPath(banner, "player_name")->GetComponent<engine::Text>()->text(), PlayerModel::Instance().Name);
}

// The raid battle as the player sees it once the board takes moves: not under a fade, drawn, and
// each defender standing on the screen apart from the others.
void ExpectARaidBattleShown(Road& road) {
    ASSERT_TRUE(road.Until([] { return ScreenBattle::Current() && BattleManager::Instance().IsInBattle; }, "the raid battle"));
    ExpectTheVersusBannerReadable(road);
    road.person.Frames(150);
    EXPECT_EQ(BlackTransitionsManager::Instance().State(), TransitionsState::None) << "no fade left over the battle";
    EXPECT_GT(LitShare(), 0.3) << "the battle is drawn, not a black window";
    const BattleModel* model = BattleManager::CurrentModel();
    ASSERT_NE(model, nullptr);
    std::vector<ScreenRect> bodies;
    for (const auto& enemy : model->enemies) {
        EnemyItem* view = enemy ? enemy->enemyItem.get() : nullptr;
        engine::SceneObject* body = view ? view->EnemyObj.get() : nullptr;
        auto* drawn = body ? body->GetComponentInChildren<engine::RectTransform>() : nullptr;
        engine::SceneObject* place = body ? body->parent() : nullptr;
        if (!drawn || !place) continue;
        const ScreenRect r = OnScreen(drawn->gameObject()), room = OnScreen(*place);
        EXPECT_GE(r.x0, 0.0f) << "a defender runs off the left edge";
        EXPECT_LE(r.x1, static_cast<float>(engine::Screen::width())) << "a defender runs off the right edge";
        EXPECT_LE(r.x1 - r.x0, room.x1 - room.x0 + 1.0f) << "a defender drawn wider than its place";
        EXPECT_LE(r.y1 - r.y0, room.y1 - room.y0 + 1.0f) << "a defender drawn taller than its place";
        bodies.push_back(r);
    }
    EXPECT_EQ(bodies.size(), model->enemies.size()) << "every defender drawn";
    for (std::size_t i = 0; i < bodies.size(); ++i)
        for (std::size_t j = i + 1; j < bodies.size(); ++j)
            EXPECT_LE(bodies[i].Meet(bodies[j]).Area(), 0.0f)
                << "defenders " << i << " and " << j << " drawn over each other";
}

// Fled by the back key and its question; the raid's result that follows.
void FleeToTheResult(Road& road, bool raid = true) {
    road.person.Key(SDLK_ESCAPE);
    ASSERT_TRUE(road.Opens(kFlee));
    ASSERT_TRUE(road.Tap(kFlee, "GameButton_Notarize", 30));
    if (!raid) return;
    ASSERT_TRUE(road.Opens(kPvpResult));
    road.person.Frames(60);
}

// The month race's pop-up followed to the quest map and back home first, as a player meets it;
// then from the raids window: the opponent found, the attack sent, the battle shown and fled,
// the result read; a rematch fled the same way, and the result left by its own Next.
TEST_F(AssembledClient, AtTheWindowARaidIsFoughtSeenFledRematchedAndLeftByItsResult) {
    AtHome(*loop, *clock, [](Person& person) {
        Road road{person};
        constexpr int kMonthRaceOpen = 1321;
        const auto race = QuestMapModel::Instance().CurMonthRaceQuestInfo;
        ASSERT_NE(race, nullptr) << "the sample has a month race running";
        // As the pop-up queue shows it on the way home.
        UITwoManager::ShowWindow(kMonthRaceOpen, race);
        ASSERT_TRUE(road.Tap(kMonthRaceOpen, "GameButton_Go", 90));
        ASSERT_TRUE(road.Until([] { return UIOneManager::CurrentScreen() == ScreenType::SCREEN_QUEST; }, "the quest map"));
        ASSERT_TRUE(road.Until([] { return BlackTransitionsManager::Instance().State() == TransitionsState::None; }, "the switch's fade lifted"));
        ASSERT_TRUE(road.Tap(0, "GameButton_Town", 90));
        ASSERT_TRUE(road.Until([] { return UIOneManager::CurrentScreen() == ScreenType::HOME_SCREEN; }, "home again"));
        person.Frames(60);

        const PlayerModel& player = PlayerModel::Instance();
        const std::int32_t box = PvpBoxModel::Instance().progress(), medals = player.MedalNum;
        const std::int32_t energy = player.RaidEnergy;
        ASSERT_GE(energy, 2) << "the sample player holds raid tickets for two battles";

        ASSERT_TRUE(road.Tap(0, "GameButton_Raids", 60));
        ASSERT_TRUE(road.Opens(kRaids));
        ASSERT_TRUE(road.Tap(kRaids, "gameButton_Find", 60));
        ASSERT_TRUE(road.Opens(kReady));
        ASSERT_TRUE(road.Tap(kReady, "gameButton_Attack", 1));
        ExpectARaidBattleShown(road);
        FleeToTheResult(road);
        EXPECT_EQ(TextOf(kPvpResult, "title"), Lang("battle_report_lose_tips_005")) << "the result says the player fled";
        EXPECT_EQ(TextOf(kPvpResult, "reBattleTime"), LanguageManager::Instance().GetLanguageText("raid_battle_report_desc_006", 2, 2))
            << "no rematch spent yet";
        EXPECT_TRUE(road.Until([&] { return player.MedalNum < medals; }, "the trophies a flee loses"));
        const std::int32_t afterFlee = player.MedalNum;

        // The rematch: the same opponent, one re-battle spent.
        ASSERT_TRUE(road.Tap(kPvpResult, "gameButton_Rematch", 60));
        ASSERT_TRUE(road.Opens(kReady));
        ASSERT_TRUE(road.Tap(kReady, "gameButton_Attack", 1));
        ExpectARaidBattleShown(road);
        FleeToTheResult(road);
        EXPECT_EQ(TextOf(kPvpResult, "reBattleTime"), LanguageManager::Instance().GetLanguageText("raid_battle_report_desc_006", 1, 2));
        EXPECT_TRUE(road.Until([&] { return player.MedalNum < afterFlee; }, "the trophies the second flee loses"));

        // Next leaves the result for the raids window.
        ASSERT_TRUE(road.Tap(kPvpResult, "gameButton_Next", 60));
        EXPECT_TRUE(road.Opens(kRaids)) << "Next leads back to the raids window";
        EXPECT_FALSE(UITwoManager::IsOpen(kPvpResult));
        EXPECT_EQ(UIOneManager::CurrentScreen(), ScreenType::HOME_SCREEN);
        EXPECT_EQ(player.RaidEnergy, energy - 2) << "a ticket a battle";
        EXPECT_EQ(PvpBoxModel::Instance().progress(), box) << "raids lost do not fill the box";
        // The trophies once held stay the profile's most; the alliance's own row reads those now held.
        EXPECT_EQ(player.HighestTrophies, medals);
        int ownRows = 0;
        for (const auto& member : AllianceModel::Instance().MyAllianceData().GetAllianceMemberInfos())
            if (member->IsMySelf()) {
                ++ownRows;
                EXPECT_EQ(member->Trophies, player.MedalNum);
            }
        EXPECT_EQ(ownRows, 1) << "the player stands in its alliance's list";
        ASSERT_TRUE(road.Tap(kRaids, "gameButton_Close", 60));
    });
}

// From home by the world map's titan and its hunt into the fight, the team as the editor has it.
void IntoTheTitansFight(Road& road) {
    // The fight's two minutes run on the player's clock, which must be the server's.
    EXPECT_LT(std::abs(ServerClockSkewMs()), 3000);
    ASSERT_TRUE(road.Tap(0, "GameButton_Map", 90));
    ASSERT_TRUE(road.Until([] { return UIOneManager::CurrentScreen() == ScreenType::SELECT_GATE; }, "the world map"));
    engine::SceneObject* boss = nullptr;
    ASSERT_TRUE(road.Until([&] { return (boss = FindActive("BossItem")) && FindActive(*boss, "GameButton_Item"); }, "the titan on the map"));
    road.Tap(*FindActive(*boss, "GameButton_Item"), 60);
    ASSERT_TRUE(road.Opens(kTitanHunt));
    ASSERT_TRUE(road.Tap(kTitanHunt, "GameButton_Fight", 60));
    ASSERT_TRUE(road.Opens(kEditTeam));
    ASSERT_TRUE(road.Tap(kEditTeam, "GameButton_Fight", 1));
    ASSERT_TRUE(road.Until([] { return ScreenBattle::Current() && BattleManager::Instance().IsInBattle; }, "the titan battle"));
    // The editor and the start's waiting mark go once the battle is set up.
    ASSERT_TRUE(road.Until([] { return !UITwoManager::IsOpen(kEditTeam) && !FindActive("Window_Wait(Clone)"); }, "the battle set up"));
}

// The titan fight left to Auto until its result shows.
void FightOnAutoToTheResult(Road& road, engine::FrameLoop& loop) {
    ASSERT_TRUE(road.Tap(0, "autoBtn", 10));
    // Four times the speed: the titan's two minutes are game time.
    loop.timeState().timeScale = 4.0f;
    const bool ended = road.Until([] { return UITwoManager::IsActive(kTitanResult); }, "the titan's result", 20000);
    loop.timeState().timeScale = 1.0f;
    ASSERT_TRUE(ended);
    road.person.Frames(30);
}

// From the world map's titan: a fight played on Auto to its end, its damage in the result window,
// then on the hunt's bar and in its attack log as the server now holds them.
TEST_F(AssembledClient, AtTheWindowATitanFightsDamageReachesTheHunt) {
    AtHome(*loop, *clock, [](Person& person) {
        Road road{person};
        AllianceTitanData& titan = AllianceModel::Instance().MyAllianceData().GetAllianceTitanData();
        ASSERT_TRUE(titan.CurAllianceTitanInfo());
        const std::int32_t hpBefore = titan.CurAllianceTitanInfo()->CurHp;
        const std::size_t attacksBefore = titan.AllianceTitanEventList().size();
        const std::int32_t energy = PlayerModel::Instance().BossEnergy;
        ASSERT_GT(hpBefore, 0);

        ASSERT_NO_FATAL_FAILURE(IntoTheTitansFight(road));
        // The titan stands with what the hunt left it, on its bar as in the battle.
        {
            const auto titanStands = [] {
                const BattleModel* model = BattleManager::CurrentModel();
                return model && !model->enemies.empty() && model->enemies.front() && model->enemies.front()->enemyItem.get();
            };
            ASSERT_TRUE(road.Until(titanStands, "the titan on the field"));
            BattleEnemy& boss = *BattleManager::CurrentModel()->enemies.front();
            EXPECT_EQ(boss.getHp(), hpBefore);
            EnemyItem* bar = boss.enemyItem.get();
            ASSERT_NE(bar, nullptr);
            const float shown = boss.Boss() == 2 ? bar->hpBossUI.getHp() : bar->hpUI.getHp();
            EXPECT_EQ(static_cast<std::int64_t>(shown), hpBefore) << "the titan's bar starts where the hunt stands";
        }
        ASSERT_NO_FATAL_FAILURE(FightOnAutoToTheResult(road, *loop));

        const AllianceTitanBattleResult& result = titan.GetAllianceTitanBattleResult();
        const std::int32_t damage = result.Damge;
        EXPECT_GT(damage, 0) << "the fight hurt the titan";
        EXPECT_EQ(result.CurTitanHp, hpBefore - damage);
        EXPECT_EQ(TextOf(kTitanResult, "Slider_Hp/Text"), std::to_string(hpBefore - damage) + "/" + std::to_string(result.MaxTitanHp()));
        EXPECT_NE(TextOf(kTitanResult, "Text_Damage").find(std::to_string(damage)), std::string::npos) << TextOf(kTitanResult, "Text_Damage");
        // A titan the fight defeated neither escapes nor takes another attack.
        const bool standing = result.CurTitanHp > 0;
        EXPECT_EQ(TextOf(kTitanResult, "Text_Time").find("0m 0s") == std::string::npos, standing) << TextOf(kTitanResult, "Text_Time");
        EXPECT_EQ(FindActive(*WindowRoot(kTitanResult), "GameButton_Again") != nullptr, standing);
        EXPECT_NE(TextOf(kTitanResult, "Text_Top").find(result.TopName), std::string::npos);
        EXPECT_FALSE(result.TopName.empty()) << "a top attacker is named";
        EXPECT_EQ(PlayerModel::Instance().BossEnergy, energy - 1) << "one titan energy a fight";
        // The profile's titan figures follow the hit: the best hit, and a defeat and its finishing strike.
        const PlayerModel& player = PlayerModel::Instance();
        EXPECT_TRUE(road.Until([&] { return player.HighestTitanDamage == damage; }, "the best titan hit")) << player.HighestTitanDamage;
        EXPECT_EQ(player.TitansDefeated, standing ? 0 : 1);
        EXPECT_EQ(player.FinishingTitanStrikes, standing ? 0 : 1);

        // The hunt as the server now holds it: the hit points left and the player's attack in the log.
        ASSERT_TRUE(road.Tap(kTitanResult, "GameButton_Close", 60));
        ASSERT_TRUE(road.Opens(kTitanHunt));
        EXPECT_EQ(titan.CurAllianceTitanInfo()->CurHp, hpBefore - damage);
        if (standing)
            EXPECT_EQ(TextOf(kTitanHunt, "Slider_Hp/Text"), std::to_string(hpBefore - damage) + "/" + std::to_string(result.MaxTitanHp()));
        else
            EXPECT_EQ(TextOf(kTitanHunt, "Text_State"), Lang("titan_defeated_desc_001"));
        ASSERT_EQ(titan.AllianceTitanEventList().size(), attacksBefore + 1);
        EXPECT_EQ(titan.AllianceTitanEventList().front()->Damage, damage) << "the newest attack is the player's";
        EXPECT_EQ(titan.AllianceTitanEventList().front()->MemberName, PlayerModel::Instance().Name);
        ASSERT_TRUE(road.Tap(kTitanHunt, "GameButton_Close", 60));
    });
}

// A titan fight nobody plays runs its two minutes to the end: the timer counts down from 02:00 and
// turns red in its last seconds, the board is closed once it is out, and the result shows the
// nothing the fight did to the titan.
TEST_F(AssembledClient, AtTheWindowATitanFightLeftAloneEndsWhenItsTwoMinutesAreOut) {
    AtHome(*loop, *clock, [](Person& person) {
        Road road{person};
        AllianceTitanData& titan = AllianceModel::Instance().MyAllianceData().GetAllianceTitanData();
        ASSERT_TRUE(titan.CurAllianceTitanInfo());
        const std::int32_t hpBefore = titan.CurAllianceTitanInfo()->CurHp;
        ASSERT_NO_FATAL_FAILURE(IntoTheTitansFight(road));
        engine::SceneObject* timer = AtPath(FindActive("TopUI"), "Titan/Time");
        ASSERT_NE(timer, nullptr);
        const engine::Text* timerText = timer->GetComponent<engine::Text>();
        ASSERT_NE(timerText, nullptr);
        // The timer is written on the fight's check frames: on a loaded machine the fight may be set
        // up before the first of them.
        ASSERT_TRUE(road.Until([&] { return !timerText->text().empty(); }, "the fight's timer", 60));
        // The server's clock keeps wall time, so a loaded machine may already show a second gone.
        const std::string start = timerText->text();
        EXPECT_TRUE(start.find("02:00") != std::string::npos || start.find("01:59") != std::string::npos) << start;

        // The battle's clock is the server's: moved on as the server's time would move, short of
        // the two minutes and then past them (the loopback server keeps wall time, the road does not).
        const auto serverTimeMovesOn = [](std::int64_t ms) {
            PlayerInfoModel& info = PlayerInfoModel::Instance();
            info.LoadServerTime(info.CurrentTimestampMiSecond() + ms);
        };
        serverTimeMovesOn(118000);
        person.Frames(31);
        EXPECT_FALSE(BattleManager::Instance().BattleTimeOut) << "two seconds are left";
        EXPECT_NE(timerText->text().find("00:0"), std::string::npos) << "the last seconds, in red: " << timerText->text();
        EXPECT_NE(timerText->text().find("#f65356"), std::string::npos) << timerText->text();
        serverTimeMovesOn(3000);
        ASSERT_TRUE(road.Until([] { return BattleManager::Instance().BattleTimeOut; }, "the time out", 60));
        ASSERT_TRUE(road.Until([] { return UITwoManager::IsActive(kTitanResult); }, "the titan's result", 3000))
            << "ended " << BattleManager::Instance().IsBattleEnd << ", in battle " << BattleManager::Instance().IsInBattle
            << ", board locked " << Match3Manager::isLocked;
        person.Frames(30);

        const AllianceTitanBattleResult& result = titan.GetAllianceTitanBattleResult();
        EXPECT_EQ(result.Damge, 0);
        EXPECT_EQ(result.CurTitanHp, hpBefore) << "an untouched titan keeps its hit points";
        EXPECT_EQ(TextOf(kTitanResult, "Slider_Hp/Text"), std::to_string(hpBefore) + "/" + std::to_string(result.MaxTitanHp()));
        EXPECT_EQ(TextOf(kTitanResult, "Text_Time").find("0m 0s"), std::string::npos) << "the titan still stands: " << TextOf(kTitanResult, "Text_Time");
        ASSERT_TRUE(road.Tap(kTitanResult, "GameButton_Close", 60));
        ASSERT_TRUE(road.Opens(kTitanHunt));
        EXPECT_EQ(titan.CurAllianceTitanInfo()->CurHp, hpBefore);
        ASSERT_TRUE(road.Tap(kTitanHunt, "GameButton_Close", 60));
    });
}

// From the alliance window's war tab to the battlefield: an enemy member attacked with an
// auto-filled team, the battle fled, and the war map back with what the attack scored, its log
// row and the energy it took.
TEST_F(AssembledClient, AtTheWindowAnAllianceWarAttackEndsInWhatItScored) {
    AtHome(*loop, *clock, [](Person& person) {
        Road road{person};
        constexpr int kAlliance = 1802, kEditTeamWar = 1221;
        AllianceWarInfo& war = AllianceModel::Instance().MyAllianceData().GetAllinaceWarData().GetAllianceWarInfo();
        const std::int32_t energy = war.CurEnergy;
        const std::size_t logs = war.AllianceWarAllLogs().size();
        ASSERT_GT(energy, 0);
        WarMemberPtr target;
        for (const WarMemberPtr& m : war.EnemyWarButtleInfo().GetWarMemberInfos())
            if (!target && m && !m->IsDeath()) target = m;
        ASSERT_NE(target, nullptr) << "an enemy member still standing";

        ASSERT_TRUE(road.Tap(0, "GameButton_Alliance", 60));
        ASSERT_TRUE(road.Opens(kAlliance));
        ASSERT_TRUE(road.Tap(kAlliance, "Toggle_War/GameButton_Tab", 60));
        ASSERT_TRUE(road.Tap(kAlliance, "GameButton_Battlefield", 90));
        ASSERT_TRUE(road.Until([] { return UIOneManager::CurrentScreen() == Screen_AllianceWarMap::Id; }, "the war map"));
        person.Frames(60);
        auto* map = dynamic_cast<Screen_AllianceWarMap*>(UIOneManager::GetScreen(Screen_AllianceWarMap::Id));
        ASSERT_NE(map, nullptr);
        AllianceWarMemberItemScript* row = map->GetEnemyWarMemberItemScript(target->Id);
        ASSERT_TRUE(row && row->Root());
        road.Tap(*row->Root(), 60);
        ASSERT_TRUE(road.Until([&] { return AtPath(row->Root(), "Rect_Buttons/GameButton_Attack"); }, "the attack button of the chosen member"));
        road.Tap(*AtPath(row->Root(), "Rect_Buttons/GameButton_Attack"), 60);
        ASSERT_TRUE(road.Opens(kEditTeamWar));
        ASSERT_TRUE(road.Tap(kEditTeamWar, "GameButton_AutoFill", 30));
        // The picker shows its five slots whole, clear of its Fight button.
        engine::SceneObject* group = AtPath(WindowRoot(kEditTeamWar), "Rect_HeroTroop/HeroTroopGroup");
        ASSERT_NE(group, nullptr);
        engine::SceneObject* fight = AtPath(WindowRoot(kEditTeamWar), "GameButton_Fight");
        ASSERT_NE(fight, nullptr);
        const ScreenRect button = OnScreen(*fight);
        int slots = 0;
        for (int i = 0; i < group->childCount(); ++i) {
            engine::SceneObject& slot = *group->GetChild(i);
            if (!slot.activeInHierarchy()) continue;
            ++slots;
            const ScreenRect r = OnScreen(slot);
            EXPECT_GE(r.y0, 0.0f) << PathOf(&slot) << " below the screen";
            EXPECT_LE(r.y1, static_cast<float>(engine::Screen::height())) << PathOf(&slot) << " above the screen";
            EXPECT_LE(r.Meet(button).Area(), 0.0f) << "the Fight button covers " << PathOf(&slot);
        }
        EXPECT_EQ(slots, 5) << "five team slots";
        ASSERT_TRUE(road.Tap(kEditTeamWar, "GameButton_Fight", 1));
        ASSERT_TRUE(road.Until([] { return ScreenBattle::Current() && BattleManager::Instance().IsInBattle; }, "the war battle", 1200));
        ExpectTheVersusBannerReadable(road);
        ASSERT_TRUE(road.Until([] { return !UITwoManager::IsOpen(kEditTeamWar) && !FindActive("Window_Wait(Clone)"); }, "the battle set up"));
        person.Frames(120);
        FleeToTheResult(road, false);
        ASSERT_TRUE(road.Until([] { return UIOneManager::CurrentScreen() == Screen_AllianceWarMap::Id; }, "the war map after the battle"));
        EXPECT_TRUE(road.Until([] { return DriftTip() == LanguageManager::Instance().GetLanguageText("alliance_war_get_point_txt", 0); },
                               "the points the lost attack got"));
        EXPECT_EQ(war.AllianceWarAllLogs().size(), logs + 1) << "the attack joins the war log";
        EXPECT_EQ(war.CurEnergy, energy - 1) << "an attack takes a war energy";
    });
}

// A titan felled from the world map: at home its outcome pops up with each attacker's share and its
// reward, and tells the server it was seen, so the next start shows it no more.
TEST_F(AssembledClient, AtTheWindowAFelledTitansOutcomeShowsAtHomeOnceAndNotAfterARestart) {
    constexpr int kOutcome = 1814;
    // The fight here lands the blow that fells the titan, whatever its own hits did.
    const auto felling = [](loopserver::LoopServer& game, loginroad::SamplePlayer&) {
        const auto answer = game.Taught(msg::MsgDef::CSBattleResult);
        game.OnFrame(msg::MsgDef::CSBattleResult, [answer](const loopserver::ReceivedFrame& frame) {
            auto request = loopserver::Decode<msg::CSBattleResult>(frame);
            if (request.result().battletype() != 3) return answer(frame);
            request.mutable_result()->set_bossdamage(std::numeric_limits<std::int32_t>::max());
            loopserver::ReceivedFrame felled = frame;
            felled.body = protocol::Wire::Encode(request);
            return answer(felled);
        });
    };
    loopserver::LoopServer* server = nullptr;
    // A titan the earlier roads of this program left standing or felled: the sample's own, up.
    ForgetKeptPlayer();
    AtHome(
        *loop, *clock,
        [&server](Person& person) {
            Road road{person};
            ASSERT_NO_FATAL_FAILURE(IntoTheTitansFight(road));
            ASSERT_NO_FATAL_FAILURE(FightOnAutoToTheResult(road, *loop));
            AllianceTitanData& titan = AllianceModel::Instance().MyAllianceData().GetAllianceTitanData();
            EXPECT_EQ(titan.GetAllianceTitanBattleResult().CurTitanHp, 0) << "the titan fell";
            ASSERT_TRUE(road.Tap(kTitanResult, "GameButton_Close", 60));
            ASSERT_TRUE(road.Opens(kTitanHunt));
            ASSERT_TRUE(road.Tap(kTitanHunt, "GameButton_Close", 60));
            // The titan's result leads home.
            ASSERT_TRUE(road.Until([] { return UIOneManager::CurrentScreen() == ScreenType::HOME_SCREEN; }, "home again"));

            // The outcome waits its turn among the pop-ups, then reads the alliance's shares.
            ASSERT_TRUE(road.Until([] { return UITwoManager::IsActive(kOutcome); }, "the hunt's outcome", 900));
            person.Frames(60);
            const AllianceTitanResult& outcome = titan.GetAllianceTitanResult();
            EXPECT_EQ(outcome.State, 2);
            ASSERT_FALSE(outcome.MemberDamageInfoList().empty());
            EXPECT_EQ(outcome.MemberDamageInfoList().front().MemberName, PlayerModel::Instance().Name) << "the felling blow was the best";
            EXPECT_EQ(TextOf(kOutcome, "Rect_Grade/Text_Damage"), std::to_string(outcome.Damage));
            EXPECT_EQ(TextOf(kOutcome, "Text_State"), Lang("titan_defeated_desc_001"));
            ASSERT_TRUE(outcome.DropInfo.has_value());
            EXPECT_GT(outcome.DropInfo->diamond(), 0) << "the player's reward";
            ASSERT_NE(server, nullptr);
            EXPECT_TRUE(road.Until([server] { return !server->Received(msg::MsgDef::CSClearBossReward).empty(); }, "the server told it was seen"));
            ASSERT_TRUE(road.Tap(kOutcome, "GameButton_Confirm", 60));
            EXPECT_TRUE(road.Until([] { return !UITwoManager::IsOpen(kOutcome); }, "the outcome closed"));
        },
        [&server, &felling](loopserver::LoopServer& game, loginroad::SamplePlayer& player) {
            server = &game;
            felling(game, player);
        });
    // The next start in the same folder: the outcome was seen and does not come again.
    AtHome(*loop, *clock, [](Person& person) {
        person.Frames(300);
        EXPECT_FALSE(UITwoManager::IsOpen(kOutcome)) << "an outcome once seen";
        EXPECT_EQ(AllianceModel::Instance().MyAllianceData().GetAllianceTitanData().CurAllianceTitanInfo()->Id,
                  loginroad::AllianceWarSample::Titan);
    });
    // The roads after this one meet the sample's titan up again.
    ForgetKeptPlayer();
}


// A quest's open level started from the quest window: the team editor fights it as the quest's own
// level, the quest made current, and the quest battle begins.
TEST_F(AssembledClient, AtTheWindowAQuestLevelIsFoughtFromTheQuestWindow) {
    loopserver::LoopServer* server = nullptr;
    AtHome(
        *loop, *clock,
        [&server](Person& person) {
            Road road{person};
            constexpr int kQuestInfo = 1320;
            const auto quest = QuestMapModel::Instance().GetQuestInfo(1);
            ASSERT_NE(quest, nullptr) << "the sample runs the goblins' quest";
            UITwoManager::ShowWindow(kQuestInfo, std::any(Window_QuestInfoScript::Param{quest, 0, false}));
            ASSERT_TRUE(road.Opens(kQuestInfo));
            engine::SceneObject* open = nullptr;
            const QuestLevelInfo* level = nullptr;
            ASSERT_TRUE(road.Until(
                [&] {
                    auto* info = dynamic_cast<Window_QuestInfoScript*>(UITwoManager::GetWindow(kQuestInfo));
                    for (engine::SceneObject* row : info ? info->rows() : std::vector<engine::SceneObject*>{}) {
                        const auto& item = QuestActiveLevelItemScript::Of(*row);
                        if (item.state() == QuestLevelState::Unlock) open = row, level = item.level();
                    }
                    return open != nullptr;
                },
                "an open level in the list", 120));
            road.Tap(*FindActive(*open, "GameButton_Item"), 60);
            ASSERT_TRUE(road.Opens(kEditTeam));
            ASSERT_TRUE(road.Tap(kEditTeam, "GameButton_Fight", 1));
            ASSERT_TRUE(road.Until([&] { return !server->Received(msg::MsgDef::CSStageLevelActivityBattle).empty(); },
                                   "the quest battle asked for"));
            const auto request = loopserver::Decode<msg::CSStageLevelActivityBattle>(
                server->Received(msg::MsgDef::CSStageLevelActivityBattle).back());
            EXPECT_EQ(request.activitysn(), quest->Id);
            EXPECT_EQ(request.levelsn(), level->Id());
            EXPECT_EQ(request.difficulttype(), quest->DifficultType);
            EXPECT_EQ(QuestMapModel::Instance().CurQuestInfo, quest) << "the quest played is the current one";
            EXPECT_FALSE(quest->IsPassLevel(level->Id())) << "a level is passed by its win, not by its start";
            ASSERT_TRUE(road.Until([] { return ScreenBattle::Current() && BattleManager::Instance().IsInBattle; }, "the quest battle"));
            ASSERT_TRUE(road.Until([] { return !UITwoManager::IsOpen(kEditTeam) && !FindActive("Window_Wait(Clone)"); }, "the battle set up"));
        },
        [&server](loopserver::LoopServer& game, loginroad::SamplePlayer&) { server = &game; });
}

// A lost campaign level's result as the player reads it: the gems held in full in their box, and
// GIVE UP's dialog in words, whose buttons say where they lead.
TEST_F(AssembledClient, AtTheWindowALostLevelsResultReadsInWordsAndShowsTheGemsHeld) {
    AtHome(*loop, *clock, [](Person& person) {
        Road road{person};
        BattleServerModel::Instance().DropFoodAndIron = 1200;
        BattleServerModel::Instance().DropRNum = 3;
        WindowParams::BattleResult lost;
        lost.MissonID = 10205;
        lost.IsShowEffect = true;
        lost.BattleType = BattleType::STAGE_LEVEL;
        UITwoManager::ShowWindow(WindowType::Window_BattleResult, std::any(lost));
        ASSERT_TRUE(road.Opens(WindowType::Window_BattleResult));
        person.Frames(60);
        engine::SceneObject* gems = AtPath(WindowRoot(WindowType::Window_BattleResult), "Rect_Defeat/Rect_Gem/Text_Gem");
        ASSERT_NE(gems, nullptr);
        const auto* label = gems->GetComponent<engine::Text>();
        EXPECT_EQ(label->text(), std::to_string(PlayerModel::Instance().Gem));
        EXPECT_LE(engine::Text::MeasureLine(label->text(), label->fontSize()),
                  gems->GetComponent<engine::RectTransform>()->rect().width)
            << "the gems held run past their box";
        // What the battle had gathered, each figure beside its icon.
        engine::SceneObject* hints = AtPath(WindowRoot(WindowType::Window_BattleResult), "Rect_Defeat/Rect_Tok/Rect_layTra");
        ASSERT_NE(hints, nullptr);
        ASSERT_GT(hints->childCount(), 0);
        for (int i = 0; i < hints->childCount(); ++i) {
            engine::SceneObject& row = *hints->GetChild(i);
            const float iconRight = OnScreen(*AtPath(&row, "Image_ItemIcon")).x1;
            for (const char* figure : {"Text_Name", "Text_Nums"})
                EXPECT_GE(OnScreen(*AtPath(&row, figure)).x0, iconRight) << figure << " of hint " << i << " on its icon";
        }

        ASSERT_TRUE(road.Tap(WindowType::Window_BattleResult, "Rect_Defeat/GameButton_GiveUp", 60));
        ASSERT_TRUE(road.Opens(WindowType::Window_TwiceNotarize));
        EXPECT_EQ(TextOf(WindowType::Window_TwiceNotarize, "Image_Bg/Text_Title"), Lang("defeated_panel_title_001"));
        EXPECT_EQ(TextOf(WindowType::Window_TwiceNotarize, "Image_Bg/InfoBg/Text_Info"), Lang("defeated_panel_desc_001"));
        for (const char* key : {"defeated_panel_title_001", "defeated_panel_desc_001", "UI_Window_HeroListScript_07"})
            EXPECT_NE(Lang(key), key) << "no words for " << key;
        EXPECT_EQ(TextOf(WindowType::Window_TwiceNotarize, "Image_Bg/GameButton_Notarize/Text_Notarize"),
                  Lang("UI_Window_HeroListScript_07"));
    });
}

}  // namespace
