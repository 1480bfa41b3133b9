// The raid windows on their packaged templates and the sample game: the ready window's openings,
// re-roll and attack checks, the other-player window's replies, the result window's trophy texts
// and ways on, the box preview's order, the raids window's box area, the battle-log row, and the
// windows drawn offscreen.
#include "../heroes/HeroWindowFixture.h"

#include <cstdlib>

#include "config/tables/ConfAllianceJurisdiction.h"
#include "config/tables/ConfAllianceRank.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfDrops.h"
#include "config/tables/ConfRaidRank.h"
#include "config/tables/ConfTroops.h"
#include "features/teams/EditTeamModes.h"
#include "state/TroopData.h"
#include "config/NamedRows.h"
#include "config/SampleTableFixture.h"
#include "config/tables/ConfRaidRerollCost.h"
#include "engine/Canvas.h"
#include "ui/LayerManager.h"
#include "engine/RectTransform.h"
#include "engine/RenderTarget.h"
#include "engine/SceneRenderer.h"
#include "engine/Screen.h"
#include "engine/Selectable.h"
#include "features/viewparts/ViewElements.h"
#include "features/raids/BattleLogModel.h"
#include "features/raids/PvpBattleLogItemScript.h"
#include "features/raids/PvpBoxModel.h"
#include "features/viewparts/RaidsHeroItemInfoScript.h"
#include "features/raids/RaidsModel.h"
#include "features/raids/Window_EnemyRaidScript.h"
#include "features/raids/Window_PvpBattleResultScript.h"
#include "features/raids/Window_RaidPlayerInfo.h"
#include "features/raids/Window_RaidsBoxReward.h"
#include "features/raids/Window_RaidsReadyToBattleScript.h"
#include "features/raids/Window_RaidsScript.h"
#include "features/viewparts/HeroItem_New.h"
#include "features/teams/Window_EditTeam.h"
#include "foundation/GameObject_DonotDestroyOnLoadScript.h"
#include "foundation/GlobalConstants.h"
#include "foundation/RunTimer.h"
#include "loginroad/RaidRoad.h"
#include "protocol/schema/account.pb.h"
#include "protocol/schema/battle.pb.h"
#include "state/EditTeamNewModel.h"
#include "foundation/TimeHelper.h"
#include "state/OtherPlayerInfoModel.h"
#include "state/PlayerInfoModel.h"
#include "state/SCTroopHandler.h"
#include "features/alliance/AllianceParams.h"
#include "features/raids/RaidsServices.h"
#include "features/raids/PvpPlayerInfoAutoSize.h"
#include "features/social/profile/NameRules.h"
#include "ui/ResourcePath.h"
#include "ui/UGUIHelper.h"
#include "ui/ViewTemplateLoader.h"
#include "features/home/models/HomeBuildingData.h"
#include "features/raids/Window_WatchTowerScript.h"
#include "foundation/NumHelper.h"
#include "ui/FanYeView.h"
#include "ui/Window_TwiceTokenConfirmForConstrustScript.h"

