#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "battle/StageBattleRun.h"
#include "battle/board/MatchItem.h"
#include "battle/board/Supporter.h"
#include "battle/board/SysModel.h"
#include "battle/flow/BattleType.h"
#include "battle/presentation/BattleEndTextUI.h"
#include "battle/presentation/BattleHero.h"
#include "battle/presentation/BattleItemTip.h"
#include "battle/presentation/BattleRound.h"
#include "battle/presentation/CommonAttackItem.h"
#include "battle/presentation/EnemyItem.h"
#include "battle/presentation/ItemUsePost.h"
#include "battle/presentation/TenCdUI.h"
#include "battle/presentation/BattleViewTypes.h"
#include "battle/presentation/HeroTip.h"
#include "battle/presentation/MonsterTip.h"
#include "battle/presentation/ScreenMatchEffectManager.h"
#include "battle/presentation/SkillSliders.h"
#include "config/tables/ConfImpact.h"
#include "config/tables/ConfItem.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Selectable.h"
#include "engine/TextLayout.h"
#include "engine/ViewTemplate.h"
#include "state/EditTeamNewModel.h"
#include "state/PlayerInfoModel.h"
#include "ui/DialogServices.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/LayerManager.h"
#include "ui/NotificationManager.h"
#include "ui/UIEventListener.h"
#include "ui/UIOneManager.h"
#include "ui/UIWinNavigator.h"
#include "ui/ViewTemplateLoader.h"

namespace {

std::string packaged(const std::string& name) {
    std::ifstream in(std::string(GAME_TEST_SOURCE_DIR) + "/data/packaged/ViewTemplates/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
std::string packagedScreen() { return packaged("Battle/Screen_Battle"); }

// The battle screen opened as the client opens it: screen 2 of the navigator, built from its view
// template, starting the stage battle of the start reply on the virtual clock.
class ScreenBattleTest : public StageBattleTest {
protected:
    void SetUp() override {
        StageBattleTest::SetUp();
        Install(StateHooks::IsGuide, [] { return false; });
        Install(GameButton::SoundManagerPlaySound, [this](int id) { sounds.push_back(id); });
        Install(StateHooks::ZorvikVukoEventSend, [this](const std::string& name, const std::vector<std::string>& kv) {
            calls.push_back(name + " " + kv.at(0) + "=" + kv.at(1));
        });
        engine::Screen::SetOverride(1080, 1920);
        LayerManager::Initialize();
        LayerManager::Instance().InitAspectRatio();
        UIOneManager::Navigator = std::make_shared<UIWinNavigator>(
            LayerManager::Instance().GetLayerContainer(LayerType::ScreenLayer), 0.7f, nullptr);
        UIOneManager::RegistScreen<ScreenBattle>(ScreenBattle::kScreenId, "Screen_Battle", "Battle/Screen_Battle",
                                                 AlignType::None);
        const std::string text = packagedScreen();
        // The screen as the source tree has it; its widgets and unit views from the packaged files.
        ViewTemplateLoader::TemplateSource = [text](const std::string& path) -> ViewTemplateLoader::Template {
            if (path.find("Battle/Screen_Battle") == std::string::npos) return ViewTemplateLoader::LoadDefault(path);
            return engine::ViewTemplate::FromText(text, path);
        };
        EditTeamNewModel::Instance().SetLastPveAttackTeamId(2);
    }

    void TearDown() override {
        if (UIOneManager::Navigator) UIOneManager::HideAllScreen(true, true);
        UIOneManager::Navigator.reset();
        UIWinNavigator::ResetRun();
        ViewTemplateLoader::ResetRun();
        LayerManager::ResetRun();
        engine::Screen::ResetOverrides();
        StageBattleTest::TearDown();
    }

    ScreenBattle* OpenScreen(int levelId = 10101) {
        Reply(stage_battle::WavesOf<Wave>(levelId), 2, levelId);
        UIOneManager::ShowScreen(ScreenBattle::kScreenId, ScreenBattle::Param{levelId, BattleType::STAGE_LEVEL});
        ViewTemplateLoader::OnUpdate();
        Tick();
        return dynamic_cast<ScreenBattle*>(UIOneManager::GetScreen(ScreenBattle::kScreenId));
    }

    // Ticks until the board takes the player's input (auto play off), false after 20 s.
    bool OpenBoard() {
        Match3Manager::isAutoBattle = false;
        for (int i = 0; i < 400 && (Match3Manager::isLocked || SysModel::Instance().isMoving); ++i) Tick();
        return !Match3Manager::isLocked && !SysModel::Instance().isMoving;
    }
    static std::string TextOf(engine::SceneObject* root, const char* name) {
        engine::Transform* t = root ? root->transform().FindDescendant(name) : nullptr;
        engine::Text* label = t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
        return label ? label->text() : "<none>";
    }
    static std::string Lang(const std::string& key) { return LanguageManager::Instance().GetLanguageText(key); }

    bool veilShown(const ScreenBattle& s) const { return s.matchBgBlack && s.matchBgBlack->gameObject().activeSelf(); }

    std::vector<int> sounds;
};

TEST_F(ScreenBattleTest, AStageBattlePlayedOnTheScreenLogsAsTheHeadlessRun) {
    ScreenBattle* s = OpenScreen();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->ViewRoot(), nullptr) << "the screen is built from its view template";
    EXPECT_EQ(ScreenBattle::Current(), s);
    EXPECT_TRUE(BattleManager::Instance().IsInBattle);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "tga_level_enter level_id=10101"), calls.end());
    EXPECT_EQ(s->heroList[0]->hero != nullptr, true) << "the battle placed the team on the screen's heads";
    ASSERT_TRUE(PlayToTheEnd()) << "the battle ends within ten minutes of play";
    ASSERT_NE(BattleServerModel::Instance().dBattleResult, nullptr);
    EXPECT_TRUE(log.Of(engine::LogType::Error).empty()) << log.Of(engine::LogType::Error).front();
    EXPECT_EQ(stage_battle::ResultText(Model()), stage_battle::Golden()) << "the views change nothing the server replays";

