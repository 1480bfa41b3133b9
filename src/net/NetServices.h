// The calls the connection code makes into the layers above it (the player state, the battle,
// the tutorial, the feature models, the app shell), and the seam of its tips and dialogs. Each upper layer installs its hooks when it starts; a hook never installed writes its name
// to the log the first time it is called and answers the default.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/Hook.h"

class NetServices {
public:
    static constexpr int WINDOW_LOGIN = 1101;
    static constexpr int WINDOW_START = 1102;
    static constexpr int Window_Chat = 2001;
    static constexpr int Window_Notice = 2401;

    // Whether a window is registered and open; false while the window navigator does not exist.
    static bool IsWindowOpen(int windowId);

    // Battle and tutorial.
    inline static Hook<bool()> BattleManagerIsInBattle{"BattleManager.IsInBattle"};
    inline static Hook<void()> GuideMsgInterceptClear{"GuideMsgIntercept.Clear"};
    inline static Hook<void()> GuideManagerClear{"GuideManager.Clear"};

    // Session data that giving up clears.
    inline static Hook<void()> HomeModelClear{"HomeModel.Clear"};
    inline static Hook<void()> BattleLogModelClear{"BattleLogModel.Clear"};
    inline static Hook<void()> NewChatModelClearAllData{"NewChatModel.ClearAllData"};
    inline static Hook<void()> EmailModelClearData{"EmailModel.ClearData"};
    inline static Hook<void()> EditTeamNewModelDeleteEditTeamData{"EditTeamNewModel.DeleteEditTeamData"};
    inline static Hook<void()> RemoteResourcesManagerClearData{"RemoteResourcesManager.ClearData"};
    inline static Hook<void(int type)> GameUpdateManagerStartCheckForceUpdate{"GameUpdateManager.StartCheckForceUpdate"};
    // What belongs to the account the player leaves: run only when another account takes over.
    inline static Hook<void()> AccountSwitchReset{"AccountSwitch.Reset"};

    // The player.
    inline static Hook<void(const std::string& uid)> PlayerModelSetUid{"PlayerModel.SetUid"};
    inline static Hook<std::string()> PlayerModelSdkId{"PlayerModel.SdkId"};
    inline static Hook<std::string()> PlayerModelLobbyToken{"PlayerModel.lobbyToken"};
    inline static Hook<std::string()> PlayerModelLoginToken{"PlayerModel.loginToken"};
    inline static Hook<std::string()> PlayerModelDeviceId{"PlayerModel.deviceId"};
    inline static Hook<std::string()> PlayerModelChannelId{"PlayerModel.channelId"};
    inline static Hook<std::int64_t()> PlayerModelID{"PlayerModel.ID"};
    inline static Hook<std::string()> PlayerModelName{"PlayerModel.Name"};
    inline static Hook<int()> PlayerModelImageId{"PlayerModel.ImageId"};
    inline static Hook<int()> PlayerModelLevel{"PlayerModel.Level"};
    inline static Hook<int()> PlayerModelMedalNum{"PlayerModel.MedalNum"};
    inline static Hook<void(int count)> PlayerModelSetServiceUnReadMsgCount{"PlayerModel.serviceUnReadMsgCount"};
    inline static Hook<void(const std::string& code)> PlayerModelSetInviteCode{"PlayerModel.SetInviteCode"};
    inline static Hook<std::int64_t()> PlayerAvatarModelAvatarInfo{"PlayerAvatarModel.AvatarInfo"};
    inline static Hook<bool()> AllianceModelHasLeague{"AllianceModel.HasLeague"};

    // The platform bridge and analytics.
    inline static Hook<void(int step, const std::string& text)> DataCollectionManagerLoadDataCollection{
        "DataCollectionManager.LoadDataCollection"};
    inline static Hook<std::string()> SDKManagerGetLanguage{"SDKManager.GetLanguage"};
    inline static Hook<std::string()> SDKManagerGetCountry{"SDKManager.GetCountry"};
    inline static Hook<std::string()> SDKManagerGetIdfa{"SDKManager.GetIdfa"};
    inline static Hook<std::string()> SDKManagerGetIdfv{"SDKManager.GetIdfv"};
    inline static Hook<std::string()> SDKManagerGetGpsAdid{"SDKManager.GetGpsAdid"};
    inline static Hook<std::string()> SDKManagerGetAndroidId{"SDKManager.GetAndroidId"};
    inline static Hook<std::string()> SDKManagerGetAdjustAdid{"SDKManager.GetAdjustAdid"};
    inline static Hook<std::string()> SDKManagerGetModel{"SDKManager.GetModel"};

    // The tips and dialogs the connection code shows: the tip manager's by default; tests put
    // recorders in their place.
    struct TipCalls {
        std::function<void()> WaitTips, HideWaitTips, WifiTips, HideWifiTips, HideAllTips, HideDialog;
        std::function<void(const std::string& text, float height, bool isKey, float interval)> ShowErrorTip;
        std::function<void(const std::string& title, const std::string& message, const std::string& button,
                           std::function<void()> callback, bool closable)>
            Dialog;
    };
    static TipCalls& Tips();
    // The tip manager's calls again.
    static void ResetTips();

private:
    static void ResetTips(TipCalls& calls);

public:
    // CommonUtil.GetLanguageFromSDK: the platform's language, "en" when it reports none.
    static std::string GetLanguageFromSDK();
    // LanguageManager.GetLanguageText of a key without arguments.
    static std::string GetLanguageText(const std::string& key);
    // The error tip of a language key at `height`, with the interval the handlers' tips use.
    static void ShowKeyTip(const std::string& key, float height = 0.0f);
};
