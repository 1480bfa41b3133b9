#pragma once
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Hook.h"

namespace google::protobuf {
class Message;
}
namespace msg {
class SCInviteInfoMsg;
class SCKeyActivate;
}  // namespace msg

// What the player state asks of the layers above it (platform bridge, analytics, home base,
// alliance, guide, invite) and of the dialog services whose classes are not linked in yet. Each
// slot carries the name of the operation it stands for; the shell installs them at start-up and
// tests install recording ones.
struct StateHooks {
    // Platform bridge and analytics.
    inline static Hook<void(const std::string& eventName)> ZorvikAllEventSend{"SDKManager.ZorvikAllEventSend"};
    inline static Hook<void(const std::string& serverId, const std::string& serverName, const std::string& roleId,
                            const std::string& roleName, std::int32_t level)>
        SetRoleInfo{"SDKManager.SetRoleInfo"};
    inline static Hook<void(const std::string& languageId)> SetSDKLanguage{"SDKManager.SetSDKLanguage"};
    inline static Hook<void(std::int32_t eventCode)> SubmitData{"SDKManager.SubmitData"};
    inline static Hook<void(std::int32_t id, const std::string&, const std::string&, const std::string&)>
        LoadInviteCollection{"DataCollectionManager.LoadInviteCollection"};
    inline static Hook<void(bool mute)> SetMusicMute{"ClientData.SetMusicMute"};
    inline static Hook<void(bool mute)> SetSoundMute{"ClientData.SetSoundMute"};

    // Localisation: the current language (the texts come through NetServices::GetLanguageText).
    inline static Hook<void(const std::string& languageType)> SetLanguageType{"LanguageManager.SetLanguageType"};

    // Pop-up queue: is a kind queued; queue a kind with its data.
    inline static Hook<bool(std::int32_t type)> IsContainKey{"MessageQueueManager.IsContainKey"};
    inline static Hook<void(std::int32_t type, const std::vector<std::int64_t>& data, bool checkNow)> AddMessage{
        "MessageQueueManager.AddMessage"};

    // Red-dot badges: mode 0 sets, 1 adds, -1 subtracts with a floor of 0.
    inline static Hook<void(std::int32_t type, std::int32_t count, std::int32_t mode)> SetDianShu{
        "HongDianManager.SetDianShu"};

    // Home base: the summed storage (`maxStoredResource1`) of the buildings of one type; the
    // stronghold's level; the level of the first building of a type, nothing (0) without one.
    inline static Hook<std::int64_t(std::int32_t buildingType)> StorageOfBuildings{"HomeModel.GetBuildings"};
    inline static Hook<std::int32_t()> StrongholdLevel{"HomeModel.StrongholdLevel"};
    inline static Hook<std::int32_t(std::int32_t buildingType)> FirstBuildingLevel{"HomeModel.GetBuildings"};

    // Invitations: the inviter's id and the index of the inviter reward already taken.
    inline static Hook<std::int64_t()> InviteIntroducer{"InviteModel.introducer"};
    inline static Hook<std::int32_t()> InviteIntroducerRewardIndex{"InviteModel.introducerRewardIndex"};
    // The invitation state (175) and the gift code's answer (155), for their feature models.
    inline static Hook<void(const msg::SCInviteInfoMsg& msg)> InviteInfo{"InviteModel.SCInviteInfoMsg"};
    inline static Hook<void(const msg::SCKeyActivate& msg)> KeyActivate{"Window_GiftCodeScript.OnKeyActivate"};

    // Tutorial guide.
    inline static Hook<void(const std::string& clientSet)> HandleClientSet{"GuideManager.HandleClientSet"};
    inline static Hook<bool()> IsGuide{"GuideManager.IsGuide"};
    inline static Hook<bool(std::int32_t guideId)> SetDediva{"GuideManager.SetDediva"};

    // Alliance: the war stage of the player's alliance (0 without one); recompute the war badge.
    inline static Hook<std::int32_t()> AllianceWarStage{"AllianceModel.WarStage"};
    inline static Hook<void()> UpdateWarRedPoint{"AllianceModel.UpdateWarRedPoint"};

    // Windows by id, with the window's parameter record (a record type of WindowParams.h); the
    // state layer's start-up points these three at the UI layer's navigators.
    inline static Hook<void(std::int32_t windowId, std::any param)> ShowWindow{"UITwoManager.ShowWindow"};
    inline static Hook<void(std::int32_t windowId)> HideWindow{"UITwoManager.HideWindow"};
    inline static Hook<std::int32_t()> CurrentScreen{"UIOneManager.CurrentScreen"};
    // What a window keeps for the replies to its request (a material list, the record it showed),
    // by "<window>.<member>".
    inline static Hook<std::any(const std::string& member)> WindowShared{"Window shared members"};
    // Loads a window's view in the background; nothing waits for it.
    inline static Hook<void(const std::string& viewPath)> PrefetchView{"AssetResGuanli.YiBuJiazaiPfb"};

    // Tips and dialogs not offered by the connection layer.
    inline static Hook<void(const std::string& title, const std::string& text, const std::string& button)> SystemDialog{
        "TipManager.SystemDialog"};
    inline static Hook<void(const std::string& text, const std::string& number, float height)> ShowRevertEnergyTip{
        "TipManager.ShowRevertEnergyTip"};
    inline static Hook<void()> HideTalentInfoTip{"TipManager.HideTalentInfoTip"};
    inline static Hook<void(std::int32_t type)> RemoveMessage{"MessageQueueManager.RemoveMessage"};

    // Platform bridge calls of the handlers.
    inline static Hook<void(const std::string& eventName, const std::vector<std::string>& keyValues)>
        ZorvikVukoEventSend{"SDKManager.ZorvikVukoEventSend"};
    inline static Hook<void(const std::vector<std::string>& keyValues)> CurrencyChange{"SDKManager.CurrencyChange"};
    inline static Hook<void()> ShowConversation{"SDKManager.ShowConversation"};
    inline static Hook<void(const std::string& topic)> SubScriptToTopic{"SDKManager.SubScriptToTopic"};
    inline static Hook<void(const std::string& topic)> UnSubScriptToTopic{"SDKManager.UnSubScriptToTopic"};
    inline static Hook<void()> ShowRewaredAd{"SDKManager.ShowRewaredAd"};
    // The building whose timer was just finished with gems, -1 for none.
    inline static Hook<std::int32_t()> CdBuildingId{"SDKManager.CdBuildingId"};
    inline static Hook<void(std::int32_t id)> SetCdBuildingId{"SDKManager.CdBuildingId"};

    // Tutorial, battle, rankings and the feature models the handlers pass messages to.
    inline static Hook<void()> GuideNext{"GuideManager.Next"};
    inline static Hook<void()> CheckReleaseMsg{"GuideMsgIntercept.CheckReleaseMsg"};
    inline static Hook<void(const std::string& battleToken)> SendBattleDataLocal{"BattleServerModel.SendBattleDataLocal"};
    inline static Hook<void()> RequestAllRankData{"RankNetManager.RequestAllRankData"};
    inline static Hook<void(const google::protobuf::Message& message)> ForwardToFeature{"feature model of a message"};
};
