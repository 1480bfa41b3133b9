#include "net/NetServices.h"

#include "ui/AppEngine.h"
#include "ui/UITwoManager.h"

bool NetServices::IsWindowOpen(int windowId) { return UITwoManager::Navigator && UITwoManager::IsOpen(windowId); }

std::string NetServices::GetLanguageFromSDK() {
    std::string language = SDKManagerGetLanguage();
    return language.empty() ? "en" : language;
}

std::string NetServices::GetLanguageText(const std::string& key) {
    if (!AppEngine::LanguageManagerGetLanguageText.IsInstalled()) return key;
    return AppEngine::LanguageManagerGetLanguageText(key);
}