    UIOneManager::HideScreen(ScreenBattle::kScreenId, true);
    Tick();
    EXPECT_EQ(ScreenBattle::Current(), nullptr);
    EXPECT_FALSE(BattleManager::Instance().IsInBattle);
    auto* fresh = dynamic_cast<ScreenBattle*>(UIOneManager::GetWindowData(ScreenBattle::kScreenId)->Content.get());
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, s) << "every battle starts on a newly made screen";
    EXPECT_FALSE(fresh->IsInitialized());
}

TEST_F(ScreenBattleTest, TheBoardStaysLockedUntilTheFirstWaveAndFollowsTheVeil) {
    ScreenBattle* s = OpenScreen();
    ASSERT_NE(s, nullptr);
    auto& bus = NotificationManager::Instance();
    Match3Manager::isLocked = true;

    bus.NotifyImmediate("ApplicationCMD_PLAYER_OPERATE_TURN");
    Tick(0.2);
    EXPECT_TRUE(Match3Manager::isLocked) << "the turn handlers listen only once the first wave is in";

    bus.NotifyImmediate("ApplicationCMD_NPC_REFRESH_FINISH", 1);
    bus.NotifyImmediate("ApplicationCMD_NPC_REFRESH_FINISH", 1);
    EXPECT_FALSE(Match3Manager::isLocked);

    bus.NotifyImmediate("ApplicationCMD_PLAYER_CLOSE_TURN");
    EXPECT_TRUE(veilShown(*s));
    Tick(0.15);
    EXPECT_NEAR(s->matchBgBlack->color().a, 25.0f / 255.0f, 1e-4f) << "the veil darkens to 25 of 255 in 0.1 s";

    bus.NotifyImmediate("ApplicationCMD_PLAYER_CLOSE_TURN_NOBLACK");
    EXPECT_TRUE(Match3Manager::isLocked);
    int opened = 0;
    bus.Add("ApplicationCMD_PLAYER_OPERATE_TURN", MsgCallbackForVoid([&opened] { ++opened; }));
    bus.NotifyImmediate("ApplicationCMD_PLAYER_OPERATE_TURN");
    EXPECT_TRUE(Match3Manager::isLocked) << "the board opens when the veil has lifted";
    EXPECT_TRUE(veilShown(*s));
    Tick(0.15);
    EXPECT_FALSE(Match3Manager::isLocked);
    EXPECT_FALSE(veilShown(*s));
    EXPECT_EQ(opened, 1);

    // The road: locked and veiled at once, its end after the road's clip (0.8 s) and five frames.
    for (int i = 0; i < 40; ++i) Tick();  // the battle's own first road has run
    ListenVoid({"ApplicationCMD_BG_ROAD_END_RUN"});
    calls.clear();
    bus.NotifyImmediate("ApplicationCMD_BG_ROAD_START_RUN");
    EXPECT_TRUE(Match3Manager::isLocked);
    EXPECT_TRUE(veilShown(*s));
    int endedAt = -1;
    for (int i = 1; i <= 30 && endedAt < 0; ++i) {
        Tick();
        if (!calls.empty() && calls.back() == "ApplicationCMD_BG_ROAD_END_RUN") endedAt = i;
    }
    EXPECT_GE(endedAt, 16 + 5);
    EXPECT_LE(endedAt, 16 + 5 + 2);
}