// Tests open windows by id, hand server replies straight to the models, let time pass with Frame
// and read the views by path. A model change reaches an open window through the notification bus,
// so a test that feeds a reply must also run the bus's Update before it looks at the window.
class RaidWindows : public HeroWindowTest {
protected:
    // Clears the run-wide timers and objects first, then registers the windows, and last fills the
    // models with the sample player. The models are process-wide, so what is set here is the
    // starting point the tests count on: raid energy above zero, 5000 food and medal level 2.
    RaidWindows() {
        RunTimer::ResetRun();
        GameObject_DonotDestroyOnLoadScript::ResetRun();
        Register<Window_RaidsReadyToBattleScript>(1901, "Window_RaidsReadyToBattle", 1);
        Register<Window_RaidPlayerInfo>(1902, "Window_RaidsPlayerInfo", 2);
        Register<Window_PvpBattleResultScript>(1904, "Window_PvpBattleResult", 1);
        Register<Window_EnemyRaidScript>(1905, "Window_EnemyRaid", 1);
        Register<Window_RaidsBoxReward>(1906, "Window_RaidsBoxReward", 2);
        Register<Window_RaidsScript>(1900, "Window_Raids", 1);
        // These ids are destinations: the tests check that they open and with which parameters. A
        // test that needs the real window registers its class over the id, as the watchtower tests
        // do with 1907.
        for (int id : {1112, 1121, 1514, 1903, 1907, 2201}) Window(id, 2);
        SCTroopHandler().OnSCTroopInit(player.troops);
        // The account switch comes before the sample teams are stored, so they are not mixed with
        // teams or a last attack team from an earlier test. The destructor switches again for the
        // tests that follow.
        EditTeamNewModel::Instance().SwitchAccount();
        EditTeamNewModel::Instance().SCTeamUpdate(player.teams.teams());
        PlayerModel& p = PlayerModel::Instance();
        p.ID = player.character.human().id();
        p.RaidEnergy = 4;
        p.Food = 5000;
        p.MedalLevel = 2;
        RaidsModel::Instance().Reset();
    }
    // The models and run-wide objects outlive the fixture, so whatever a test left in them is
    // dropped here. The battle log is cleared only at this end, not in the constructor.
    ~RaidWindows() override {
        RaidsModel::Instance().Reset();
        BattleLogModel::Instance().Clear();
        EditTeamNewModel::Instance().SwitchAccount();
        RunTimer::ResetRun();
        GameObject_DonotDestroyOnLoadScript::ResetRun();
    }
    // The id is released before it is registered, which lets a test register a window over one the
    // constructor already put there. The template path is built from the window's name.
    template <class W>
    static void Register(int id, const std::string& name, int level) {
        const std::string path = (id == 2701 ? "Window_RewardVideo/" : "Window_Raids/") + name;
        UITwoManager::UnRegistWindow(id);
        UITwoManager::RegistWindow<W>(id, path, path, false, false, AlignType::Center, false, level);
    }
    // The loopback server's first sample opponent as the match reply brings it.
    void Matched(std::size_t which = 0) {
        // The reply goes into the model directly, without a request having been sent. It is always
        // of kind 1 with the player's own id, so a revenge test has to build its own reply. An
        // index past the sample opponents throws.
        msg::SCPvpMatchResult r;
        r.set_result(true);
        r.set_pvpbattletype(1);
        r.set_pvpbattleparam(PlayerModel::Instance().ID);
        *r.mutable_opponentinfo() = loginroad::SampleOpponents().at(which);
        RaidsModel::Instance().SCPvpMatchResult(r);
        // Delivers the reply's notification to a window that is already open. When the window is
        // opened afterwards, it finds the opponent in the model instead.
        NotificationManager::Instance().Update();
    }
    Window_RaidsReadyToBattleScript* Ready() { return dynamic_cast<Window_RaidsReadyToBattleScript*>(UITwoManager::GetWindow(1901)); }
    // The log id matters only to openings that come from a battle log entry; the others leave it
    // at 0. The one frame lets the window run its first update before the test reads it.
    void OpenReady(OpenRaidReadyToBattleType type, std::int32_t logId = 0) {
        Open(1901, std::any(raid_params::ReadyToBattle{type, logId}));
        Frame();
    }
    // Counts over the whole test, not since the last check, so a second press that must send
    // nothing is checked by the number staying the same.
    int Sent(const std::string& type) const { return static_cast<int>(std::count(sent.begin(), sent.end(), type)); }
    // The colour drawn at a point of an element (its local coordinates), the whole screen rendered.
    static engine::Color32 PixelAt(engine::SceneObject* element, engine::Vector3 local = {}) {
        // Layout is brought up to date before drawing; otherwise the picture and the transform
        // used below could disagree about where the element stands.
        engine::Canvas::ForceUpdateCanvases();
        engine::RenderTexture picture(engine::Screen::width(), engine::Screen::height());
        engine::SceneRenderer::RenderScreen(picture);
        // The point goes from the element's local space to the world and then through the UI
        // camera to a pixel, with fractions cut off. The picture is of the whole screen, so
        // anything drawn over the element is what gets read. The point must lie on the screen.
        const engine::Vector3 world = element->transform().TransformPoint(local);
        const engine::Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(GlobalConstants::UICamera(), world);
        return picture.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // The sum of the three channel differences, from 0 to 765, with alpha ignored. For example,
    // (10, 20, 30) against (20, 10, 30) gives 20.
    static int Distance(engine::Color32 a, engine::Color32 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
    // Returns null when the window is not there, has no view yet or has no element at the path. A
    // caller that uses the result without a check relies on the template having that path.
    engine::SceneObject* Part(int id, const std::string& path) {
        UIWindow* w = UITwoManager::GetWindow(id);
        engine::Transform* t = w && w->ViewRoot() ? w->ViewRoot()->transform().Find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
};

TEST_F(RaidWindows, TheRaidsOpeningSelectsTheLastAttackTeamAsksForAnOpponentAndDrawsIt) {
    // The last attack team is set before the window opens, because the opening reads it to choose
    // the selected team and the hero page shown. Team 3 differs from the first page, so a window
    // that simply started on page 1 would fail.
    EditTeamNewModel::Instance().SetLastPvpAttackTeamId(3);
    OpenReady(OpenRaidReadyToBattleType::FromRaids);
    ASSERT_NE(Ready(), nullptr);
    ASSERT_EQ(Sent("msg.CSPvpMatch"), 1);
    const auto match = LastSent<msg::CSPvpMatch>();
    EXPECT_EQ(match.pvpbattletype(), 1);
    EXPECT_EQ(match.pvpbattleparam(), PlayerModel::Instance().ID);
    EXPECT_EQ(Ready()->currentSelectTeamId(), 3);
    EXPECT_TRUE(Shown(1901, "Rect_Player/HeroPages/3"));
    EXPECT_FALSE(Shown(1901, "Rect_Player/HeroPages/1"));
    // Until the reply arrives the window is loading and keeps the enemy side hidden, so no earlier
    // opponent shows through.
    EXPECT_TRUE(Ready()->loading());
    EXPECT_FALSE(Shown(1901, "Rect_Enemy/Content"));

    Matched();
    // Two steps of 0.2 s lie on either side of the 0.3 s delay: after the first the window still
    // loads, after the second, at 0.4 s, the opponent is shown.
    Frame(0.2);
    EXPECT_TRUE(Ready()->loading()) << "the opponent shows 0.3 s after the reply";
    Frame(0.2);
    EXPECT_FALSE(Ready()->loading());
    EXPECT_TRUE(Shown(1901, "Rect_Enemy/Content"));
    EXPECT_TRUE(Shown(1901, "Rect_Bottom/gameButton_Reroll"));
    EXPECT_EQ(TextAt(1901, "Rect_Enemy/Content/Name"), loginroad::SampleOpponents()[0].name());
    // Defenders at 1, 3 and 5: five cells, the empty ones with the opponent's empty marker.
    engine::SceneObject* list = Part(1901, "Rect_Enemy/Content/HeroList");
    ASSERT_EQ(list->transform().childCount(), 5);
    for (int slot = 0; slot < 5; ++slot) {
        engine::SceneObject* cell = &list->transform().GetChild(slot)->gameObject();
        // Slots count from 0 here, so the defenders at places 1, 3 and 5 are the even slots 0, 2
        // and 4.
        const bool hero = slot % 2 == 0;
        EXPECT_EQ(hero_view::Find(cell, "GameButton_HeroInfo")->activeSelf(), hero) << slot;
        EXPECT_EQ(hero_view::Find(cell, "Image_NoData")->activeSelf(), !hero) << slot;
        // An empty slot carries no hero's marks to peek out from under its marker.
        if (hero) continue;
        for (const char* mark : {"Image_TalentLevel", "Image_FamilyIcon"})
            EXPECT_FALSE(hero_view::Find(cell, mark)->activeSelf()) << slot << " " << mark;
    }
    // The opponent has an alliance: the name sits higher.
    EXPECT_EQ(Find<engine::RectTransform>(1901, "Rect_Enemy/Content/Name")->anchoredPosition().y, 315.0f);
}

TEST_F(RaidWindows, TheReRollIsPaidInFoodWhenItCoversTheCostElseThroughTheGemConfirm) {
    // The match is fed in before the window opens, so the opening finds an opponent to re-roll.
    Matched();
    OpenReady(OpenRaidReadyToBattleType::FromEditTeam);
    const std::int32_t cost = ConfRaidRerollCost::Get(2)->rerollCost;
    // Food equal to the cost is the lowest amount that pays: the request goes out at once. The
    // cost is that of medal level 2, which the constructor set.
    PlayerModel::Instance().Food = cost;
    Ready()->onReroll();
    EXPECT_EQ(Sent("msg.CSPvpRematch"), 1);
    EXPECT_EQ(LastSent<msg::CSPvpRematch>().pvpbattleparam(), PlayerModel::Instance().ID);
    EXPECT_TRUE(Ready()->loading());

    // One food short, so nothing more is sent and the count stays at 1. The gem confirm opens
    // instead, and its price is the gem value of the single food that is lacking.
    PlayerModel::Instance().Food = cost - 1;
    Ready()->onReroll();
    CompleteLoads();
    EXPECT_EQ(Sent("msg.CSPvpRematch"), 1);
    ASSERT_TRUE(UITwoManager::IsOpen(1514));
    const auto* confirm = std::any_cast<Window_TwiceTokenConfirmForConstrustScript::Param>(&Get(1514)->Data());
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->ConfGameResourceSn, 2);
    EXPECT_EQ(confirm->NeedGemNum, PlayerModel::GetLackTokForGem(1, PlayerModel::Instance().TableFood));
    // Runs the callback the confirm window was given, as accepting would. Only now does the
    // exchange go out, and its second parameter is the same player id the food re-roll sent.
    confirm->ac();
    const auto exchange = LastSent<msg::CSExchangeFunc>();
    EXPECT_EQ(exchange.functype(), 7);
    ASSERT_EQ(exchange.params_size(), 2);
    EXPECT_EQ(exchange.params(0), 1);
    EXPECT_EQ(exchange.params(1), PlayerModel::Instance().ID);
}

TEST_F(RaidWindows, ARevengeHidesTheReRollAndClosingLeadsToTheWatchtower) {
    // A revenge asks for a match of kind 3 and sends the log entry's id, 2, where an ordinary raid
    // sends the player's own id.
    OpenReady(OpenRaidReadyToBattleType::FromWatchTower, 2);
    const auto match = LastSent<msg::CSPvpMatch>();
    EXPECT_EQ(match.pvpbattletype(), 3);
    EXPECT_EQ(match.pvpbattleparam(), 2);
    // Built by hand because Matched answers with kind 1 and the player's id, while this reply has
    // to carry the revenge's kind and log id.
    msg::SCPvpMatchResult r;
    r.set_result(true);
    r.set_pvpbattletype(3);
    r.set_pvpbattleparam(2);
    *r.mutable_opponentinfo() = loginroad::SampleOpponents()[0];
    RaidsModel::Instance().SCPvpMatchResult(r);
    NotificationManager::Instance().Update();
    Frame(0.5);
    EXPECT_FALSE(Ready()->loading());
    EXPECT_FALSE(Shown(1901, "Rect_Bottom/gameButton_Reroll"));
    // The way back depends on where the window was opened from: this one came from the watchtower,
    // so closing it opens 1907 again.
    Ready()->onClose();
    CompleteLoads();
    EXPECT_FALSE(UITwoManager::IsOpen(1901));
    EXPECT_TRUE(UITwoManager::IsOpen(1907));
}

TEST_F(RaidWindows, TheAttackChecksEnergyBeforeTheTeamAndHoldsASecondPressFifteenSeconds) {
    Matched();
    OpenReady(OpenRaidReadyToBattleType::FromEditTeam);
    Frame(0.5);
    // Both checks would fail here, no energy and an empty team. Only the energy window opening,
    // and not 1114, shows which check runs first.
    PlayerModel::Instance().RaidEnergy = 0;
    Ready()->SelectTeam(5);  // the sample player's fifth team is empty
    Ready()->onAttack();
    CompleteLoads();
    EXPECT_TRUE(UITwoManager::IsOpen(1121));
    EXPECT_FALSE(UITwoManager::IsOpen(1114));

    // With energy back, the empty team is the only obstacle left: 1114 opens and still no battle
    // request is sent.
    PlayerModel::Instance().RaidEnergy = 1;
    Ready()->onAttack();
    CompleteLoads();
    EXPECT_TRUE(UITwoManager::IsOpen(1114));
    EXPECT_EQ(Sent("msg.CSPvpBattleNew"), 0);

    Ready()->SelectTeam(1);
    Ready()->onAttack();
    ASSERT_EQ(Sent("msg.CSPvpBattleNew"), 1);
    EXPECT_EQ(LastSent<msg::CSPvpBattleNew>().teamid(), 1);
    // The second press comes 14 s after the first and is swallowed. Two more seconds make 16, past
    // the fifteen-second hold, and the next press sends again. The ignored press does not restart
    // the hold, or the last one would fail too.
    Frame(14.0);
    Ready()->onAttack();
    EXPECT_EQ(Sent("msg.CSPvpBattleNew"), 1);
    Frame(2.0);
    Ready()->onAttack();
    EXPECT_EQ(Sent("msg.CSPvpBattleNew"), 2);
}

TEST_F(RaidWindows, TheOtherPlayerWindowTakesOnlyItsOwnReplyAndGivesUpWithoutOne) {
    const auto opponent = loginroad::SampleOpponents()[0];
    Open(1902, std::any(raid_params::PlayerInfo{opponent.id(), 0, false, OpenRaidPlayerInfoType::FromReadyToBattle}));
    Frame();
    ASSERT_EQ(Sent("msg.CSGetPlayerInfo"), 1);
    // The robot flag is present in the request even though it is false, so the server receives an
    // explicit answer rather than an absent field.
    EXPECT_TRUE(LastSent<msg::CSGetPlayerInfo>().has_isrobot());
    auto* window = dynamic_cast<Window_RaidPlayerInfo*>(UITwoManager::GetWindow(1902));
    ASSERT_NE(window, nullptr);

    // A late reply about someone asked for before changes nothing.
    msg::SCGetPlayerInfo late;
    // The id differs by one from the player asked for. The window compares ids, so this reply must
    // leave it loading even after half a second.
    late.mutable_result()->set_id(opponent.id() + 1);
    late.mutable_result()->set_name("someone else");
    OtherPlayerInfoModel::Instance().OnSCGetPlayerInfo(late);
    NotificationManager::Instance().Update();
    Frame(0.5);
    EXPECT_TRUE(window->loading());
    EXPECT_TRUE(Shown(1902, "GameButton_BlackBg/Rect_Loading"));

    msg::SCGetPlayerInfo reply;
    msg::DPlayerInfo& info = *reply.mutable_result();
    info.set_id(opponent.id());
    info.set_name(opponent.name());
    info.set_level(6);
    info.set_medal(150);
    *info.mutable_heros() = opponent.heros();
    OtherPlayerInfoModel::Instance().OnSCGetPlayerInfo(reply);
    NotificationManager::Instance().Update();
    // Time has to pass after the reply as well: the window leaves its loading state with a delay,
    // not in the moment the notification arrives.
    Frame(0.5);
    EXPECT_FALSE(window->loading());
    EXPECT_TRUE(Shown(1902, "GameButton_BlackBg/Rect_Player"));
    EXPECT_EQ(TextAt(1902, "GameButton_BlackBg/Rect_Player/Name"), opponent.name());
    // The profile lists only the heroes the opponent has, so three defenders give three cells. The
    // ready window differs: it keeps five cells and marks the empty ones.
    EXPECT_EQ(Part(1902, "GameButton_BlackBg/Rect_Player/player_list_bg/scrollViewLoop_TeamHeroLoopList/Content")
                  ->transform()
                  .childCount(),
              3);
    EXPECT_FALSE(Shown(1902, "GameButton_BlackBg/Rect_Player/Alliance")) << "no last-active time was sent";

    // Another opening whose profile never comes (or comes without its record) closes itself.
    UITwoManager::HideWindow(1902);
    Open(1902, std::any(raid_params::PlayerInfo{999, 0, false, OpenRaidPlayerInfoType::FromReadyToBattle}));
    // An empty reply carries no id that matches 999, so it counts as no answer and the waiting
    // goes on. The window is still open at 5 s and gone by 11 s, so the limit lies between the
    // two.
    OtherPlayerInfoModel::Instance().OnSCGetPlayerInfo(msg::SCGetPlayerInfo{});
    Frame(5.0);
    EXPECT_TRUE(UITwoManager::IsOpen(1902));
    Frame(6.0);
    EXPECT_FALSE(UITwoManager::IsOpen(1902));
}

TEST_F(RaidWindows, TheOtherPlayersAllianceViewOpensItsAllianceAndBackReturnsToTheProfile) {
    Window(1803, 2);
    // The hook answers in place of the alliance feature, which is not started here. It is
    // process-wide, so the test's last line takes it out again.
    RaidsServices::AllianceModelIsOpenAlliance.Install([] { return true; });
    Open(1902, std::any(raid_params::PlayerInfo{77, 0, false, OpenRaidPlayerInfoType::FromReadyToBattle}));
    Frame();
    msg::SCGetPlayerInfo reply;
    reply.mutable_result()->set_id(77);
    reply.mutable_result()->set_leagueid(5);
    OtherPlayerInfoModel::Instance().OnSCGetPlayerInfo(reply);
    NotificationManager::Instance().Update();
    Frame(0.5);
    const std::string view = "GameButton_BlackBg/Rect_Player/player_alliance_panel/Rect_AllianceInfo/gameButton_View";
    ASSERT_TRUE(Shown(1902, view));
    // The button itself is pressed, not its handler called, so the test also covers that the
    // template's button is wired to the window. The alliance opened must be number 5, the one in
    // the profile reply.
    Press(hero_view::Find<GameButton>(UITwoManager::GetWindow(1902)->ViewRoot(), view));
    CompleteLoads();
    ASSERT_TRUE(UITwoManager::IsOpen(1803));
    const auto* param = std::any_cast<alliance_param::AllianceInfo>(&UITwoManager::GetWindow(1803)->Data());
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->AllianceId, 5);
    EXPECT_EQ(param->AllianceInfoType, alliance_param::AllianceInfo::None);
    RaidsServices::AllianceModelIsOpenAlliance.Install(nullptr);
}

TEST_F(RaidWindows, OfficerActionsAskOnTheAllianceDialogAndReachTheAllianceModel) {
    Window(1810, 3);
    std::vector<std::int32_t> ranks;
    // Records only the new rank of each request, which is what the cases below compare.
    RaidsServices::AllianceModelCSLeagueChangeRank.Install(
        [&ranks](std::int64_t, std::int32_t rank, std::int64_t, std::int32_t) { ranks.push_back(rank); });
    RaidsServices::AllianceInfoIsCanAppointCoLeader.Install([] { return true; });
    Open(1902, std::any(raid_params::PlayerInfo{77, 0, false, OpenRaidPlayerInfoType::FromReadyToBattle}));
    Frame();
    auto* window = dynamic_cast<Window_RaidPlayerInfo*>(UITwoManager::GetWindow(1902));
    ASSERT_NE(window, nullptr);
    OtherPlayerInfoModel& other = OtherPlayerInfoModel::Instance();
    // The model is filled directly, without a reply, because the officer actions take the player,
    // the alliance and the current rank from it.
    other.id = 77;
    other.leagueId = 5;
    other.name = "Bo";
    // A lower number is a higher rank: promoting rank 4 asks for 3, demoting rank 3 asks for 4.
    // The dialog's open type goes with the callback it fills, the blue button's for a promotion
    // and the plain confirm for a demotion.
    const struct Case {
        std::int32_t rank;
        bool promote;
        int openType;
        std::int32_t sent;
    } cases[] = {{4, true, alliance_param::TwiceNotarize::TwoButton_Blue, 3},
                 {3, false, alliance_param::TwiceNotarize::TwoButton, 4}};
    for (const Case& c : cases) {
        other.rank = c.rank;
        if (c.promote) window->onHandleClickRightButton();
        else window->onHandleClickLeftButton();
        CompleteLoads();
        ASSERT_TRUE(UITwoManager::IsOpen(1810)) << c.rank;
        const auto* dialog = std::any_cast<alliance_param::TwiceNotarize>(&Get(1810)->Data());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->OpenType, c.openType);
        (c.promote ? dialog->BlueAc : dialog->NotarizeAc)();
        EXPECT_EQ(ranks.back(), c.sent) << c.rank;
        // The dialog has to be gone after its callback, otherwise the second case would find the
        // first one's dialog still open.
        EXPECT_FALSE(UITwoManager::IsOpen(1810));
    }
    RaidsServices::AllianceModelCSLeagueChangeRank.Install(nullptr);
    RaidsServices::AllianceInfoIsCanAppointCoLeader.Install(nullptr);
}

