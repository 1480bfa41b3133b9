#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Hook.h"

namespace google::protobuf {
class Message;
}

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

    // Localisation: the key's text in the current language.
    inline static Hook<std::string(const std::string& key)> GetLanguageText{"LanguageManager.GetLanguageText"};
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

    // Tutorial guide.
    inline static Hook<void(const std::string& clientSet)> HandleClientSet{"GuideManager.HandleClientSet"};
    inline static Hook<bool()> IsGuide{"GuideManager.IsGuide"};
    inline static Hook<bool(std::int32_t guideId)> SetDediva{"GuideManager.SetDediva"};

    // Alliance: the war stage of the player's alliance (0 without one); recompute the war badge.
    inline static Hook<std::int32_t()> AllianceWarStage{"AllianceModel.WarStage"};
    inline static Hook<void()> UpdateWarRedPoint{"AllianceModel.UpdateWarRedPoint"};

    // Windows and dialogs by id.
    inline static Hook<void(std::int32_t windowId, const std::vector<std::string>& param)> ShowWindow{
        "UITwoManager.ShowWindow"};
    inline static Hook<void(const std::string& title, const std::string& text, const std::string& button)> Dialog{
        "TipManager.Dialog"};

    // The game connection's send (message, show the waiting indicator).
    inline static Hook<void(google::protobuf::Message& message, bool wait)> Send{"Net.Send"};

    // The localised text, or the key itself while no localisation is installed.
    static std::string Text(const std::string& key) {
        return GetLanguageText.IsInstalled() ? GetLanguageText(key) : key;
    }
};