TEST_F(ScreenBattleTest, HandlersShowTheirPartsAndCancelWhatANewCallReplaces) {
    ScreenBattle* s = OpenScreen();
    ASSERT_NE(s, nullptr);
    auto& bus = NotificationManager::Instance();

    // Combo sounds: 11 to 19 by step, below 2 the first, from 10 on the last.
    struct Combo { int n, sound; };
    for (Combo c : {Combo{0, 11}, Combo{1, 11}, Combo{5, 15}, Combo{9, 19}, Combo{12, 19}}) {
        SysModel::ComboNum(c.n);
        sounds.clear();
        bus.NotifyImmediate("ApplicationCMD_COMBO_PLAY", c.n);
        EXPECT_EQ(sounds, std::vector<int>{c.sound}) << "combo " << c.n;
    }

    // A second skill name within 1.4 s restarts the banner: the first one's hide is dropped.
    engine::SceneObject* banner = &s->BattleSkillNameText->transform().parent()->gameObject();
    bus.NotifyImmediate("ApplicationCMD_SHOW_BATTLE_SKILL_NAME", std::string("skill_a"));
    EXPECT_TRUE(banner->activeSelf());
    for (int i = 0; i < 20; ++i) Tick();  // 1.0 s
    bus.NotifyImmediate("ApplicationCMD_SHOW_BATTLE_SKILL_NAME", std::string("skill_b"));
    for (int i = 0; i < 10; ++i) Tick();  // the first hide was due at 1.4 s
    EXPECT_TRUE(banner->activeSelf());
    for (int i = 0; i < 20; ++i) Tick();
    EXPECT_FALSE(banner->activeSelf());

    // An alliance skill name outside an alliance war shows nothing.
    engine::SceneObject* allianceBanner = &s->BattleAllianceSkillNameText->transform().parent()->gameObject();
    bus.NotifyImmediate("ApplicationCMD_SHOW_BATTLE_ALLIANCE_SKILL_NAME", std::string("skill_c"));
    EXPECT_FALSE(allianceBanner->activeSelf());

    // A hold on a unit while the item overlay shows opens no tip; the overlay's close brings it back.
    bus.NotifyImmediate("ApplicationCMD_SHOW_BATTLE_STAGE_VISIBLE",
                        MsgValues{std::string("enemy"), 2, true, static_cast<BattleItem*>(nullptr)});
    EXPECT_TRUE(s->StageGroup->activeSelf());
    ASSERT_TRUE(s->aiming.has_value());
    EXPECT_EQ(s->aiming->itemSn, "2");
    BattleEnemy* enemy = Model().getAliveEnemies().empty() ? nullptr : Model().getAliveEnemies().front();
    bus.NotifyImmediate("ApplicationCMD_BATTLE_MONSTER_TIP", enemy);
    EXPECT_FALSE(s->monsterTip->gameObject().activeSelf());
    bus.NotifyImmediate("ApplicationCMD_SHOW_BATTLE_STAGE_VISIBLE", MsgValues{std::string("close")});
    EXPECT_FALSE(s->StageGroup->activeSelf());
    if (enemy) {
        bus.NotifyImmediate("ApplicationCMD_BATTLE_MONSTER_TIP", enemy);
        EXPECT_TRUE(s->monsterTip->gameObject().activeSelf());
        bus.NotifyImmediate("ApplicationCMD_BATTLE_MONSTER_TIP", static_cast<BattleEnemy*>(nullptr));
        EXPECT_FALSE(s->monsterTip->gameObject().activeSelf()) << "no payload parks the tip";
    }

    // End texts: the victory shows with its skip layer; value 2 hides them all.
    bus.NotifyImmediate("ApplicationCMD_SHOW_BATTLE_VorD", 1);
    EXPECT_TRUE(s->VictoryAnim->activeSelf());
    ASSERT_NE(s->VictoryAnim->GetComponent<BattleEndTextUI>(), nullptr);
    EXPECT_EQ(TextOf(s->VictoryAnim, "text"), Lang(BattleEndTextUI::kVictory));
    EXPECT_EQ(TextOf(s->VictoryAnim, "textW"), Lang(BattleEndTextUI::kVictory)) << "the caption and its white copy";
    EXPECT_TRUE(s->JumpEndSpine->activeSelf());
    bus.NotifyImmediate("ApplicationCMD_SHOW_BATTLE_VorD", 2);
    for (auto* o : {s->VictoryAnim, s->DefeatAnim, s->TitansVictoryAnim, s->JumpEndSpine}) EXPECT_FALSE(o->activeSelf());

    // The skip layer runs the pending end callback once.
    int ends = 0;
    ScreenMatchEffectManager::BattleEndCallBack = [&ends] { ++ends; };
    s->JumpEndSpineFun();
    s->JumpEndSpineFun();
    EXPECT_EQ(ends, 1);
}

TEST_F(ScreenBattleTest, AHeldHeroOpensTheHeroTipForItsSideAndAReleaseParksBothTips) {
    ScreenBattle* s = OpenScreen();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->heroTip, nullptr) << "the screen makes its hero tip from the tip's template";
    auto* rect = s->heroTip->GetComponent<engine::RectTransform>();
    EXPECT_FALSE(s->heroTip->gameObject().activeSelf());
    EXPECT_EQ(rect->anchoredPosition().x, HeroTip::kParkedX);
    auto& bus = NotificationManager::Instance();
    const auto settle = [this] {
        for (int i = 0; i < HeroTip::kLastLayoutFrames; ++i) Tick();
    };

    settle();  // past the opening's own hide of the tips
    BattleHuman* own = s->heroList[0]->hero;
    ASSERT_NE(own, nullptr);
    bus.NotifyImmediate("ApplicationCMD_BATTLE_HERO_TIP", own);
    settle();
    EXPECT_TRUE(s->heroTip->gameObject().activeSelf());
    EXPECT_EQ(rect->anchoredPosition().x, 0.0f);
    EXPECT_EQ(rect->anchorMin().y, 0.0f) << "an own hero's tip stands at the bottom";

    // An opponent's hero, as a raid or an alliance war sets it, over the monster tip of an enemy.
    BattleEnemy opponent("npc", 1, 2000, 100, 50, 0, 300);
    opponent.confHero = ConfHero::Get(10001).get();
    bus.NotifyImmediate("ApplicationCMD_BATTLE_MONSTER_TIP", &opponent);
    bus.NotifyImmediate("ApplicationCMD_BATTLE_HERO_TIP", static_cast<BattleHuman*>(&opponent));
    settle();
    EXPECT_EQ(rect->anchorMin().y, 1.0f) << "an opponent's tip stands at the top";
    EXPECT_EQ(rect->anchoredPosition().y, HeroTip::kEnemyDistance);

    bus.NotifyImmediateList("ApplicationCMD_BATTLE_HERO_TIP", std::nullopt);
    EXPECT_FALSE(s->heroTip->gameObject().activeSelf());
    EXPECT_FALSE(s->monsterTip->gameObject().activeSelf()) << "a release parks the monster tip too";
    EXPECT_EQ(rect->anchoredPosition().x, HeroTip::kParkedX);
}

// The last ten seconds of a PvP battle, checked every 15 frames: at 60 frames a second a check
// lands in the tenth second, at 6 frames a second the checks jump over it and the first one at 10
// s or less must still show the panel.
TEST_F(ScreenBattleTest, TheTenSecondPanelShowsAlsoAtALowFrameRate) {
    for (double fps : {60.0, 6.0}) {
        ScreenBattle s(BattleType::PVP, 0);
        engine::SceneObject& panel = *engine::SceneObject::Create("pvp_ten_panel");
        panel.SetActive(false);
        s.tenCdPanel = &panel;
        s.pvpBattleShowCDTime = 60;
        s.pvpEndTime = PlayerInfoModel::Instance().CurrentTimestamp() + 14;
        bool shownAbove10 = false;
        for (int frame = 0; frame < static_cast<int>(fps * 8.0); ++frame) {
            Tick(1.0 / fps);
            s.OnUpdate();
            const int remaining = s.pvpEndTime - PlayerInfoModel::Instance().CurrentTimestamp();
            if (panel.activeSelf() && remaining > 10) shownAbove10 = true;
        }
        EXPECT_TRUE(panel.activeSelf()) << fps << " frames a second";
        EXPECT_FALSE(shownAbove10) << fps << " frames a second";
        EXPECT_TRUE(s.alreadyShowCdPanel);
        engine::Object::DestroyImmediate(&panel);
    }
}

