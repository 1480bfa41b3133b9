// The titan hunt's views on their packaged templates and fixture hunts: the titan tab's rows by
// hunt state, the hunt window's state table, top three and log, the fight road, the damage list's
// ranking and row tap, and the two result windows' texts, buttons and reward claim.
#include "AllianceFixture.h"

#include "ui/TipManager.h"
#include "ui/AspectRatioInfo.h"
#include "ui/LayerManager.h"

#include <cstdlib>
#include <filesystem>

#include "assets/loading/ResourcesManager.h"
#include "assets/managers/AssetManager.h"
#include "foundation/GameObject_DonotDestroyOnLoadScript.h"

#include "battle/presentation/Window_BattleResultScript.h"
#include "features/alliance/AllianceFeature.h"
#include "features/alliance/AllianceParams.h"
#include "features/alliance/AllianceTitanData.h"
#include "features/alliance/Window_AllianceScript.h"
#include "features/alliance/Window_AllianceTitanScripts.h"
#include "features/alliance/Window_AllianceWarScripts.h"
#include "foundation/TimeHelper.h"
#include "state/PlayerInfoModel.h"
#include "ui/RichTextEscape.h"
#include "ui/UIEventListener.h"
#include "ui/WindowMemoryManager.h"

using namespace alliance_fixture;