TEST_F(RaidWindows, AnAlliancesRightsAreReadOnTheWholeMask) {
    // Rank rows of the sample: the leader holds every right; the bit above 31 counts too.
    for (const auto& row : ConfAllianceRank::array)
        for (const char* right : {"Kick", "ChangeRank"}) {
            const auto& bit = ConfAllianceJurisdiction::Get(right);
            if (!bit) continue;
            // The right's bit is taken as 32 unsigned bits before it widens to 64. Widened as a
            // signed int, bit 31 would spread to bits 31 through 63 and match rights the rank does
            // not hold.
            const bool expected = (static_cast<std::uint64_t>(row->Permission) & static_cast<std::uint32_t>(bit->PermissionID)) != 0;
            EXPECT_EQ(Window_RaidPlayerInfo::HasRight(row->sn, right), expected) << row->sn << " " << right;
        }
    // A rank with no row has no rights, rather than failing the lookup.
    EXPECT_FALSE(Window_RaidPlayerInfo::HasRight(99, "Kick"));
}

TEST_F(RaidWindows, TheResultShowsTheTrophyChangeAndItsRankAndLeadsOnByKind) {
    Matched();
    struct Case {
        bool win;
        std::int32_t change;
        std::string text;
        float width;
    };
    // A win's text comes from the language table with the number filled in, while a loss shows the
    // bare signed number. Both have to end at the same width.
    for (const Case& c : {Case{true, 25, Lang().GetLanguageText("raid_battle_report_desc_002", 25), 90.0f}, Case{false, -12, "-12", 90.0f}}) {
        Window_PvpBattleResultScript::Param param;
        param.isWin = c.win;
        param.medalChange = c.change;
        param.pvpBattleType = 1;
        param.dDropInfo.set_food(0);
        param.dDropInfo.set_iron(0);
        // Without the effect the window shows its final state at once, so a single frame is enough
        // before reading it.
        param.IsShowEffect = false;
        // The model already holds the total after the battle. The window gets the earlier total by
        // taking the change away: 210 - 25 = 185 for the win, 210 + 12 = 222 for the loss.
        PlayerModel::Instance().MedalNum = 210;
        PlayerModel::Instance().MedalLevel = ConfRaidRank::CalculateMedalLv(210);
        Open(1904, std::any(param));
        Frame();
        EXPECT_EQ(TextAt(1904, "player/cup/cup_num"), c.text) << c.change;
        EXPECT_EQ(Find<engine::RectTransform>(1904, "player/cup/cup_num")->sizeDelta().x, c.width) << c.change;
        EXPECT_EQ(Shown(1904, "gameButton_Rematch"), !c.win);
        EXPECT_EQ(Shown(1904, "player/winner"), c.win);
        EXPECT_EQ(Shown(1904, "other_player/winner"), !c.win);
        // 210 − 25 stays below 200 trophies: a win crosses into the second rank; 222 does not.
        EXPECT_EQ(Shown(1904, "medal_change"), c.win) << c.change;
        // Rewards of 0 food and 0 iron still give their two cells.
        EXPECT_EQ(Part(1904, "floor/Rect_Token/Rect_LayoutToken")->transform().childCount(), 2);
        engine::SceneObject* first = &Part(1904, "floor/Rect_Token/Rect_LayoutToken")->transform().GetChild(0)->gameObject();
        EXPECT_EQ(hero_view::Find<engine::Text>(first, "Text_Nums")->text(), "x0");
        UITwoManager::HideWindow(1904);
    }
    // The names sit on both sides of each limit: up to 15 letters the size is 55, from 16 to 20 it
    // is 40, and from 21 on it is 30.
    for (const auto& [name, size] : std::vector<std::pair<std::string, int>>{
             {std::string(15, 'a'), 55}, {std::string(16, 'a'), 40}, {std::string(20, 'a'), 40}, {std::string(21, 'a'), 30}})
        EXPECT_EQ(Window_PvpBattleResultScript::SetPlayerFontSize(name), size) << name.size();

    // No re-battles left: Rematch does nothing; an unknown kind keeps the window open on Next.
    Window_PvpBattleResultScript::Param param;
    param.pvpBattleType = 7;
    Open(1904, std::any(param));
    Frame();
    // Set after the opening, since the button reads the remaining re-battles at the moment it is
    // pressed.
    RaidsModel::Instance().rebattleAmount = 0;
    auto* result = dynamic_cast<Window_PvpBattleResultScript*>(UITwoManager::GetWindow(1904));
    result->onRematch();
    result->onNext();
    EXPECT_TRUE(UITwoManager::IsOpen(1904));
    EXPECT_FALSE(UITwoManager::IsOpen(1901));
}

