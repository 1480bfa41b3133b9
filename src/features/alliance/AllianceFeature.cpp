/*
 * Connects the alliance code to the rest of the client. It starts the two message handlers, fills
 * the hooks through which the HUD, the jumps, the team editor, the battle and the raid windows
 * reach the alliance, ties window class names to their types, and adds the screenshot tour's
 * stops. The hooks look up the model singletons when they are called, so they answer with the
 * state of that moment. The stops' callbacks also run long after the start, which is why they read
 * the models inside the callback and capture by value.
 */
#include "features/alliance/AllianceFeature.h"

#include <algorithm>
#include <any>
#include <memory>

#include "battle/flow/BattleHooks.h"
#include "battle/presentation/ScreenBattleHooks.h"
#include "config/rules/RuleMath.h"
#include "features/alliance/AllianceTitanData.h"
#include "features/alliance/SCLeagueBattleHandler.h"
#include "features/alliance/Screen_AllianceWarMap.h"
#include "battle/flow/BattleWindowParams.h"
#include "ui/UIOneManager.h"
#include "state/HeroData.h"
#include "state/PlayerModel.h"
#include "state/StateHooks.h"
#include "features/alliance/AllianceModel.h"
#include "features/alliance/AllianceNotificationModel.h"
#include "features/alliance/AllianceParams.h"
#include "features/alliance/SCLeagueHandler.h"
#include "features/alliance/Window_AllianceCreatedScript.h"
#include "features/alliance/Window_AllianceInfoScript.h"
#include "features/alliance/Window_AllianceOptionScripts.h"
#include "features/alliance/Window_AllianceScript.h"
#include "features/alliance/Window_AllianceTwiceNotarizeScript.h"
#include "features/alliance/Window_AllianceTitanScripts.h"
#include "features/alliance/Window_AllianceWarScripts.h"
#include "features/ViewTour.h"
#include "shell/ViewClasses.h"
#include "ui/ShellParams.h"
#include "ui/UITwoManager.h"
#include "ui/ValidateInput.h"
#include "engine/ViewTemplate.h"
#include <nlohmann/json.hpp>
#include "features/hud/HudSources.h"
#include "features/raids/RaidsServices.h"
#include "features/teams/Window_EditTeam.h"
#include "net/NetServices.h"
#include "ui/JumpManager.h"
#include "ui/MessageQueueManager.h"

// Lets view templates name a ValidateInput part. The factory leaves the part's JSON and the build
// context unused, so the component starts with its defaults whatever the template says about it.
// The check keeps a registration that is already there, which also makes a second call harmless.
void AllianceFeature::RegisterTemplateParts() {
    if (!engine::ViewTemplate::IsRegistered("ValidateInput"))
        engine::ViewTemplate::RegisterComponent("ValidateInput", [](engine::SceneObject& o, const nlohmann::json&, engine::TemplateBuild&) {
            o.AddComponent<ValidateInput>();
        });
}

