#include "foundation/GameLoop.h"

#include "engine/EngineLog.h"
#include "foundation/EventHelper.h"
#include "foundation/GameConfigManager.h"
#include "foundation/GameObject_DonotDestroyOnLoadScript.h"
#include "foundation/GlobalConstants.h"
#include "foundation/Log.h"

void GameLoop::Init() {
    if (isInit) return;
    // The object the root registers itself on, unless a root exists already (then this one lives
    // only until the next scene change).
    engine::SceneObject::Create("GameObject_DonotDestroyOnLoad")->AddComponent<GameObject_DonotDestroyOnLoadScript>();
    GameConfigManager::Read();
    // The built-in endpoints and key are settings: read them as soon as the configuration is.
    GlobalConstants::LoadSettings();
    InitShaders();
    auto* root = GameObject_DonotDestroyOnLoadScript::Instance();
    if (root) {
        root->Init();
        root->OnFocus += engine::Delegate<void(bool)>(this, &GameLoop::handleOnFocus);
        root->OnExit += engine::Delegate<void()>(this, &GameLoop::handleOnGameExit);
    }
    EventHelper::OnException = &GameLoop::handleOnEventException;
    InitAssetManager();
    if (auto* sound = AddSoundManager()) engine::SceneObject::DontDestroyOnLoad(sound);
    InitLanguageManager();
    isInit = true;
}

void GameLoop::InitLoadAssetMode(std::function<void()> onLoadAssetModeFinished) {
    EventHelper::Instance.Do(onLoadAssetModeFinished);
}

void GameLoop::handleOnFocus(bool focused) { EventHelper::Instance.Do(OnFocus, focused); }

void GameLoop::handleOnGameExit() {
    EditorLog::Log("Socket Close");
    EventHelper::Instance.Do(OnExit);
}

void GameLoop::handleOnEventException(std::exception_ptr exception) {
    // C++ exceptions carry no stack trace; the type and the message are the text.
    engine::EngineLog::Error(EventHelper::ExceptionText(exception));
}