TEST_F(RaidWindows, TheBoxPreviewListsTheRanksFromTheHighestAndStartsAtThePlayersOwn) {
    PlayerModel::Instance().MedalLevel = 2;
    Open(1906);
    Frame();
    auto* preview = dynamic_cast<Window_RaidsBoxReward*>(UITwoManager::GetWindow(1906));
    ASSERT_NE(preview, nullptr);
    const int n = static_cast<int>(ConfRaidRank::array.size());
    ASSERT_EQ(static_cast<int>(preview->rows().size()), n);
    // The list runs from the highest rank down, so row i shows table entry n - 1 - i. Medal level
    // 2 is entry 1 and therefore row n - 2; with five ranks that is row 3, the last but one.
    EXPECT_EQ(preview->startIndex(), n - 2);
    for (int i = 0; i < n; ++i) {
        engine::SceneObject* row = &preview->rows()[static_cast<std::size_t>(i)]->gameObject();
        EXPECT_EQ(hero_view::Find(row, "goldBg")->activeSelf(), i == n - 2) << i;
        EXPECT_EQ(hero_view::Find<engine::Text>(row, "levelText")->text(),
                  Lang().GetLanguageText(ConfRaidRank::array[static_cast<std::size_t>(n - 1 - i)]->nameColor))
            << i;
    }
    // The own rank's top at the list's top: the rows above it, gaps included, are scrolled away whole.
    const auto own = preview->rows()[static_cast<std::size_t>(n - 2)]->gameObject().GetComponent<engine::RectTransform>()->GetWorldCorners();
    const auto above = preview->rows()[static_cast<std::size_t>(n - 3)]->gameObject().GetComponent<engine::RectTransform>()->GetWorldCorners();
    const auto list = Find<engine::RectTransform>(1906, "content/ScrollView")->GetWorldCorners();
    // Corner 1 is the top left and corner 0 the bottom left, so this is a hundredth of the row's
    // height in world units. The comparison then allows the same small error at any canvas scale.
    const float unit = (own[1].y - own[0].y) / 100.0f;
    EXPECT_NEAR(own[1].y, list[1].y, unit);
    EXPECT_GT(above[0].y, list[1].y);
}