// FeaturesLayer calls this before RaidsFeature::Start, so the raid windows' hooks into the
// alliance are filled by the time the raids start. Adding the stops opens nothing; it stores
// callbacks for the tour.
void AllianceFeature::Start() {
    RegisterTemplateParts();
    SCLeagueHandler::Start();
    SCLeagueBattleHandler::Start();
    installHooks();
    // Each of these lines ties a class name held as text to the C++ type built for it. The
    // compiler cannot compare the two, so a renamed class needs its string changed by hand.
    ViewClasses::Add<Window_AllianceCreatedScript>("Window_AllianceCreatedScript");
    ViewClasses::Add<Window_AllianceScript>("Window_AllianceScript");
    ViewClasses::Add<Window_AllianceInfoScript>("Window_AllianceInfoScript");
    ViewClasses::Add<Window_AllianceOptionScript>("Window_AllianceOptionScript");
    ViewClasses::Add<Window_AllianceOptionSttingScript>("Window_AllianceOptionSttingScript");
    ViewClasses::Add<Window_AllianceOptionLabelScript>("Window_AllianceOptionLabelScript");
    ViewClasses::Add<Window_AllianceJurisdictionExplainScript>("Window_AllianceJurisdictionExplainScript");
    ViewClasses::Add<Window_AllianceRequestJoinScript>("Window_AllianceRequestJoinScript");
    ViewClasses::Add<Window_AllianceApplyForListScript>("Window_AllianceApplyForListScript");
    ViewClasses::Add<Window_AllianceTwiceNotarizeScript>("Window_AllianceTwiceNotarizeScript");
    ViewClasses::Add<Window_AllianceTwiceNotarize1Script>("Window_AllianceTwiceNotarize1Script");
    ViewClasses::Add<Window_AllianceNoticeScript>("Window_AllianceNoticeScript");
    ViewClasses::Add<Screen_AllianceWarMap>("Screen_AllianceWarMap");
    ViewClasses::Add<Window_AllianceTitanHuntScript>("Window_AllianceTitanHuntScript");
    ViewClasses::Add<Window_AllianceTitanDamageListScript>("Window_AllianceTitanDamageListScript");
    ViewClasses::Add<Window_AllianceTitanHuntResultScript>("Window_AllianceTitanHuntResultScript");
    ViewClasses::Add<Window_AllianceTitanHuntResultsScript>("Window_AllianceTitanHuntResultsScript");
    ViewClasses::Add<Window_AllianceWarPlayerInfoScript>("Window_AllianceWarPlayerInfoScript");
    ViewClasses::Add<Window_AllianceWarAttackInfoScript>("Window_AllianceWarAttackInfoScript");
    ViewClasses::Add<Window_AllianceWarDescriptionScript>("Window_AllianceWarDescriptionScript");
    ViewClasses::Add<Window_AllianceWarResultsScript>("Window_AllianceWarResultsScript");
    addTourStops();
}

void AllianceFeature::installHooks() {
    // One lambda answers the network layer, the jumps and the HUD, so the three cannot disagree on
    // whether the player has an alliance.
    const auto hasLeague = [] { return AllianceModel::Instance().HasLeague(); };
    NetServices::AllianceModelHasLeague.Install(hasLeague);
    JumpManager::Models().AllianceModelHasLeague.Install(hasLeague);
    // HudSources takes its functions by plain assignment, unlike the hook objects around it, which
    // are filled through Install.
    HudSources::HasLeague = hasLeague;
    MessageQueueManager::Models().ShowAllianceTwiceNotarize.Install(
        [](const std::any& notice) { AllianceNotificationModel::Instance().ShowAllianceTwiceNotarize(notice); });
    Window_EditTeam::Services().MyAllianceId.Install([] { return AllianceModel::Instance().MyAllianceInfo().Id; });
    // The hook carries the code as a plain integer, so the battle layer needs no alliance type.
    // The cast back does not check the range: a number without an enumerator keeps its value and
    // goes on to ShowErrorTip as it is.
    BattleHooks::ShowAllianceErrorTip.Install(
        [](std::int32_t error) { AllianceNotificationModel::Instance().ShowErrorTip(static_cast<AllianceError>(error)); });
    installHuntAndWarHooks();
    installRaidHooks();
    // The main interface's entry: the unlock dialog below the opening level.
    HudSources::ShowAllianceWindow = [] { AllianceNotificationModel::Instance().ShowAllianceWindow({}); };
}

