#include "ui/UiLayer.h"

#include "foundation/GameLoop.h"
#include "foundation/GameObjectUtil.h"
#include "foundation/OrbexUtil.h"
#include "ui/AppEngine.h"
#include "ui/ClientData.h"
#include "ui/LanguageManager.h"
#include "ui/ShaderManager.h"
#include "ui/TipManager.h"
#include "ui/UIEventListener.h"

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
}