// A box lists its drop's columns in their order, the other items last with their own counts; a
// troop of it opens the troop card as a reward, at level 1: not as the bag's troop, whose card
// offers Lock/Unlock.
TEST_F(RaidWindows, TheBoxPreviewListsTheOtherItemsLastAndItsTroopOpensTheCardAsAReward) {
    const std::int32_t troopSn = ConfTroops::array.front()->sn;
    // The drop row takes the reward id of the lowest rank, so the row that shows it is the last
    // one in the list. Each kind of column is filled once, which makes the order of the cells
    // readable.
    table_fixture::LoadNamed<ConfDrops>({{{"sn", std::to_string(ConfRaidRank::array.front()->rewardId)},
                                          {"gemMax", "5"},
                                          {"sureItem", "1"},
                                          {"itemNum", "2"},
                                          {"sureTroop", std::to_string(troopSn)},
                                          {"sureTroopNum", "1"},
                                          {"otherItemId", "2"},
                                          {"otherItemNum", "12000"}}});
    Keys({{"raids_rank_panel_desc_007", "x{0}", "x{0}"}});
    Open(1906);
    Frame();
    // The lowest tier stands last.
    engine::SceneObject* grid =
        hero_view::Find(&dynamic_cast<Window_RaidsBoxReward*>(UITwoManager::GetWindow(1906))->rows().back()->gameObject(),
                        "itemScrollView/Content");
    // The cells are already built, so the sample drops can go back now. Doing it before the first
    // assertion keeps the altered table out of later tests even when one fails.
    table_fixture::LoadSample<ConfDrops>();
    ASSERT_NE(grid, nullptr);
    std::vector<std::string> cells;
    for (int i = 0; i < grid->childCount(); ++i) {
        const std::string name = grid->GetChild(i)->name();
        // Cuts the suffix that an instantiated copy's name carries from the bracket on. A name
        // without a bracket is kept whole, because substr takes npos as the full length.
        cells.push_back(name.substr(0, name.find('(')));
    }
    // In column order: the gems give the token cell, the sure item a material cell, the sure troop
    // its own cell, and the other item comes last as a second material cell.
    EXPECT_EQ(cells, (std::vector<std::string>{"TokenItem", "MatetialItem", "TroopItem", "MatetialItem"}));
    ASSERT_EQ(grid->childCount(), 4);
    // The last cell shows its own 12000, shortened to 12K, and not the count of 2 that belongs to
    // the first item.
    EXPECT_EQ(hero_view::Find<engine::Text>(grid->GetChild(3), "Text_Num")->text(), "x12K");
    engine::SceneObject* troopCell = grid->GetChild(2);
    Press(hero_view::Find<GameButton>(troopCell, "GameButton_Bg"));
    CompleteLoads();
    ASSERT_NE(Get(1112), nullptr);
    const auto* card = std::any_cast<WindowParams::TroopInfo>(&Get(1112)->Data());
    ASSERT_TRUE(card && card->TroopData);
    EXPECT_EQ(card->TroopData->ConfTroops->sn, troopSn);
    EXPECT_EQ(card->TroopData->Level, 1);
    EXPECT_EQ(card->OpenTroopInfoType, static_cast<int>(OpenTroopInfoType::FromBattleResult));
}

// In an alliance the player's name moves up and the alliance name takes the line under it, above
// the team's power.
TEST_F(RaidWindows, TheOwnAllianceNameStandsBetweenTheNameAndThePower) {
    RaidsServices::AllianceModelMyAllianceName.Install([] { return std::string("Sample Alliance"); });
    Open(1900);
    Frame();
    // The name was read while the window opened, so the hook can go before the checks; a failing
    // assertion then leaves nothing installed.
    RaidsServices::AllianceModelMyAllianceName.Install(nullptr);
    ASSERT_TRUE(Shown(1900, "Rect_Player/Alliance"));
    const auto rectOf = [](const char* path) { return Find<engine::RectTransform>(1900, path)->worldRect(); };
    const engine::Rect name = rectOf("Rect_Player/Name"), alliance = rectOf("Rect_Player/Alliance"), power = rectOf("Rect_Player/team_power");
    // A rectangle's y is its lower edge. The middle of the alliance line must lie below the bottom
    // of the name and above the top of the power, so the three cannot overlap by half a line.
    EXPECT_LT(alliance.center().y, name.y);
    EXPECT_GT(alliance.center().y, power.yMax());
}

TEST_F(RaidWindows, TheRaidsWindowsBoxAreaFollowsTheBoxStatus) {
    const std::int32_t limit = ConfConstants::GetIntOr0("INIT_PVP_NUM_REWARD");
    msg::SCPvpBattleBoxUpdate push;
    // In this status the bar and its text show progress towards the limit from the constants, here
    // 4, and the box has no light around it.
    push.set_status(1);
    push.set_progress(4);
    push.set_triggertime(0);
    PvpBoxModel::Instance().SCPvpBattleBoxUpdate(push);
    Open(1900);
    Frame();
    EXPECT_FLOAT_EQ(Find<engine::Slider>(1900, "Rect_RaidArenaList/Image_RaidEnergyBg")->value(), 4.0f / static_cast<float>(limit));
    EXPECT_EQ(TextAt(1900, "Rect_RaidArenaList/Image_RaidEnergyBg/Text_RaidEnergy"),
              Lang().GetLanguageText("raids_rank_panel_desc_002", 4, limit));
    EXPECT_FALSE(Shown(1900, "Rect_RaidArenaList/raid_effect_winer_light"));

    push.set_status(3);
    // The client's clock counts in seconds and the trigger time in milliseconds. The factor is a
    // 64-bit constant because such a product does not fit in 32 bits.
    push.set_triggertime((PlayerInfoModel::Instance().CurrentTimestamp() + 3725) * 1000LL);
    PvpBoxModel::Instance().SCPvpBattleBoxUpdate(push);
    NotificationManager::Instance().Update();
    auto* raids = dynamic_cast<Window_RaidsScript*>(UITwoManager::GetWindow(1900));
    // Called directly, with no frame in between, so the clock has not moved on and the whole 3725
    // seconds, 1 h 2 min 5 s, are still to be shown.
    raids->SetBoxClockTime();
    EXPECT_EQ(TextAt(1900, "Rect_RaidArenaList/Image_RaidEnergyBg/Text_RaidEnergy"), TimeHelper::ToTimeText4(3725));
    // A box that is not full opens the preview and sends nothing.
    raids->onPvpBoxShow();
    CompleteLoads();
    EXPECT_TRUE(UITwoManager::IsOpen(1906));
    EXPECT_EQ(Sent("msg.CSOpenPvpBattleBox"), 0);
}

