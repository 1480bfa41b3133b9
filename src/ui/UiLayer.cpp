#include "ui/UiLayer.h"

#include "assets/managers/AssetItemManager.h"
#include "assets/media/SoundManager.h"
#include "assets/remote/RemoteResourcesManager.h"
#include "assets/update/DownloadManager.h"
#include "assets/update/UpdateServices.h"
#include "config/tables/ConfEmoji.h"
#include "engine/TextLayout.h"
#include "foundation/GameLoop.h"
#include "foundation/GameObjectUtil.h"
#include "foundation/OrbexUtil.h"
#include "ui/AppEngine.h"
#include "ui/ClientData.h"
#include "ui/DialogServices.h"
#include "ui/GameButton.h"
#include "ui/JumpManager.h"
#include "ui/LanguageManager.h"
#include "ui/ShaderManager.h"
#include "ui/TipManager.h"
#include "ui/UIEventListener.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"

void UiLayer::Start() {
    Framework::Manager::ShaderManager::InstallHook();
    // The language manager's own start wires the text look-ups of the layers below to it.
    GameLoop::InitLanguageManager.Install([] { LanguageManager::Instance().Init(); });
    OrbexUtil::AppEngineInstance.Install([]() -> engine::Component* { return AppEngine::Instance(); });
    Framework::Util::GameObjectUtil::SetClickListener.Install(
        [](engine::SceneObject& go, std::function<void(engine::SceneObject*)> callback) {
            UIEventListener::Get(go)->onClick = std::move(callback);
        });
    TipManager::InstallServices();
    AppEngine::ClientDataNewSetMusicMute.Install([](bool mute) { ClientData::Instance().NewSetMusicMute(mute); });
    // The asset services the widgets and dialogs use.
    DialogServices::GetIconSprite.Install([](IconType type, const std::string& name) {
        return AssetItemManager_IconObjectDictionary::Instance().GetIconSprite(type, name);
    });
    // A chat text carries its emoji as sprite codes; each is drawn as the emoji's picture.
    engine::TextSprites::Set([](int index) -> engine::SpritePtr {
        const auto row = ConfEmoji::OfSpriteCode("<sprite=" + std::to_string(index) + ">");
        return row ? DialogServices::GetIconSprite(IconType::Chat, std::string(row->imageName)) : nullptr;
    });
    GameButton::SoundManagerPlaySound.Install([](int soundId) {
        if (auto* sound = SoundManager::Instance()) sound->PlaySound(soundId);
    });
    AssetItemManager_YouXianJiaZai::ShaderManagerFindShader.Install(
        [](const std::string& name) { return Framework::Manager::ShaderManager::FindShader(name); });
    GameButton::GrayMaterial.Install([] { return AssetItemManager_YouXianJiaZai::Instance().GrayMaterial(); });
    SoundManager::settings.MusicVolume.Install([] { return ClientData::Instance().MusicVolume(); });
    SoundManager::settings.SoundVolume.Install([] { return ClientData::Instance().SoundVolume(); });
    // The sound manager follows the player's switches and volumes as they change, and the pause's
    // music mute; each channel's change leaves the other channel's sources as they are. Before the
    // manager exists there is nothing to follow: it takes the settings as it is made.
    ClientData& data = ClientData::Instance();
    const auto music = [] {
        if (auto* sound = SoundManager::Existing()) sound->UpdateMusicVolume();
    };
    const auto effects = [] {
        if (auto* sound = SoundManager::Existing()) sound->UpdateSoundVolume();
    };
    data.OnMusicMuteChange += music;
    data.OnMusicVolumeChange += music;
    data.OnSoundMuteChange += effects;
    data.OnSoundVolumeChange += effects;
    data.SetMusicMuteEvent += [](bool mute) {
        if (auto* sound = SoundManager::Existing()) sound->SetMusicMute(mute);
    };
    // The update road's dialogs and texts, and the frame engine's step of the download queue.
    UpdateServices::Dialog.Install([](const std::string& title, const std::string& msg, const std::string& btn,
                                      std::function<void()> callBack) {
        TipManager::Instance().Dialog(title, msg, btn, std::move(callBack), false);
    });
    UpdateServices::HideDialog.Install([] { TipManager::Instance().HideDialog(); });
    UpdateServices::GetLanguageText.Install(
        [](const std::string& key) { return LanguageManager::Instance().GetLanguageText(key); });
    AppEngine::DownloadManagerUpdate.Install([] { DownloadManager::Instance().Update(); });
    JumpManager::Models().RemoteResourcesManagerNeedDownLoad.Install(
        [](const std::string& path) { return RemoteResourcesManager::Instance().NeedDownLoad(path); });
}

void UiLayer::Stop() {
    // Left to the static destructors at exit, an open screen would close among objects already
    // gone (a battle's screen hands its effect player back as it goes): a close of the window in
    // the middle of any screen ends as a close from home does.
    for (std::shared_ptr<UIWinNavigator>* navigator : {&UITwoManager::Navigator, &UIOneManager::Navigator}) {
        if (!*navigator) continue;
        (*navigator)->HideAllWindow(true, true);
        navigator->reset();
    }
}
