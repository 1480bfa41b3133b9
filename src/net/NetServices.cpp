/*
 * Holds the replaceable table of tip and dialog calls, plus small lookups with fallbacks for the
 * connection code. Tips() builds the table on first use, and callers go through it, so a replaced
 * entry takes effect at the next call.
 */
#include "net/NetServices.h"

#include "ui/LanguageManager.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"

// The navigator is tested first, so IsOpen is not reached before it exists.
bool NetServices::IsWindowOpen(int windowId) { return UITwoManager::Navigator && UITwoManager::IsOpen(windowId); }

NetServices::TipCalls& NetServices::Tips() {
    // The initializer fills a local table through the overload taking a reference; calling
    // ResetTips() here would re-enter Tips() while its static is still being initialized.
    static TipCalls tips = [] {
        TipCalls calls;
        ResetTips(calls);
        return calls;
    }();
    return tips;
}

void NetServices::ResetTips() { ResetTips(Tips()); }

void NetServices::ResetTips(TipCalls& calls) {
    // Each entry looks up the tip manager when called, so filling the table does not need its
    // instance.
    calls.WaitTips = [] { TipManager::Instance().WaitTips(); };
    calls.HideWaitTips = [] { TipManager::Instance().HideWaitTips(); };
    calls.WifiTips = [] { TipManager::Instance().WifiTips(); };
    calls.HideWifiTips = [] { TipManager::Instance().HideWifiTips(); };
    calls.HideAllTips = [] { TipManager::HideAllTips(); };
    calls.HideDialog = [] { TipManager::Instance().HideDialog(); };
    calls.ShowErrorTip = [](const std::string& text, float height, bool isKey, float interval) {
        TipManager::Instance().ShowErrorTip(text, height, isKey, interval);
    };
    calls.Dialog = [](const std::string& title, const std::string& message, const std::string& button,
                      std::function<void()> callback, bool closable) {
        TipManager::Instance().Dialog(title, message, button, std::move(callback), closable);
    };
}

std::string NetServices::GetLanguageFromSDK() {
    std::string language = SDKManagerGetLanguage();
    return language.empty() ? "en" : language;
}

std::string NetServices::GetLanguageText(const std::string& key) { return LanguageManager::Instance().GetLanguageText(key); }

void NetServices::ShowKeyTip(const std::string& key, float height) { Tips().ShowErrorTip(key, height, true, 1.0f); }
