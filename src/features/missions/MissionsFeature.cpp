/*
 * Wires the missions and the guide into the rest of the program at start-up. Start registers the
 * guide's view components, starts the message handler, installs the guide hooks, adds the window
 * classes and then lists the tour stops. The hooks let the network, state, battle, sound and HUD
 * code ask or drive the guide without calling it by name. Most of them are small functions that
 * fetch the one GuideManager when called, so they answer with its state at that moment. The tour
 * stops only store functions, and nothing opens until the tour runs them.
 */
#include "features/missions/MissionsFeature.h"

#include <any>

#include <nlohmann/json.hpp>

#include "assets/media/SoundManager.h"
#include "battle/board/BoardHooks.h"
#include "battle/flow/BattleHooks.h"
#include "battle/presentation/ScreenBattleHooks.h"
#include "battle/simulator/SimulatorHooks.h"
#include "engine/ViewTemplate.h"
#include "features/ViewTour.h"
#include "foundation/HollowOutMask.h"
#include "features/hud/HudSources.h"
#include "features/missions/MissionParams.h"
#include "features/missions/SCMissionHandler.h"
#include "features/missions/Window_MissionGetRewardScript.h"
#include "features/missions/Window_MissionScript.h"
#include "features/missions/guide/GuideManager.h"
#include "features/missions/guide/GuideMsgIntercept.h"
#include "features/missions/guide/GuidePostEvent.h"
#include "features/missions/guide/Window_GuideDialog.h"
#include "features/missions/guide/Window_GuideMask.h"
#include "features/missions/guide/Window_GuideReward.h"
#include "features/missions/guide/Window_GuideTest.h"
#include "features/worldmap/WorldMapServices.h"
#include "net/MsgHandler.h"
#include "net/NetServices.h"
#include "shell/LoginWindow.h"
#include "shell/ViewClasses.h"
#include "state/StateHooks.h"
#include "ui/AppEngine.h"
#include "ui/DialogServices.h"
#include "ui/JumpManager.h"
#include "ui/MessageQueueManager.h"
#include "ui/UITwoManager.h"

namespace {
constexpr int kTourMaskStep = 110002;  // the HUD registers its missions button for it
GuideManager& Guide() { return GuideManager::Instance(); }
}  // namespace

void MissionsFeature::Start() {
    // The guide mask's dark cover with its hole.
    if (!engine::ViewTemplate::IsRegistered("HollowOutMask"))
        engine::ViewTemplate::RegisterComponent("HollowOutMask", [](engine::SceneObject& o, const nlohmann::json& f, engine::TemplateBuild&) {
            // The colour is applied only when the template gives an array of exactly four numbers;
            // otherwise the mask keeps the one it was created with.
            auto* mask = o.AddComponent<HollowOutMask>();
            if (auto c = f.find("color"); c != f.end() && c->is_array() && c->size() == 4)
                mask->set_color({(*c)[0].get<float>(), (*c)[1].get<float>(), (*c)[2].get<float>(), (*c)[3].get<float>()});
        });
    // The name is tested first, as above, so a component that is already registered is not
    // registered again.
    if (!engine::ViewTemplate::IsRegistered("GuidePostEvent"))
        engine::ViewTemplate::RegisterPlain<GuidePostEvent>("GuidePostEvent");
    SCMissionHandler::Start();
    installGuideHooks();
    ViewClasses::Add<Window_MissionScript>("Window_MissionScript");
    ViewClasses::Add<Window_MissionGetRewardScript>("Window_MissionGetRewardScript");
    ViewClasses::Add<Window_GuideReward>("Window_GuideReward");
    addTourStops();
}

// Each hook hands one guide operation to a module that has no other link to it here. Queries such
// as IsGuide and Id go to several modules, and each gets its own hook, so a change to a guide
// method's signature has to be followed through all of these groups.
void MissionsFeature::installGuideHooks() {
    Guide().OnStepLeft = &GuideMsgIntercept::OnStepLeft;
    HudSources::GuideId = [] { return Guide().Id(); };

    // These hooks belong together: one lets the guide intercept an incoming message,
    // CheckReleaseMsg below gives it the moment to release messages, and Clear resets the
    // interception. The guide itself is cleared through a separate hook.
    Utils::MsgHandler::CheckInterceptMsg.Install(&GuideMsgIntercept::CheckInterceptMsg);
    NetServices::GuideMsgInterceptClear.Install(&GuideMsgIntercept::Clear);
    NetServices::GuideManagerClear.Install([] { Guide().Clear(); });
    StateHooks::CheckReleaseMsg.Install([] { GuideMsgIntercept::CheckReleaseMsg(); });

    JumpManager::Models().GuideManagerNext.Install([] { Guide().Next(); });
    // The result of SetDediva is dropped for this caller, while the world map and state hooks
    // further down pass theirs on.
    JumpManager::Models().GuideManagerSetDediva.Install([](int id) { Guide().SetDediva(id); });
    AppEngine::GuideManagerUpdate.Install([] { Guide().Update(); });
    AppEngine::GuideManagerIsGuide.Install([] { return Guide().IsGuide(); });
    AppEngine::AddGuideTestPanel.Install([](engine::SceneObject& main) {
        // The test keeps a single panel on the object, however often the hook is called with it.
        if (!main.GetComponent<Window_GuideTest>()) main.AddComponent<Window_GuideTest>();
    });
    DialogServices::GuideManagerAdd.Install([](int id, engine::SceneObject* target) { Guide().Add(id, target); });
    DialogServices::GuideManagerRemove.Install([](int id) { Guide().Remove(id); });
    DialogServices::GuideManagerGetGuideTf.Install([] { return Guide().GetGuideTf(); });
    // The callback is moved on to the guide, which makes this the one SetDediva hook that carries
    // a follow-up action.
    WorldMapServices::SetDediva.Install(
        [](std::int32_t id, std::function<void()> callBack) { return Guide().SetDediva(id, std::move(callBack)); });
    // Start only makes initialisation available; the guide's Init runs when the login window calls
    // this hook.
    LoginWindow::Hooks().GuideManagerInit.Install([] { Guide().Init(); });

    StateHooks::HandleClientSet.Install([](const std::string& text) { Guide().HandleClientSet(text); });
    StateHooks::IsGuide.Install([] { return Guide().IsGuide(); });
    StateHooks::SetDediva.Install([](std::int32_t id) { return Guide().SetDediva(id); });
    StateHooks::GuideNext.Install([] { Guide().Next(); });

    // The battle side gets questions only, apart from GuideRemove, which changes the guide by
    // dropping a registered target.
    BattleHooks::IsLocalGuideBattle.Install([] { return Guide().IsLocalGuideBattle(); });
    BattleHooks::IsLocalGuideLastBattle.Install([] { return Guide().IsLocalGuideLastBattle(); });
    BattleHooks::GuideId.Install([] { return Guide().Id(); });
    BoardHooks::IsMatchOperate.Install([] { return Guide().IsMatchOperate(); });
    BoardHooks::IsCanMove.Install([](std::int32_t x, std::int32_t y) { return Guide().IsCanMove(x, y); });
    SimulatorHooks::IsMatchOperate.Install([] { return Guide().IsMatchOperate(); });
    ScreenBattleHooks::IsNextMatchOperate.Install([] { return Guide().IsNextMatchOperate(); });
    ScreenBattleHooks::GuideRemove.Install([](std::int32_t id) { Guide().Remove(id); });
    SoundManager::settings.IsGuide.Install([] { return Guide().IsGuide(); });
    SoundManager::settings.GuideId.Install([] { return Guide().Id(); });
}