// The PvP damage percent is the screen's one rule, which the battle applies and the server replays:
// 100 plus the per-round share of the rounds past the free ones, cut toward zero (past the int's
// range the server's conversion gives INT32_MIN). A negative free count keeps the difference exact.
TEST_F(ScreenBattleTest, ThePvpDamagePercentIsCutFromTheRoundsPastTheFreeOnes) {
    struct Row {
        std::int32_t freeRounds;
        float step;
        std::int32_t rounds, percent;
    };
    const Row rows[] = {
        {10, 0.1f, 11, 110},
        {10, 0.1f, 12, 120},
        {10, 0.1f, 10, 100},  // not past the free rounds: untouched
        {10, 1000.0f, INT32_MAX, INT32_MIN},
        {-10, 1e-7f, INT32_MAX, 21574},
        {INT32_MIN, 0.0f, INT32_MAX, 100},
    };
    for (const Row& r : rows) {
        ScreenBattle s(BattleType::PVP, 0);
        s.pvpBattleShowRoundTime = r.freeRounds;
        s.pvpBattleDmgPercent = r.step;
        BattleManager::Instance().battleInfo = std::make_unique<BattleModel>();
        BattleManager::Instance().battleInfo->roundTimes = r.rounds;
        s.UpdatePvpRoundTimes();
        EXPECT_EQ(BattleManager::Instance().battleInfo->pvpIncreaseDmg, r.percent) << r.freeRounds << " " << r.rounds;
        BattleManager::Instance().battleInfo.reset();
    }
}

}  // namespace

namespace {

// The round-skill bar drops its front at once and lets the dark bar follow; once empty it ignores
// the counts until a reset has run its second. The alliance bar fills the other way round and,
// once full, ignores power until it is cleared.
TEST_F(ScreenBattleTest, TheSkillBarsHoldWhileEmptyOrFull) {
    ScreenBattle* s = OpenScreen();
    ASSERT_NE(s, nullptr);
    S2SkillSlider& round = *s->s2SkillSlider;
    const auto width = [](engine::RectTransform* bar) { return bar->sizeDelta().x; };
    round.MaxAcount = 3;
    round.ResetPower();
    Tick(1.05);
    EXPECT_EQ(width(round.SliderValueBlackImg()), 285.0f);
    s->UpdateS2Slider(2, 3);
    EXPECT_EQ(width(round.SliderValueImg()), 144.0f) << "216 x 2 / 3, at once";
    Tick(1.05);
    EXPECT_EQ(width(round.SliderValueBlackImg()), 144.0f);
    s->UpdateS2Slider(0, 3);
    Tick(1.05);
    EXPECT_EQ(width(round.SliderValueImg()), 0.0f);
    EXPECT_EQ(width(round.SliderValueBlackImg()), 0.0f);
    s->UpdateS2Slider(2, 3);
    EXPECT_EQ(width(round.SliderValueImg()), 0.0f) << "an empty bar waits for its reset";
    s->ResetS2Slider();
    Tick(0.5);
    s->UpdateS2Slider(2, 3);
    EXPECT_NE(width(round.SliderValueImg()), 144.0f) << "still within the reset's second";
    Tick(0.55);
    s->UpdateS2Slider(1, 0);
    EXPECT_EQ(width(round.SliderValueImg()), 0.0f) << "a cycle of 0 turns reads as empty";

    AllianceSkillSlider& alliance = *s->allianceSkillSlider;
    s->ClearAllianceBattleSlider();
    s->UpdateAllianceBattleSlidder(50, 100);
    EXPECT_EQ(width(alliance.SliderValueBlackImg()), 108.0f) << "the dark bar at once";
    Tick(1.05);
    EXPECT_EQ(width(alliance.SliderValueImg()), 108.0f);
    s->UpdateAllianceBattleSlidder(100, 100);
    Tick(1.05);
    EXPECT_EQ(width(alliance.SliderValueImg()), 285.0f) << "full: both bars at the glow size";
    s->UpdateAllianceBattleSlidder(10, 100);
    EXPECT_EQ(width(alliance.SliderValueBlackImg()), 285.0f);
    s->ClearAllianceBattleSlider();
    EXPECT_EQ(width(alliance.SliderValueBlackImg()), 0.0f);
}

}  // namespace

namespace {

// The numbers of the enemy tips: num of the skill level (clamped to the row's list), times the
// turns of a lasting hurt; rate where num is 0.
TEST_F(ScreenBattleTest, TipValuesTakeTheLevelsEntryClampedToTheList) {
    engine::SceneObject& o = *engine::SceneObject::Create("MonsterTip");
    MonsterTip& tip = *o.AddComponent<MonsterTip>();
    struct Case { int impact, level; std::int64_t value; int wave; };
    for (Case c : {Case{50007, 2, 120, 3}, Case{50007, 9, 210, 3}, Case{50007, 0, 90, 3}, Case{50000, 1, 100, 1}}) {
        const auto& impact = ConfImpact::Get(c.impact);
        ASSERT_NE(impact, nullptr) << c.impact;
        EXPECT_EQ(tip.EffectValue(*impact, c.level, 1000), c.value) << c.impact << " at level " << c.level;
        EXPECT_EQ(tip.impactWave, c.wave);
    }
    engine::Object::DestroyImmediate(&o);
}

}  // namespace

