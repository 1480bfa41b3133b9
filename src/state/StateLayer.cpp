/*
 * Connects the player models with the layers around them at start-up. Lower layers ask about the
 * player through installable slots, and the functions here fill those slots with lambdas that read
 * PlayerModel, PlayerAvatarModel, ItemModel and others when called. In the other direction, the
 * StateHooks used by the models are pointed at the badge, queue, tip, language and window managers
 * of the UI layer. Start runs the four install functions first and then adds the message handlers
 * to the registry.
 */
#include "state/StateLayer.h"

#include <memory>

#include "assets/managers/AssetResGuanli.h"
#include "assets/media/SoundManager.h"
#include "config/rules/DiaoLuoZhushou.h"
#include "config/rules/RuleMath.h"
#include "engine/EngineLog.h"
#include "foundation/Log.h"
#include "net/NetServices.h"
#include "state/AccountSwitch.h"
#include "state/EditTeamNewModel.h"
#include "state/PlayerAvatarModel.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "state/SCAccountHandler.h"
#include "state/SCCommonHandler.h"
#include "state/SCEquipHandler.h"
#include "state/SCHeroHandler.h"
#include "state/SCItemHandler.h"
#include "state/SCTroopHandler.h"
#include "state/StateHooks.h"
#include "state/ItemData.h"
#include "ui/AppEngine.h"
#include "ui/ClientData.h"
#include "ui/CommonUtil.h"
#include "ui/DialogServices.h"
#include "ui/HongDianManager.h"
#include "ui/JumpManager.h"
#include "ui/LanguageManager.h"
#include "ui/MessageQueueManager.h"
#include "ui/TipManager.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"