namespace {
constexpr int kDialogSettledFrames = 45;

// The guide's overlays stand over the HUD alone, as a new player meets them: the pop-ups the
// login queued (packs, the wheel) wait until the guide is done.
void Uncovered() {
    // The queue is emptied before the open windows are hidden, so no waiting pop-up is left to
    // take their place.
    MessageQueueManager::Instance().Clear();
    // Without a navigator there is nothing to hide the windows through, so that step is skipped.
    if (UITwoManager::Navigator) UITwoManager::HideAllWindow();
}
}  // namespace

// The tour opens the window as the HUD's button does (no page: the daily one), then on the two
// other pages, and the reward window as a main mission's claim button opens it.
void MissionsFeature::addTourStops() {
    using P = param::Window_MissionScript;
    // The three stops share one window id and differ by name and page; page 1, for example, is
    // listed as Window_MissionScript_Main. The page is captured by value because the window opens
    // long after the loop variable is gone.
    for (int page : {P::Daily, P::Main, P::Guide}) {
        ViewTour::Add({Window_MissionScript::Id, page == P::Daily ? "Window_MissionScript" : page == P::Main ? "Window_MissionScript_Main" : "Window_MissionScript_Guide",
                       [page] { UITwoManager::ShowWindow(Window_MissionScript::Id, std::any(P{page})); }, {}, 5});
    }
    // The sample record is built inside the function, so each opening gets a new one.
    ViewTour::Add({Window_MissionGetRewardScript::Id, "Window_MissionGetRewardScript",
                   [] { UITwoManager::ShowWindow(Window_MissionGetRewardScript::Id, std::any(Window_MissionGetRewardScript::TourParam())); },
                   {}, 5});
    // The reward show as the step machine opens it, with no record.
    ViewTour::Add({Window_GuideReward::Id, "Window_GuideReward", [] { UITwoManager::ShowWindow(Window_GuideReward::Id); }, {}, 5});
    // The guide's overlays as a new player first meets them: the mask pointing at the HUD's
    // missions button with its text, then a story dialog.
    ViewTour::Add({0, "Window_GuideMask",
                   [] {
                       // The overlays belong to the GuideManager and are not opened through
                       // ShowWindow here, so this stop has the id 0 and brings its own function to
                       // close it.
                       Uncovered();
                       Window_GuideMask* mask = Guide().mask();
                       engine::SceneObject* target = Guide().TargetOf(kTourMaskStep);
                       // The target exists only while something is registered for the step.
                       // Without it, or without the mask, the stop leaves the cleared HUD as it
                       // is.
                       if (!mask || !target) return;
                       mask->SetMask(target, true, 1.0f, true, Window_GuideMask::HandNone);
                       mask->SetArrow(target, 0);
                       mask->SetText1("guide_msg_003", -160);
                   },
                   [] {
                       // The mask is looked up again at closing time instead of being kept from
                       // the opening, so a mask that has gone in between is simply skipped.
                       if (Window_GuideMask* mask = Guide().mask()) mask->Clear();
                   },
                   5});
    ViewTour::Add({0, "Window_GuideDialog",
                   [] {
                       Uncovered();
                       const auto& row = ConfGuideClient::Get(GuideManager::kFirstStep);
                       // Both the dialog and the configuration row of the guide's first step are
                       // needed, since the row is dereferenced to fill the dialog.
                       if (Window_GuideDialog* dialog = Guide().dialog(); dialog && row) dialog->SetDialog(*row);
                   },
                   [] {
                       // Closes the dialog directly, for it was filled directly and not shown as a
                       // window.
                       if (Window_GuideDialog* dialog = Guide().dialog()) dialog->Close();
                   },
                   // The speaker slides in before the bubble's words fade in, over half a second
                   // in all: the picture shows the words as the player reads them.
                   kDialogSettledFrames});
}