namespace {

// A person's swipe in the client's window: the mouse goes through the engine's input, the event
// system and the main camera to the screen's board, and the board makes the move it shows.
TEST_F(ScreenBattleTest, AMouseSwipeOnTheScreensBoardMakesTheMove) {
    engine::Camera& camera = Match3Manager::PointerCamera();
    ScreenBattle* s = OpenScreen();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->match3Group, nullptr);
    EXPECT_EQ(s->match3Group->gameObject().childCount(), 35) << "one cell view per board place";
    Match3Manager::isAutoBattle = false;
    for (int i = 0; i < 400 && Match3Manager::isLocked; ++i) Tick();
    ASSERT_FALSE(Match3Manager::isLocked) << "the first operate turn opened the board";
    for (int i = 0; i < 40; ++i) Tick();  // the cells have dropped in

    ASSERT_NE(Match3Manager::supporter, nullptr);
    // Every cell has risen onto the board, inside the window; the move is one whose two cells show.
    const auto onScreen = [&camera](const MatchItem& cell) {
        const engine::Vector3 at = camera.WorldToScreenPoint(Match3Manager::CellWorldPosition(cell.OrderX, cell.OrderY));
        return at.x >= 0 && at.y >= 0 && at.x < engine::Screen::width() && at.y < engine::Screen::height();
    };
    MatchItem* from = nullptr;
    MatchItem* onto = nullptr;
    for (std::int32_t x = 0; x < SysModel::Instance().XLEN && !from; ++x)
        for (std::int32_t y = 0; y < SysModel::Instance().YLEN && !from; ++y) {
            MatchItem* cell = SysModel::Instance().getItem(x, y);
            MatchItem* target = cell ? Match3Manager::supporter->MoveChecker(x, y, cell) : nullptr;
            if (target && onScreen(*cell) && onScreen(*target)) from = cell, onto = target;
        }
    for (const auto& cell : SysModel::Instance().cellArr)
        EXPECT_TRUE(onScreen(*cell)) << "cell " << cell->OrderX << "," << cell->OrderY << " lies off the window";
    ASSERT_TRUE(from && onto) << "the board holds a move";
    const auto screenOf = [&camera](const MatchItem& cell) {
        const engine::Vector3 at = camera.WorldToScreenPoint(Match3Manager::CellWorldPosition(cell.OrderX, cell.OrderY));
        return engine::Vector2{at.x, at.y};
    };
    const engine::Vector2 a = screenOf(*from), b = screenOf(*onto);
    const auto moves = [] {
        int n = 0;
        for (const auto& wave : BattleServerModel::Instance().dBattleResult->waves())
            for (const auto& event : wave.events())
                n += event.eventtype() == static_cast<std::int32_t>(BattleEventType::MoveMatch);
        return n;
    };
    ASSERT_NE(BattleServerModel::Instance().dBattleResult, nullptr);
    const int before = moves();
    engine::Input::PressMouse(0, a);
    Tick();
    ASSERT_TRUE(Match3Manager::dragThis) << "the press found its cell";
    engine::Input::SetMousePosition({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f});
    Tick();
    engine::Input::SetMousePosition(b);
    Tick();
    engine::Input::ReleaseMouse(0, b);
    Tick();
    EXPECT_TRUE(Match3Manager::isLocked) << "the board waits for the move to resolve";
    for (int i = 0; i < 100; ++i) Tick();
    EXPECT_EQ(moves(), before + 1) << "the swipe made one move";
    engine::Input::Reset();
    engine::Object::DestroyImmediate(&camera.gameObject());
}

// The wave's enemies stand apart on the stage, and the mouse reaches them through the screen: a tap
// makes an enemy the target, a hold opens its tip inside the screen, and a held card's tip stands
// inside the screen too. Skills leave and strike each enemy at its own body.
TEST_F(ScreenBattleTest, TheMouseTargetsAndHoldsTheEnemiesWhereTheyStandAndTheTipsOpenOnTheScreen) {
    engine::Camera& camera = Match3Manager::PointerCamera();
    ScreenBattle* s = OpenScreen();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(OpenBoard());
    for (int i = 0; i < 40; ++i) Tick();
    BattleModel* model = BattleManager::Instance().battleInfo.get();
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->enemies.size(), 2u) << "the first wave of the first level";
    const auto clickPoint = [&camera](BattleEnemy& e) {
        engine::Transform* area = e.enemyItem->view()->transform().Find("npcGroup/npcGroupClick");
        const engine::Vector3 at = camera.WorldToScreenPoint(static_cast<engine::RectTransform*>(area)->worldRect().center());
        return engine::Vector2{at.x, at.y};
    };
    const engine::Vector2 first = clickPoint(*model->enemies[0]), second = clickPoint(*model->enemies[1]);
    EXPECT_GT(std::abs(first.x - second.x) + std::abs(first.y - second.y), 50.0f) << "each enemy at its own place";
    for (const auto& e : model->enemies) {
        const Point3 start = e->getSkillStartPoint(), bottom = e->getSkillBottomPoint();
        const engine::Vector2 at = e->getGlobalPoint();
        EXPECT_EQ(start.z, 10.0f);
        EXPECT_NE(start.x, 0.0f) << "a skill leaves the enemy's body, not the origin";
        EXPECT_NEAR(start.x, at.x, 2.0f);
        EXPECT_EQ(bottom.z, 10.0f);
    }
    EXPECT_NE(model->enemies[0]->getSkillStartPoint().x, model->enemies[1]->getSkillStartPoint().x);

    const auto insideTheScreen = [&camera](engine::RectTransform& rect) {
        const engine::Rect world = rect.worldRect();
        const engine::Vector3 low = camera.WorldToScreenPoint({world.xMin(), world.yMin(), 0});
        const engine::Vector3 high = camera.WorldToScreenPoint({world.xMax(), world.yMax(), 0});
        return low.x >= -1 && low.y >= -1 && high.x <= engine::Screen::width() + 1 && high.y <= engine::Screen::height() + 1;
    };
    // A tap: the enemy becomes the target.
    engine::Input::PressMouse(0, second);
    Tick();
    engine::Input::ReleaseMouse(0, second);
    Tick();
    EXPECT_EQ(model->getSelectedTarget(), model->enemies[1].get()) << "the tap reached the enemy";
    // A hold: its tip, inside the screen, parked again by the release.
    engine::Input::PressMouse(0, first);
    for (int i = 0; i < 20; ++i) Tick();
    ASSERT_NE(s->monsterTip, nullptr);
    EXPECT_TRUE(s->monsterTip->gameObject().activeSelf()) << "the hold opened the monster tip";
    auto* monsterRect = s->monsterTip->GetComponent<engine::RectTransform>();
    EXPECT_EQ(monsterRect->anchoredPosition().x, 0.0f);
    EXPECT_TRUE(insideTheScreen(*monsterRect)) << "the monster tip stands inside the screen";
    engine::Input::ReleaseMouse(0, first);
    Tick();
    Tick();  // the release's notice is delivered a frame later
    EXPECT_FALSE(s->monsterTip->gameObject().activeSelf());

    // A held card: the hero tip, at the bottom, inside the screen.
    auto* card = static_cast<engine::RectTransform*>(&s->heroList[0]->view()->transform());
    const engine::Vector3 cardAt = camera.WorldToScreenPoint(card->worldRect().center());
    engine::Input::PressMouse(0, {cardAt.x, cardAt.y});
    for (int i = 0; i < 20 + HeroTip::kLastLayoutFrames; ++i) Tick();
    ASSERT_NE(s->heroTip, nullptr);
    EXPECT_TRUE(s->heroTip->gameObject().activeSelf()) << "the hold opened the hero tip";
    EXPECT_TRUE(insideTheScreen(*s->heroTip->GetComponent<engine::RectTransform>())) << "the hero tip stands inside the screen";
    engine::Input::ReleaseMouse(0, {cardAt.x, cardAt.y});
    Tick();
    engine::Input::Reset();
    engine::Object::DestroyImmediate(&camera.gameObject());
}