// Each test builds a hunt in memory, hands it to the alliance model through `JoinWithTitan` or a
// delivered message, opens a window by its id and reads back texts, active flags, pixels or sent
// messages. The constructor must run first, since it registers the windows and texts that the
// expected strings are made of. Opening and closing finish only after `CompleteLoads`, so it
// stands between a window call and the checks on it. The window manager, the alliance model and
// the service hooks are shared state, which is why tests that loop over cases close their windows
// before the next pass.
class AllianceTitanWindows : public AllianceTest {
protected:
    AllianceTitanWindows() {
        AllianceFeature::RegisterTemplateParts();
        Register<Window_AllianceScript>(1802, "Window_Alliance", false, 1);
        Register<Window_AllianceTitanHuntScript>(1811, "Window_AllianceTitanHunt", false, 1);
        Register<Window_AllianceTitanDamageListScript>(1812, "Window_AllianceTitanDamageList", true, 2);
        Register<Window_AllianceTitanHuntResultScript>(1813, "Window_AllianceTitanHuntResult", false, 1);
        Register<Window_AllianceTitanHuntResultsScript>(1814, "Window_AllianceTitanHuntResults", false, 1);
        // The fight button opens this window; the tests look only at whether it is open and at the
        // data it was given.
        Window(1209, 1);
        DialogServices::GuideManagerAdd.Install([](int, engine::SceneObject*) {});
        DialogServices::GuideManagerRemove.Install([](int) {});
        // Hunt ends are written relative to `kNow`, so server time has to start there too: an end
        // at kNow + 125'000 ms then reads as a countdown of 125 seconds.
        PlayerInfoModel::Instance().LoadServerTime(kNow);
        // The checks compare against these words literally, so a change here has to be made in the
        // expected strings as well. The placeholders of the last text are out of order on purpose
        // of the format: argument 1 comes first and argument 0 last.
        Keys({{"ui_tips_title_Attack", "Attack"},
              {"player_info_panel_btn_001", "View"},
              {"titan_defeated_desc_001", "Defeated"},
              {"titan_escaped_desc_001", "Escaped"},
              {"titan_escaped_time_desc_001", "Escapes in "},
              {"titan_escaped_time_desc_002", "Escapes in {0}"},
              {"titan_battle_result_desc_002", "Damage: "},
              {"titan_battle_result_desc_003", "Top: "},
              {"ui_tips_title_titan_results", "Hunt won"},
              {"titan_hunt_results_desc_004", "Hunt over"},
              {"titan_hunt_panel_desc_003", "{1} hit for {2} {0}"}});
    }
    // The hooks are held by `DialogServices`, not by this object, so they would stay installed for
    // whatever test runs next.
    ~AllianceTitanWindows() override {
        DialogServices::GuideManagerAdd.Install(nullptr);
        DialogServices::GuideManagerRemove.Install(nullptr);
    }
    template <class T>
    static void Register(int id, const std::string& name, bool modal, int level) {
        // The one path serves for both path arguments, and `modal` likewise fills two. The id is
        // unregistered first so that this registration replaces an earlier one under the same id.
        const std::string path = "Window_Alliance/" + name;
        UITwoManager::UnRegistWindow(id);
        UITwoManager::RegistWindow<T>(id, path, path, modal, modal, AlignType::Center, false, level);
    }
    AllianceTitanData& Titan() { return Model().MyAllianceData().GetAllianceTitanData(); }
    // A titan up with four attackers, one of them gone from the alliance.
    void HuntWithFourAttackers() {
        // Damage falls from 300 to 50 while the attack times rise from kNow - 3000 to kNow - 500.
        // The damage ranking and the newest-first log therefore run in opposite orders, and a view
        // that sorts by the wrong value fails. The name with bold tags shows whether player text
        // is escaped.
        auto boss = Boss(1, kNow + 125'000);
        Attack(boss, 2, "<b>Ember</b>", 300, kNow - 3000);
        Attack(boss, 3, "Brook", 200, kNow - 2000);
        Attack(boss, 4, "Oak", 100, kNow - 1000);
        Attack(boss, 77, "Gone", 50, kNow - 500);
        // Id 77 is left out of the member list, which makes that attacker the one who has gone.
        JoinWithTitan(&boss, {Member(2, 4, 100, 1, "<b>Ember</b>"), Member(3, 4, 100, 1, "Brook"), Member(4, 4, 100, 1, "Oak")});
    }
    std::vector<engine::SceneObject*> TabRows() {
        // The tab is always opened afresh: a window left from an earlier hunt is closed and its
        // closing completed, so the rows returned belong to the hunt now in the model.
        if (UITwoManager::IsOpen(1802)) {
            UITwoManager::HideWindow(1802);
            CompleteLoads();
        }
        Open(1802, std::any(param::Window_AllianceScript{Window_AllianceScript::Titans}));
        Frame();
        auto* w = dynamic_cast<Window_AllianceScript*>(UITwoManager::GetWindow(1802));
        // A missing window or tab gives an empty list, so the size check of the caller fails
        // before any row is touched.
        return w && w->TitanTab() ? w->TitanTab()->Rows() : std::vector<engine::SceneObject*>{};
    }
    // A press on a damage row opens that member's profile, from the alliance.
    void PressOpensProfileOf(engine::SceneObject* row, std::int64_t memberId) {
        // The ASSERT lines here leave only this helper, not the test that called it. The pointer
        // form of `any_cast` gives null on another type, so wrong window data fails a check and
        // does not throw.
        Press(row->GetComponent<GameButton>());
        CompleteLoads();
        ASSERT_TRUE(UITwoManager::IsOpen(1902));
        const auto* open = std::any_cast<alliance_param::RaidPlayerInfo>(&UITwoManager::GetWindow(1902)->Data());
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->targetId, memberId);
        EXPECT_EQ(open->OpenRaidPlayerInfoType, 2);
    }
    // Sums the differences of red, green and blue and ignores alpha. For example, (10, 20, 30)
    // against (20, 20, 50) gives 10 + 0 + 20 = 30, which passes the tests' limit of 24.
    static int Distance(engine::Color32 a, engine::Color32 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
};

// Walks one tab through three states: no titan, a titan standing, and a titan with no hit points
// left. The rows are fetched again after each change, because the former ones belong to a closed
// window.
TEST_F(AllianceTitanWindows, TheTitanTabShowsACountDownOrATitanRowByHuntState) {
    JoinWithTitan(nullptr);
    auto rows = TabRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->name(), "Item1(Clone)") << "a hunt that is not open counts down nothing";
    EXPECT_TRUE(Active(rows[0], "Rect_NotOpen"));
    EXPECT_FALSE(Active(rows[0], "Rect_Next"));
    EXPECT_FALSE(Active(rows[0], "Text_Time"));