namespace {

// Answers the connection layer's questions from PlayerModel. Capturing the local reference pd by
// reference is sound here: the lambdas refer to the singleton itself, not to a variable that ends
// with this function. Each one reads its field when called, so a value that changes after start-up
// is seen without installing anything again.
void installPlayerAnswers() {
    PlayerModel& pd = PlayerModel::Instance();
    NetServices::PlayerModelSetUid.Install([&pd](const std::string& uid) { pd.Uid = uid; });
    NetServices::PlayerModelSdkId.Install([&pd] { return pd.SdkId; });
    NetServices::PlayerModelLobbyToken.Install([&pd] { return pd.lobbyToken; });
    NetServices::PlayerModelLoginToken.Install([&pd] { return pd.loginToken; });
    NetServices::PlayerModelDeviceId.Install([&pd] { return pd.deviceId; });
    NetServices::PlayerModelChannelId.Install([&pd] { return pd.channelId; });
    NetServices::PlayerModelID.Install([&pd] { return pd.ID; });
    NetServices::PlayerModelName.Install([&pd] { return pd.Name; });
    NetServices::PlayerModelImageId.Install([&pd] { return pd.ImageId; });
    NetServices::PlayerModelLevel.Install([&pd] { return pd.Level; });
    NetServices::PlayerModelMedalNum.Install([&pd] { return pd.MedalNum; });
    NetServices::PlayerModelSetServiceUnReadMsgCount.Install([&pd](int count) { pd.serviceUnReadMsgCount = count; });
    NetServices::PlayerModelSetInviteCode.Install([&pd](const std::string& code) { pd.inviteCode = code; });
    NetServices::PlayerAvatarModelAvatarInfo.Install([] { return PlayerAvatarModel::Instance().AvatarInfo(); });
    NetServices::EditTeamNewModelDeleteEditTeamData.Install([] { EditTeamNewModel::Instance().DeleteEditTeamData(); });
    // The connection layer can start an account reset through this slot without including the
    // state layer's headers.
    NetServices::AccountSwitchReset.Install([] { AccountSwitch::Reset(); });
}

// What the layers below read of the player: the error reports' account lines, the language the
// texts are looked up in, the sound switches, the level the jumps check, the pop-up queue's
// account and clock, the holdings the drop entries show.
void installPlayerReads() {
    PlayerModel& pd = PlayerModel::Instance();
    Framework::Util::Log::PlayerSdkId.Install([&pd] { return pd.SdkId; });
    Framework::Util::Log::PlayerId.Install([&pd] { return pd.ID; });
    LanguageManager::PlayerModelLanguageSetting.Install([&pd] { return pd.LanguageSetting; });
    // A language change goes through the model's SetLanguageSetting, not a plain assignment to the
    // field, so keep any further work on a change in that method.
    LanguageManager::PlayerModelSetLanguageSetting.Install(
        [&pd](const std::string& languageCode) { pd.SetLanguageSetting(languageCode); });
    // The sound setting is given to ClientData and SoundManager, the music setting to AppEngine
    // and SoundManager. All of them read the same two PlayerModel fields, so there is no second
    // copy to keep in step.
    ClientData::PlayerModelSoundSetting.Install([&pd] { return pd.SoundSetting; });
    AppEngine::PlayerModelMusicSetting.Install([&pd] { return pd.MusicSetting; });
    StateHooks::PrefetchView.Install(
        [](const std::string& viewPath) { Framework::Asset::AssetResGuanli::YiBuJiazaiPfb(viewPath, {}); });
    SoundManager::settings.MusicSetting.Install([&pd] { return pd.MusicSetting; });
    SoundManager::settings.SoundSetting.Install([&pd] { return pd.SoundSetting; });
    JumpManager::Models().PlayerModelLevel.Install([&pd] { return pd.Level; });
    MessageQueueManager::Models().PlayerModelID.Install([&pd] { return pd.ID; });
    MessageQueueManager::Models().CurrentTimestamp.Install(
        [] { return PlayerInfoModel::Instance().CurrentTimestamp64(); });
    // Gives the amount held for a drop entry, by icon type and id. Tokens are clamped because they
    // can outgrow the return type: 3,000,000,000 cut to its low 32 bits would show as
    // -1,294,967,296.
    DiaoLuoZhushou::HaveNum().Install([&pd](std::int32_t iconType, std::int32_t id) -> std::int32_t {
        // The entry holds 32 bits: a store past them reads as full, never as its low bits.
        if (iconType == QingQiuJiChuShuJu::Token) return Clamp32(pd.GetTokOfResource(id));
        // Icon types other than Token and Item read as 0, and so does every item until the bag has
        // been loaded. The IsInit test comes before the lookup below, which is reached only with a
        // loaded store.
        if (iconType != QingQiuJiChuShuJu::Item || !ItemModel::Instance().IsInit()) return 0;
        auto item = ItemModel::Instance().KeyChaData(id);
        return item ? item->Num : 0;
    });
    DialogServices::CommonUtilSetPlayerPin.Install(
        [](engine::Image* image) { CommonUtil::SetPlayerPin(image, PlayerAvatarModel::Instance().AvatarInfo()); });
}

// Windows and screens by id go to the navigators of the UI layer; without one (a headless run
// before the windows are registered) nothing opens.
// The dialog services of the UI layer behind the hooks the models call, and the dialog layer's
// questions about the player answered from the models.
void installDialogs() {
    // The hooks carry plain integers, so the models need no UI headers. The conversion to UI enums
    // such as MessageQueueType happens in these lambdas, and a number is cast without a range
    // check.
    StateHooks::SetDianShu.Install([](std::int32_t type, std::int32_t count, std::int32_t mode) {
        HongDianManager::Instance().SetDianShu(type, count, mode);
    });
    StateHooks::IsContainKey.Install(
        [](std::int32_t type) { return MessageQueueManager::Instance().IsContainKey(static_cast<MessageQueueType>(type)); });
    StateHooks::AddMessage.Install([](std::int32_t type, const std::vector<std::int64_t>& data, bool checkNow) {
        // An empty list is passed on as no data at all, not as an empty Data. A filled one is
        // copied element by element, so the queue does not depend on the caller's vector. Note the
        // argument order: checkNow is last in the hook but second in the manager's call.
        std::optional<MessageQueueManager::Data> values;
        if (!data.empty()) values.emplace(data.begin(), data.end());
        MessageQueueManager::Instance().AddMessage(static_cast<MessageQueueType>(type), checkNow, std::move(values));
    });
    StateHooks::RemoveMessage.Install(
        [](std::int32_t type) { MessageQueueManager::Instance().RemoveMessage(static_cast<MessageQueueType>(type)); });
    StateHooks::SetLanguageType.Install([](const std::string& id) { LanguageManager::Instance().SetLanguageType(id); });
    StateHooks::SetMusicMute.Install([](bool mute) { ClientData::Instance().SetMusicMute(mute); });
    StateHooks::SetSoundMute.Install([](bool mute) { ClientData::Instance().SetSoundMute(mute); });
    StateHooks::SystemDialog.Install([](const std::string& title, const std::string& text, const std::string& button) {
        // The hook has no parameter for a button action, so the callback supplied here just hides
        // the dialog again.
        TipManager::Instance().SystemDialog(title, text, button, [] { TipManager::Instance().HideSystemDialog(); }, false);
    });
    StateHooks::ShowRevertEnergyTip.Install([](const std::string& text, const std::string& number, float height) {
        TipManager::Instance().ShowRevertEnergyTip(text, number, height, false);
    });
    StateHooks::HideTalentInfoTip.Install([] { TipManager::Instance().HideTalentInfoTip(); });

    PlayerModel& pd = PlayerModel::Instance();
    DialogServices::PlayerModelGem.Install([&pd] { return pd.Gem; });
    DialogServices::PlayerModelGetTokForString.Install([&pd](const std::string& name) { return pd.GetTok(name); });
    // Food and Mineral have their own limit functions; other names go to GetTokMax. The cast is
    // needed because a lambda without a declared return type must return the same type from each
    // return statement.
    DialogServices::PlayerModelGetTokMax.Install([&pd](const std::string& name) {
        if (name == "Food") return pd.Max_Food();
        if (name == "Mineral") return pd.Max_Mineral();
        return static_cast<std::int64_t>(pd.GetTokMax(name));
    });
    DialogServices::PlayerAvatarModelHeadSprite.Install([] { return PlayerAvatarModel::Instance().HeadSprite(); });
    DialogServices::ItemModelNum.Install([](std::int32_t itemId) {
        // An unloaded bag and an item the player does not hold both give a null pointer, which the
        // next line turns into 0.
        auto item = ItemModel::Instance().IsInit() ? ItemModel::Instance().KeyChaData(itemId) : nullptr;
        return item ? item->Num : 0;
    });
}

// Points the window hooks at the navigators. The navigator is tested on each call, not once here,
// so one that is set after Start is still picked up. Without one, opening a window logs its id,
// hiding does nothing, and the current screen reads as 0.
void installWindows() {
    StateHooks::ShowWindow.Install([](std::int32_t id, std::any param) {
        if (UITwoManager::Navigator) UITwoManager::ShowWindow(id, std::move(param), nullptr, -1, AlignType::None);
        else engine::EngineLog::Log("window " + std::to_string(id) + " not opened: no window navigator");
    });
    StateHooks::HideWindow.Install([](std::int32_t id) {
        if (UITwoManager::Navigator) UITwoManager::HideWindow(id);
    });
    StateHooks::CurrentScreen.Install([] { return UIOneManager::Navigator ? UIOneManager::CurrentScreen() : 0; });
}
}  // namespace

// Installs the answers and hooks before adding the handlers, so whatever a handler reaches through
// them is already in place. Each handler is handed over as a unique_ptr, which makes the registry
// its owner.
void StateLayer::Start() {
    installPlayerAnswers();
    installPlayerReads();
    installWindows();
    installDialogs();
    MessageManger::Add(std::make_unique<SCAccountHandler>());
    MessageManger::Add(std::make_unique<SCCommonHandler>());
    MessageManger::Add(std::make_unique<SCHeroHandler>());
    MessageManger::Add(std::make_unique<SCItemHandler>());
    MessageManger::Add(std::make_unique<SCTroopHandler>());
    MessageManger::Add(std::make_unique<SCEquipHandler>());
}