// The words the battle shows come from the sample language table in English, and the labels that
// show them are wide enough in the font the screen draws with.
TEST_F(ScreenBattleTest, TheBattlesWordsAreInTheSampleTableAndFitTheirLabels) {
    for (const char* key : {"battle_wave_num_txt", "battle_wave_boss_txt", "battle_text_nohero", "battle_text_weak",
                            "battle_text_strong", "battle_text_miss", "battle_text_critical", "battle_text_counterAtk",
                            "battle_text_protect", "battle_text_damge_buff", "titan_battle_weak_desc_002",
                            "battle_tips_turnleft", "battle_tips_item_use", "UI_battle_report_effect_001",
                            "monster_name_20001", "skill_name_5001", "impact_des_51001", "item_name_potion"})
        EXPECT_NE(Lang(key), key) << key << " has no sample text";
    EXPECT_EQ(LanguageManager::Instance().GetLanguageText("battle_wave_num_txt", 1, 2), "Wave 1/2");

    ASSERT_TRUE(engine::FontLibrary::Open());
    struct Case {
        const char* view;
        const char* label;
        std::string words;
    };
    for (const Case& c : std::vector<Case>{{"Battle/ComboUI", "CombRectTransform/ComboText", "Combo"},
                                           {"Battle/ComboUI", "AttackRectTransform/AttTxtG", "ATK x"},
                                           {"Battle/DamageUI", "BattleRoadAnim/label", "-1234567"},
                                           {"Battle/DamageUI", "BattleRoadAnim/labelCrit", Lang("battle_text_critical")},
                                           {"Battle/DamageUI", "BattleRoadAnim/labelBlack", Lang("battle_text_protect")}}) {
        engine::SceneObject* view = engine::ViewTemplate::FromText(packaged(c.view), c.view)->Instantiate();
        auto* label = view->transform().Find(c.label)->gameObject().GetComponent<engine::Text>();
        ASSERT_NE(label, nullptr) << c.label;
        const float width = engine::TextLayout::Layout(c.words, false, label->fontSize(), label->fontStyle, 1.0f, 0.0f).width;
        EXPECT_LE(width, label->rectTransform().rect().width) << "\"" << c.words << "\" is cut in " << c.label;
        engine::Object::DestroyImmediate(view);
    }
    engine::FontLibrary::Close();
}

// The "AUTO" label shown while auto battle is on stands clear of the skill bars an alliance or a
// second-season battle shows beside it, and its word fits its label.
TEST_F(ScreenBattleTest, TheAutoLabelStandsClearOfTheSkillBars) {
    ScreenBattle* s = OpenScreen();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->AutoTxt, nullptr);
    const engine::Rect label = s->AutoTxt->GetComponent<engine::RectTransform>()->worldRect();
    for (const char* bar : {"allianceBattle/SliderBg", "S2_GameObj/SliderBg"}) {
        engine::Transform* found = s->AutoTxt->transform().parent()->Find(bar);
        ASSERT_NE(found, nullptr) << bar;
        const engine::Rect r = found->gameObject().GetComponent<engine::RectTransform>()->worldRect();
        EXPECT_FALSE(label.xMin() < r.xMax() && r.xMin() < label.xMax() && label.yMin() < r.yMax() && r.yMin() < label.yMax())
            << bar << " lies over the AUTO label";
    }
    ASSERT_TRUE(engine::FontLibrary::Open());
    auto* text = s->AutoTxt->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_LE(engine::TextLayout::Layout(text->text(), false, text->fontSize(), text->fontStyle, 1.0f, 0.0f).width, text->rectTransform().rect().width);
    engine::FontLibrary::Close();
}

