/*
 * Connects the layers below the shell to the shell's own services by filling the hook slots those
 * layers expose, so a call made down there ends in the analytics collector, the platform bridge or
 * an asset manager. ShellLayer::Start runs the install steps one after another, registers the
 * window classes and then creates the bridge object. The functions handed to the hooks capture
 * nothing: they look up the singleton they need at each call, so they report the values of that
 * moment and not those of start-up. Where a slot's signature differs from its target, a small
 * lambda reorders, drops or adds arguments.
 */
#include "shell/ShellLayer.h"

#include "assets/remote/RemoteResourcesManager.h"
#include "assets/update/ExcelDataUpdateManager.h"
#include "assets/update/ResourcesUpdateManager.h"
#include "assets/update/UpdateServices.h"
#include "battle/presentation/BattlePreLoadRes.h"
#include "battle/presentation/ScreenBattle.h"
#include "battle/presentation/Window_BattleResultScript.h"
#include "battle/simulator/Window_PveTestScript.h"
#include "net/NetServices.h"
#include "shell/DataCollectionManager.h"
#include "shell/LocalNotifactionManager.h"
#include "shell/LoginWindow.h"
#include "shell/Main.h"
#include "shell/RewardVideoWindows.h"
#include "shell/SDKManager.h"
#include "shell/StartWindow.h"
#include "shell/ViewClasses.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "state/StateHooks.h"
#include "ui/AppEngine.h"
#include "ui/CommonUtil.h"
#include "ui/DialogServices.h"
#include "ui/LanguageManager.h"
#include "ui/MessageQueueManager.h"
#include "ui/Window_FunctionOpenTip.h"
#include "ui/Window_TokTwiceNotarizeScript.h"
#include "ui/Window_TwiceNotarize2Script.h"
#include "ui/Window_TwiceNotarizeScript.h"
#include "ui/Window_TwiceTokenConfirmForConstrustScript.h"