// What the raid windows read of the own alliance and ask of it for another player's profile.
void AllianceFeature::installRaidHooks() {
    // A function instead of a stored reference: the singleton is looked up at each call, so
    // installing the hooks does not touch the model. The lambda captures nothing and is copied
    // into the hooks, which therefore do not depend on this method's locals.
    const auto model = []() -> AllianceModel& { return AllianceModel::Instance(); };
    // Without an alliance the name reads as an empty string and the id in the next hook as 0, so
    // the raid side gets a defined answer in both cases.
    RaidsServices::AllianceModelMyAllianceName.Install([model] { return model().HasLeague() ? model().MyAllianceInfo().Name : std::string(); });
    RaidsServices::AllianceModelMyAllianceId.Install([model] { return model().HasLeague() ? model().MyAllianceInfo().Id : std::int64_t{0}; });
    RaidsServices::AllianceModelMyMemberRank.Install([model] {
        // The own member record can be missing; the rank is then 0, otherwise it is the number
        // behind the member's Type.
        const auto self = model().MyAllianceMemberInfo();
        return self ? static_cast<std::int32_t>(self->Type) : 0;
    });
    RaidsServices::AllianceModelLeaderId.Install([model] {
        // The id and the rank of the leader are separate hooks, so each looks the leader up and
        // tests for null by itself; with no leader both answer 0.
        const auto leader = model().MyAllianceLeaderInfo();
        return leader ? leader->Id : std::int64_t{0};
    });
    RaidsServices::AllianceModelLeaderRank.Install([model] {
        const auto leader = model().MyAllianceLeaderInfo();
        return leader ? static_cast<std::int32_t>(leader->Type) : 0;
    });
    RaidsServices::AllianceInfoIsCanAppointCoLeader.Install([model] { return model().MyAllianceInfo().IsCanAppointCoLeader(); });
    RaidsServices::AllianceModelIsOpenAlliance.Install([] { return AllianceModel::IsOpenAlliance(); });
    RaidsServices::AllianceModelCSLeagueKick.Install([model](std::int64_t humanId, std::int64_t leagueId) { model().CSLeagueKick(humanId, leagueId); });
    // The last argument is an AllianceError code in integer form. The new rank goes on as a
    // number, while the tip becomes the enum again before the model gets it.
    RaidsServices::AllianceModelCSLeagueChangeRank.Install([model](std::int64_t humanId, std::int32_t rank, std::int64_t leagueId, std::int32_t tip) {
        model().CSLeagueChangeRank(humanId, rank, leagueId, static_cast<AllianceError>(tip));
    });
    RaidsServices::AllianceModelCSLeagueDismiss.Install([model](std::int64_t leagueId, std::int64_t leaderId) { model().CSLeagueDismiss(leagueId, leaderId); });
}

// What the battle, the team model and the battle screen read of the titan hunt and the war.
void AllianceFeature::installHuntAndWarHooks() {
    const auto model = []() -> AllianceModel& { return AllianceModel::Instance(); };
    // An empty optional tells the battle that no titan is recorded for this boss id, which a
    // struct of zeros could not. A found titan is repacked into the battle layer's own struct, so
    // that layer does not need the alliance's type.
    BattleHooks::GetAllianceTitanInfo.Install([model](std::int32_t bossId) -> std::optional<BattleHooks::TitanInfo> {
        const auto titan = model().MyAllianceData().GetAllianceTitanData().GetAllianceTitanInfo(bossId);
        if (!titan) return std::nullopt;
        return BattleHooks::TitanInfo{titan->Battlefield(), titan->LevelId(), titan->ConfLevelData()};
    });
    BattleHooks::CurAtkWarMemberName.Install([model]() -> std::optional<std::string> {
        // The empty optional keeps "no member set" apart from a member whose name is empty.
        if (!model().CurAtkWarMemberInfo) return std::nullopt;
        return model().CurAtkWarMemberInfo->Name();
    });
    BattleHooks::WarBackScreenId.Install([model] { return model().WarBackScreenId; });
    BattleHooks::SetAllianceTitanBattleResult.Install([model](const google::protobuf::Message& m) {
        // The hook is declared with protobuf's base class, so the real type is found out here. For
        // a message of another type the cast gives null and the record stays as it was.
        if (const auto* result = dynamic_cast<const msg::SCBattleResult*>(&m))
            model().MyAllianceData().GetAllianceTitanData().SetAllianceTitanBattleResult(*result);
    });
    // The any holds exactly a std::int32_t. An any_cast matches the exact type, so the reader has
    // to ask for that one and not, say, for std::int64_t.
    BattleHooks::ShowAllianceTitanHuntResult.Install(
        [](std::int32_t data) { AllianceNotificationModel::Instance().ShowAllianceTitanHuntResult(std::any(data)); });
    BattleHooks::AllianceTeamHeroDatas.Install([model] {
        // The range constructor converts the heroes one by one to pointers to const, which a plain
        // copy of the container would not do. The list is the team as it stands at the call:
        // heroes added to the model's list later do not show up in it.
        const auto& heroes = model().TeamHeroDatas();
        return std::vector<std::shared_ptr<const HeroData>>(heroes.begin(), heroes.end());
    });
    ScreenBattleHooks::AllianceOpponent.Install([model] {
        ScreenBattleHooks::Opponent opponent;
        // Without match info the name, image and avatar keep the struct's defaults. The medal
        // level below is set in either case, since it comes from the model and not from the match.
        if (const auto& info = model().MatchInfo()) {
            opponent.name = info->name();
            opponent.imageId = info->imageid();
            opponent.avatarInfo = std::to_string(info->avatarinfo());
        }
        opponent.medalLv = model().MedalLv();
        return opponent;
    });
    ScreenBattleHooks::AllianceWarSkillId.Install([model] { return model().WarSkillId(); });
    // The state layer gets the stage as its bare number, so a reordering of the stage enum would
    // change what its readers see.
    StateHooks::AllianceWarStage.Install([model] { return static_cast<std::int32_t>(model().MyWarInfo().WarStage); });
    StateHooks::UpdateWarRedPoint.Install([model] { model().UpdateWarRedPoint(); });
}