// Medal changes at the ends of the int sum without overflowing and are held at its ends.
TEST_F(RaidWindows, TheReportsMedalSumIsHeldWithinItsInt) {
    Register<Window_EnemyRaidScript>(1905, "Window_EnemyRaid", 1);
    // Two entries of 2147483647 add up to 4294967294, which an int cannot hold, so the sum must
    // stop at 2147483647. The lowest value is tried the same way at the other end.
    for (auto [each, sum] : {std::pair{INT32_MAX, INT32_MAX}, std::pair{INT32_MIN, INT32_MIN}}) {
        msg::SCBattleLogUpdate update;
        for (const auto& entry : loginroad::SampleBattleLog(Now)) *update.add_adds() = entry;
        // Only entries 1 and 2 are changed: they are the ones this window lists and adds up, while
        // entry 0 is left out.
        update.mutable_adds(1)->set_medalchange(each);
        update.mutable_adds(2)->set_medalchange(each);
        BattleLogModel::Instance().OnSCBattleLogUpdate(update);
        Open(1905);
        Frame();
        auto* enemy = dynamic_cast<Window_EnemyRaidScript*>(UITwoManager::GetWindow(1905));
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->lostMedalNum(), sum) << each;
        UITwoManager::HideWindow(1905);
        CompleteLoads();
    }
}

TEST_F(RaidWindows, ABattleLogRowShowsItsChangesAndOffersRevengeForALostDefence) {
    Register<Window_EnemyRaidScript>(1905, "Window_EnemyRaid", 1);
    msg::SCBattleLogUpdate update;
    const auto opponents = loginroad::SampleOpponents();
    for (const auto& entry : loginroad::SampleBattleLog(Now)) *update.add_adds() = entry;
    update.mutable_adds(1)->set_medalchange(-12);
    update.mutable_adds(2)->set_medalchange(-7);
    // The sample has this defence as held. Turning it into a loss gives two lost defences, whose
    // changes of -12 and -7 make the -19 read below.
    update.mutable_adds(2)->set_iswin(false);
    BattleLogModel::Instance().OnSCBattleLogUpdate(update);
    Open(1905);
    Frame();
    auto* enemy = dynamic_cast<Window_EnemyRaidScript*>(UITwoManager::GetWindow(1905));
    ASSERT_EQ(enemy->dBattleLogList().size(), 2u);
    // The newest entry comes first, so log 3 is row 0 and log 2, the one whose revenge is pressed,
    // is row 1.
    EXPECT_EQ(enemy->dBattleLogList().front().id(), 3);
    EXPECT_EQ(TextAt(1905, "medal_num"), "-19");
    EXPECT_EQ(Find<engine::Text>(1905, "medal_num")->color(), engine::Color(246 / 255.0f, 83 / 255.0f, 86 / 255.0f, 1));
    EXPECT_EQ(TextAt(1905, "note"), Lang().GetLanguageText("raid_land_report_desc_008"));

    engine::SceneObject* list = Part(1905, "ScrollView/Content");
    auto* row = list->transform().GetChild(1)->gameObject().GetComponent<PvpBattleLogItemScript>();  // log 2, revenges left
    ASSERT_NE(row, nullptr);
    auto* revenge = hero_view::Find<GameButton>(&row->gameObject(), "gameButton_Revenge");
    EXPECT_TRUE(revenge->gameObject().activeSelf());
    Press(revenge);
    CompleteLoads();
    ASSERT_TRUE(UITwoManager::IsOpen(1901));
    const auto* param = std::any_cast<raid_params::ReadyToBattle>(&UITwoManager::GetWindow(1901)->Data());
    ASSERT_NE(param, nullptr);
    // The opening has to tell the ready window both where it came from and which entry to avenge;
    // the log id is what the match request will send.
    EXPECT_EQ(param->OpenRaidReadyToBattleType, OpenRaidReadyToBattleType::FromRaidEnemy);
    EXPECT_EQ(param->logId, 2);

    // The same entry with its revenges spent: the button shows, disabled.
    msg::DBattleLog spent = update.adds(1);
    spent.set_revengeamount(0);
    // The same row is filled again, as a scrolling list does when it reuses its cells, so every
    // state left by the entry before has to be set anew. The pointer to the button stays valid
    // across the refill.
    row->InitUI(spent, PvpLogTypeFrom::RaidEnemy);
    EXPECT_TRUE(revenge->gameObject().activeSelf());
    EXPECT_FALSE(revenge->IsButtonEnable);
    // A won battle without food hides the food group.
    msg::DBattleLog won = update.adds(0);
    won.set_foodchange(0);
    won.set_ironchange(250);
    row->InitUI(won, PvpLogTypeFrom::WatchTower);
    EXPECT_FALSE(hero_view::Find(&row->gameObject(), "Rect_Food")->activeSelf());
    EXPECT_TRUE(hero_view::Find(&row->gameObject(), "Rect_Iron")->activeSelf());
    // A won battle has nothing to avenge, so the button that the two fills before left visible
    // must disappear, not just be disabled.
    EXPECT_FALSE(revenge->gameObject().activeSelf());
}

TEST_F(RaidWindows, TheLadderPagerOpensOnTheOwnRankAndEnlargesThePageItSettlesOn) {
    PlayerModel::Instance().MedalLevel = 2;
    Open(1900);
    Frame();
    auto* pager = Find<FanYeView>(1900, "Rect_RaidArenaList/scrollViewLoop_RaidRankList");
    ASSERT_NE(pager, nullptr);
    EXPECT_EQ(pager->GetFanYeViewCount(), static_cast<int>(ConfRaidRank::array.size()));
    // Pages count from 0 and medal levels from 1, so level 2 opens on page 1.
    EXPECT_EQ(pager->CurrentPageIndex(), 1);
    pager->SetYeIndex(3);
    // The pager moves and scales its pages over time. After a second it has settled on page 3,
    // which stands at full size, and the page it left is down to 0.8.
    Frame(1.0);
    engine::SceneObject* ladder = Part(1900, "Rect_RaidArenaList/scrollViewLoop_RaidRankList/Viewport/Content");
    EXPECT_FLOAT_EQ(ladder->transform().GetChild(3)->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(ladder->transform().GetChild(1)->localScale().x, 0.8f);
}

TEST_F(RaidWindows, TheBattleScreensOpponentPanelShowsTheFrameAndFitsTheName) {
    ViewTemplateLoader::Template view = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath("Battle/Screen_Battle"));
    ASSERT_TRUE(view);
    // The screen is built from its template under a bare holder and not opened as a window, so the
    // test has to destroy the holder itself at the end.
    engine::SceneObject* screen = UGUIHelper::AddChild(engine::SceneObject::Create("Holder"), view.get(), true);
    engine::SceneObject* panel = hero_view::Find(screen, "TopUI/pvp_playerinfo");
    ASSERT_NE(panel, nullptr);
    // A raid's opponent has no alliance line.
    PvpPlayerInfoAutoSize::SetContent(*panel, 203, NameRules::PackAvatar(102, 302), 1, "Oskarsson", std::nullopt);
    EXPECT_NE(hero_view::Find(panel, "icon_bg/bg"), nullptr) << "the frame the word names has its place";
    EXPECT_NE(hero_view::Find(panel, "icon_bg/icon/pin"), nullptr);
    // The badge shows only above rank 1, so the panel must hide the one in the template.
    EXPECT_FALSE(hero_view::Find(panel, "icon_bg/levelImg")->activeSelf()) << "no badge at rank 1";
    EXPECT_FALSE(hero_view::Find(panel, "name_panel/alliance")->activeSelf());
    const auto rect = [panel](const char* path) { return hero_view::Find(panel, path)->GetComponent<engine::RectTransform>(); };
    EXPECT_FLOAT_EQ(rect("name_panel/name")->anchoredPosition().y, 0);
    // The width is 12 for each letter: nine letters make 108, and the strip around them adds 10 to
    // give 118. With no alliance line the name also moves to the middle, at height 0.
    EXPECT_FLOAT_EQ(rect("name_panel/name")->sizeDelta().x, 9 * 12.0f);
    EXPECT_FLOAT_EQ(rect("name_panel")->sizeDelta().x, 9 * 12.0f + 10);
    PvpPlayerInfoAutoSize::SetContent(*panel, 203, 0, 3, "Ann", std::string("The Longest League"));
    EXPECT_TRUE(hero_view::Find(panel, "name_panel/alliance")->activeSelf());
    // The same panel is filled again, so the alliance line hidden before must return. Its 18
    // characters outweigh the three of the name: 18 x 12 + 10 = 226.
    EXPECT_FLOAT_EQ(rect("name_panel")->sizeDelta().x, 18 * 12.0f + 10) << "the longer text sizes the strip";
    engine::Object::DestroyImmediate(screen->transform().parent() ? &screen->transform().parent()->gameObject() : screen);
}