// The colour rule's tip, opened at its "?", shows every line of its words, and its OK lies below
// them rather than over their end.
TEST_F(ScreenBattleTest, TheColourTipShowsAllItsWordsAboveItsOk) {
    ScreenBattle* s = OpenScreen();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->kezhiObjBtn && s->GuideText2 && s->KezhiCloseBtn);
    ASSERT_TRUE(engine::FontLibrary::Open());
    if (auto* button = s->kezhiObjBtn->GetComponent<engine::Button>()) button->onClick.Invoke();
    else UIEventListener::Get(*s->kezhiObjBtn)->onClick(s->kezhiObjBtn);
    Tick();
    ASSERT_TRUE(s->GuideText2->gameObject().activeInHierarchy()) << "the tip opened";
    auto* words = s->GuideText2->transform().Find("Image/Text2")->gameObject().GetComponent<engine::Text>();
    ASSERT_NE(words, nullptr);
    const engine::Rect box = words->rectTransform().rect();
    const float needed = engine::TextLayout::Layout(*words, box.width).height;
    EXPECT_LE(needed, box.height) << "\"" << words->text() << "\" needs " << needed << " of " << box.height;
    const engine::Rect text = words->rectTransform().worldRect();
    const engine::Rect ok = s->KezhiCloseBtn->GetComponent<engine::RectTransform>()->worldRect();
    EXPECT_LE(ok.yMax(), text.yMin() + 0.01f) << "the OK lies below the words";
    engine::FontLibrary::Close();
}

// On the level that teaches the items, a slot holding the potion of the hint points the guide at
// the first shown card that has lost hit points.
TEST_F(ScreenBattleTest, TheUseItemHintPointsTheGuideAtAWoundedCard) {
    ScreenBattle* s = OpenScreen(10201);
    ASSERT_NE(s, nullptr);
    std::vector<std::pair<int, engine::SceneObject*>> targets;
    Install(DialogServices::GuideManagerAdd, [&targets](int id, engine::SceneObject* o) { targets.emplace_back(id, o); });
    Install(BattleHooks::CurLevelId, [] { return 10201; });
    Install(StateHooks::SetDediva, [](std::int32_t) { return false; });
    s->battleItemList[0]->setItem(601, 1, 1);
    targets.clear();  // the slot's own guide step
    s->CheckUseItemGuide();
    EXPECT_TRUE(targets.empty()) << "every card is at full hit points";
    BattleHeroData* wounded = s->heroList[1]->hero;
    ASSERT_NE(wounded, nullptr);
    wounded->hp -= 100;
    s->CheckUseItemGuide();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].first, BattleHero::kGuideUseItem);
    EXPECT_EQ(targets[0].second, s->heroList[1]->view());
}

// The screen's own views: five cards in the hero row, the wave's enemies drawn on the enemy stage
// and bound to their units, the slots, tip, count-downs and captions in the places the layout keeps.
TEST_F(ScreenBattleTest, TheScreenBuildsItsCardsEnemiesAndWidgets) {
    ScreenBattle* s = OpenScreen();
    ASSERT_NE(s, nullptr);
    engine::SceneObject* row = &s->heroHeadList->gameObject();
    EXPECT_EQ(row->childCount(), 5) << "the layout's placeholder gave way to the cards";
    int filled = 0;
    for (std::size_t i = 0; i < s->heroList.size(); ++i) {
        const BattleHero& card = *s->heroList[i];
        ASSERT_TRUE(card.built()) << "card " << i;
        EXPECT_EQ(card.view()->transform().parent(), &row->transform());
        EXPECT_EQ(card.view()->transform().GetSiblingIndex(), static_cast<int>(i)) << "in slot order";
        EXPECT_EQ(card.numberLayer.get(), &s->hurtTextGroup->gameObject());
        const bool hero = Model().heros[i] != nullptr;
        filled += hero;
        EXPECT_EQ(card.hero, Model().heros[i].get());
        EXPECT_EQ(card.view()->activeSelf(), hero) << "an empty slot hides its card";
    }
    EXPECT_GT(filled, 0);

    for (int i = 0; i < 200 && Model().enemies.empty(); ++i) Tick();
    ASSERT_FALSE(Model().enemies.empty()) << "the first wave came in";
    for (const auto& enemy : Model().enemies) {
        auto* view = dynamic_cast<EnemyItem*>(enemy->GetUI());
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->built());
        EXPECT_EQ(view->enemyData, enemy.get());
        EXPECT_EQ(view->view()->transform().parent(), &s->enemyStage->transform());
    }
    // The stage also holds the enemies' attack warnings; its enemy views are one a unit.
    int views = 0;
    for (int c = 0; c < s->enemyStage->childCount(); ++c)
        views += s->enemyStage->GetChild(c)->name().starts_with("EnemyItem");
    EXPECT_EQ(views, static_cast<int>(Model().enemies.size()));

    for (std::size_t i = 0; i < s->battleItemList.size(); ++i) {
        const BattleItem& slot = *s->battleItemList[i];
        ASSERT_NE(slot.Bg, nullptr) << "slot " << i;
        EXPECT_EQ(slot.Bg->name(), ItemUsePost::kItemClick) << "the overlay hands its taps to this name";
        EXPECT_EQ(slot.Bg->transform().parent()->gameObject().name(), "RealItems");
    }
    EXPECT_NE(s->StageGroup->GetComponent<ItemUsePost>(), nullptr);
    EXPECT_NE(s->battleItemTip, nullptr);
    EXPECT_NE(s->tenCdPanel->GetComponent<TenCdUI>(), nullptr);
    EXPECT_NE(s->TitanCountDownTenCdUI->GetComponent<TenCdUI>(), nullptr);
    for (engine::SceneObject* end : {s->VictoryAnim, s->DefeatAnim, s->TitansVictoryAnim}) {
        EXPECT_NE(end->GetComponent<BattleEndTextUI>(), nullptr);
        EXPECT_FALSE(end->activeSelf());
    }
    EXPECT_NE(s->comboUI.view(), nullptr);
    EXPECT_FALSE(s->comboUI.view()->activeSelf()) << "no combo yet";
    EXPECT_NEAR(CommonAttackItem::MatchTopPosY, s->matchBg->rectTransform().GetWorldCorners()[1].y, 1e-4f);
}