namespace {

// The collector pulls what it reports about the player through hooks, while other layers push
// their events into it. Both directions are joined here, so the collector gets its player facts,
// online time and texts from the functions below.
void installAnalytics() {
    DataCollectionManager::InstallLevelAnalytics();
    DataCollectionManager::InstallBattleAnalytics();
    auto& hooks = DataCollectionManager::Instance().hooks;
    hooks.PlayerModel.Install([] {
        const PlayerModel& pd = PlayerModel::Instance();
        // The braces fill PlayerFacts by position: level, PvE energy, raid energy, gems.
        // Reordering the struct's fields without this line would mix up the reported numbers,
        // possibly without a compile error.
        return DataCollectionManager::PlayerFacts{pd.Level, pd.PveEnergy, pd.RaidEnergy, pd.Gem};
    });
    // The cast fixes the lambda's return type at 64 bits, whatever integer width the model's
    // method has.
    hooks.GetOnLineTime.Install([] { return static_cast<std::int64_t>(PlayerInfoModel::Instance().GetOnLineTime()); });
    hooks.GetLanguageText.Install([](std::string_view key) { return LanguageManager::Instance().GetLanguageText(key); });

    // The network layer's steps and the update layer's steps below go to the same collector
    // method, so their step numbers share one sequence of values and must not be reused for
    // different meanings.
    NetServices::DataCollectionManagerLoadDataCollection.Install(
        [](int step, const std::string& text) { DataCollectionManager::Instance().LoadDataCollection(step, text); });
    UpdateServices::LoadDataCollection.Install(
        [](int step, const std::string& text) { DataCollectionManager::Instance().LoadDataCollection(step, text); });
    StateHooks::LoadInviteCollection.Install(
        [](std::int32_t sn, const std::string& code, const std::string& level, const std::string& error) {
            DataCollectionManager::Instance().LoadInviteCollection(sn, code, level, error);
        });
    auto& queue = MessageQueueManager::Models();
    queue.SpecialSellShowCollection.Install(
        [](int sn, bool push, bool clickIcon, bool clickClose, bool clickBuy, bool sellComplete) {
            // Five flags of the same type are passed on by position. Swapping two of them still
            // compiles and would report the wrong action, so keep this order equal to the hook's.
            DataCollectionManager::Instance().SpecialSellShowCollection(sn, push, clickIcon, clickClose, clickBuy,
                                                                        sellComplete);
        });
    // The message queue knows just the event number. Code and level are read from the player when
    // the event fires, and the error stays empty; level 12 is sent as the text "12" because the
    // collector takes strings.
    queue.LoadInviteCollection.Install([](int sn) {
        const PlayerModel& pd = PlayerModel::Instance();
        DataCollectionManager::Instance().LoadInviteCollection(sn, pd.inviteCode, std::to_string(pd.Level), "");
    });
}

// The layers below pass plain lists of strings, while the bridge takes an optional list. A list
// given here becomes a present value even when it is empty, which differs from the std::nullopt
// that ZorvikAllEventSend receives in installPlatformCalls.
void installBridgeEvents() {
    StateHooks::ZorvikVukoEventSend.Install([](const std::string& name, const std::vector<std::string>& keyValues) {
        SDKManager::ZorvikVukoEventSend(name, keyValues);
    });
    StateHooks::CurrencyChange.Install(
        [](const std::vector<std::string>& keyValues) { SDKManager::CurrencyChange(keyValues); });
    DialogServices::SDKManagerCurrencyChange.Install(
        [](const std::string& k1, const std::string& v1, const std::string& k2, const std::string& v2) {
            // Two pairs are flattened into the alternating form EventParams asks for: ("a", "1",
            // "b", "2") becomes the list a, 1, b, 2. Grouping keys before values would pair them
            // wrongly.
            SDKManager::CurrencyChange(std::vector<std::string>{k1, v1, k2, v2});
        });
}

// What the layers below ask of the platform bridge.
void installPlatformCalls() {
    UpdateServices::StartGetClientSetting.Install(&SDKManager::StartGetClientSetting);
    UpdateServices::StartShowGameNotice.Install(&SDKManager::StartShowGameNotice);
    // The start window polls this while archives are loading, so each call takes a fresh snapshot:
    // files done, files in total, progress. The window tests the slot before use and skips the
    // archive display when it is unset.
    StartWindow::ArchiveUpdate = [] {
        const auto& archives = ResourcesUpdateManager::Instance();
        return StartWindow::UpdateCount{archives.DownloadedCount(), archives.DownloadSumCount(),
                                        archives.DownloadProgress()};
    };
    // The same snapshot for the data tables. Here the window also uses the progress value, to move
    // the bar within the table update step.
    StartWindow::TableUpdate = [] {
        const auto& tables = ExcelDataUpdateManager::Instance();
        return StartWindow::UpdateCount{tables.DownloadedCount(), tables.DownloadSumCount(), tables.DownloadProgress()};
    };
    NetServices::SDKManagerGetLanguage.Install(&SDKManager::GetLanguage);
    // From here to GetModel the bridge answers with an empty string on this host, so the network
    // layer must cope with empty device facts.
    NetServices::SDKManagerGetCountry.Install(&SDKManager::GetCountry);
    NetServices::SDKManagerGetIdfa.Install(&SDKManager::GetIdfa);
    NetServices::SDKManagerGetIdfv.Install(&SDKManager::GetIdfv);
    NetServices::SDKManagerGetGpsAdid.Install(&SDKManager::GetGpsAdid);
    NetServices::SDKManagerGetAndroidId.Install(&SDKManager::GetAndroidId);
    NetServices::SDKManagerGetAdjustAdid.Install(&SDKManager::GetAdjustAdid);
    NetServices::SDKManagerGetModel.Install(&SDKManager::GetModel);
    CommonUtil::SDKManagerLogin.Install(&SDKManager::Login);
    CommonUtil::SDKManagerGetLanguage.Install(&SDKManager::GetLanguage);
    AppEngine::SDKManagerExitGame.Install(&SDKManager::ExitGame);
    AppEngine::SDKManagerShowToast.Install([](const std::string& text) { SDKManager::ShowToast(text); });
    DialogServices::SDKManagerSafeArea.Install(&SDKManager::SafeArea);
    StateHooks::ZorvikAllEventSend.Install(
        [](const std::string& name) { SDKManager::ZorvikAllEventSend(name, std::nullopt); });
    StateHooks::SetRoleInfo.Install(&SDKManager::SetRoleInfo);
    StateHooks::SetSDKLanguage.Install(&SDKManager::SetSDKLanguage);
    // Default arguments are not part of a function pointer's type, so the lambda is what supplies
    // the remaining empty texts.
    StateHooks::SubmitData.Install([](std::int32_t code) { SDKManager::SubmitData(code); });
    StateHooks::ShowConversation.Install(&SDKManager::ShowConversation);
    StateHooks::SubScriptToTopic.Install(&SDKManager::SubScriptToTopic);
    StateHooks::UnSubScriptToTopic.Install(&SDKManager::UnSubScriptToTopic);
    StateHooks::ShowRewaredAd.Install(&SDKManager::ShowRewaredAd);
    // CdBuildingId is a variable and not a function, hence a getter and a setter around it. Both
    // work on the one static value, which is -1 until something sets it.
    StateHooks::CdBuildingId.Install([] { return SDKManager::CdBuildingId; });
    StateHooks::SetCdBuildingId.Install([](std::int32_t id) { SDKManager::CdBuildingId = id; });
    Window_BattleResultScript::Models().AdModelUseCount.Install(
        [](std::int32_t type) { return AdModel::Instance().UseCount(type); });
    AppEngine::LocalNotifactionManagerClear.Install([] { LocalNotifactionManager::Instance().Clear(); });
    AppEngine::LocalNotifactionManagerSetLocalNotifation.Install(
        [] { LocalNotifactionManager::Instance().SetLocalNotifation(); });
}

// The window classes of this layer and of the ones below, by the names the registry gives them.
void addViewClasses() {
    // The compiler checks the class but not the string beside it. A misspelt name still builds and
    // shows up only when the window is looked up, so keep each string equal to the name the
    // registry uses.
    ViewClasses::Add<StartWindow>("StartWindow");
    ViewClasses::Add<Window_BattleResultScript>("Window_BattleResultScript");
    ViewClasses::Add<LoginWindow>("LoginWindow");
    ViewClasses::Add<ScreenBattle>("ScreenBattle");
    ViewClasses::Add<Window_PveTestScript>("Window_PveTestScript");
    ViewClasses::Add<Window_SwitchAccountScript>("Window_SwitchAccountScript");
    ViewClasses::Add<Window_SwitchAccount1Script>("Window_SwitchAccount1Script");
    ViewClasses::Add<Window_PveGiveUpAd>("Window_PveGiveUpAd");
    ViewClasses::Add<Window_WatchTowerAd>("Window_WatchTowerAd");
    ViewClasses::Add<Window_TwiceNotarizeScript>("Window_TwiceNotarizeScript");
    ViewClasses::Add<Window_TwiceNotarize2Script>("Window_TwiceNotarize2Script");
    ViewClasses::Add<Window_RedTwiceNotarizeScript>("Window_RedTwiceNotarizeScript");
    ViewClasses::Add<Window_TokTwiceNotarizeScript>("Window_TokTwiceNotarizeScript");
    ViewClasses::Add<Window_TwiceTokenConfirmScript>("Window_TwiceTokenConfirmScript");
    ViewClasses::Add<Window_TwiceTokenConfirmForConstrustScript>("Window_TwiceTokenConfirmForConstrustScript");
    ViewClasses::Add<Window_TwiceResourceLimitEnoughScript>("Window_TwiceResourceLimitEnoughScript");
    ViewClasses::Add<Window_FunctionOpenTip>("Window_FunctionOpenTip");
    ViewClasses::Add<Window_AddVitScript>("Window_AddVitScript");
}

// The login window preloads the first tutorial battle while the player still has it ahead.
void installBattlePreload() {
    LoginWindow::Hooks().BattlePreLoadResPreLoadRes.Install(
        [](int teamId, int levelId, std::function<void(float)> progress, std::function<void(bool)> finished) {
            // The preloader reports progress with an extra integer that the login window has no
            // use for, so a wrapper drops it. The wrapper holds its own copy of the callback,
            // because it may be called after this function has returned.
            BattlePreLoadRes::preLoadRes(
                teamId, levelId,
                [progress](float value, int) {
                    // Calling an empty std::function throws, so a caller that passes no progress
                    // callback is served by this test.
                    if (progress) progress(value);
                },
                nullptr, std::move(finished));
        });
}

// The start-up's on-demand archives live in the asset layer.
void installAssetLoads() {
    // Main reaches the remote archives through these hooks; each one forwards to the same
    // RemoteResourcesManager instance, so the list, the switch and the download loop act on shared
    // state.
    auto& start = Main::Hooks();
    start.InitFileList.Install([](const std::string& url, const std::string& fileListVersion) {
        RemoteResourcesManager::Instance().InitFileList(url, fileListVersion);
    });
    start.ReadLocalFileList.Install([](const std::string& url) { RemoteResourcesManager::Instance().ReadLocalFileList(url); });
    start.SetEnableAutoDownLoad.Install([](bool on) { RemoteResourcesManager::Instance().set_enableAutoDownLoad(on); });
    // The loop ends at once when one already runs, so a list read again after a reconnect joins it.
    start.DownLoadWork.Install(
        [](engine::Component& host) { host.StartCoroutine(RemoteResourcesManager::Instance().DownLoadWork()); });
}

}  // namespace

void ShellLayer::Start() {
    installAnalytics();
    installAssetLoads();
    installBattlePreload();
    installBridgeEvents();
    installPlatformCalls();
    addViewClasses();
    // Created after the hooks and window classes are in place, so whatever the new component sets
    // off finds them filled.
    SDKManager::Create();
}