    HuntWithFourAttackers();
    rows = TabRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(TextOf(rows[0], "GameButton_Attack/Text"), "Attack");
    EXPECT_EQ(TextOf(rows[0], "Rect_Time/Text"), TimeHelper::ToTimeText4(125));
    EXPECT_TRUE(Active(rows[0], "GameButton_More")) << "four attackers: the fourth is behind the more button";
    // The path finds the first clone, which is the attacker with the most damage. Only the name is
    // escaped; the rank in front of it is added outside.
    EXPECT_EQ(TextOf(rows[0], "Rect_Top3/Viewport/Content/Item(Clone)/Text_Name"), "1." + RichTextEscape::Escape("<b>Ember</b>"));

    // The titan row is drawn: its picture differs from the tab behind it.
    const engine::Color32 shown = PixelAt(rows[0], -300, 60);
    // Hiding the row lets the same spot be sampled without it. It is shown again before the
    // comparison.
    rows[0]->SetActive(false);
    const engine::Color32 behind = PixelAt(rows[0], -300, 60);
    rows[0]->SetActive(true);
    EXPECT_GT(Distance(shown, behind), 24);

    // Zero hit points with 60 seconds still to run: the titan counts as defeated although its time
    // is not up. The tab then has two rows, the countdown first and the fallen titan second.
    const auto defeated = Boss(2, kNow + 60'000, 0);
    JoinWithTitan(&defeated);
    rows = TabRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(Active(rows[0], "Rect_Next"));
    EXPECT_EQ(TextOf(rows[0], "Text_Time"), TimeHelper::ToTimeText4(60));
    EXPECT_EQ(TextOf(rows[1], "Text_State"), "Defeated");
    EXPECT_EQ(TextOf(rows[1], "GameButton_Attack/Text"), "View");
    EXPECT_FALSE(Active(rows[1], "Rect_Time"));
}

// Titan 2 of the sample is rare (challenge order 0), titan 1 ordinary.
TEST_F(AllianceTitanWindows, OnlyARareTitanShowsItsSpecialDrop) {
    // Both places that show the drop are checked in each pass, the tab row and the hunt window.
    // Everything but the titan's `sn` stays the same, so only that can explain a difference.
    for (const int sn : {1, 2}) {
        SCOPED_TRACE(sn);
        auto boss = Boss(1, kNow + 125'000);
        boss.set_sn(sn);
        JoinWithTitan(&boss);
        const auto rows = TabRows();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(Active(rows[0], "Rect_Drop"), sn == 2);
        EXPECT_EQ(Active(rows[0], "Image_Rare"), sn == 2);
        UITwoManager::ShowWindow(1811, std::any(Titan().CurAllianceTitanInfo()));
        CompleteLoads();
        EXPECT_EQ(Shown(1811, "Rect_Titan/GameButton_Drop"), sn == 2);
        // The next pass opens this window with another titan, so the one showing the present titan
        // has to be gone by then.
        UITwoManager::HideWindow(1811);
        CompleteLoads();
    }
}

TEST_F(AllianceTitanWindows, TheHuntWindowFollowsTheStateAndFightsOnlyWhileTheTitanIsUp) {
    // Set before the hunt window opens, because the window takes its offset from the notch on
    // opening.
    LayerManager::Instance().UIAspectRatioInfo()->SetNotchHeight(50.F);
    HuntWithFourAttackers();
    auto rows = TabRows();
    ASSERT_EQ(rows.size(), 1u);
    // `Item2` is the template of the titan row; the countdown row is made from `Item1`.
    Press(Find<GameButton>(1802, "Rect_Titans/Scroll View/Viewport/Content/Item2(Clone)/GameButton_Attack"));
    CompleteLoads();
    ASSERT_TRUE(UITwoManager::IsOpen(1811));
    auto* hunt = dynamic_cast<Window_AllianceTitanHuntScript*>(UITwoManager::GetWindow(1811));
    ASSERT_NE(hunt, nullptr);
    // Putting the notch back does not move the window already open, so the positions checked below
    // still carry the shift of 50: 900 becomes 850 and 330 becomes 280. Later tests start with no
    // notch.
    LayerManager::Instance().UIAspectRatioInfo()->SetNotchHeight(0.F);
    // The rewards button tells how the hunt pays out.
    Press(Find<GameButton>(1811, "GameButton_Rewards"));
    engine::SceneObject* tip = TipManager::GetElement(TipElement::ItemTips);
    ASSERT_TRUE(tip && tip->activeInHierarchy()) << "the rewards button answers";
    TipManager::HideAllTips();
    // The top bar and the titan come down below the notch (the template has them at 900 and 330).
    EXPECT_FLOAT_EQ(Find<engine::RectTransform>(1811, "Rect_Top")->anchoredPosition().y, 850.F);
    EXPECT_FLOAT_EQ(Find<engine::RectTransform>(1811, "Rect_Titan")->anchoredPosition().y, 280.F);
    EXPECT_TRUE(Shown(1811, "Rect_Titan/Slider_Hp"));
    EXPECT_EQ(TextAt(1811, "Rect_Titan/Slider_Hp/Text"), "5000/" + std::to_string(Titan().CurAllianceTitanInfo()->MaxHp()));
    EXPECT_EQ(TextAt(1811, "Rect_Titan/Rect_Time/Text"), "Escapes in " + TimeHelper::ToTimeText4(125));
    // Four have attacked but the short ranking stops at three, so the button to the full list must
    // be there.
    EXPECT_EQ(hunt->TopRows().size(), 3u);
    EXPECT_TRUE(Shown(1811, "Rect_Top3/GameButton_More"));
    // The log is newest first, names as typed.
    ASSERT_EQ(hunt->LogRows().size(), 4u);
    // The attack at kNow - 500 is the newest and comes first; the one at kNow - 3000 comes last.
    EXPECT_NE(TextOf(hunt->LogRows()[0], "Text").find("Gone"), std::string::npos);
    EXPECT_NE(TextOf(hunt->LogRows()[3], "Text").find(RichTextEscape::Escape("<b>Ember")), std::string::npos);
    // The background effect stands on its anchor below the titan; a redraw gives the old one back first.
    ASSERT_FALSE(Titan().CurAllianceTitanInfo()->EffectBgName().empty());
    {
        auto* anchor = Find<engine::RectTransform>(1811, "Rect_Titan/Rect_Effect");
        EXPECT_EQ(anchor->transform().localPosition(), (engine::Vector3{0, -180, 0}));
        ASSERT_EQ(anchor->transform().childCount(), 1);
        // The notification is handled at once, so the redraw has happened by the next line. A
        // second child there would mean that the old effect was left standing beside the new one.
        NotificationManager::Instance().NotifyImmediate("ApplicationCMD_ALLIANCE_UPDATE");
        EXPECT_EQ(anchor->transform().childCount(), 1);
        EXPECT_EQ(anchor->transform().GetChild(0)->localScale(), (engine::Vector3{200, 200, 200}));
    }

    Click(1811, "GameButton_Fight");
    CompleteLoads();
    ASSERT_TRUE(UITwoManager::IsOpen(1209));
    // Casting by pointer also checks that the fight road passed team editor parameters and nothing
    // else.
    const auto* editor = std::any_cast<WindowParams::EditTeam>(&UITwoManager::GetWindow(1209)->Data());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->OpenEditTeamType, 6);
    EXPECT_TRUE(editor->isFillItem);
    UITwoManager::HideWindow(1209);

    // The titan falls while the window is open: it redraws without the bar and cannot fight.
    UITwoManager::ShowWindow(1811, std::any(Titan().CurAllianceTitanInfo()));
    CompleteLoads();
    // The fall arrives as a league message, the way the model is fed in play, and not through the
    // fixture's join helper.
    msg::SCLeagueUpdate update;
    update.mutable_updateinfo()->set_hasleague(true);
    *update.mutable_updateinfo()->mutable_bossinfo() = Boss(2, kNow + 60'000, 0);
    Deliver(update);
    // `Deliver` hands over the message; the open window redraws once the queued notifications are
    // passed on as well.
    DeliverNotifications();
    EXPECT_FALSE(Shown(1811, "Rect_Titan/Slider_Hp"));
    EXPECT_FALSE(Shown(1811, "Rect_Titan/Rect_Time"));
    EXPECT_EQ(TextAt(1811, "Rect_Titan/Text_State"), "Defeated");
    // The editor must be closed before the click, or an editor left open would be mistaken for one
    // opened by the fight button.
    UITwoManager::HideWindow(1209);
    Click(1811, "GameButton_Fight");
    CompleteLoads();
    EXPECT_FALSE(UITwoManager::IsOpen(1209));
}

// The background effect comes from the build's packed archives as the running client reads them,
// and the copy the pool made up front (inactive) is shown under its anchor, also after a redraw.
TEST_F(AllianceTitanWindows, TheBackgroundEffectLoadsFromTheArchivesAndShowsBehindTheTitan) {
    // Needs `GAME_PERSISTENT_DIR` and, below, `GAME_BINARY_DIR` set in the environment. The
    // directory is scratch space for this test and is removed at its end.
    const std::filesystem::path outer = std::filesystem::path(std::getenv("GAME_PERSISTENT_DIR")) / "titan-effect-outer";
    std::filesystem::create_directories(outer);
    GameObject_DonotDestroyOnLoadScript::ResetRun();
    // Switches loading to the packed bundles. The resource manager is initialised before the asset
    // manager, and both before the hunt window asks for its effect.
    ResourcesManager::instance().Init(LoadAssetMode::PackageAssetBundle, std::string(std::getenv("GAME_BINARY_DIR")) + "/data",
                                      outer.string(), 30);
    AssetManager::Instance().Init();
    HuntWithFourAttackers();
    const std::string name = Titan().CurAllianceTitanInfo()->EffectBgName();
    ASSERT_EQ(name, "effect_titan_bg_red");
    UITwoManager::ShowWindow(1811, std::any(Titan().CurAllianceTitanInfo()));
    CompleteLoads();
    auto* anchor = Find<engine::RectTransform>(1811, "Rect_Titan/Rect_Effect");
    ASSERT_NE(anchor, nullptr);
    // The first pass checks the effect as drawn on opening, the second as drawn after the
    // notification sent at the end of the first.
    for (int drawing = 0; drawing < 2; ++drawing) {
        ASSERT_EQ(anchor->transform().childCount(), 1);
        engine::Transform* holder = anchor->transform().GetChild(0);
        // Being present under the anchor is not enough: a pooled copy that was never switched on
        // would be a child too, but unseen.
        EXPECT_TRUE(holder->gameObject().activeInHierarchy()) << "drawing " << drawing;
        // The template's own parts, not the empty stand-in of an effect that failed to load.
        EXPECT_NE(holder->Find(name + "(Clone)/Glow"), nullptr) << "drawing " << drawing;
        NotificationManager::Instance().NotifyImmediate("ApplicationCMD_ALLIANCE_UPDATE");
    }
    // The window is closed while the managers still stand, so its effect can be given back to
    // them. Then they are reset, the asset manager before the resource manager, and the scratch
    // directory goes last.
    UITwoManager::HideWindow(1811);
    CompleteLoads();
    AssetManager::Instance().ResetRun();
    ResourcesManager::ResetRun();
    GameObject_DonotDestroyOnLoadScript::ResetRun();
    std::filesystem::remove_all(outer);
}

TEST_F(AllianceTitanWindows, TheDamageListRanksEveryoneAndARowOpensThatPlayer) {
    HuntWithFourAttackers();
    Open(1812);
    auto* list = dynamic_cast<Window_AllianceTitanDamageListScript*>(UITwoManager::GetWindow(1812));
    ASSERT_NE(list, nullptr);
    // Four attackers (one gone) and the player, who has not attacked, last with 0.
    const auto rows = list->Rows();
    // Ranked by damage the rows are 300, 200, 100, 50 and 0, so the gone attacker is fourth and
    // the player fifth.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(TextOf(rows[3], "Text_Name"), "Gone");
    EXPECT_EQ(TextOf(rows[4], "Text_Damage"), "0");
    EXPECT_EQ(TextOf(rows[4], "Text_Rank"), "5");
    // The second row is Brook with 200 damage, whose member id is 3.
    PressOpensProfileOf(rows[1], 3);
}

TEST_F(AllianceTitanWindows, TheLongListsDrawOnlyTheRowsInSightAndADraggedRowOpensThePlayerItNowShows) {
    auto boss = Boss(1, kNow + 125'000);
    // Damage is 1000 - i and the time kNow - 1000 + i, so m0 leads the ranking while m29 is newest
    // in the log. The member id is 100 + i, which lets a row be traced back to its player.
    for (int i = 0; i < 30; ++i) Attack(boss, 100 + i, "m" + std::to_string(i), 1000 - i, kNow - 1000 + i);
    JoinWithTitan(&boss);
    // Calls the list's drag handler directly with a vertical movement, so no pointer has to be
    // simulated. A positive distance moves on towards later rows.
    const auto drag = [](int id, const char* path, float dy) {
        engine::PointerEventData e;
        e.delta = {0, dy};
        engine::SceneObject& list = Find<engine::RectTransform>(id, path)->gameObject();
        UIEventListener::Get(list)->onDrag(&list, e);
    };

    // The attack log: a few rows of the thirty, newest first, drawn over the list's ground.
    UITwoManager::ShowWindow(1811, std::any(Titan().CurAllianceTitanInfo()));
    CompleteLoads();
    Frame();
    auto* hunt = dynamic_cast<Window_AllianceTitanHuntScript*>(UITwoManager::GetWindow(1811));
    ASSERT_NE(hunt, nullptr);
    auto log = hunt->LogRows();
    ASSERT_GT(log.size(), 2u);
    // Fewer rows than attacks proves that rows are made only for what can be seen.
    ASSERT_LT(log.size(), 30u);
    EXPECT_NE(TextOf(log[0], "Text").find("m29"), std::string::npos);
    {
        const engine::Color32 shown = PixelAt(log[1], -400, 0);
        // Only the drawing of the row is taken away, so the second sample shows the ground at the
        // same spot; it is restored before the check.
        const auto hidden = HideDrawing(*log[1]);
        const engine::Color32 behind = PixelAt(log[1], -400, 0);
        ShowDrawing(hidden);
        EXPECT_GT(Distance(shown, behind), 24) << "the second log row is drawn below the first";
    }
    // A log row takes 42 units, so this drags past three: m29, m28 and m27 leave and m26 is on
    // top. The rows are read again afterwards, as the list may have given them new contents.
    drag(1811, "Rect_Log/Scroll View", 42.F * 3);
    log = hunt->LogRows();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(TextOf(log[0], "Text").find("m26"), std::string::npos);
    UITwoManager::HideWindow(1811);
    CompleteLoads();

    // The damage list: 31 ranked (the player has not attacked), a screenful made.
    Open(1812);
    Frame();
    auto* list = dynamic_cast<Window_AllianceTitanDamageListScript*>(UITwoManager::GetWindow(1812));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->List().size(), 31u);
    auto rows = list->Rows();
    ASSERT_GT(rows.size(), 3u);
    ASSERT_LT(rows.size(), 31u);
    EXPECT_EQ(TextOf(rows[0], "Text_Rank"), "1");
    EXPECT_EQ(TextOf(rows[0], "Text_Name"), "m0");
    {
        const engine::Color32 shown = PixelAt(rows[2], -260, 0);
        const auto hidden = HideDrawing(*rows[2]);
        const engine::Color32 behind = PixelAt(rows[2], -260, 0);
        ShowDrawing(hidden);
        EXPECT_GT(Distance(shown, behind), 24) << "the third member's head is drawn";
    }
    // Kept to show that the drag makes no further rows.
    const std::size_t made = rows.size();

    // Dragged ten rows down, the same row objects carry ranks 11 on, and a tap opens the member shown.
    drag(1812, "Rect_Members/Scroll View", 118.F * 10);
    rows = list->Rows();
    ASSERT_EQ(rows.size(), made);
    EXPECT_EQ(TextOf(rows[0], "Text_Rank"), "11");
    EXPECT_EQ(TextOf(rows[0], "Text_Name"), "m10");
    // The tap must follow the row's present contents. A handler still bound to the first filling
    // would open member 100.
    PressOpensProfileOf(rows[0], 110);
}

TEST_F(AllianceTitanWindows, TheBattleResultOffersAnotherAttackOnlyWhileTheTitanStands) {
    HuntWithFourAttackers();
    // One battle outcome: the hit points left and the finish time go in, the attack offer and the
    // countdown text are expected.
    struct Case {
        int hpLeft;
        std::int64_t finish;
        bool again;
        std::string time;
    };
    // The second case ended 5 seconds ago, so its countdown stops at zero and does not go
    // negative, yet the attack is still offered. The third has 90 seconds left but no hit points,
    // and the offer is gone. The offer thus hangs on the hit points, not on the clock.
    for (const Case& c : {Case{900, kNow + 90'000, true, TimeHelper::ToTimeText4(90)}, Case{900, kNow - 5000, true, "0m 0s"},
                          Case{0, kNow + 90'000, false, TimeHelper::ToTimeText4(90)}}) {
        msg::SCBattleResult result;
        result.set_bossid(1);
        result.set_bosshp(c.hpLeft);
        result.set_damge(321);
        result.set_topname("<i>Top</i>");
        result.set_finishtime(c.finish);
        // The window reads the result from the model, so it must be stored before the window
        // opens.
        Titan().SetAllianceTitanBattleResult(result);
        Open(1813);
        EXPECT_EQ(TextAt(1813, "Text_Time"), "Escapes in " + c.time) << c.hpLeft;
        EXPECT_EQ(TextAt(1813, "Text_Damage"), "Damage: 321");
        EXPECT_EQ(TextAt(1813, "Text_Top"), "Top: " + RichTextEscape::Escape("<i>Top</i>"));
        EXPECT_EQ(Shown(1813, "GameButton_Again"), c.again) << c.hpLeft;
        EXPECT_EQ(Shown(1813, "Rect_AttackTitle"), c.again) << c.hpLeft;
        Click(1813, "GameButton_Close");
        CompleteLoads();
        EXPECT_FALSE(UITwoManager::IsOpen(1813));
        EXPECT_TRUE(UITwoManager::IsOpen(1811)) << "closing leads back to the hunt";
        // Closing the result has just opened the hunt window. It is closed here so that the same
        // check in the next pass cannot succeed on a leftover.
        UITwoManager::HideWindow(1811);
        CompleteLoads();
    }
}

TEST_F(AllianceTitanWindows, TheHuntResultsClaimOnEveryOpeningAndTitleTheirRewardsByOutcome) {
    HuntWithFourAttackers();
    // The first three values go into the result message; the title and the title button's
    // visibility are what the window should make of them.
    struct Case {
        int state, reason, reduced;
        std::string title;
        bool tipButton;
    };
    // The title is the outcome text, a dash and the reduced level in Roman numerals: 3 gives III,
    // 20 gives XX, and 0 gives nothing after the dash. Only state 2 with reason 1 counts as won;
    // state 2 with reason 5 reads as over. The title button shows for states 2 and 3 with reason
    // 1, but not for state 0, even with a level of 1.
    for (const Case& c : {Case{2, 1, 3, "Hunt won - III", true}, Case{2, 5, 0, "Hunt over - ", false}, Case{3, 1, 20, "Hunt over - XX", true},
                          Case{0, 1, 1, "Hunt over - I", false}}) {
        msg::SCLeagueBossResultMsg result;
        result.set_bossid(1);
        result.set_status(c.state);
        result.set_reason(c.reason);
        result.set_reducedlevel(c.reduced);
        result.set_scorerank("B+");
        auto& p = *result.add_players();
        p.set_humanid(2);
        p.set_name("<b>Ember</b>");
        p.set_damage(300);
        result.mutable_drops()->set_diamond(5);
        result.mutable_drops()->set_food(100);
        Titan().SetAllianceTitanResult(result);
        // Emptied just before opening, so the one message counted below is the claim made by this
        // opening.
        sent.clear();
        Open(1814);
        EXPECT_EQ(TextAt(1814, "Rect_Rewards/Text_Title"), c.title) << c.state << c.reason;
        EXPECT_EQ(Shown(1814, "Rect_Rewards/GameButton_Title"), c.tipButton) << c.state << c.reason;
        EXPECT_EQ(TextAt(1814, "Rect_Grade/Text_Score"), "B+");
        EXPECT_EQ(TextAt(1814, "Rect_Grade/Scroll View/Viewport/Content/Item(Clone)/Text"), RichTextEscape::Escape("<b>Ember</b>") + "  300");
        ASSERT_EQ(sent.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message text begins with the claim's name.
        EXPECT_EQ(sent[0].rfind("msg.CSClearBossReward", 0), 0u) << sent[0];
        // The layout does not depend on the outcome under test, so it is measured in one case
        // only. The skip button is pressed before measuring, and the row may then be at most one
        // unit off centre.
        if (c.state == 2 && c.reason == 1) {
            // A short row of rewards stands in the middle of its area, as the other reward windows lay it.
            Click(1814, "Rect_Rewards/GameButton_Skip");
            EXPECT_NEAR(RowOffset(&Find<engine::RectTransform>(1814, "Rect_Rewards/Scroll View")->gameObject()), 0.F, 1.F);
        }
        Click(1814, "GameButton_Confirm");
        CompleteLoads();
        EXPECT_FALSE(UITwoManager::IsOpen(1814));
    }
}

// The chosen page has to outlive the window: it is picked in the first opening, the window is
// closed, and the second opening must start on it.
TEST_F(AllianceTitanWindows, TheWarRulesKeepTheChosenPageAcrossOpenings) {
    // Registered here because no other test in this fixture opens it.
    Register<Window_AllianceWarDescriptionScript>(1819, "Window_AllianceWarDescription", false, 2);
    JoinWithTitan(nullptr);
    Open(1819);
    EXPECT_TRUE(Shown(1819, "Rect_Content/Rect_WarRules"));
    EXPECT_FALSE(Shown(1819, "Rect_Content/Rect_EnemySupport"));
    Click(1819, "Rect_Top/Toggle_Menu/Content/Item2");
    EXPECT_TRUE(Shown(1819, "Rect_Content/Rect_EnemySupport"));
    // A war without a skill row supports nothing.
    EXPECT_EQ(TextAt(1819, "Rect_Content/Rect_EnemySupport/Scroll View/Viewport/Content/Text"), "");
    Click(1819, "GameButton_Ok");
    CompleteLoads();
    // Without a real close, the second opening would prove nothing about the page being
    // remembered.
    EXPECT_FALSE(UITwoManager::IsOpen(1819));
    Open(1819);
    EXPECT_TRUE(Shown(1819, "Rect_Content/Rect_EnemySupport"));
    EXPECT_FALSE(Shown(1819, "Rect_Content/Rect_WarRules"));
}