TEST_F(ScreenBattleTest, TheComboCounterPopsOnACombo) {
    ScreenBattle* s = OpenScreen();
    ASSERT_NE(s, nullptr);
    ComboUI& combo = s->comboUI;
    ASSERT_NE(combo.view(), nullptr);
    auto& bus = NotificationManager::Instance();
    SysModel::ComboNum(3);
    bus.NotifyImmediate("ApplicationCMD_COMBO_PLAY", 3);
    EXPECT_TRUE(combo.view()->activeSelf());
    EXPECT_EQ(combo.ComboNumText->text(), "3");
    EXPECT_EQ(combo.AttackNumText->text(), "1.2");
    Tick();
    Tick();
    Tick();
    EXPECT_NEAR(combo.CombRectTransform->transform().localScale().x, ComboUI::kPopScale, 1e-4f) << "the count pops";

    bus.NotifyImmediate("ApplicationCMD_COMBO_STOP");
    EXPECT_TRUE(combo.firstPlay);
    for (int i = 0; i < 10; ++i) Tick();
    EXPECT_FALSE(combo.view()->activeSelf()) << "the end fades the counter out and hides it";
}

// A slot's tap on the screen opens the overlay and the tip; a finger lifted where nothing choosable lies closes
// the choice, and the tip's use spends the item on the enemies.
TEST_F(ScreenBattleTest, AnItemSlotsTipAndUseThroughTheOverlay) {
    constexpr int kBomb = 2;  // hits every enemy
    ScreenBattle* s = OpenScreen();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(OpenBoard());
    BattleItem& slot = *s->battleItemList[0];
    slot.setItem(kBomb, 1, 1);
    auto* tip = s->battleItemTip;
    ASSERT_NE(tip, nullptr);
    const auto tapSlot = [&] {
        UIEventListener::Get(*slot.Bg)->onClick(slot.Bg);
        Tick();
    };

    tapSlot();
    EXPECT_TRUE(s->StageGroup->activeSelf());
    EXPECT_TRUE(tip->gameObject().activeSelf());
    EXPECT_EQ(tip->ItemSn, kBomb);
    EXPECT_EQ(tip->TargetType, BattleItemTip::kWholeSide);
    EXPECT_EQ(TextOf(&tip->gameObject(), "UseTxt"), Lang("battle_tips_item_use"));
    EXPECT_EQ(TextOf(&tip->gameObject(), "NameTxt"), Lang(ConfItem::Get(kBomb)->name));

    // A lift with nothing choosable below: the overlay hides and the choice closes.
    auto* overlay = s->StageGroup->GetComponent<ItemUsePost>();
    ASSERT_NE(overlay, nullptr);
    engine::PointerEventData lift;
    lift.position = {60.0f, engine::Screen::height() * 0.55f};
    overlay->OnPointerUp(lift);
    Tick();
    EXPECT_FALSE(s->StageGroup->activeSelf());
    EXPECT_FALSE(tip->gameObject().activeSelf());
    EXPECT_EQ(Model().itemChoose, nullptr);
    EXPECT_EQ(slot.amount, 1) << "closing the choice spends nothing";

    std::vector<std::int64_t> before;
    for (BattleEnemy* e : Model().getAliveEnemies()) before.push_back(e->getHp());
    ASSERT_FALSE(before.empty());
    tapSlot();
    ASSERT_TRUE(tip->gameObject().activeSelf());
    EXPECT_TRUE(tip->ClickUseText());
    EXPECT_EQ(slot.amount, 0);
    for (int i = 0; i < 100; ++i) Tick();
    std::vector<std::int64_t> after;
    for (BattleEnemy* e : Model().getAliveEnemies()) after.push_back(e->getHp());
    EXPECT_NE(after, before) << "the bomb hit the wave";
    EXPECT_TRUE(log.Of(engine::LogType::Error).empty()) << log.Of(engine::LogType::Error).front();
}

}  // namespace

namespace {

// The guide's fade of the board: the cells, made after the screen woke, fade with the board from
// the template's alpha to nothing over 2.5 s, and then the guide goes on, once.
TEST_F(ScreenBattleTest, TheGuidesFadeTakesTheWholeBoardToNothingInTwoAndAHalfSecondsThenGoesOn) {
    int nexts = 0;
    Install(StateHooks::GuideNext, [&nexts] { ++nexts; });
    ScreenBattle* s = OpenScreen();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(OpenBoard());
    for (int i = 0; i < 40; ++i) Tick();  // the cells have dropped in
    std::vector<engine::Image*> cells;
    for (int i = 0; i < s->match3Group->gameObject().childCount(); ++i)
        if (auto* image = s->match3Group->gameObject().GetChild(i)->GetComponent<engine::Image>()) cells.push_back(image);
    ASSERT_EQ(cells.size(), 35u);
    const auto alphas = [&cells] {
        float lowest = 1.0f, highest = 0.0f;
        for (engine::Image* cell : cells) lowest = std::min(lowest, cell->color().a), highest = std::max(highest, cell->color().a);
        return std::pair{lowest, highest};
    };
    NotificationManager::Instance().Notify("ApplicationCMD_Guide_HideBattleMatch");
    for (int i = 0; i < 25; ++i) Tick();
    EXPECT_NEAR(alphas().first, 0.5f, 0.1f) << "half way";
    EXPECT_NEAR(alphas().second, 0.5f, 0.1f);
    EXPECT_EQ(nexts, 0);
    for (int i = 0; i < 30; ++i) Tick();
    EXPECT_EQ(alphas().second, 0.0f) << "every cell faded out";
    EXPECT_EQ(nexts, 1);
}

}  // namespace
