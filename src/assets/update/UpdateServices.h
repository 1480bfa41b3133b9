#pragma once
#include <functional>
#include <string>

#include "foundation/Hook.h"

// What the update road asks of the layers above it: the start-up step events of the analytics, the
// common dialog with its texts, and the shell's alternative fetch and server-state check. The owners
// install them in their layers' starts.
struct UpdateServices {
    inline static Hook<void(int step, const std::string& text)> LoadDataCollection{
        "DataCollectionManager.LoadDataCollection"};
    // The common dialog; `callBack` runs when its button is pressed. It can't be dismissed otherwise.
    inline static Hook<void(const std::string& title, const std::string& msg, const std::string& btn,
                            std::function<void()> callBack)>
        Dialog{"TipManager.Dialog"};
    inline static Hook<void()> HideDialog{"TipManager.HideDialog"};
    inline static Hook<std::string(const std::string& key)> GetLanguageText{"LanguageManager.GetLanguageText"};
    // The shell fetches the version document itself and answers through UWRHandleSuccess/Failed.
    inline static Hook<void()> StartGetClientSetting{"SDKManager.StartGetClientSetting"};
    inline static Hook<void()> StartShowGameNotice{"SDKManager.StartShowGameNotice"};
};

// The road's managers report their steps and look their texts up through these; a step with
// nothing to add reports an empty text.
inline void ReportUpdateStep(int step, const std::string& text = {}) { UpdateServices::LoadDataCollection(step, text); }
inline std::string UpdateText(const std::string& key) { return UpdateServices::GetLanguageText(key); }