TEST_F(RaidWindows, TheWatchtowersStripCountsUpAsTheCollectedIconsLandThenShowsTheModel) {
    Register<Window_WatchTowerScript>(1907, "Window_WatchTower", 1);
    PlayerModel& p = PlayerModel::Instance();
    // Set before the window opens, because the strip takes its starting figure from the model at
    // that moment.
    p.Food = 1000;
    Open(1907);
    Frame();
    auto* tower = dynamic_cast<Window_WatchTowerScript*>(UITwoManager::GetWindow(1907));
    ASSERT_NE(tower, nullptr);
    const std::string food = "Rect_Top/ResourceGroup/Rect_Food/Text_FoodNums";
    auto& bus = NotificationManager::Instance();
    // The model holds the strip back, then the server's resources arrive before the icons do.
    bus.Notify("ApplicationCMD_RemoveRefreshTokenNotify");
    bus.Update();
    p.Food = 1600;
    bus.Notify("ApplicationCMD_REFRESH_TOKEN");
    bus.Update();
    EXPECT_EQ(TextAt(1907, food), NumHelper::ToNumberString(1000)) << "held until the icons land";
    // Each landing icon brings its own share, so two of 200 raise the strip from 1000 to 1400. The
    // flag is false because more icons are still to come.
    for (int i = 0; i < 2; ++i) bus.Notify("ApplicationCMD_HarvestResAnimCallback", eHarvestType::Food, 200, false);
    bus.Update();
    EXPECT_EQ(tower->foodCount(), 1400);
    EXPECT_EQ(TextAt(1907, food), NumHelper::ToNumberString(1400));
    // The true flag marks the last icon. It ends the hold as well as the counting, which is why
    // the plain refresh to 1700 further down is shown at once.
    bus.Notify("ApplicationCMD_HarvestResAnimCallback", eHarvestType::Food, 200, true);
    bus.Update();
    EXPECT_EQ(TextAt(1907, food), NumHelper::ToNumberString(1600)) << "the last icon shows the model";
    p.Food = 1700;
    bus.Notify("ApplicationCMD_REFRESH_TOKEN");
    bus.Update();
    EXPECT_EQ(TextAt(1907, food), NumHelper::ToNumberString(1700)) << "and follows it again";
}

// The outposts' bonus is a signed percent (the yield's factor is 1 + bonus x 0.01): a loss reads as
// one, not as none and not as "+-".
TEST_F(RaidWindows, TheWatchtowersBonusShowsTheSignedPercentTheYieldApplies) {
    // The English text has a plus sign of its own in front of the figure and the Korean one has
    // none, so the sign must be handled for either form.
    Keys({{"watchtower_panel_desc_004", "Bonus +{0}", "보너스 {0}"}});
    struct Row {
        const char* language;
        std::int32_t percent;
        const char* text;
    };
    // For a loss the text's plus gives way to the figure's minus, and zero keeps the plus. The
    // lowest int has no positive counterpart in 32 bits, so a method that negated it to drop the
    // sign would fail on that row.
    const Row rows[] = {{"English", 10, "Bonus +10%"},  {"English", 0, "Bonus +0%"},
                        {"English", -10, "Bonus -10%"}, {"English", INT32_MIN, "Bonus -2147483648%"},
                        {"Korean", -10, "보너스 -10%"}};  // a text without the sign keeps the figure's
    for (const Row& r : rows) {
        // The base is named because plain player in this fixture is the sample player whose troops
        // and teams the constructor loads.
        DialogTest::player.language = r.language;
        EXPECT_EQ(Window_WatchTowerScript::BonusText(r.percent), r.text) << r.language << " " << r.percent;
    }
}

TEST_F(RaidWindows, TheReadyWindowIsDrawnWithTheOpponentsCellsAndTheRaidsLadder) {
    Matched();
    OpenReady(OpenRaidReadyToBattleType::FromEditTeam);
    Frame(0.5);
    engine::SceneObject* list = Part(1901, "Rect_Enemy/Content/HeroList");
    engine::SceneObject* hero = hero_view::Find(&list->transform().GetChild(0)->gameObject(), "GameButton_HeroInfo/Image_Bg");
    engine::SceneObject* empty = hero_view::Find(&list->transform().GetChild(1)->gameObject(), "Image_NoData");
    ASSERT_TRUE(hero && empty);
    // The defender's frame and the empty slot's marker are drawn where the cells stand, over the panel.
    const engine::Color32 panel = PixelAt(Part(1901, "Rect_Enemy"), {-500, 370, 0});
    EXPECT_GT(Distance(PixelAt(hero, {0, -70, 0}), panel), 40);
    EXPECT_GT(Distance(PixelAt(empty, {0, -60, 0}), panel), 20);
    UITwoManager::HideWindow(1901);

    Open(1900);
    Frame();
    engine::SceneObject* ladder = Part(1900, "Rect_RaidArenaList/scrollViewLoop_RaidRankList/Viewport/Content");
    ASSERT_EQ(ladder->transform().childCount(), static_cast<int>(ConfRaidRank::array.size()));
    // The player's own rank card is coloured; another is grey.
    engine::SceneObject* own = hero_view::Find(&ladder->transform().GetChild(1)->gameObject(), "rank_icon");
    engine::SceneObject* other = hero_view::Find(&ladder->transform().GetChild(3)->gameObject(), "rank_icon");
    // Both cards are read at the same local point. Child 1 is the player's rank, as medal level 2
    // is page 1, and child 3 is one the player does not hold.
    const engine::Color32 ownPixel = PixelAt(own, {-100, -60, 0}), otherPixel = PixelAt(other, {-100, -60, 0});
    EXPECT_GT(Distance(ownPixel, otherPixel), 20);
    // The grey name of another rank keeps its dark, see-through plate: greyed, not lit to opaque grey.
    auto* plate = hero_view::Find<engine::Image>(&ladder->transform().GetChild(3)->gameObject(), "rank_icon/top_bg");
    ASSERT_NE(plate, nullptr);
    // Read from the image's own colour and not from the picture, since what lies behind a
    // see-through plate would mix into the pixel.
    const engine::Color tone = plate->color();
    EXPECT_LT(tone.r + tone.g + tone.b, 0.3f);
    EXPECT_LT(tone.a, 0.9f);
}

