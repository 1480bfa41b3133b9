#include "shell/ShellLayer.h"

#include "assets/update/UpdateServices.h"
#include "net/NetServices.h"
#include "shell/DataCollectionManager.h"
#include "shell/SDKManager.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "state/StateHooks.h"
#include "ui/DialogServices.h"
#include "ui/LanguageManager.h"
#include "ui/MessageQueueManager.h"

namespace {

void installAnalytics() {
    DataCollectionManager::InstallLevelAnalytics();
    DataCollectionManager::InstallBattleAnalytics();
    auto& hooks = DataCollectionManager::Instance().hooks;
    hooks.PlayerModel.Install([] {
        const PlayerModel& pd = PlayerModel::Instance();
        return DataCollectionManager::PlayerFacts{pd.Level, pd.PveEnergy, pd.RaidEnergy, pd.Gem};
    });
    hooks.GetOnLineTime.Install([] { return static_cast<std::int64_t>(PlayerInfoModel::Instance().GetOnLineTime()); });
    hooks.GetLanguageText.Install([](std::string_view key) { return LanguageManager::Instance().GetLanguageText(key); });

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
            DataCollectionManager::Instance().SpecialSellShowCollection(sn, push, clickIcon, clickClose, clickBuy,
                                                                        sellComplete);
        });
    queue.LoadInviteCollection.Install([](int sn) {
        const PlayerModel& pd = PlayerModel::Instance();
        DataCollectionManager::Instance().LoadInviteCollection(sn, pd.inviteCode, std::to_string(pd.Level), "");
    });
}

void installBridgeEvents() {
    StateHooks::ZorvikVukoEventSend.Install([](const std::string& name, const std::vector<std::string>& keyValues) {
        SDKManager::ZorvikVukoEventSend(name, keyValues);
    });
    StateHooks::CurrencyChange.Install(
        [](const std::vector<std::string>& keyValues) { SDKManager::CurrencyChange(keyValues); });
    DialogServices::SDKManagerCurrencyChange.Install(
        [](const std::string& k1, const std::string& v1, const std::string& k2, const std::string& v2) {
            SDKManager::CurrencyChange(std::vector<std::string>{k1, v1, k2, v2});
        });
}

}  // namespace

void ShellLayer::Start() {
    installAnalytics();
    installBridgeEvents();
}