namespace {

// A stop pictures its own window: the pop-ups the sample player's login queued would otherwise
// come up over it as soon as the stop before closes.
void ShowAlone(int id, std::any data = {}) {
    // Clearing drops the queued pop-ups for good instead of putting them off, and it has to come
    // before the window is shown.
    MessageQueueManager::Instance().Clear();
    UITwoManager::ShowWindow(id, std::move(data), nullptr, -1, AlignType::None);
}

// Does nothing when the alliance window is missing or of another class, because dynamic_cast gives
// null for both; callers need no test of their own.
void AllianceTab(int menu) {
    if (auto* window = dynamic_cast<Window_AllianceScript*>(UITwoManager::GetWindow(Window_AllianceScript::Id)))
        window->SetMenuState(menu);
}

}  // namespace

// The sample player leads the loopback server's sample alliance, so every officer window opens
// on real data; the stops open each window as its usual opener does.
void AllianceFeature::addTourStops() {
    const int alliance = Window_AllianceScript::Id;
    // The loopback server's sample war is in its fighting stage; the map is entered from home,
    // before the alliance window's stops leave their window behind.
    ViewTour::Add({Screen_AllianceWarMap::Id, "Screen_AllianceWarMap",
                   [] {
                       // This is a screen, shown through UIOneManager, while ViewTour::Close hides
                       // windows through UITwoManager. Leaving it therefore needs a close callback
                       // that shows another screen.
                       UIOneManager::ShowScreen(Screen_AllianceWarMap::Id, std::any(WindowParams::AllianceWarMap{3, false}));
                   },
                   [] { UIOneManager::ShowScreen(3); }, 20});
    // The empty close leaves the hiding to ViewTour::Close, which goes by the stop's id. The 20 is
    // the frame count, twice the default of 10.
    ViewTour::Add({Window_AllianceCreatedScript::Id, "Window_AllianceCreatedScript", [] { ShowAlone(Window_AllianceCreatedScript::Id); }, {}, 20});
    // Shares its id with the stop before. The picture is named from the id and the class name, so
    // the suffix keeps this one from taking the other's name.
    ViewTour::Add({Window_AllianceCreatedScript::Id, "Window_AllianceCreatedScript_Create",
                   [] {
                       ShowAlone(Window_AllianceCreatedScript::Id);
                       // If the window is not there or has another type, the page switch is
                       // skipped and the stop goes on without it.
                       if (auto* w = dynamic_cast<Window_AllianceCreatedScript*>(UITwoManager::GetWindow(Window_AllianceCreatedScript::Id)))
                           w->SetMenuState(Window_AllianceCreatedScript::Create);
                   },
                   {}, 20});
    // The window stays open from tab to tab: closing it lets the pop-up queue show what waits.
    const auto keepOpen = [] {};
    ViewTour::Add({alliance, "Window_AllianceScript", [] { ShowAlone(Window_AllianceScript::Id, std::any(param::Window_AllianceScript{1})); },
                   keepOpen, 20});
    // Gives three stops, whose names end in Titans, War and Alliances for menus 2, 3 and 4. The
    // init capture [menu = menu] copies the number into the callback: a reference would dangle
    // after the loop, and capturing a structured binding by its plain name needs C++20.
    for (const auto& [menu, name] : {std::pair{2, "Titans"}, std::pair{3, "War"}, std::pair{4, "Alliances"}})
        ViewTour::Add({alliance, std::string("Window_AllianceScript_") + name,
                       [menu = menu] {
                           // Opening it again would let the pop-up queue go on over it.
                           if (!UITwoManager::IsOpen(Window_AllianceScript::Id))
                               ShowAlone(Window_AllianceScript::Id, std::any(param::Window_AllianceScript{1}));
                           // Chosen in both cases, whether the window was shown just above or was
                           // open already.
                           AllianceTab(menu);
                           // The tab shows the last search; the picture shows one, as its search
                           // button with an empty field asks.
                           if (menu == Window_AllianceScript::Alliances) AllianceModel::Instance().CSLeagueSearch("");
                       },
                       menu == 4 ? std::function<void()>{} : std::function<void()>{keepOpen}, 20});
    ViewTour::Add({Window_AllianceTwiceNotarizeScript::Id, "Window_AllianceTwiceNotarizeScript_Leave",
                   [] {
                       // The dialog is reached through the alliance window's own leave handler and
                       // not shown from here, so it gets whatever that handler passes. Without the
                       // alliance window the stop opens nothing.
                       if (auto* w = dynamic_cast<Window_AllianceScript*>(UITwoManager::GetWindow(Window_AllianceScript::Id))) w->OnLevaveClick();
                   },
                   {}, 20});
    ViewTour::Add({Window_AllianceInfoScript::Id, "Window_AllianceInfoScript",
                   [] { ShowAlone(Window_AllianceInfoScript::Id, std::any(alliance_param::AllianceInfo{9002, alliance_param::AllianceInfo::None, 0})); },
                   {}, 30});
    // The options open from the alliance's own button, over the alliance.
    ViewTour::Add({Window_AllianceOptionScript::Id, "Window_AllianceOptionScript",
                   [] {
                       ShowAlone(Window_AllianceScript::Id, std::any(param::Window_AllianceScript{1}));
                       // Each step needs the window the step before asked for, hence the nested
                       // waits: the tap comes 3 frames after the opening and the finished growth 3
                       // frames after the tap, 6 of the stop's 20. The stop's id is the options
                       // window; the alliance window under it is hidden by ViewTour::Close for not
                       // being in `windowsBefore`.
                       ViewTour::WhenOpen([] {
                           ViewTour::Tap(Window_AllianceScript::Id, "Rect_Info/GameButton_Option");
                           ViewTour::WhenOpen([] { ViewTour::Grown(Window_AllianceOptionScript::Id); });
                       });
                   },
                   {}, 20});
    ViewTour::Add({Window_AllianceOptionSttingScript::Id, "Window_AllianceOptionSttingScript", [] { ShowAlone(Window_AllianceOptionSttingScript::Id); }, {}, 20});
    ViewTour::Add({Window_AllianceOptionLabelScript::Id, "Window_AllianceOptionLabelScript", [] { ShowAlone(Window_AllianceOptionLabelScript::Id); }, {}, 20});
    ViewTour::Add({Window_AllianceJurisdictionExplainScript::Id, "Window_AllianceJurisdictionExplainScript",
                   [] { ShowAlone(Window_AllianceJurisdictionExplainScript::Id); }, {}, 20});
    // The other alliance's record is read when the stop opens. Taken outside the callback, it
    // would be the record as it stood at start-up.
    ViewTour::Add({Window_AllianceRequestJoinScript::Id, "Window_AllianceRequestJoinScript",
                   [] { ShowAlone(Window_AllianceRequestJoinScript::Id, std::any(AllianceModel::Instance().OtherAllianceInfo())); }, {}, 20});
    ViewTour::Add({Window_AllianceApplyForListScript::Id, "Window_AllianceApplyForListScript",
                   [] { ShowAlone(Window_AllianceApplyForListScript::Id); }, {}, 20});
    ViewTour::Add({Window_AllianceNoticeScript::Id, "Window_AllianceNoticeScript", [] { ShowAlone(Window_AllianceNoticeScript::Id); }, {}, 20});
    addTitanTourStops();
    // What the reward push of a won war leaves in the record: the sample alliance against its foe.
    ViewTour::Add({Window_AllianceWarResultsScript::Id, "Window_AllianceWarResultsScript",
                   [] {
                       msg::SCLeagueWarReward reward;
                       reward.set_winstatus(1);
                       reward.mutable_dropinfo()->set_diamond(120);
                       reward.mutable_dropinfo()->set_food(3000);
                       auto& model = AllianceModel::Instance();
                       // Both are references into the live model. The loop copies their values
                       // into the message before the record is changed further down.
                       const AllianceInfo& own = model.MyAllianceInfo();
                       const WarButtleInfo& foe = model.MyWarInfo().EnemyWarButtleInfo();
                       // The first pass writes our side with 120 points, the second the foe with
                       // 80, which agrees with the won war set above. The entries belong to the
                       // message, so `side` is valid as long as `reward` is.
                       for (bool ours : {true, false}) {
                           auto& side = *reward.add_infos();
                           side.set_leagueid(ours ? own.Id : foe.AllianceId);
                           side.set_name(ours ? own.Name : foe.AllianceName);
                           side.set_banner(ours ? own.IconId : foe.IconId);
                           side.set_bannerbackgroud(ours ? own.IconBgId : foe.IconBgId);
                           side.set_point(ours ? 120 : 80);
                           // Our side's best is the player, as the player's own record holds it.
                           const PlayerModel& me = PlayerModel::Instance();
                           // The foe's player is made up, so it has the id 0 along with a fixed
                           // name and level.
                           side.set_humanid(ours ? me.ID : 0);
                           side.set_humanname(ours ? me.Name : "Sample Captain");
                           // An ImageId of 0 means there is no picture to use, so such a player
                           // gets 201, the same one as the foe.
                           side.set_imageid(ours && me.ImageId > 0 ? me.ImageId : 201);  // a head photo row: 1xx rows are head frames
                           side.set_level(ours ? me.Level : 20);
                           side.set_humanpoint(45);
                       }
                       // Has to come before the window is shown: the window gets no parameters
                       // here, so the record is where the result must already be.
                       model.MyWarData().GetAllianceWarResultData().SCLeagueWarReward(reward);
                       ShowAlone(Window_AllianceWarResultsScript::Id);
                       // The award step acts on the opened window, so it waits for the view to
                       // load. The 30 frames leave 27 after the wait for the effect to play out.
                       ViewTour::WhenOpen([] {
                           if (auto* w = dynamic_cast<Window_AllianceWarResultsScript*>(UITwoManager::GetWindow(Window_AllianceWarResultsScript::Id)))
                               w->OnAwardEffectClick();
                       });
                   },
                   {}, 30});
    // The enemy's first member, as the info button of its row on the map opens it.
    ViewTour::Add({Window_AllianceWarPlayerInfoScript::Id, "Window_AllianceWarPlayerInfoScript",
                   [] {
                       // Calling front() on an empty vector is undefined, so a war without enemy
                       // members passes an empty any instead. Both branches are spelled as
                       // std::any to give the conditional one type.
                       const auto members = AllianceModel::Instance().MyWarInfo().EnemyWarButtleInfo().GetWarMemberInfos();
                       ShowAlone(Window_AllianceWarPlayerInfoScript::Id, members.empty() ? std::any() : std::any(members.front()));
                   },
                   {}, 20});
    ViewTour::Add({Window_AllianceWarAttackInfoScript::Id, "Window_AllianceWarAttackInfoScript",
                   [] { ShowAlone(Window_AllianceWarAttackInfoScript::Id); }, {}, 20});
    ViewTour::Add({Window_AllianceWarAttackInfoScript::Id, "Window_AllianceWarAttackInfoScript_TopAttackers",
                   [] {
                       ShowAlone(Window_AllianceWarAttackInfoScript::Id);
                       // The stop before pictures the page the window opens with; this one
                       // switches pages once the view is there. The callback looks the window up
                       // again by id instead of keeping a pointer, so a window that has gone by
                       // then is skipped.
                       ViewTour::WhenOpen([] {
                           if (auto* w = dynamic_cast<Window_AllianceWarAttackInfoScript*>(UITwoManager::GetWindow(Window_AllianceWarAttackInfoScript::Id)))
                               w->ShowPage(Window_AllianceWarAttackInfoScript::TopAttackers);
                       });
                   },
                   {}, 20});
    ViewTour::Add({Window_AllianceWarDescriptionScript::Id, "Window_AllianceWarDescriptionScript",
                   [] { ShowAlone(Window_AllianceWarDescriptionScript::Id); }, {}, 20});
    ViewTour::Add({Window_AllianceWarDescriptionScript::Id, "Window_AllianceWarDescriptionScript_EnemySupport",
                   [] {
                       ShowAlone(Window_AllianceWarDescriptionScript::Id);
                       // After the 3 frames of waiting, 17 of the 20 are left for the support page
                       // to lay itself out.
                       ViewTour::WhenOpen([] {
                           if (auto* w = dynamic_cast<Window_AllianceWarDescriptionScript*>(UITwoManager::GetWindow(Window_AllianceWarDescriptionScript::Id)))
                               w->ShowPage(Window_AllianceWarDescriptionScript::EnemySupport);
                       });
                   },
                   {}, 20});
}