// On a screen taller than designed the log list takes the extra height; a canvas that scales by
// height keeps the template's.
TEST_F(RaidWindows, TheWatchtowersLogListFitsTheCanvasHeight) {
    Register<Window_WatchTowerScript>(1907, "Window_WatchTower", 1);
    engine::SceneObject* root = LayerManager::UIRootObject();
    ASSERT_NE(root, nullptr);
    auto* scaler = root->GetComponent<engine::CanvasScaler>();
    // The root may have no scaler yet, so one is added. It belongs to the shared UI root, so its
    // resolution and match are noted before the changes and put back at the end.
    if (!scaler) scaler = root->AddComponent<engine::CanvasScaler>();
    const engine::Vector2 designed = scaler->referenceResolution;
    const float match = scaler->matchWidthOrHeight;
    // The window is hidden and opened again for every setting, so each height read belongs to an
    // opening under that setting.
    const auto listHeight = [] { return Find<engine::RectTransform>(1907, "scrollViewLoop_BattleLogList")->sizeDelta().y; };
    scaler->matchWidthOrHeight = 0.0f;
    scaler->referenceResolution = {1080, 1920};
    Open(1907);
    Frame();
    EXPECT_EQ(listHeight(), 960.0f);  // the designed screen: the template's height
    UITwoManager::HideWindow(1907);
    Frame();
    scaler->referenceResolution = {1080, 2400};
    Open(1907);
    Frame();
    // The reference is 2400 high instead of 1920, and the list takes all of the 480 that were
    // gained: 960 + 480 = 1440.
    EXPECT_EQ(listHeight(), 1440.0f);
    UITwoManager::HideWindow(1907);
    Frame();
    scaler->matchWidthOrHeight = 1.0f;
    scaler->referenceResolution = {1080, 1920};
    Open(1907);
    Frame();
    EXPECT_EQ(listHeight(), 1440.0f);
    scaler->referenceResolution = designed;
    scaler->matchWidthOrHeight = match;
}

// An empty cell of the defence team is a control: its face opens the editor on the defence team.
TEST_F(RaidWindows, AnEmptyDefenceCellsFaceOpensTheEditorOnTheDefenceTeam) {
    Open(1900);
    Frame();
    engine::SceneObject* list = Part(1900, "Rect_Player/scrollViewLoop_HeroLoopList");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->transform().childCount(), 5);
    HeroItem_New* row = nullptr;
    // Looks for the first empty cell, which has id 0, and stops there. The filled cells passed on
    // the way must have their own button switched off.
    for (int i = 0; i < 5 && !row; ++i) {
        auto* cell = list->transform().GetChild(i)->gameObject().GetComponent<HeroItem_New>();
        if (cell && cell->ID() == 0) {
            row = cell;
        } else if (cell) {
            EXPECT_FALSE(cell->GetComponent<GameButton>()->isActiveAndEnabled()) << "a filled cell takes no tap";
        }
    }
    ASSERT_NE(row, nullptr) << "the defence team has an empty slot";
    // The button to press sits inside the empty marker, not on the cell, so it can be tapped only
    // while that marker is shown.
    auto* face = hero_view::Find<GameButton>(&row->gameObject(), "Image_NoData/Image_NoDataBtn");
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->isActiveAndEnabled());
    Press(face);
    CompleteLoads();
    ASSERT_TRUE(UITwoManager::IsOpen(1209));
    const auto* editor = std::any_cast<Window_EditTeam::Param>(&UITwoManager::GetWindow(1209)->Data());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->OpenEditTeamType, static_cast<int>(OpenEditTeamType::FromRaids));
    // The editor is told the defence team explicitly; otherwise it could open on whichever team
    // was edited or used last.
    EXPECT_EQ(editor->teamId, EditTeamNewModel::Instance().DefendTeamId());
}

// The loot counts up to the amount won: one past a float's whole numbers ends on its own figure.
TEST_F(RaidWindows, TheLootCountEndsOnTheExactAmount) {
    Matched();
    Window_PvpBattleResultScript::Param param;
    param.isWin = true;
    param.pvpBattleType = 1;
    // 2^24 + 1 = 16777217 is the first whole number a float cannot hold; it rounds to 16777216. A
    // count that ended on its interpolated float would show one too few.
    param.dDropInfo.set_food((1 << 24) + 1);
    param.dDropInfo.set_iron(0);
    param.IsShowEffect = true;
    Open(1904, std::any(param));
    // With the effect on, the figure climbs over time. A hundred steps of 0.05 s make five
    // seconds, enough for the count to reach its end and set the last figure.
    for (int i = 0; i < 100; ++i) Frame(0.05);
    engine::SceneObject* first = &Part(1904, "floor/Rect_Token/Rect_LayoutToken")->transform().GetChild(0)->gameObject();
    EXPECT_EQ(hero_view::Find<engine::Text>(first, "Text_Nums")->text(), "x" + std::to_string((1 << 24) + 1));
    UITwoManager::HideWindow(1904);
}

// A co-leader may recall the leader once the leader has been away long enough, timed on the
// server clock; a last-active time at the int's bottom is long enough, not a wrapped wait.
TEST_F(RaidWindows, TheLeaderIsRecalledOnlyAfterTheInactiveTime) {
    // The three hooks make the viewer a rank 2 member of alliance 5 whose leader is player 77. The
    // profile replies below describe that same player in that alliance, so only the last active
    // time decides whether the button shows.
    RaidsServices::AllianceModelMyAllianceId.Install([] { return std::int64_t{5}; });
    RaidsServices::AllianceModelMyMemberRank.Install([] { return 2; });
    RaidsServices::AllianceModelLeaderId.Install([] { return std::int64_t{77}; });
    const std::int64_t now = 1'800'000'000'000;
    PlayerInfoModel::Instance().LoadServerTime(now);
    const std::int64_t away = ConfConstants::GetInt64Or0("RECELL_LEADER_NEED_INACTIVE_TIME");
    ASSERT_GT(away, 0);
    // The server clock runs on with the frames: a minute either side of the limit.
    const std::pair<std::int64_t, bool> cases[] = {{now - away - 60'000, true},
                                                   {now - away + 60'000, false},
                                                   {0, false},
                                                   {std::numeric_limits<std::int64_t>::min(), true}};
    // The first case has been away a minute longer than the limit and the second a minute less. A
    // time of 0 offers no recall although it would count as ages ago. For the lowest value, now
    // minus lastActive does not fit in 64 bits, so a plain subtraction cannot be relied on.
    for (const auto& [lastActive, recall] : cases) {
        SCOPED_TRACE(lastActive);
        Open(1902, std::any(raid_params::PlayerInfo{77, 0, false, OpenRaidPlayerInfoType::FromAlliance}));
        Frame();
        msg::SCGetPlayerInfo reply;
        msg::DPlayerInfo& info = *reply.mutable_result();
        info.set_id(77);
        info.set_name("Lead");
        info.set_leagueid(5);
        info.set_rank(1);
        info.set_lastactivetime(lastActive);
        OtherPlayerInfoModel::Instance().OnSCGetPlayerInfo(reply);
        NotificationManager::Instance().Update();
        Frame(0.5);
        auto* recallButton = Part(1902, "GameButton_BlackBg/Rect_Player/player_alliance_panel/Rect_AllianceInfo/Rect_Button/GameButton_LeagueDismiss");
        ASSERT_NE(recallButton, nullptr);
        EXPECT_EQ(recallButton->activeSelf(), recall);
        // Closed after each case, so the next one starts from a new opening and its button state
        // comes from its own reply.
        UITwoManager::HideWindow(1902);
        Frame();
    }
    RaidsServices::AllianceModelMyAllianceId.Install(nullptr);
    RaidsServices::AllianceModelMyMemberRank.Install(nullptr);
    RaidsServices::AllianceModelLeaderId.Install(nullptr);
}
