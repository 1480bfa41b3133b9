#pragma once
#include <functional>

#include "engine/Event.h"
#include "engine/SceneObject.h"
#include "foundation/Hook.h"

// The one-shot start-up step: the persistent root, the configuration document, the shader warm-up,
// the focus and exit hooks, the exception sink of the guarded invoker, the asset-manager registry,
// the persistent sound object and the localisation manager. Main thread.
class GameLoop {
public:
    static GameLoop Instance;

    // Raised when the application gains (true) or loses focus, and once at shutdown. Subscribing is
    // safe from any thread.
    engine::Event<void(bool)> OnFocus;
    engine::Event<void()> OnExit;

    // Runs the start-up steps once; a second call does nothing.
    void Init();
    bool IsInit() const { return isInit; }

    void InitLoadAssetMode(std::function<void()> onLoadAssetModeFinished);
    void LoadInitAsset() { initFirstExcelTableData(); }

    // The steps that belong to the UI framework and the asset layer, installed when they start.
    // ShaderManager.InitShaders: warms up the shaders and fills the shader table.
    inline static Hook<void()> InitShaders{"ShaderManager.InitShaders"};
    // AssetManager.Instance.Init: registers the per-type asset managers.
    inline static Hook<void()> InitAssetManager{"AssetManager.Instance.Init"};
    // UGUIHelper.AddChild of the packaged "SoundManager" template, without a parent and with the
    // scale reset: the new object (an empty one when the template is missing), or null.
    inline static Hook<engine::SceneObject*()> AddSoundManager{"UGUIHelper.AddChild(SoundManager)"};
    // LanguageManager.Init: takes the starting language from the configuration.
    inline static Hook<void()> InitLanguageManager{"LanguageManager.Init"};

    // Forgets that Init has run, for a new engine run (tests, tools).
    void ResetRun() { isInit = false; }

private:
    void handleOnFocus(bool focused);
    void handleOnGameExit();
    static void handleOnEventException(std::exception_ptr exception);
    void initFirstExcelTableData() {}

    bool isInit = false;
};

inline GameLoop GameLoop::Instance{};