// The loopback server's titan is up with four attacks logged; the two results are what a titan
// battle and a hunt's end would leave in the record.
void AllianceFeature::addTitanTourStops() {
    // The callbacks below keep a copy of this lambda, not of the titan data, so they see the
    // record as it is when their stop opens.
    const auto titan = []() -> AllianceTitanData& { return AllianceModel::Instance().MyAllianceData().GetAllianceTitanData(); };
    // There may be no current titan, which the result stops below test for. The any then wraps
    // that empty value and is not itself empty.
    ViewTour::Add({Window_AllianceTitanHuntScript::Id, "Window_AllianceTitanHuntScript",
                   [titan] { ShowAlone(Window_AllianceTitanHuntScript::Id, std::any(titan().CurAllianceTitanInfo())); }, {}, 20});
    // The four-button dialog has one road: a titan fight from the team editor with no titan energy
    // left. The player is out of it for the stop, the editor's count included, and has it back after.
    const auto keptEnergy = std::make_shared<std::int32_t>(0);
    // The opening and the close each hold a shared_ptr to the same integer, which so outlives this
    // method. With 7 energy, the opening stores 7 and sets 0, and the close sets 7 again.
    ViewTour::Add({Window_AllianceTwiceNotarize1Script::Id, "Window_AllianceTwiceNotarize1Script",
                   [titan, keptEnergy] {
                       PlayerModel& player = PlayerModel::Instance();
                       *keptEnergy = player.BossEnergy;
                       // The amount has to be stored before this line; stored after it, the close
                       // would give back 0.
                       player.SetBossEnergy(0);
                       ShowAlone(Window_AllianceTitanHuntScript::Id, std::any(titan().CurAllianceTitanInfo()));
                       // Each wait gives the window asked for by the step before time to load:
                       // first the hunt, then the team editor, then the dialog. Three waits of 3
                       // frames take 9 of the stop's 30.
                       ViewTour::WhenOpen([] {
                           if (auto* hunt = dynamic_cast<Window_AllianceTitanHuntScript*>(UITwoManager::GetWindow(Window_AllianceTitanHuntScript::Id)))
                               hunt->OnFight();
                           ViewTour::WhenOpen([] {
                               // The fight click is sent when the editor exists and is open, so an
                               // editor that is not showing is left alone and the dialog does not
                               // come up.
                               auto* editor = dynamic_cast<Window_EditTeam*>(UITwoManager::GetWindow(Window_EditTeam::Id));
                               if (editor && UITwoManager::IsOpen(Window_EditTeam::Id)) editor->onHandleClickFight();
                               ViewTour::WhenOpen([] { ViewTour::Grown(Window_AllianceTwiceNotarize1Script::Id); });
                           });
                       });
                   },
                   [keptEnergy] { PlayerModel::Instance().SetBossEnergy(*keptEnergy); }, 30});
    ViewTour::Add({Window_AllianceTitanDamageListScript::Id, "Window_AllianceTitanDamageListScript",
                   [] { ShowAlone(Window_AllianceTitanDamageListScript::Id); }, {}, 20});
    ViewTour::Add({Window_AllianceTitanHuntResultScript::Id, "Window_AllianceTitanHuntResultScript",
                   [titan] {
                       // With no current titan the boss id, hit points and finish time all become
                       // 0, and the stop still opens its window.
                       const auto& cur = titan().CurAllianceTitanInfo();
                       msg::SCBattleResult result;
                       result.set_bossid(cur ? cur->Id : 0);
                       // The hit takes what is left and no more, whatever the titan's hit points read.
                       result.set_bosshp(cur ? Clamp32(std::max<std::int64_t>(std::int64_t{cur->CurHp} - 420, 0)) : 0);
                       // Has to match the amount subtracted above: a titan with 1000 hit points is
                       // left with 580 after a hit of 420. One with 300 is left with 0, not -120,
                       // and the damage still reads 420.
                       result.set_damge(420);
                       result.set_topname("Me");
                       result.set_finishtime(cur ? cur->EndTime : 0);
                       // The same setter that the battle's hook calls with a real result, so the
                       // sample goes into the record by the usual way. It runs before the window
                       // is shown, which gets no parameters.
                       titan().SetAllianceTitanBattleResult(result);
                       ShowAlone(Window_AllianceTitanHuntResultScript::Id);
                   },
                   {}, 20});
    ViewTour::Add({Window_AllianceTitanHuntResultsScript::Id, "Window_AllianceTitanHuntResultsScript",
                   [titan] {
                       const auto& cur = titan().CurAllianceTitanInfo();
                       msg::SCLeagueBossResultMsg result;
                       result.set_bossid(cur ? cur->Id : 0);
                       result.set_bosshp(0);
                       result.set_status(2);
                       result.set_reason(1);
                       result.set_scorerank("A");
                       result.set_reducedlevel(3);
                       result.set_damage(1800);
                       // The players come from the logged attacks, so the result names the members
                       // of the damage list, and an empty log gives a result without players. The
                       // total of 1800 set above is a fixed number and not the sum of these rows.
                       for (const auto& e : titan().GetTopAllianceTitanDamageList()) {
                           auto& p = *result.add_players();
                           p.set_humanid(e->MemberId);
                           p.set_name(e->MemberName);
                           // Clamp32 brings the logged damage into the range of the message's
                           // 32-bit field, where a plain narrowing could change the number.
                           p.set_damage(Clamp32(e->Damage));
                       }
                       result.mutable_drops()->set_diamond(50);
                       result.mutable_drops()->set_food(2000);
                       // Stored first, for the same reason as the battle result: the window is
                       // opened without parameters.
                       titan().SetAllianceTitanResult(result);
                       ShowAlone(Window_AllianceTitanHuntResultsScript::Id);
                       // The rewards as the skip lays them out, all at once.
                       ViewTour::WhenOpen([] {
                           // Looked up after the wait, when the view has loaded. If the window is
                           // not there, the skip is left out.
                           if (auto* w = dynamic_cast<Window_AllianceTitanHuntResultsScript*>(
                                   UITwoManager::GetWindow(Window_AllianceTitanHuntResultsScript::Id)))
                               w->OnSkip();
                       });
                   },
                   {}, 40});
}
